#pragma once

#include "app/command_line.h"

namespace railhop {

// Runs a scenario script; returns the process exit code (0 passed, 1 an
// expectation failed, 2 the script is wrong).
int runHeadless(const LaunchOptions& options);
int runWindowed(const LaunchOptions& options);

}  // namespace railhop

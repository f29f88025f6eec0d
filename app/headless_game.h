#pragma once

#include "app/command_line.h"

namespace engine {
class DesktopWindow;
class Runtime;
}  // namespace engine

namespace railhop {

// What only a shell with a screen adds: the UI drawn over the frame, at the
// window's drawable size.
void addDesktopShell(engine::Runtime& rt, const engine::DesktopWindow& window);

// Runs a scenario script without a window; returns the process exit code
// (0 passed, 1 an expectation failed, 2 the script is wrong).
int runHeadless(const LaunchOptions& options);

// Opens the game's window and plays until it is closed. With --screenshot
// it renders --after seconds of game time at 60 frames a second in a
// hidden window, saves the PNG and quits; with --script it plays the
// script there, rendering, so that `screenshot PATH` works. Without a
// display it says so and how to run headless, and returns 1.
int runWindowed(const LaunchOptions& options);

}  // namespace railhop

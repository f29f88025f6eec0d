#pragma once

#include <vector>

#include "content/data/data_error.h"
#include "content/data/level_plan.h"

namespace engine {
class Runtime;
}

namespace railhop {

// What must hold of the level being played, as built from `plan`, before
// anyone drives it: each stop on the line the train takes, ahead of the
// start and in the plan's order, with a blocker (a road blocker or the
// buffer stop) between it and the next stop or the end, and every
// junction's dead end closed by a buffer stop that stands clear of the
// line. Each fault names the plan's station or junction.
std::vector<content::DataError> checkBuiltLevel(const engine::Runtime& runtime, const content::LevelPlan& plan);

}  // namespace railhop

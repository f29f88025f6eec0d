#pragma once

#include <optional>

#include "content/data/data_error.h"
#include "content/data/level_plan.h"

namespace railhop::content {

// A line that comes back over itself cannot be built or driven: the fault
// names the track piece where it first runs into a stretch it has already
// laid (nearer than two tracks side by side), and both places along the line.
std::optional<DataError> lineCrossesItself(const LevelPlan& plan);

}  // namespace railhop::content

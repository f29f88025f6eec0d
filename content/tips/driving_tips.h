#pragma once

#include <string>
#include <vector>

namespace railhop::content {

// The advice shown on the advertisement card, one tip per card in turn.
const std::vector<std::string>& drivingTips();

}  // namespace railhop::content

#pragma once

namespace railhop::content {

class LevelSite;
struct StationPlan;

// The start station's platform and yard, where the plan gives it one.
void buildStartStation(LevelSite& site);

// Station `n` (from 1): its platform and yard, the side volume that tells
// the manager where the platform is, the stop zone with its marker and
// views, the road blocker beyond it and the passengers waiting.
void buildStation(LevelSite& site, const StationPlan& station, int n);

}  // namespace railhop::content

#pragma once

#include "engine/core/math.h"

namespace railhop::content {

class LevelSite;

// Houses for a village around `centre`, kept clear of the line and of
// what stands there already; they are built with the world, once the ground
// is known.
void planVillage(LevelSite& site, const engine::Vec3& centre, int houses, float spread, float yaw);
void planFarm(LevelSite& site, const engine::Vec3& at, float yaw);

// The world around the line, once everything on it is placed: the ground
// and water, the houses, the trees and rocks, and the merged scenery.
void buildWorld(LevelSite& site);

}  // namespace railhop::content

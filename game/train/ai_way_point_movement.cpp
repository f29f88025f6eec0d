/*
 * Steps the object's own transform along a list of waypoints, once per frame, and holds it at the
 * last one. start caches the transform and rewinds the index; update does nothing until the start
 * flag is set and the game is in play.
 */
#include "game/train/ai_way_point_movement.h"

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "game/core/global_variables.h"

namespace railhop {

void AIWayPointMovement::start() {
    waypointID = 0;
    _transform = &transform();
}

void AIWayPointMovement::update() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !mb_IsStart || _WayPoints.empty() || !_transform) {
        return;
    }
    const int last = static_cast<int>(_WayPoints.size()) - 1;
    if (waypointID > last) waypointID = last;
    engine::Transform* target = _WayPoints[static_cast<size_t>(waypointID)];
    if (!target) return;
    const engine::Vec3 here = _transform->position();
    // Moves on by at most one waypoint a frame. The last index is never passed, so the object
    // still closes the remaining distance to the final point.
    if (glm::distance(here, target->position()) <= _fWayPointRadius && waypointID < last) {
        target = _WayPoints[static_cast<size_t>(++waypointID)];
        if (!target) return;
    }
    const engine::Vec3 goal = target->position();
    const engine::Vec3 toGoal = goal - here;
    const float distance = glm::length(toGoal);
    const float step = time().deltaTime * mf_Speed;
    // Lands exactly on the goal when the step would reach it, which also avoids dividing by a zero
    // distance. With speed 2 and a frame of 0.5 the step is 1, so a goal 4 away is approached by a
    // quarter of the gap.
    _transform->setPosition(distance <= step || distance == 0 ? goal : here + toGoal * (step / distance));
    if (mb_IsOrientToPath) _transform->lookAt(goal);
}

void AIWayPointMovement::remapReferences(const engine::CloneMap& map) {
    for (auto*& w : _WayPoints) map.remap(w);
}

}  // namespace railhop

/*
 * Joins the scene's rails into one polyline and projects positions onto it, giving the distance
 * along the line and the distance aside. The constructor leaves out the spurs, finds the starting
 * rail and follows the joints from there. It fills points_ and along_ together, so an index means
 * the same spot in both and along_ never decreases, which the binary search in placeNear relies
 * on.
 */
#include "game/gameplay/line_map.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rail_segment.h"
#include "game/train/track_change_handler.h"

namespace railhop {
namespace {

constexpr float kJoin = 0.5f;     // ends closer than this meet
constexpr float kSpacing = 4.0f;  // metres between the map's points
constexpr float kNearReach = 60;  // how far placeNear looks either way

// Looks at ancestors only; a transform is not under itself.
bool under(const engine::Transform& t, const engine::Transform* parent) {
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
        if (p == parent) return true;
    }
    return false;
}

}  // namespace

LineMap::LineMap(const engine::Runtime& runtime) {
    std::vector<const engine::Transform*> spurs;
    for (const TrackChangeHandler* h : runtime.findObjectsOfType<TrackChangeHandler>()) {
        if (h->_CurrentTrack) spurs.push_back(h->_CurrentTrack);
    }
    std::vector<const engine::RailSegment*> rails;
    for (const engine::RailSegment* r : runtime.findObjectsOfType<engine::RailSegment>()) {
        const bool spur = std::any_of(spurs.begin(), spurs.end(), [&](auto* s) { return under(r->transform(), s); });
        if (!spur) rails.push_back(r);
    }
    // The line starts at the rail that no other rail leads into.
    const auto leadsInto = [](const engine::RailSegment* from, const engine::RailSegment* to) {
        // Joints run from end to start, so direction matters. A rail whose own ends meet does not
        // lead into itself.
        return from != to && glm::distance(from->endPoint(), to->startPoint()) < kJoin;
    };
    // Stays null when every rail has one leading into it, as in a closed ring, and the map is then
    // empty.
    const engine::RailSegment* at = nullptr;
    for (const engine::RailSegment* r : rails) {
        if (std::none_of(rails.begin(), rails.end(), [&](auto* o) { return leadsInto(o, r); })) {
            at = r;
            break;
        }
    }
    std::unordered_set<const engine::RailSegment*> laid;
    // The insert fails on a rail already laid, which ends the walk if the line loops back.
    while (at && laid.insert(at).second) {
        // A 10 m rail gets ceil(2.5) = 3 steps of about 3.33 m.
        const int steps = std::max(1, static_cast<int>(std::ceil(at->length() / kSpacing)));
        // Later rails skip their first point, as the previous rail's end already marks the joint.
        for (int i = points_.empty() ? 0 : 1; i <= steps; ++i) {
            const engine::Vec3 p = at->pointAt(at->length() * static_cast<float>(i) / static_cast<float>(steps));
            along_.push_back(points_.empty() ? 0 : along_.back() + glm::distance(points_.back(), p));
            points_.push_back(p);
        }
        const engine::RailSegment* next = nullptr;
        for (const engine::RailSegment* r : rails) {
            if (leadsInto(at, r)) next = r;
        }
        at = next;
    }
}

LineMap::Place LineMap::nearestOver(const engine::Vec3& at, size_t first, size_t last) const {
    Place best{0, 1e9f};
    for (size_t i = first; i < last; ++i) {
        const engine::Vec3 a = points_[i], b = points_[i + 1];
        // Height is ignored: distances are measured in the x-z plane.
        const engine::Vec2 ab(b.x - a.x, b.z - a.z), ap(at.x - a.x, at.z - a.z);
        const float len2 = glm::dot(ab, ab);
        // Clamping keeps the foot on the segment, and the test avoids dividing by zero when two
        // points coincide.
        const float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0;
        const float d = glm::length(ap - ab * t);
        if (d < best.aside) best = {along_[i] + (along_[i + 1] - along_[i]) * t, d};
    }
    return best;
}

LineMap::Place LineMap::placeOf(const engine::Vec3& at) const {
    if (empty()) return {};
    return nearestOver(at, 0, points_.size() - 1);
}

LineMap::Place LineMap::placeNear(const engine::Vec3& at, float hint) const {
    if (empty()) return {};
    const auto index = [&](float along) {
        return static_cast<size_t>(std::lower_bound(along_.begin(), along_.end(), along) - along_.begin());
    };
    // One point back, to include the segment that straddles the lower edge. With points every 4 m
    // and hint 100, the search covers 36 to 160 m.
    const size_t first = index(hint - kNearReach) > 0 ? index(hint - kNearReach) - 1 : 0;
    const size_t last = std::min(points_.size() - 1, index(hint + kNearReach));
    // A hint more than 60 m off either end leaves no segments, so the whole line is searched.
    if (first >= last) return placeOf(at);
    return nearestOver(at, first, last);
}

}  // namespace railhop

/*
 * Measures a built scene against its plan and gathers what is wrong, leaving an empty list when
 * all holds. The constructor collects the standing obstacles and one LineMap, and run() then
 * places the stops, the blockers and the buffer stops along that same line. Scene objects are
 * matched to plan entries by the number that ends their name, counted from 1 in plan order. Both
 * checks add to one list of faults, which run() hands over at the end.
 */
#include "app/built_level_check.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rail_segment.h"
#include "game/gameplay/line_map.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/track_change_handler.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop {
namespace {

using content::DataError;
using content::LevelPlan;

// Metres from a centreline within which a thing stands in a train's way,
// as the autopilot reads the line.
constexpr float kOnTheLine = 3.5f;

// The number that ends an object's name after `stem` ("StopZone3": 3), or 0.
size_t numberAfter(const std::string& name, std::string_view stem) {
    // The digits must run to the very end of the name: "StopZone", "StopZone3b" and a number too
    // large for size_t all give 0. Callers therefore count from 1 and take 0 as no match.
    if (!name.starts_with(stem)) return 0;
    size_t n = 0;
    const char* end = name.data() + name.size();
    const auto [p, ec] = std::from_chars(name.data() + stem.size(), end, n);
    return ec == std::errc() && p == end ? n : 0;
}

// Height is left out: a thing above or below the rails is judged by its distance on the ground
// plane alone.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::distance(engine::Vec2(a.x, a.z), engine::Vec2(b.x, b.z));
}

// How near `at` comes to the centreline of the rails under `branch`.
float distanceToBranch(const engine::Vec3& at, const std::vector<const engine::RailSegment*>& branch) {
    // The rails are sampled every half metre from their start, so a rail of 10.3 m is last
    // measured at 10.0 m. With no rails the answer stays at 1e9, which is never near enough to
    // count.
    float nearest = 1e9f;
    for (const engine::RailSegment* r : branch) {
        for (float d = 0; d <= r->length(); d += 0.5f) nearest = std::min(nearest, flatDistance(at, r->pointAt(d)));
    }
    return nearest;
}

std::vector<const engine::RailSegment*> railsUnder(const engine::Runtime& runtime, const engine::Transform* branch) {
    std::vector<const engine::RailSegment*> rails;
    for (const engine::RailSegment* r : runtime.findObjectsOfType<engine::RailSegment>()) {
        // Climbs the whole chain of parents, so rails nested at any depth below the branch are
        // found. The climb starts at the parent: a segment on the branch object itself is not
        // taken.
        for (const engine::Transform* p = r->transform().parent(); p; p = p->parent()) {
            if (p == branch) rails.push_back(r);
        }
    }
    return rails;
}

class BuiltLevelCheck {
public:
    BuiltLevelCheck(const engine::Runtime& runtime, const LevelPlan& plan)
        : runtime_(runtime), plan_(plan), line_(runtime) {
        for (engine::GameObject* o : runtime.findWithTag("Obstacle")) {
            // A crossing train goes by; it is waited for, not a blocker.
            if (!o->getComponent<AIWayPointMovement>()) obstacles_.push_back(o);
        }
    }

    // Good for one call, since the faults are moved out. Without a line no place along it can be
    // measured, so that fault is reported alone.
    std::vector<DataError> run() {
        if (line_.empty()) {
            fault(plan_.levelLine, "was built without a line to drive");
        } else {
            stops();
            deadEnds();
        }
        return std::move(faults_);
    }

private:
    void fault(int line, std::string message) { faults_.emplace_back(plan_.file, line, 1, std::move(message)); }

    void stops() {
        // -1 marks a station whose stop has not been found on the line.
        std::vector<float> along(plan_.stations.size(), -1);
        for (const TriggerPropertiesForTrain* t : runtime_.findObjectsOfType<TriggerPropertiesForTrain>()) {
            const engine::Transform* zone = t->transform().parent();
            // The trigger is a child of its stop zone, and it is the zone's name that carries the
            // station's number.
            if (t->mTriggerState != eTRIGGER_STATE::StationStop || !zone) continue;
            const size_t n = numberAfter(zone->gameObject().name(), "StopZone");
            const LineMap::Place place = line_.placeOf(t->transform().position());
            // A number beyond the plan's stations is passed over, and a stop 3.5 m or more aside
            // leaves its station at -1. If two zones share a number, the one found last counts.
            if (n >= 1 && n <= along.size() && place.aside < kOnTheLine) along[n - 1] = place.along;
        }
        const engine::GameObject* start = runtime_.find("TrainPos");
        float behind = start ? line_.placeOf(start->transform().position()).along : 0;
        for (size_t i = 0; i < along.size(); ++i) {
            const content::StationPlan& s = plan_.stations[i];
            if (along[i] < 0) {
                fault(s.line, fmt::format("the stop of '{}' is not on the line the train takes", s.name));
                // `behind` stays as it was, so the next stop is compared with the last one that
                // was found.
                continue;
            }
            if (along[i] <= behind) {
                fault(s.line, fmt::format("the stop of '{}' lies behind the train when it gets there", s.name));
            }
            // Moves on even after a fault, so each stop is compared with the one before it. From a
            // start at 20 m, stops at 120, 90 and 100 m give one fault, for the second.
            behind = along[i];
            const bool last = i + 1 == along.size();
            // When the next stop was not found, a blocker anywhere up to the end of the line will
            // do. With stops at 100 and 400 m on a line of 600 m, the first needs a blocker
            // between 100 and 400 and the last one between 400 and 600, the bounds themselves not
            // counting.
            const float next = last || along[i + 1] < 0 ? line_.length() : along[i + 1];
            const bool blocked = std::any_of(obstacles_.begin(), obstacles_.end(), [&](const engine::GameObject* o) {
                const LineMap::Place p = line_.placeOf(o->transform().position());
                return p.aside < kOnTheLine && p.along > along[i] && p.along < next;
            });
            if (!blocked) {
                fault(s.line, fmt::format("nothing blocks the line between the stop of '{}' and {}: a train that "
                                          "runs through the stop drives on",
                                          s.name, last ? "the end of the line" : "the next stop"));
            }
        }
    }

    // The line the train takes at a junction is the turnout; straight on,
    // the spur must end at a buffer stop that is not itself in the way.
    void deadEnds() {
        // Only junction pieces are counted: "Junction2" is the plan's second junction, however
        // many other pieces lie between.
        std::vector<int> junctionLines;
        for (const content::TrackPiece& p : plan_.track) {
            if (p.kind == content::TrackPiece::Kind::Junction) junctionLines.push_back(p.line);
        }
        for (const TrackChangeHandler* h : runtime_.findObjectsOfType<TrackChangeHandler>()) {
            const size_t n = numberAfter(h->gameObject().name(), "Junction");
            if (n < 1 || n > junctionLines.size() || !h->_CurrentTrack) continue;
            const int line = junctionLines[n - 1];
            const std::vector<const engine::RailSegment*> spur = railsUnder(runtime_, h->_CurrentTrack);
            bool closed = false;
            for (const engine::GameObject* o : obstacles_) {
                const engine::Vec3 at = o->transform().position();
                if (distanceToBranch(at, spur) >= kOnTheLine) continue;
                const LineMap::Place onLine = line_.placeOf(at);
                if (onLine.aside < kOnTheLine) {
                    fault(line, fmt::format("the buffer stop of the junction's dead end stands {:.1f} m from the line "
                                            "the train takes, in its way: turn the junction further or shorten its "
                                            "spur",
                                            onLine.aside));
                }
                // A buffer stop in the way still closes the spur. One standing 1 m from the spur
                // and 2.8 m from the line gives the fault above, but not the one about a missing
                // buffer stop.
                closed = true;
            }
            if (!closed) fault(line, "the junction's dead end has no buffer stop: a train sent that way runs off it");
        }
    }

    // Both are borrowed from the caller and must outlive the check.
    const engine::Runtime& runtime_;
    const LevelPlan& plan_;
    const LineMap line_;
    std::vector<const engine::GameObject*> obstacles_;
    std::vector<DataError> faults_;
};

}  // namespace

std::vector<DataError> checkBuiltLevel(const engine::Runtime& runtime, const LevelPlan& plan) {
    return BuiltLevelCheck(runtime, plan).run();
}

}  // namespace railhop

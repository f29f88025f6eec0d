#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Key poses of some transforms under an animated object, played over time.
struct AnimationClip {
    enum class Property { LocalPosition, LocalEuler, LocalScale };
    struct Key {
        float time = 0;
        Vec3 value{0};
    };
    struct Track {
        std::string path;  // under the animated object, "" for the object itself
        Property property = Property::LocalEuler;
        std::vector<Key> keys;  // in time order; the value between keys is interpolated linearly
    };

    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    std::vector<Track> tracks;

    Vec3 sample(const Track& track, float time) const;
};

// States with clips, named boolean parameters, and transitions that fire
// when parameters hold. Shared by every character that moves the same way.
struct AnimatorController {
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: a state that holds the pose
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    // From `from` (empty: from any state) to `to` once every condition holds.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };

    std::map<std::string, bool, std::less<>> parameters;  // names and their starting values
    std::vector<State> states;                             // the first is the entry state
    std::vector<Transition> transitions;                   // tried in order, the first that fires wins

    const State* state(std::string_view name) const;
};

// Plays an AnimatorController on its object: each frame it takes the first
// transition whose conditions hold (to a state other than the current one),
// then poses the object's transforms from the current state's clip.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<const AnimatorController> controller);

    // A parameter the controller does not have is ignored, with a log line.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }

    void update() override;

private:
    void reset();
    void enter(const std::string& state);
    bool holds(const AnimatorController::Transition& t) const;
    void pose();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> values_;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace engine

/*
 * Moves a character through named states and writes the current clip's sampled keys onto the
 * transforms beneath it. Setting a controller copies its parameter values and enters its first
 * state. Game code then flips the booleans, and each update tests the transitions against them
 * before it advances the clock and poses. The controller is shared and const, so what varies per
 * character is kept in values_, state_ and stateTime_.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

Vec3 AnimationClip::sample(const Track& track, float time) const {
    const auto& keys = track.keys;
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave time strictly between the first and last key, so next is neither
    // begin nor end. With keys at 0, 1 and 3 and time 2, next is the key at 3, prev the one at 1,
    // and f is 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

const AnimatorController::State* AnimatorController::state(std::string_view name) const {
    for (const State& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// A copy starts over in the entry state with the starting values; the other's parameters, state
// and time are not carried across.
Animator::Animator(const Animator& other) : Component(other) { setController(other.controller_); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset();
}

void Animator::reset() {
    values_.clear();
    state_.clear();
    stateTime_ = 0;
    if (!controller_) return;
    values_ = controller_->parameters;
    if (!controller_->states.empty()) state_ = controller_->states.front().name;
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        logWarning("Animator on {}: no parameter \"{}\"", gameObject().name(), name);
        return;
    }
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

bool Animator::hasParameter(std::string_view name) const { return values_.find(name) != values_.end(); }

bool Animator::holds(const AnimatorController::Transition& t) const {
    if (!t.from.empty() && t.from != state_) return false;
    // Without this, a transition from any state would enter its own target again on each update
    // while its conditions held, and the clip would never get past its start.
    if (t.to == state_) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorController::Condition& c) { return getBool(c.parameter) == c.value; });
}

void Animator::enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::update() {
    if (!controller_ || state_.empty()) return;
    for (const auto& t : controller_->transitions) {
        // A target that names no state is passed over, so a later transition can still fire.
        if (holds(t) && controller_->state(t.to)) {
            enter(t.to);
            break;
        }
    }
    stateTime_ += runtime().time().deltaTime;
    pose();
}

void Animator::pose() {
    const AnimatorController::State* state = controller_->state(state_);
    if (!state || !state->clip) return;
    const AnimationClip& clip = *state->clip;
    float t = stateTime_;
    // At 2.5 seconds, a clip of length 1 is sampled at 0.5 if it loops and at 1 if not.
    if (clip.length > 0) t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
    for (const auto& track : clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
        if (!target) continue;
        const Vec3 v = clip.sample(track, t);
        switch (track.property) {
            case AnimationClip::Property::LocalPosition: target->setLocalPosition(v); break;
            case AnimationClip::Property::LocalEuler: target->setLocalEulerAngles(v); break;
            case AnimationClip::Property::LocalScale: target->setLocalScale(v); break;
        }
    }
}

}  // namespace engine

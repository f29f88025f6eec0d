/*
 * Runs timed changes to objects and plain values. Making a tween stores a record owned by tweens_
 * and indexed by id and by object; the handle's setters then look it up by id. Each frame
 * animate() steps the records: step() advances the clock, calls begin() once after the delay to
 * read the start value, and hands the eased fraction to apply(). Ending only marks a record and
 * drops it from the indexes, and the sweep at the end of animate() frees it, so callbacks may
 * start or cancel tweens at any point.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/tintable.h"

namespace engine {
namespace {

// Frame deltas are floats; a tween whose clock lands within this of an end
// has reached it.
constexpr double kEpsilon = 1e-6;

// Each axis is one bit: XZ is 5, binary 101, so axes 0 and 2 are driven and 1 is not.
bool has(Axes axes, int axis) { return (static_cast<unsigned>(axes) >> axis) & 1u; }

// Takes the driven axes from one vector and the rest from the other: (1, 2, 3) and (9, 9, 9) with
// XZ give (9, 2, 9).
Vec3 merge(Vec3 current, const Vec3& driven, Axes axes) {
    for (int i = 0; i < 3; ++i) {
        if (has(axes, i)) current[i] = driven[i];
    }
    return current;
}

Vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

struct TweenSystem::Record {
    TweenId id;
    GameObject* object;
    Kind kind;
    Space space;
    Axes axes;
    Vec4 from;
    Vec4 to;  // the target until the tween begins, then the end value
    float duration;
    float delay = 0;
    Ease curve = Ease::Linear;
    Loop loop = Loop::None;
    int passes = 1;  // below 0: forever
    bool realTime = false;
    bool orientToPath = false;
    bool begun = false;
    bool ended = false;
    // A double, because small frame deltas added to a large float would lose precision in tweens
    // that run for long.
    double clock = 0;  // seconds since the tween was made, delay included
    std::function<void(float)> onValue;
    std::function<void(const Vec3&)> onValue3;
    std::function<void()> onComplete;
};

// ---- Tween ----------------------------------------------------------------

template <typename Edit>
Tween Tween::edit(Edit edit) const {
    // An ended tween is no longer found by its id, which is what makes late setters harmless
    // no-ops.
    if (TweenSystem::Record* r = system_->find(id_)) edit(*r);
    return *this;
}

Tween Tween::setDelay(float seconds) const {
    return edit([&](auto& r) { r.delay = std::max(0.0f, seconds); });
}

Tween Tween::setEase(Ease curve) const {
    return edit([&](auto& r) { r.curve = curve; });
}

Tween Tween::setLoop(Loop type, int count) const {
    return edit([&](auto& r) {
        r.loop = type;
        // A count of 0 becomes 1, so passes is either negative for endless or at least 1.
        r.passes = type == Loop::None ? 1 : (count == 0 ? 1 : count);
    });
}

Tween Tween::setRealTime(bool realTime) const {
    return edit([&](auto& r) { r.realTime = realTime; });
}

Tween Tween::setOnComplete(std::function<void()> callback) const {
    return edit([&](auto& r) { r.onComplete = std::move(callback); });
}

Tween Tween::setOrientToPath(bool orient) const {
    return edit([&](auto& r) { r.orientToPath = orient; });
}

// ---- making tweens --------------------------------------------------------

TweenSystem::TweenSystem() = default;
// Defined here, where Record is complete, since destroying the unique_ptrs in tweens_ needs its
// full type.
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::add(GameObject& object, Kind kind, Space space, Axes axes, const Vec4& from, const Vec4& to,
                       float seconds) {
    // The clock comes from the runtime of the first object ever tweened and serves all later
    // tweens.
    if (!time_) time_ = &object.runtime().time();
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    r->object = &object;
    r->kind = kind;
    r->space = space;
    r->axes = axes;
    r->from = from;
    r->to = to;
    r->duration = std::max(0.0f, seconds);
    // The indexes hold plain pointers to the heap record, which stay valid when tweens_ grows and
    // moves its unique_ptrs.
    byId_[r->id] = r.get();
    byObject_[&object].push_back(r.get());
    tweens_.push_back(std::move(r));
    return Tween(*this, tweens_.back()->id);
}

Tween TweenSystem::move(GameObject& object, const Vec3& to, float seconds, Axes axes) {
    return add(object, Kind::Move, Space::World, axes, {}, Vec4(to, 0), seconds);
}

Tween TweenSystem::moveLocal(GameObject& object, const Vec3& to, float seconds, Axes axes) {
    return add(object, Kind::Move, Space::Self, axes, {}, Vec4(to, 0), seconds);
}

Tween TweenSystem::rotate(GameObject& object, const Vec3& eulerTo, float seconds, Axes axes) {
    return add(object, Kind::Rotate, Space::World, axes, {}, Vec4(eulerTo, 0), seconds);
}

Tween TweenSystem::rotateLocal(GameObject& object, const Vec3& eulerTo, float seconds, Axes axes) {
    return add(object, Kind::Rotate, Space::Self, axes, {}, Vec4(eulerTo, 0), seconds);
}

Tween TweenSystem::scale(GameObject& object, const Vec3& to, float seconds, Axes axes) {
    return add(object, Kind::Scale, Space::Self, axes, {}, Vec4(to, 0), seconds);
}

Tween TweenSystem::color(GameObject& object, const Color& to, float seconds) {
    return add(object, Kind::Colour, Space::Self, Axes::All, {}, toVec4(to), seconds);
}

Tween TweenSystem::alpha(GameObject& object, float to, float seconds) {
    // The value fills all four components; apply() reads back only x.
    return add(object, Kind::Alpha, Space::Self, Axes::All, {}, Vec4(to), seconds);
}

Tween TweenSystem::value(GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> onUpdate) {
    Tween t = add(owner, Kind::Value, Space::Self, Axes::All, Vec4(from), Vec4(to), seconds);
    // The id was added just above, so at() finds it. The callback is in place before the first
    // step can run.
    byId_.at(t.id())->onValue = std::move(onUpdate);
    return t;
}

Tween TweenSystem::value(GameObject& owner, const Vec3& from, const Vec3& to, float seconds,
                         std::function<void(const Vec3&)> onUpdate) {
    Tween t = add(owner, Kind::Value3, Space::Self, Axes::All, Vec4(from, 0), Vec4(to, 0), seconds);
    byId_.at(t.id())->onValue3 = std::move(onUpdate);
    return t;
}

// ---- stopping and counting ------------------------------------------------

TweenSystem::Record* TweenSystem::find(TweenId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Takes the tween out of the books; the record itself stays in tweens_ until
// the next sweep, so a callback running from it is never freed under itself.
void TweenSystem::end(Record& r) {
    r.ended = true;
    byId_.erase(r.id);
    auto it = byObject_.find(r.object);
    if (it == byObject_.end()) return;
    std::erase(it->second, &r);
    // Empty lists are dropped so that byObject_ holds only objects with live tweens.
    if (it->second.empty()) byObject_.erase(it);
}

void TweenSystem::cancel(const GameObject& object, bool callComplete) {
    auto it = byObject_.find(&object);
    if (it == byObject_.end()) return;
    // Callbacks may start new tweens on this object; those stay.
    const std::vector<Record*> doomed = std::move(it->second);
    // The whole list leaves the books before any callback runs, so a callback sees none of these
    // tweens as running and cannot cancel them a second time.
    byObject_.erase(it);
    for (Record* r : doomed) {
        r->ended = true;
        byId_.erase(r->id);
    }
    if (!callComplete) return;
    // The pointers stay good here because records are freed only by the sweep in animate().
    for (Record* r : doomed) {
        if (r->onComplete) r->onComplete();
    }
}

void TweenSystem::cancel(TweenId id, bool callComplete) {
    Record* r = find(id);
    if (!r) return;
    // Ended before the callback, so isRunning() is already false inside it. The object keeps its
    // current state; no end value is applied.
    end(*r);
    if (callComplete && r->onComplete) r->onComplete();
}

int TweenSystem::count(const GameObject& object) const {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? 0 : static_cast<int>(it->second.size());
}

// Ended records still hold the object's pointer until the sweep, but animate() skips them and
// never follows it.
void TweenSystem::forget(GameObject& object) { cancel(object, false); }

// ---- running --------------------------------------------------------------

void TweenSystem::animate() {
    if (!time_) return;
    // Tweens added from callbacks land past `started` and wait for next frame.
    const size_t started = tweens_.size();
    // Goes by index, since a callback may add tweens and reallocate the vector. Records run in
    // start order, so of two tweens driving the same property the later one wins.
    for (size_t i = 0; i < started; ++i) {
        Record& r = *tweens_[i];
        if (!r.ended) step(r, r.realTime ? time_->unscaledDeltaTime : time_->deltaTime);
    }
    std::erase_if(tweens_, [](const auto& r) { return r->ended; });
}

void TweenSystem::step(Record& r, float dt) {
    r.clock += dt;
    if (!r.begun) {
        // The clock includes the delay, so the part of a frame beyond it counts: a delay of 0.5
        // and a clock of 0.52 start the tween 0.02 seconds in.
        if (r.clock + kEpsilon < r.delay) return;
        r.begun = true;
        begin(r);
    }
    // The tolerance can let a tween begin slightly early; the clamp keeps its time from being
    // negative.
    const double t = std::max(0.0, r.clock - r.delay);
    const double d = r.duration;
    bool finished = false;
    float fraction = 1;
    // A duration of 0 finishes on its first step. With endless passes it never finishes and
    // apply() gets the end value each frame.
    if (r.passes >= 0 && t + kEpsilon >= d * r.passes) {
        finished = true;
        // A ping-pong ends at its start after an even number of passes and at its target after an
        // odd one.
        fraction = (r.loop == Loop::PingPong && r.passes % 2 == 0) ? 0.0f : 1.0f;
    } else if (d > 0) {
        // With d = 2 and t = 2.5, pass is 1 and into is 0.5, a fraction of 0.25; a ping-pong is on
        // its way back and uses 0.75.
        const double pass = std::floor((t + kEpsilon) / d);
        const double into = t - pass * d;
        // The tolerance may round up to the next pass just before its start, leaving into slightly
        // below 0; that counts as 0.
        fraction = into <= kEpsilon ? 0.0f : static_cast<float>(into / d);
        if (r.loop == Loop::PingPong && static_cast<long long>(pass) % 2 == 1) fraction = 1 - fraction;
    }
    // The fraction is mirrored before easing, so the way back follows the same curve in reverse.
    apply(r, ease(r.curve, fraction));
    // An update callback may have cancelled this tween.
    if (!finished || r.ended) return;
    // Ended before the completion callback, which can then start a new tween without this one
    // being counted.
    end(r);
    if (r.onComplete) r.onComplete();
}

void TweenSystem::begin(Record& r) {
    Transform& tf = r.object->transform();
    const bool world = r.space == Space::World;
    const Vec3 target(r.to);
    switch (r.kind) {
        case Kind::Move: {
            const Vec3 p = world ? tf.position() : tf.localPosition();
            r.from = Vec4(p, 0);
            // Undriven axes get their start value as the end value too.
            r.to = Vec4(merge(p, target, r.axes), 0);
            break;
        }
        case Kind::Rotate: {
            const Vec3 e = world ? tf.eulerAngles() : tf.localEulerAngles();
            const Vec3 goal = merge(e, target, r.axes);
            r.from = Vec4(e, 0);
            // The end value is the start plus the shorter turn, so it may leave the 0 to 360
            // range: from 350 to 10 the turn is 20 and the end is 370. Undriven angles turn by 0.
            r.to = Vec4(e.x + math::deltaAngle(e.x, goal.x), e.y + math::deltaAngle(e.y, goal.y),
                        e.z + math::deltaAngle(e.z, goal.z), 0);
            break;
        }
        case Kind::Scale: {
            const Vec3 s = tf.localScale();
            r.from = Vec4(s, 0);
            r.to = Vec4(merge(s, target, r.axes), 0);
            break;
        }
        case Kind::Colour:
        case Kind::Alpha: {
            const Tintable* tint = r.object->getComponent<Tintable>();
            // Without a Tintable the target stands in for the start value, and apply() then has
            // nothing to write to.
            const Vec4 c = tint ? toVec4(tint->tint()) : r.to;
            r.from = r.kind == Kind::Colour ? c : Vec4(c.a);
            break;
        }
        case Kind::Value:
        case Kind::Value3: break;
    }
}

void TweenSystem::apply(Record& r, float eased) {
    // Mixing as from*(1-e) + to*e lands exactly on both ends.
    const Vec4 v = glm::mix(r.from, r.to, eased);
    Transform& tf = r.object->transform();
    const bool world = r.space == Space::World;
    switch (r.kind) {
        case Kind::Move: {
            // Taken in world space even for a local move, because the heading below is a world
            // direction.
            const Vec3 before = tf.position();
            if (world) {
                // Merged with the position of this moment, so other code can move the undriven
                // axes while the tween runs.
                tf.setPosition(merge(before, Vec3(v), r.axes));
            } else {
                tf.setLocalPosition(merge(tf.localPosition(), Vec3(v), r.axes));
            }
            const Vec3 heading = tf.position() - before;
            // Too small a step has no usable direction, so the object keeps its facing.
            if (r.orientToPath && glm::length(heading) > 1e-6f) tf.setRotation(math::lookRotation(heading));
            break;
        }
        case Kind::Rotate:
            // All three angles are written: re-reading Euler angles each frame
            // could flip them to another equivalent set mid-turn.
            if (world) {
                tf.setEulerAngles(Vec3(v));
            } else {
                tf.setLocalEulerAngles(Vec3(v));
            }
            break;
        case Kind::Scale: tf.setLocalScale(merge(tf.localScale(), Vec3(v), r.axes)); break;
        case Kind::Colour:
            if (auto* tint = r.object->getComponent<Tintable>()) tint->setTint({v.r, v.g, v.b, v.a});
            break;
        case Kind::Alpha:
            if (auto* tint = r.object->getComponent<Tintable>()) {
                // Starts from the current tint, so a colour change made elsewhere during the fade
                // is kept.
                Color c = tint->tint();
                c.a = v.x;
                tint->setTint(c);
            }
            break;
        case Kind::Value:
            if (r.onValue) r.onValue(v.x);
            break;
        case Kind::Value3:
            if (r.onValue3) r.onValue3(Vec3(v));
            break;
    }
}

}  // namespace engine

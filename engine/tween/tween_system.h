#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class TweenSystem;

// None plays once. Loop restarts from the start value at each pass. PingPong
// runs there and back, the way back retracing the way there; each half-trip
// counts as one pass, so a ping-pong of count 2 ends where it started. The
// delay comes once, before the first pass.
enum class Loop { None, Loop, PingPong };

// Which components of a vector target a tween drives; the others are left to
// whoever else moves the object.
enum class Axes : unsigned char { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

using TweenId = std::uint64_t;

// A handle to one tween, for setting it up right after it is made:
//   tweens.move(obj, target, 1).setDelay(0.5f).setEase(Ease::EaseOutBack);
// Setters on a tween that has already ended do nothing.
class Tween {
public:
    TweenId id() const { return id_; }

    Tween setDelay(float seconds) const;
    Tween setEase(Ease curve) const;
    // A count below 0 loops forever; with Loop::None the count is ignored.
    Tween setLoop(Loop type, int count = -1) const;
    // Runs on real time: goes on while the time scale is 0.
    Tween setRealTime(bool realTime = true) const;
    Tween setOnComplete(std::function<void()> callback) const;
    // Move tweens only: the object faces the way it is moving.
    Tween setOrientToPath(bool orient = true) const;

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
    template <typename Edit>
    Tween edit(Edit edit) const;

    TweenSystem* system_;
    TweenId id_;
};

// Tweens of objects' positions, rotations, scales, colours and of plain
// values. A tween reads its start value when it begins, after its delay.
// Tweens are advanced after the frame's deferred calls and routines; those
// started while tweens are being advanced (from a callback) begin next frame.
class TweenSystem : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    Tween move(GameObject& object, const Vec3& to, float seconds, Axes axes = Axes::All);
    Tween moveLocal(GameObject& object, const Vec3& to, float seconds, Axes axes = Axes::All);
    Tween moveX(GameObject& object, float x, float seconds) { return move(object, {x, 0, 0}, seconds, Axes::X); }
    Tween moveY(GameObject& object, float y, float seconds) { return move(object, {0, y, 0}, seconds, Axes::Y); }
    Tween moveZ(GameObject& object, float z, float seconds) { return move(object, {0, 0, z}, seconds, Axes::Z); }
    Tween moveLocalX(GameObject& object, float x, float seconds) {
        return moveLocal(object, {x, 0, 0}, seconds, Axes::X);
    }
    Tween moveLocalY(GameObject& object, float y, float seconds) {
        return moveLocal(object, {0, y, 0}, seconds, Axes::Y);
    }
    Tween moveLocalZ(GameObject& object, float z, float seconds) {
        return moveLocal(object, {0, 0, z}, seconds, Axes::Z);
    }
    // To Euler angles in degrees, each angle along the shorter arc. Angles
    // outside `axes` are held at their values from when the tween began.
    Tween rotate(GameObject& object, const Vec3& eulerTo, float seconds, Axes axes = Axes::All);
    Tween rotateLocal(GameObject& object, const Vec3& eulerTo, float seconds, Axes axes = Axes::All);
    // Local scale.
    Tween scale(GameObject& object, const Vec3& to, float seconds, Axes axes = Axes::All);
    Tween scale(GameObject& object, float to, float seconds) { return scale(object, Vec3(to), seconds); }
    // Colour and alpha of the object's Tintable component.
    Tween color(GameObject& object, const Color& to, float seconds);
    Tween alpha(GameObject& object, float to, float seconds);
    // A value fed to `onUpdate` each frame; it lives and dies with `owner`.
    Tween value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
    Tween value(GameObject& owner, const Vec3& from, const Vec3& to, float seconds,
                std::function<void(const Vec3&)> onUpdate);

    // Ends every tween of the object where it stands; completion callbacks run
    // only when asked.
    void cancel(const GameObject& object, bool callComplete = false);
    void cancel(TweenId id, bool callComplete = false);
    bool isRunning(TweenId id) const { return byId_.count(id) > 0; }
    int count(const GameObject& object) const;
    int count() const { return static_cast<int>(byId_.size()); }

    void animate() override;
    void forget(GameObject& object) override;

private:
    friend class Tween;
    enum class Kind { Move, Rotate, Scale, Colour, Alpha, Value, Value3 };
    struct Record;

    Tween add(GameObject& object, Kind kind, Space space, Axes axes, const Vec4& from, const Vec4& to,
              float seconds);
    Record* find(TweenId id) const;
    void step(Record& r, float dt);
    void begin(Record& r);
    void apply(Record& r, float eased);
    void end(Record& r);

    const Time* time_ = nullptr;
    std::vector<std::unique_ptr<Record>> tweens_;  // in start order; ended ones are swept after each frame
    std::unordered_map<TweenId, Record*> byId_;
    std::unordered_map<const GameObject*, std::vector<Record*>> byObject_;
    TweenId nextId_ = 1;
};

}  // namespace engine

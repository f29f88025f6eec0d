/*
 * Moves the train by simple speed control: the throttle, the brake and the direction give a target
 * speed, the speed approaches it at a limited rate, and the distance run follows from the speed.
 * place() then sets every car from that one distance, so the cars can't drift apart. Exhaust,
 * sparks and engine sound are driven from the same values at the end of the update.
 */
#include "content/showroom/showroom_driver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/slider.h"

namespace railhop::content {
namespace {

constexpr float kAcceleration = 2.5f;  // metres per second squared
constexpr float kBrakeDeceleration = 7;
constexpr float kCoastDeceleration = 0.6f;

}  // namespace

void ShowroomDriver::place() {
    // The bogie points lie 4.5 m either side of the car's centre. The body takes the middle and
    // direction of the line between them, so in a curve it cuts the corner slightly, as a rigid
    // car does.
    for (const Car& car : cars) {
        const float centre = distance + car.offset;
        const engine::Vec3 front = loop.point(centre + kBogieSpacing / 2);
        const engine::Vec3 back = loop.point(centre - kBogieSpacing / 2);
        car.body->setPosition((front + back) * 0.5f + engine::Vec3(0, TrackLoop::kRailTop, 0));
        car.body->setRotation(engine::math::lookRotation(front - back));
        for (engine::Transform* w : car.wheels) w->setLocalEulerAngles({roll_, 0, 90});
    }
}

void ShowroomDriver::update() {
    const float dt = time().deltaTime;
    // With no time passing, the train, the timers and the engine sound are left as they are.
    if (dt <= 0) return;
    const float demand = throttle ? throttle->normalizedValue() : 0.0f;
    const float target = braking ? 0.0f : demand * kTopSpeed * static_cast<float>(direction);
    float rate = kAcceleration;
    if (braking) rate = kBrakeDeceleration;
    else if (std::abs(target) < std::abs(speed_) || target * speed_ < 0) rate = kCoastDeceleration + kAcceleration * demand;
    // rate still holds kAcceleration when speeding up. Slowing down or changing direction uses 0.6
    // with the throttle closed and up to 3.1 with it fully open, so power helps to turn the train
    // round.
    speed_ = engine::math::moveTowards(speed_, target, rate * dt);
    distance += speed_ * dt;
    // Distance over radius is the angle in radians: 1 m on a 0.5 m wheel is 2 radians, about 115
    // degrees. The remainder keeps the angle small on long runs.
    roll_ = std::fmod(roll_ + speed_ * dt / kWheelRadius * 180.0f / std::numbers::pi_v<float>, 360.0f);
    place();

    // Exhaust: lazy puffs at idle, quick ones under power.
    puffTimer_ -= dt;
    if (puffTimer_ <= 0) {
        puff(false);
        puffTimer_ = demand > 0.05f ? 0.3f : 1.2f;
    }
    // Runs down even without braking, so the first sparks come as soon as the brake bites above 2
    // m/s.
    sparkTimer_ -= dt;
    if (braking && std::abs(speed_) > 2 && sparkTimer_ <= 0) {
        puff(true);
        sparkTimer_ = 0.12f;
    }
    if (engineSound) {
        const float pace = std::abs(speed_) / kTopSpeed;
        engineSound->setPitch(0.55f + 0.9f * pace);
        engineSound->setVolume(0.35f + 0.45f * demand);
    }
}

void ShowroomDriver::puff(bool sparks) {
    engine::Transform* from = sparks ? brakeShoe : exhaust;
    if (!from) return;
    engine::GameObject& o = runtime().createObject(sparks ? "Sparks" : "Exhaust");
    o.transform().setPosition(from->position());
    auto& b = o.addComponent<engine::ParticleBurst>();
    // A new number for each burst, so that successive puffs don't share a seed.
    b.seed = ++bursts_;
    b.destroyWhenDone = true;
    b.sprite = "fx/puff";
    if (sparks) {
        b.count = 18;
        b.speed = 4;
        b.lifetime = 0.45f;
        b.startSize = 0.14f;
        b.endSize = 0.04f;
        b.startColor = {1.0f, 0.8f, 0.3f, 1};
        b.endColor = {1.0f, 0.35f, 0.1f, 0};
        b.gravity = 9.81f;
    } else {
        b.count = 5;
        b.speed = 0.9f;
        b.lifetime = 2.2f;
        b.startSize = 0.7f;
        b.endSize = 2.6f;
        b.startColor = {0.32f, 0.32f, 0.35f, 0.55f};
        b.endColor = {0.75f, 0.76f, 0.78f, 0};
        b.gravity = -1.4f;  // warm: it rises
    }
}

}  // namespace railhop::content

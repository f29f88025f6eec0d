#pragma once

#include <cstdint>
#include <vector>

#include "content/showroom/track_loop.h"
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class Light;
class Slider;
class Transform;
}  // namespace engine

namespace railhop::content {

// Drives the showroom's train round its loop: the throttle slider sets the
// speed it makes for, the brake slows it hard (with sparks), reverse turns
// the way it goes. Each car sits on the track by its two bogies and its
// wheels roll with the distance run; the locomotive puffs exhaust and its
// engine sound follows the speed.
class ShowroomDriver : public engine::Behaviour {
public:
    struct Car {
        engine::Transform* body = nullptr;
        float offset = 0;  // of its centre along the track, behind the locomotive's (negative)
        std::vector<engine::Transform*> wheels;
    };

    static constexpr float kTopSpeed = 22;  // metres per second at full throttle
    static constexpr float kWheelRadius = 0.5f;
    static constexpr float kBogieSpacing = 9;  // metres between a car's bogie centres

    TrackLoop loop{90, 32};
    std::vector<Car> cars;  // the locomotive first
    engine::Slider* throttle = nullptr;
    engine::Transform* exhaust = nullptr;
    engine::Transform* brakeShoe = nullptr;  // where the sparks fly from
    engine::AudioSource* engineSound = nullptr;
    float distance = 0;  // of the locomotive's centre along the loop
    bool braking = false;
    int direction = 1;  // 1 forward, -1 reverse

    float speed() const { return speed_; }  // metres per second, signed
    void reverse() { direction = -direction; }
    // Puts every car on the track; the builder calls it once the train is made.
    void place();

    void update() override;

private:
    void puff(bool sparks);

    float speed_ = 0;
    float roll_ = 0;  // degrees the wheels have turned
    float puffTimer_ = 0;
    float sparkTimer_ = 0;
    std::uint32_t bursts_ = 0;
};

}  // namespace railhop::content

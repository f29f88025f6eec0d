#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "game/core/enums.h"

namespace engine {
class Collider;
class GameObject;
class Slider;
}  // namespace engine

namespace railhop {

class AIWayPointMovement;
class GamePlayManager;
class LineMap;
class TrainMovementScript;

// Drives the level as a careful player would, with a player's fingers on the
// head-up display: the throttle, brake, horn and junction slider, the camera
// button and the tutorial's OK. It reads the line ahead from what stands
// beside it (limit signs, horn zones, junction boards, signals, platforms
// and anything in the way), keeps about 85 % of each limit, slows for a
// lower limit before it begins with the brake's own stopping distance,
// sounds the horn in every horn zone, waits at red signals and for a train
// on the crossing, and stops in every platform.
class Autopilot : public engine::Behaviour {
public:
    static constexpr float kCruiseShare = 0.85f;

    Autopilot();

    // The share of each limit it drives at: below 1 a slower or a bolder
    // careful driver, above 1 one who ignores the limits (for tuning the
    // levels' allowances and XP).
    float cruiseShare = kCruiseShare;
    ~Autopilot() override;

    void update() override;
    void onDisable() override;

    // Seconds the level's clock has run while the autopilot drove.
    float clockSeconds() const { return clockSeconds_; }
    // The same for each leg, from the start or a station to the next.
    const std::vector<float>& legSeconds() const { return legSeconds_; }

private:
    struct Finger {
        int id = 0;
        bool down = false;
        engine::Vec2 at{0};
    };
    struct Limit {
        float along;
        int units;
    };
    struct Stretch {
        float from, to;
        const engine::GameObject* object;  // there until the train has passed
    };
    struct Stop {
        float along;
        const engine::Collider* volume;  // enabled until the stop or the signal's green
    };
    struct Board {
        float along, guard;
        eDIRECTION_TO_CHANGE asked;
        const engine::GameObject* object;  // hidden once the junction is switched
    };
    struct Obstacle {
        float along;
        const engine::GameObject* object;
    };
    struct CrossingTrain {
        float along;
        engine::Vec3 crossing, heading;
        float halfLength;
        const AIWayPointMovement* drive;
    };

    bool readTheLine();
    void drive();
    void answerLesson();
    void answerInstruction();
    float allowedSpeed() const;
    void learnBrake(float speed);

    void hold(Finger& f, engine::GameObject* control);
    void lift(Finger& f);
    void liftAll();
    void tap(engine::GameObject* control);
    void slide(Finger& f, engine::Slider* slider, float value);
    void setThrottle(float share);
    void pushJunction(eDIRECTION_TO_CHANGE side);
    bool reaches(engine::GameObject* control) const;
    void push(engine::InputEvent::Kind kind, engine::Vec2 at, int id);

    GamePlayManager* manager_ = nullptr;
    TrainMovementScript* train_ = nullptr;
    std::unique_ptr<LineMap> line_;
    std::vector<Limit> limits_;
    std::vector<Stretch> horns_;
    std::vector<Stop> stations_, signals_;
    std::vector<Board> boards_;
    std::vector<Obstacle> obstacles_;
    std::vector<CrossingTrain> crossings_;

    engine::GameObject* brakeButton_ = nullptr;
    engine::GameObject* hornButton_ = nullptr;
    engine::Slider* throttle_ = nullptr;
    engine::Slider* junction_ = nullptr;
    Finger brake_, horn_, junctionFinger_, throttleFinger_;
    int nextTapId_ = 0;
    long long quietUntilFrame_ = 0;  // taps and drags wait for the last one to land

    float along_ = 0;  // the locomotive's place on the line
    float front_ = 0;  // metres from there to the front of the train
    bool braking_ = false;
    float brakeRate_;  // share of the speed the brake is trusted to take off a
                       // second
    float brakeFrom_ = 0,
          brakeAt_ = 0;  // speed and place where the brake last came on
    float clockSeconds_ = 0;
    std::vector<float> legSeconds_;
};

}  // namespace railhop

#include "game/gameplay/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/core/driving_flags.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/line_map.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/train_collision_handler.h"
#include "game/train/train_movement_script.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop {
namespace {

using engine::InputEvent;
using engine::Vec3;

// The autopilot's fingers have touch ids of their own, clear of the keys' and a script's.
constexpr int kBrakeFinger = -200;
constexpr int kHornFinger = -201;
constexpr int kJunctionFinger = -202;
constexpr int kThrottleFinger = -203;
constexpr int kFirstTapFinger = -210;
constexpr int kTapFingers = 50;

constexpr float kLookAhead = 600;        // metres of line the driver reads
constexpr float kFirstBrakeRate = 0.45f;  // share of the speed the brake takes off a second, before it is felt
constexpr float kBrakeBite = 0.5f;       // seconds the brake takes to bite
constexpr float kRunUp = 4;              // speed units under the speed wanted where the throttle comes back
constexpr float kStopShort = 3;          // metres kept in hand before a stop
constexpr float kSignalGap = 4;          // metres the train's front stays short of a red signal's exit volume
constexpr float kObstacleGap = 8;        // ... and of anything on the line
constexpr float kOnTheLine = 3.5f;       // metres from the centreline that block it
constexpr float kLimitShare = 0.85f;     // of a lower limit, reached where it begins
constexpr float kBrakeOn = 0.35f;        // m/s over the allowed speed that brings the brake on
constexpr float kBrakeOff = 0.2f;        // ... and under it that lets it off
constexpr int kQuietFrames = 12;         // between taps: a finger is not a machine gun

float metresPerSecond(float units) { return std::sqrt(std::max(0.0f, units) * 5); }
float speedUnits(float metresPerSecond) { return metresPerSecond * metresPerSecond / 5; }

}  // namespace

Autopilot::Autopilot() : brakeRate_(kFirstBrakeRate) {
    brake_.id = kBrakeFinger;
    horn_.id = kHornFinger;
    junctionFinger_.id = kJunctionFinger;
    throttleFinger_.id = kThrottleFinger;
}

Autopilot::~Autopilot() = default;

bool Autopilot::readTheLine() {
    manager_ = GamePlayManager::Instance;
    train_ = TrainMovementScript::Instance;
    if (!manager_ || !train_ || train_->_WheelRigidBodys.empty() || !train_->_WheelRigidBodys[0]) return false;
    engine::Runtime& rt = runtime();
    line_ = std::make_unique<LineMap>(rt);
    if (line_->empty()) {
        line_.reset();
        return false;
    }

    for (TriggerPropertiesForTrain* t : rt.findObjectsOfType<TriggerPropertiesForTrain>()) {
        engine::GameObject& o = t->gameObject();
        const float at = line_->placeOf(o.transform().position()).along;
        const auto* box = o.getComponent<engine::BoxCollider>();
        const float half = box ? box->size().z / 2 : 0;
        switch (t->mTriggerState) {
            case eTRIGGER_STATE::SpeedLimiter: limits_.push_back({at, t->SpeedLimit}); break;
            case eTRIGGER_STATE::Horn: horns_.push_back({at - half, at + half, &o}); break;
            case eTRIGGER_STATE::StationStop: stations_.push_back({at, o.getComponent<engine::Collider>()}); break;
            case eTRIGGER_STATE::TrainSignalAlertExit:
                signals_.push_back({at - half, o.getComponent<engine::Collider>()});
                break;
            case eTRIGGER_STATE::DirectionChangeEnable:
                boards_.push_back({at, kLookAhead, t->AskedDirection(), &o});
                break;
            default: break;
        }
    }
    // The platforms in the order the train reaches them.
    std::sort(stations_.begin(), stations_.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
    // Each board is answered up to the guard of its junction, the next one on.
    for (TriggerPropertiesForTrain* t : rt.findObjectsOfType<TriggerPropertiesForTrain>()) {
        if (t->mTriggerState != eTRIGGER_STATE::DirectionChangeDisable) continue;
        const float at = line_->placeOf(t->transform().position()).along;
        for (Board& b : boards_) {
            if (at > b.along && at - b.along < b.guard) b.guard = at - b.along;
        }
    }
    for (Board& b : boards_) b.guard += b.along;

    for (engine::BoxCollider* box : rt.findObjectsOfType<engine::BoxCollider>()) {
        engine::GameObject& o = box->gameObject();
        if (o.tag() != "Obstacle") continue;
        if (const auto* other = o.getComponent<AIWayPointMovement>()) {
            if (other->_WayPoints.empty() || !other->_WayPoints.back()) continue;
            // Where its run crosses the line, if it does.
            const Vec3 from = o.transform().position(), to = other->_WayPoints.back()->position();
            LineMap::Place best{0, 1e9f};
            Vec3 crossing(0);
            for (float t = 0; t <= 1; t += 0.005f) {
                const Vec3 p = from + (to - from) * t;
                const LineMap::Place place = line_->placeOf(p);
                if (place.aside < best.aside) {
                    best = place;
                    crossing = p;
                }
            }
            if (best.aside < kOnTheLine) {
                crossings_.push_back({best.along, crossing, glm::normalize(to - from), box->size().z / 2, other});
            }
            continue;
        }
        const LineMap::Place place = line_->placeOf(o.transform().position());
        if (place.aside < kOnTheLine) obstacles_.push_back({place.along, &o});
    }

    engine::GameObject* throttle = find("Accelerometer");
    engine::GameObject* junction = find("DirectionChangeSlider");
    throttle_ = throttle ? throttle->getComponent<engine::Slider>() : nullptr;
    junction_ = junction ? junction->getComponent<engine::Slider>() : nullptr;
    brakeButton_ = find("Brake");
    hornButton_ = find("Horn");
    along_ = line_->placeOf(train_->transform().position()).along;
    // Signs and volumes meet the front of the train, ahead of the locomotive's middle.
    if (const TrainCollisionHandler* engine = train_->_scrEngineColliderScript) {
        if (const auto* box = engine->gameObject().getComponent<engine::BoxCollider>()) {
            front_ = box->center().z + box->size().z / 2;
        }
    }
    return true;
}

void Autopilot::update() {
    if (!line_ && !readTheLine()) return;
    if (GamePlayManager::Instance != manager_ || TrainMovementScript::Instance != train_) return;
    const float dt = time().deltaTime;
    switch (GlobalVariables::mGameState) {
        case eGAME_STATE::GamePlay:
            if (manager_->IsLevelClockRunning()) {
                clockSeconds_ += dt;
                const auto leg = static_cast<std::size_t>(std::max(0, manager_->_iStationNo));
                if (leg >= legSeconds_.size()) legSeconds_.resize(leg + 1, 0.0f);
                legSeconds_[leg] += dt;
                drive();
            } else if (manager_->IsInstructionAvlaiable) {
                answerLesson();
            }
            break;
        case eGAME_STATE::Instruction: answerInstruction(); break;
        default:
            // Standing at a platform, paused, or the level is over.
            liftAll();
            braking_ = false;
            break;
    }
}

void Autopilot::onDisable() { liftAll(); }

// The opening lessons of the first level, before its clock starts.
void Autopilot::answerLesson() {
    switch (GlobalVariables::mInsState) {
        case e_INSTRUCTION_STATE::CameraButton: tap(find("CameraButton")); break;
        case e_INSTRUCTION_STATE::Accelration: setThrottle(0.6f); break;
        case e_INSTRUCTION_STATE::Break: hold(brake_, brakeButton_); break;
        default:
            lift(brake_);
            tap(find("InsOkButton"));
            break;
    }
}

// The game is halted on an instruction from the line: read it and go on.
void Autopilot::answerInstruction() {
    engine::GameObject* ok = find("InsOkButton");
    tap(reaches(ok) ? ok : find("Halt"));
}

float Autopilot::allowedSpeed() const {
    const float front = along_ + front_;
    const float ahead = along_ + kLookAhead;
    // The fastest the train may go `metres` short of a place it must pass at
    // no more than `to` m/s: the brake takes off a share of the speed each
    // second (brakeRate_), once it has bitten.
    const auto curve = [&](float metres, float to) {
        return std::max(to, (metres - kStopShort + to / brakeRate_) / (kBrakeBite + 1 / brakeRate_));
    };
    const float limit = static_cast<float>(train_->m_iSpeedLimiterValue);
    float allowed = metresPerSecond(limit * cruiseShare);
    for (const Limit& l : limits_) {
        if (l.along > front && l.along < ahead && static_cast<float>(l.units) < limit) {
            allowed =
                std::min(allowed, curve(l.along - front, metresPerSecond(static_cast<float>(l.units) * kLimitShare)));
        }
    }
    // The next platform not yet served, where the locomotive stops at the marker.
    for (const Stop& s : stations_) {
        if (!s.volume->enabled()) continue;
        const float metres = s.along - along_;
        allowed = std::min(allowed, metres <= kStopShort ? 0.0f : curve(metres + kStopShort, 0));
        break;
    }
    // A signal's exit volume is there until the signal clears.
    for (const Stop& s : signals_) {
        if (s.volume->enabled() && s.along > front && s.along < ahead) {
            allowed = std::min(allowed, curve(s.along - kSignalGap - front, 0));
        }
    }
    for (const Obstacle& o : obstacles_) {
        if (o.object->activeInHierarchy() && o.along > front && o.along < ahead) {
            allowed = std::min(allowed, curve(o.along - kObstacleGap - front, 0));
        }
    }
    // A train on the crossing ahead, on its way over or about to be.
    for (const CrossingTrain& c : crossings_) {
        if (!c.drive->mb_IsStart || c.along < front) continue;
        const float past = glm::dot(c.drive->transform().position() - c.crossing, c.heading);
        if (past < c.halfLength + kObstacleGap) {
            allowed = std::min(allowed, curve(c.along - kObstacleGap * 2 - front, 0));
        }
    }
    return allowed;
}

// How hard the brake really bites, from each application that took a fair
// amount off: what it took against the distance it needed beyond the bite.
void Autopilot::learnBrake(float speed) {
    const float shed = brakeFrom_ - speed;
    const float metres = along_ - brakeAt_ - brakeFrom_ * kBrakeBite;
    if (shed > 2 && metres > 2) brakeRate_ = std::clamp(0.8f * shed / metres, kFirstBrakeRate / 2, kFirstBrakeRate * 2);
}

void Autopilot::drive() {
    // Everything here is read forwards: a train the player set in reverse goes forwards again first.
    if (DrivingDirection::TrainDirection != 1) {
        tap(find("Reverse"));
        return;
    }
    const Vec3 at =
        train_->_EngineRigidBody ? train_->_EngineRigidBody->transform().position() : train_->transform().position();
    along_ = line_->placeNear(at, along_).along;
    const float speed = glm::length(train_->_WheelRigidBodys[0]->velocity());
    const float allowed = allowedSpeed();

    const bool wasBraking = braking_;
    if (braking_) {
        braking_ = speed > allowed - kBrakeOff && speed > 0.05f;
    } else {
        braking_ = speed > allowed + kBrakeOn;
    }
    if (braking_ && !wasBraking) {
        brakeFrom_ = speed;
        brakeAt_ = along_;
    } else if (wasBraking && !braking_) {
        learnBrake(speed);
    }
    if (braking_) {
        lift(throttleFinger_);
        hold(brake_, brakeButton_);
    } else {
        lift(brake_);
        // The drive builds up slowly, and the faster the further the throttle
        // is open: open it wide to get going, then back to the speed wanted.
        const float top = std::max(1.0f, train_->_fMaxSpeedOfTrain);
        const float wanted = speedUnits(allowed);
        const bool runUp = train_->m_fTrainSpeed < wanted - kRunUp;
        setThrottle(runUp ? 1.0f : std::clamp(wanted / top, 0.0f, 1.0f));
    }

    bool inHornZone = false;
    for (const Stretch& h : horns_) {
        inHornZone = inHornZone || (h.object->activeInHierarchy() && along_ > h.from + 2 && along_ < h.to - 2);
    }
    if (inHornZone) {
        hold(horn_, hornButton_);
    } else {
        lift(horn_);
    }

    eDIRECTION_TO_CHANGE side = eDIRECTION_TO_CHANGE::None;
    for (const Board& b : boards_) {
        if (b.object->activeInHierarchy() && along_ > b.along + 1 && along_ < b.guard) side = b.asked;
    }
    pushJunction(side);
}

// --- fingers ------------------------------------------------------------

void Autopilot::push(InputEvent::Kind kind, engine::Vec2 at, int id) {
    if (auto* input = runtime().system<engine::Input>()) input->push(InputEvent::at(kind, at, id));
}

bool Autopilot::reaches(engine::GameObject* control) const {
    const auto* ui = runtime().system<engine::UiSystem>();
    if (!control || !ui || !control->activeInHierarchy()) return false;
    const std::optional<engine::Vec2> centre = ui->screenCentre(*control);
    if (!centre) return false;
    for (const engine::GameObject* hit = ui->hitTest(*centre); hit;) {
        if (hit == control) return true;
        const engine::Transform* parent = hit->transform().parent();
        hit = parent ? &parent->gameObject() : nullptr;
    }
    return false;
}

void Autopilot::hold(Finger& f, engine::GameObject* control) {
    if (f.down || !reaches(control)) return;
    f.at = *runtime().system<engine::UiSystem>()->screenCentre(*control);
    f.down = true;
    push(InputEvent::Kind::TouchBegan, f.at, f.id);
}

void Autopilot::lift(Finger& f) {
    if (!f.down) return;
    f.down = false;
    push(InputEvent::Kind::TouchEnded, f.at, f.id);
}

void Autopilot::liftAll() {
    for (Finger* f : {&brake_, &horn_, &junctionFinger_, &throttleFinger_}) lift(*f);
}

void Autopilot::tap(engine::GameObject* control) {
    const long long frame = time().frameCount;
    if (frame < quietUntilFrame_ || !reaches(control)) return;
    quietUntilFrame_ = frame + kQuietFrames;
    const engine::Vec2 at = *runtime().system<engine::UiSystem>()->screenCentre(*control);
    const int id = kFirstTapFinger - nextTapId_;
    nextTapId_ = (nextTapId_ + 1) % kTapFingers;
    push(InputEvent::Kind::TouchBegan, at, id);
    push(InputEvent::Kind::TouchEnded, at, id);
}

// A finger on a slider: down on its knob, then from the next frame on
// across to `value` (a move queued with the press would only move the press).
void Autopilot::slide(Finger& f, engine::Slider* slider, float value) {
    if (!slider || !slider->isInteractable()) return;
    if (!f.down) {
        f.down = true;
        f.at = slider->screenPointForValue(slider->value());
        push(InputEvent::Kind::TouchBegan, f.at, f.id);
        return;
    }
    if (std::abs(slider->value() - value) < 0.01f) return;
    const engine::Vec2 to = slider->screenPointForValue(value);
    if (glm::distance(to, f.at) < 1) {
        // The knob moved under the finger (the brake sets the throttle): take hold of it again.
        lift(f);
        return;
    }
    f.at = to;
    push(InputEvent::Kind::TouchMoved, f.at, f.id);
}

// The throttle open to `share` of its range.
void Autopilot::setThrottle(float share) {
    if (throttle_)
        slide(throttleFinger_, throttle_,
              throttle_->minValue() + share * (throttle_->maxValue() - throttle_->minValue()));
}

// Holds the junction slider over to one side, or lets it spring back.
void Autopilot::pushJunction(eDIRECTION_TO_CHANGE side) {
    if (side == eDIRECTION_TO_CHANGE::None || !junction_) {
        lift(junctionFinger_);
        return;
    }
    slide(junctionFinger_, junction_,
          side == eDIRECTION_TO_CHANGE::Right ? junction_->maxValue() : junction_->minValue());
}

}  // namespace railhop

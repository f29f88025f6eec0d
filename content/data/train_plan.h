#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace railhop::content {

// What drives a train; each has a look of its own.
enum class TrainPower { Coal, Steam, Electric, Solar };
// As the trains file writes them and the train selection shows them.
inline constexpr std::array<std::string_view, 4> kTrainPowerNames{"COAL", "STEAM", "ELECTRIC", "SOLAR"};
inline std::string_view powerTypeName(TrainPower power) { return kTrainPowerNames[static_cast<size_t>(power)]; }

// A camera anchor on the locomotive, in the locomotive's space.
struct AnchorPlan {
    engine::Vec3 position{0};
    engine::Vec3 rotation{0};  // Euler degrees
    bool looks = false;        // turned to look at lookAt instead
    engine::Vec3 lookAt{0};
};

struct TrainLightPlan {
    engine::Vec3 position{0};  // on the locomotive
    engine::Color color;
    float intensity = 1;
    float range = 30;
};

// One train of content/trains.toml: what the train selection shows of it, its
// tuning and its look. Speeds are speed units, (int)(wheel speed in m/s
// squared) / 5.
struct TrainPlan {
    int line = 0;  // where the train is written
    int number = 0;
    std::string name;
    TrainPower power = TrainPower::Coal;
    std::string gauge;        // as shown: "1800MM"
    std::string powerOutput;  // kilowatts, as shown before "KW": "750"
    int cost = 0;             // coins
    std::string priceTag;     // as printed on the tag ("1,00,000"); empty for a train that costs nothing

    // Driving.
    float topSpeed = 0;  // speed units
    int torque = 0;      // full-throttle torque on each driven wheel body
    float wheelRadius = 0.6f;
    float drag = 0;  // linear drag of the locomotive and carriage bodies

    float engineMass = 0;
    float carriageMass = 0;
    float wheelMass = 0;

    struct Colors {
        engine::Color body, trim, roof, carriage, window, underframe;
    } colors;

    float engineLength = 0;
    engine::Vec3 engineColliderSize{0};
    engine::Vec3 engineColliderCenter{0};

    int carriages = 0;
    float carriageLength = 0;
    std::vector<float> doorPositions;  // door centres along each carriage, from its middle

    float doorSideways = 0;  // how far a leaf steps out
    float doorAlong = 0;     // how far it slides
    float doorSeconds = 0.5f;
    float doorPointOut = 1;  // door points stand this far out from the carriage side

    std::vector<TrainLightPlan> lights;
    AnchorPlan driverView, freeHandView, trainFullView;
};

// Every train of a trains file, in file order; numbered 1 to 10 without gaps.
std::vector<TrainPlan> parseTrains(std::string_view text, const std::string& file);

}  // namespace railhop::content

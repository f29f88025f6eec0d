#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_error.h"
#include "engine/core/math.h"
#include "game/core/enums.h"

namespace railhop::content {

// One piece of the line, in the order the train meets them.
struct TrackPiece {
    enum class Kind { Straight, Curve, Junction };
    int line = 0;
    Kind kind = Kind::Straight;
    float length = 0;  // along the centreline
    float radius = 0;  // curves and junctions
    float turn = 0;    // degrees the heading turns over the piece, + to the right
    float slope = 0;   // degrees of climb
    // A junction: the line turns off to `side` and straight on is a dead end
    // of `spur` metres closed by a buffer stop. The player is asked to push
    // the junction slider towards `asked` (the side, unless the plan says).
    eDIRECTION_TO_CHANGE side = eDIRECTION_TO_CHANGE::None;
    eDIRECTION_TO_CHANGE asked = eDIRECTION_TO_CHANGE::None;
    float spur = 0;
    float board = 0;  // the indicator board and its volume stand this far before the junction
};

// Things along the line are placed by `at`: metres along the line from the
// train's start (TrainPos).
struct SpeedLimitPlan {
    int line = 0;
    float at = 0;
    int speed = 0;
};

struct CrossingPlan {
    int line = 0;
    float at = 0;    // the road's centre
    float horn = 0;  // length of the horn zone, which ends 15 m before the road
    int cars = 0;    // road cars that drive up to the gates
};

struct StationPlan {
    int line = 0;
    float at = 0;  // where the locomotive stops: the middle of the stop zone
    bool leftSide = true;
    std::string name;
    int passengers = 0;
    float platform = 0;  // platform length, most of it behind `at` where the carriages stand
};

struct SignalPlan {
    int line = 0;
    float at = 0;               // the signal
    float red = 0;              // seconds it stays red
    float alert = 0;            // it turns red when the train comes this close
    float exit = 0;             // passing this far beyond it while red is a broken signal
    bool crossingTrain = true;  // another train crosses the line beyond the signal while it is red
};

struct BridgePlan {
    int line = 0;
    float from = 0;
    float to = 0;
};

struct TutorialPlan {
    int line = 0;
    float at = 0;
    e_INSTRUCTION_TRIGGER trigger = e_INSTRUCTION_TRIGGER::NoTrigger;
};

struct LevelPlan {
    std::string file;
    int level = 0;
    int levelLine = 0;
    std::string theme;
    int themeLine = 0;
    std::string name;
    std::vector<int> legSeconds;  // one allowance per station, in order
    std::vector<SourcePlace> legPlaces;  // where each allowance is written
    int maxCoins = 0;
    int maxXp = 0;  // for three stars
    SourcePlace xpPlace;
    int seed = 0;  // scenery

    engine::Vec3 startPosition{0};
    float startHeading = 0;  // degrees, 0 along +Z
    float leadIn = 0;        // straight track behind the start, closed by a buffer stop
    int startPlatform = 0;   // -1 left, +1 right, 0 none
    std::string startName;   // the start station's name board; the level's name when left out

    std::vector<TrackPiece> track;
    std::vector<SpeedLimitPlan> limits;
    std::vector<CrossingPlan> crossings;
    std::vector<StationPlan> stations;
    std::vector<SignalPlan> signals;
    std::vector<BridgePlan> bridges;
    std::vector<TutorialPlan> tutorials;

    float length() const;  // from the start to the end of the last piece
    int stops() const { return static_cast<int>(stations.size()); }
    int allowance() const;  // seconds, the legs' together
    // The most XP a drive can earn: every second of the legs' allowances
    // driven within the limits, and the horn sounded in every horn zone.
    int mostXp() const;
    // "leg 2, Weir Bridge to Estuary": from the start or a station to the next.
    std::string legName(size_t leg) const;
};

// A level file: its fields, and the places of everything along the line
// checked against the line and against each other.
LevelPlan parseLevel(std::string_view text, const std::string& file);

}  // namespace railhop::content

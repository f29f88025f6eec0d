#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace railhop {

// One of the three stars under a level's marker on the map. Each time it is
// switched on it shows whether the level's best run earned it: earned in
// gold, still to earn as an empty slot.
class LevelMarkerStar : public engine::Behaviour {
public:
    int level = 0;
    int index = 0;  // 0 to 2: the first star is earned with one star
    std::string earnedSprite;
    std::string emptySprite;
    engine::Color earnedColor{1, 1, 1, 1};
    engine::Color emptyColor{1, 1, 1, 1};

    void onEnable() override;
};

}  // namespace railhop

#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace railhop {

// The passengers waiting on each platform of one station.
struct StationCharacters {
    std::vector<engine::GameObject*> _characterInStationLeftSide;
    std::vector<engine::GameObject*> _characterInStationRightSide;
};

}  // namespace railhop

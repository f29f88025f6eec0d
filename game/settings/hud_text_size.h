#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class UiText;
}

namespace railhop {

// The player's larger driving text: every text under this object (the head-up
// display) at kLarger times the size it was made with while the setting is
// on, and back when it is off, at once.
class HudTextSize : public engine::Behaviour {
public:
    static constexpr float kLarger = 1.3f;

    void start() override;
    void update() override;

private:
    std::vector<std::pair<engine::UiText*, int>> made_;  // each text and its own size
    bool large_ = false;
};

}  // namespace railhop

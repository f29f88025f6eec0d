#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class ScreenText;
}

namespace railhop {

// Says on screen, for a few seconds, that a game controller was plugged in
// or pulled out, whatever scene is showing: it lives on the persistent
// object "ControllerNotice", with the ScreenText it writes to. Others may
// say what the player must know there too (a damaged file moved aside).
class ControllerNotice : public engine::Behaviour {
public:
    static constexpr float kShownSeconds = 3;
    static constexpr float kSayingSeconds = 8;  // long enough to read a sentence

    void say(const std::string& text, float seconds = kSayingSeconds);

    void awake() override;
    void update() override;

private:
    engine::ScreenText* text_ = nullptr;
    float shownFor_ = 0;  // real seconds left
};

}  // namespace railhop

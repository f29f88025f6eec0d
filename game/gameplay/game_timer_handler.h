#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"

namespace engine {
class UiText;
}

namespace railhop {

// Minutes and seconds of the time left, rounded up, each at least two
// digits: 75.2 -> "01:16", -0.5 -> "00:00".
std::string levelTimeText(float secondsLeft);

// The level clock, on the clock's text object ("LevelTimer"): counts the
// leg's allowance down while driving, blinks in the last five seconds and
// fails the level when time is up.
class GameTimerHandler : public engine::Behaviour {
public:
    static inline GameTimerHandler* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    float mf_LevelCompleteTimer = 0;
    // The clock may run; the reverse button works only while it is set.
    bool isStartUpdate = false;
    bool isColorChange = false;
    // 0: the next blink step applies the alert colour; 1: the base colour.
    std::int32_t colorVal = 0;
    float _fColorChnageTime = 1.0f;
    // Starts full so that the first blink step comes at once.
    float _fColorChnageTimeCu = 1.0f;
    engine::Color BaseColor{1, 1, 1, 1};
    engine::Color AlertColor{1, 0, 0, 1};
    std::int32_t min = 0;
    std::int32_t sec = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void UpdateTime(int seconds);

private:
    void showTime();
    void setColor(const engine::Color& c);
    engine::UiText* text() const;
};

}  // namespace railhop

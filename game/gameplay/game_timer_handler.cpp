/*
 * Runs the clock for one leg of the level. While the game is being driven, each update takes the
 * frame time off the remaining seconds, fails the level below zero, steps the blink and rewrites
 * the text. GamePlayManager refills the clock through UpdateTime after a stop, and hears of a
 * time-out through OnLevelFailed.
 */
#include "game/gameplay/game_timer_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"

namespace railhop {
namespace {

constexpr float kAlertSeconds = 5.0f;

std::string clockText(int minutes, int seconds) { return fmt::format("{:02}:{:02}", minutes, seconds); }

// Whole seconds left, rounded up; never below zero, so a broken allowance
// cannot show a negative clock.
int wholeSecondsLeft(float secondsLeft) { return std::max(0, static_cast<int>(std::ceil(secondsLeft))); }

}  // namespace

std::string levelTimeText(float secondsLeft) {
    const int t = wholeSecondsLeft(secondsLeft);
    return clockText(t / 60, t % 60);
}

void GameTimerHandler::awake() { Instance = this; }

void GameTimerHandler::onDestroy() {
    // Clears the pointer only if it is still this object's, so a clock that registered later is
    // not lost.
    if (Instance == this) Instance = nullptr;
}

void GameTimerHandler::start() {
    if (engine::UiText* t = text()) t->text = clockText(min, sec);
}

void GameTimerHandler::UpdateTime(int seconds) {
    mf_LevelCompleteTimer = static_cast<float>(seconds);
    showTime();
}

void GameTimerHandler::update() {
    if (!isStartUpdate || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    const float dt = time().deltaTime;
    mf_LevelCompleteTimer -= dt;
    if (mf_LevelCompleteTimer < 0) {
        // Set before OnLevelFailed, which does nothing in any other state. It also makes the next
        // update return early, so the time-out is reported once.
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
        if (GamePlayManager* manager = GamePlayManager::Instance) {
            manager->mb_isCrashed = false;
            manager->OnLevelFailed();
        }
    }

    if (mf_LevelCompleteTimer <= kAlertSeconds && !isColorChange) {
        isColorChange = true;
    } else if (mf_LevelCompleteTimer > kAlertSeconds && isColorChange) {
        isColorChange = false;
        // The blink may have stopped on the alert colour when a refill lifts the time above five
        // seconds.
        setColor(BaseColor);
    }
    if (isColorChange) {
        _fColorChnageTimeCu += dt;
        // The counter starts at the full period, so the first step turns the text to the alert
        // colour at once; later steps swap the colours about once a second at the default period.
        if (_fColorChnageTimeCu >= _fColorChnageTime) {
            setColor(colorVal == 0 ? AlertColor : BaseColor);
            _fColorChnageTimeCu = 0;
            colorVal = colorVal == 0 ? 1 : 0;
        }
    }
    showTime();
}

void GameTimerHandler::showTime() {
    const int t = wholeSecondsLeft(mf_LevelCompleteTimer);
    min = t / 60;
    sec = t % 60;
    if (engine::UiText* txt = text()) txt->text = levelTimeText(mf_LevelCompleteTimer);
}

void GameTimerHandler::setColor(const engine::Color& c) {
    if (engine::UiText* t = text()) t->color = c;
}

engine::UiText* GameTimerHandler::text() const { return gameObject().getComponent<engine::UiText>(); }

}  // namespace railhop

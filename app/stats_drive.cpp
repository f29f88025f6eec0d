/*
 * Sets throttle and brake from the train's current speed and limit, keeping no state between
 * calls, and does nothing outside of play.
 */
#include "app/stats_drive.h"

#include "engine/ui/slider.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/train/train_movement_script.h"

namespace railhop {

void driveForStats() {
    GamePlayManager* manager = GamePlayManager::Instance;
    const TrainMovementScript* train = TrainMovementScript::Instance;
    if (!manager || !train || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    const float limit = static_cast<float>(train->m_iSpeedLimiterValue);
    const float speed = train->m_fTrainSpeed;
    if (engine::Slider* throttle = manager->_gAccelSlider) {
        // With a limit of 60: full below 56, 0.3 from 56 to 60, shut above 60.
        const float open = speed < limit - 4 ? 1.0f : speed > limit ? 0.0f : 0.3f;
        throttle->setValue(throttle->minValue() + open * (throttle->maxValue() - throttle->minValue()));
    }
    // Written on every call, so the brake is released again at 5 over or less.
    manager->mb_IsBreak = speed > limit + 5;
}

}  // namespace railhop

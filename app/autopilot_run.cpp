/*
 * Puts an Autopilot component on the current GamePlayManager's object, reads from that manager and
 * the global game state how the level ended, and turns the result into text. Each call looks the
 * manager up again and keeps nothing between calls, so a level loaded in the meantime is picked up
 * by itself. driveToTheEnd joins the parts in a loop: a frame, then the pilot, then the question
 * whether the level is over.
 */
#include "app/autopilot_run.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/core/global_variables.h"
#include "game/gameplay/autopilot.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_data.h"

namespace railhop {
namespace {

// A pilot already marked destroyed counts as absent, so after disengageAutopilot a new one can be
// added.
Autopilot* autopilot() {
    GamePlayManager* m = GamePlayManager::Instance;
    Autopilot* pilot = m ? m->gameObject().getComponent<Autopilot>() : nullptr;
    return pilot && !pilot->isDestroyed() ? pilot : nullptr;
}

}  // namespace

bool engageAutopilot(float cruiseShare) {
    GamePlayManager* m = GamePlayManager::Instance;
    if (!m) return false;
    // A pilot already there keeps the share it was given: another cruiseShare takes hold only once
    // that pilot has been stopped.
    if (!autopilot()) m->gameObject().addComponent<Autopilot>().cruiseShare = cruiseShare;
    return true;
}

void disengageAutopilot() {
    if (Autopilot* pilot = autopilot()) pilot->runtime().destroy(*pilot);
}

std::optional<AutopilotOutcome> autopilotOutcome() {
    const eGAME_STATE state = GlobalVariables::mGameState;
    const GamePlayManager* m = GamePlayManager::Instance;
    if (!m || (state != eGAME_STATE::LevelComplete && state != eGAME_STATE::LevelFailed)) return std::nullopt;
    AutopilotOutcome out;
    out.won = state == eGAME_STATE::LevelComplete;
    // The crash flag is read only for a lost level, so `won` and `crashed` are never both true.
    out.crashed = !out.won && m->mb_isCrashed;
    out.stars = out.won ? m->unlockedStars : 0;
    out.xp = m->mi_XPPoint;
    out.targetXp = m->requiredXP3;
    if (const Autopilot* pilot = autopilot()) {
        out.seconds = pilot->clockSeconds();
        out.legSeconds = pilot->legSeconds();
    }
    if (const LevelData* data = m->_scrLevelData) {
        out.allowance = static_cast<float>(std::accumulate(data->mf_TimeInSec.begin(), data->mf_TimeInSec.end(), 0));
        out.legAllowances.assign(data->mf_TimeInSec.begin(), data->mf_TimeInSec.end());
    }
    return out;
}

std::optional<AutopilotOutcome> driveToTheEnd(engine::Runtime& runtime, float cruiseShare, int frames) {
    std::optional<AutopilotOutcome> outcome;
    for (int i = 0; i < frames && !outcome; ++i) {
        runtime.frame(1.0f / 60);
        // Asked after each frame because the level may begin only some frames in; once a pilot is
        // there the call changes nothing.
        engageAutopilot(cruiseShare);
        outcome = autopilotOutcome();
    }
    return outcome;
}

std::string outcomeLine(int level, int train, const AutopilotOutcome& o) {
    std::string line = fmt::format("level {} train {}: stars {}, xp {} of {}, time {:.0f} s of {:.0f} s", level, train,
                                   o.stars, o.xp, o.targetXp, o.seconds, o.allowance);
    if (!o.won) line += o.crashed ? " (crashed)" : " (time out)";
    return line;
}

std::string legsLine(const AutopilotOutcome& o) {
    std::string line = "legs:";
    for (std::size_t i = 0; i < o.legSeconds.size(); ++i) {
        line += fmt::format("{} {:.0f} s", i ? "," : "", o.legSeconds[i]);
        // A leg beyond the allowances prints its time alone: seconds {40, 52} with allowances {60}
        // give "legs: 40 s of 60 s, 52 s".
        if (i < o.legAllowances.size()) line += fmt::format(" of {:.0f} s", o.legAllowances[i]);
    }
    return line;
}

}  // namespace railhop

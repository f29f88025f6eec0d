#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace railhop {

// A level driven by the autopilot (--autopilot, --stats --after, a script's
// `autopilot on`), and how it ended.
struct AutopilotOutcome {
    bool won = false;
    bool crashed = false;
    int stars = 0;
    int xp = 0;
    int targetXp = 0;     // for three stars
    float seconds = 0;    // on the level's clock
    float allowance = 0;  // the legs' allowances together
    std::vector<float> legSeconds, legAllowances;  // leg by leg
};

// Puts the autopilot in the driver's seat of the level being played, if one
// is and it is not there yet, keeping `cruiseShare` of each limit. False
// when no level is being played.
bool engageAutopilot(float cruiseShare);
// Stops it; its fingers come off the controls.
void disengageAutopilot();

// How the level ended; none while it goes on or before it has begun.
std::optional<AutopilotOutcome> autopilotOutcome();

// Game seconds, in frames of 1/60 s, an autopilot run may take before it is
// called off: far more than any level's legs and stops, for a run that
// stands somewhere for good.
inline constexpr int kAutopilotGiveUpFrames = 60 * 60 * 30;

// Runs frames of 1/60 s as fast as they go, the autopilot at the controls
// of the level being played, until that level has ended or `frames` have
// gone by (none then).
std::optional<AutopilotOutcome> driveToTheEnd(engine::Runtime& runtime, float cruiseShare,
                                              int frames = kAutopilotGiveUpFrames);

// "level N train K: stars S, xp X of Y, time T s of A s", and why it was lost.
std::string outcomeLine(int level, int train, const AutopilotOutcome& outcome);
// "legs: T1 s of A1 s, T2 s of A2 s, ..." for the legs driven.
std::string legsLine(const AutopilotOutcome& outcome);

}  // namespace railhop

#pragma once

namespace railhop {

struct GameRuntime;
struct LaunchOptions;

// --record FILE: the run's input, frame by frame, with the level and train
// it began with, written when the run ends. False (and a line on stderr)
// when the file cannot be written.
bool writeRecording(const LaunchOptions& options, const GameRuntime& game);

// --replay FILE: the recorded run played again, frame for frame, to the same
// end, headless or in a window; prints how the level ended as the autopilot
// does ("level N train K: stars S, xp X of Y, time T s of A s"). 0 when it
// played, 2 when the file is not a recording.
int replayRun(const LaunchOptions& options);

}  // namespace railhop

#pragma once

namespace engine {

// Where the last frame's time went, in real seconds: the fixed steps
// (physics), drawing (render, GUI and the end of the frame), and the rest.
struct FrameTiming {
    double update = 0;
    double physics = 0;
    double render = 0;
    // Seconds spent building and waking the scene that came in at the end of
    // this frame; 0 in a frame without a load.
    double load = 0;
};

// Game time runs at timeScale x real time; fixed steps, deferred calls,
// routine waits and ordinary tweens follow game time.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1;
    double time = 0;                  // game seconds since start
    double unscaledTime = 0;          // real seconds since start, as frames saw it
    double realtimeSinceStartup = 0;  // real seconds since start
    long long frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    bool inFixedStep = false;
};

}  // namespace engine

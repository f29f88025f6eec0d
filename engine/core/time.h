#pragma once

namespace engine {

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

#pragma once

// One frame at 60 frames a second: what tests of frame-driven components step by.
inline constexpr float kFrame60 = 1 / 60.f;

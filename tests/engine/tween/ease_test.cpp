/*
 * Checks the easing curves at their ends, through their names and at sample points. Two loops walk
 * one list of curves, for the fixed ends and for the round trip through the names. A table of
 * points then looks its curves up by name before it evaluates them, so a broken lookup stops that
 * test as well. The spring has a test of its own because it passes its target and comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// A curve left out of this list is missed by the end-point and round-trip tests, so a new one has
// to be added here by hand.
constexpr Ease kAll[] = {
    Ease::Linear,         Ease::Spring,          Ease::EaseInQuad,      Ease::EaseOutQuad,
    Ease::EaseInOutQuad,  Ease::EaseInCubic,     Ease::EaseOutCubic,    Ease::EaseInOutCubic,
    Ease::EaseInQuart,    Ease::EaseOutQuart,    Ease::EaseInOutQuart,  Ease::EaseInQuint,
    Ease::EaseOutQuint,   Ease::EaseInOutQuint,  Ease::EaseInSine,      Ease::EaseOutSine,
    Ease::EaseInOutSine,  Ease::EaseInExpo,      Ease::EaseOutExpo,     Ease::EaseInOutExpo,
    Ease::EaseInCirc,     Ease::EaseOutCirc,     Ease::EaseInOutCirc,   Ease::EaseInBounce,
    Ease::EaseOutBounce,  Ease::EaseInOutBounce, Ease::EaseInBack,      Ease::EaseOutBack,
    Ease::EaseInOutBack,  Ease::EaseInElastic,   Ease::EaseOutElastic,  Ease::EaseInOutElastic,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(easeName(e)));
        // Exact rather than near: the plain formula 2^(10t - 10) for easeInExpo gives about
        // 0.00098 at 0, so a curve like that needs its ends pinned.
        EXPECT_EQ(ease(e, 0), 0.0f);
        EXPECT_EQ(ease(e, 1), 1.0f);
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        EXPECT_EQ(ease(e, 1.5f), 1.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Ease e : kAll) EXPECT_EQ(easeFromName(easeName(e)), e) << easeName(e);
    EXPECT_EQ(easeFromName("easeOutBack"), Ease::EaseOutBack);
    // Differs from the accepted name above in the case of its first letter alone: the lookup is
    // case-sensitive.
    EXPECT_EQ(easeFromName("EaseOutBack"), std::nullopt);
    EXPECT_EQ(easeFromName("easeOutWobble"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
}

struct Point {
    const char* curve;
    float t;
    float expected;
};

// Reference values worked out from the textbook formulas.
constexpr Point kPoints[] = {
    {"linear", 0.25f, 0.25f},
    {"spring", 0.25f, 0.66333671f},
    {"spring", 0.5f, 1.0510158f},
    {"easeInQuad", 0.5f, 0.25f},
    {"easeOutQuad", 0.5f, 0.75f},
    {"easeInOutQuad", 0.25f, 0.125f},
    {"easeInOutQuad", 0.5f, 0.5f},
    {"easeInCubic", 0.5f, 0.125f},
    {"easeOutCubic", 0.5f, 0.875f},
    {"easeInOutCubic", 0.25f, 0.0625f},
    {"easeInOutCubic", 0.5f, 0.5f},
    {"easeInQuart", 0.5f, 0.0625f},
    {"easeOutQuart", 0.5f, 0.9375f},
    {"easeInOutQuart", 0.5f, 0.5f},
    {"easeInQuint", 0.5f, 0.03125f},
    {"easeOutQuint", 0.5f, 0.96875f},
    {"easeInOutQuint", 0.5f, 0.5f},
    {"easeInSine", 0.5f, 0.29289322f},
    {"easeOutSine", 0.5f, 0.70710678f},
    {"easeInOutSine", 0.5f, 0.5f},
    {"easeInExpo", 0.5f, 0.03125f},
    {"easeOutExpo", 0.5f, 0.96875f},
    {"easeInOutExpo", 0.5f, 0.5f},
    {"easeInCirc", 0.5f, 0.13397460f},
    {"easeOutCirc", 0.5f, 0.86602540f},
    {"easeInOutCirc", 0.5f, 0.5f},
    {"easeOutBounce", 0.25f, 0.47265625f},
    {"easeOutBounce", 0.5f, 0.765625f},
    {"easeOutBounce", 0.8f, 0.94f},
    {"easeInBounce", 0.5f, 0.234375f},
    {"easeInOutBounce", 0.5f, 0.5f},
    {"easeInBack", 0.5f, -0.0876975f},
    {"easeOutBack", 0.5f, 1.0876975f},
    {"easeInOutBack", 0.25f, -0.09968184f},
    {"easeInOutBack", 0.5f, 0.5f},
    {"easeInElastic", 0.5f, -0.015625f},
    {"easeOutElastic", 0.5f, 1.015625f},
    {"easeInOutElastic", 0.25f, 0.01196944f},
    {"easeInOutElastic", 0.5f, 0.5f},
};

TEST(Ease, KnownPointsOfEachCurve) {
    for (const Point& p : kPoints) {
        const auto curve = easeFromName(p.curve);
        // Dereferencing an empty optional is undefined, so an unknown name has to end the test
        // here.
        ASSERT_TRUE(curve) << p.curve;
        // In and out curves mirror each other, which helps when adding points: easeInBounce at 0.5
        // is 1 - easeOutBounce at 0.5, so 1 - 0.765625 = 0.234375.
        EXPECT_NEAR(ease(*curve, p.t), p.expected, 1e-5f) << p.curve << " at " << p.t;
    }
}

TEST(Ease, SpringOvershootsThenSettlesOnTheTarget) {
    float peak = 0;
    // Step 50 is t = 0.5, where the table above has 1.0510158, so the peak is sure to clear 1.05
    // if that point holds.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_NEAR(ease(Ease::Spring, 0.97f), 1.0f, 0.01f);
}

}  // namespace
}  // namespace engine

/*
 * Turns a time fraction into an eased one along a chosen curve, and maps curves to and from their
 * text names. ease() settles both ends itself, so each formula only has to hold strictly between 0
 * and 1. The ease-in forms of bounce and elastic are their ease-out formulas turned about, and
 * in-out curves other than sine join two halves at 0.5. The name table shares the enum's order, so
 * a position in one is a value in the other.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Indexed by the enum's value.
constexpr std::array<std::string_view, 32> kNames = {
    "linear",
    "spring",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
};
// Catches a curve added to only the enum or only the table, as long as EaseInOutElastic stays
// last. It checks the count, not the order.
static_assert(kNames.size() == static_cast<size_t>(Ease::EaseInOutElastic) + 1);

float powIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float powOut(float t, int n) { return 1 - powIn(1 - t, n); }
// The factor 2^(n-1) brings the first half to exactly 0.5 in the middle, where the second takes
// over. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float powInOut(float t, int n) {
    return t < 0.5f ? static_cast<float>(1 << (n - 1)) * powIn(t, n) : 1 - powIn(2 - 2 * t, n) / 2;
}

// Four parabolas that meet at 1, because n is d squared; the dips between them reach down to 0.75,
// 0.9375 and 0.984375.
float bounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Sets how far the back curves overshoot: EaseOutBack peaks near 1.1 at about t = 0.58.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// The phase makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 the formula gives about
// 1.0005, so the exact end has to come from ease().
float elasticOut(float t) {
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// The common spring: a damped wobble around the target that settles on it.
float spring(float t) {
    // Needs t no greater than 1: a negative base under a fractional power is NaN.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

}  // namespace

float ease(Ease curve, float t) {
    // Gives exact ends where a formula would miss them, as EaseInExpo would with 2^-10 at 0, and
    // keeps the circ curves' square roots real.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::Spring: return spring(t);
        case Ease::EaseInQuad: return powIn(t, 2);
        case Ease::EaseOutQuad: return powOut(t, 2);
        case Ease::EaseInOutQuad: return powInOut(t, 2);
        case Ease::EaseInCubic: return powIn(t, 3);
        case Ease::EaseOutCubic: return powOut(t, 3);
        case Ease::EaseInOutCubic: return powInOut(t, 3);
        case Ease::EaseInQuart: return powIn(t, 4);
        case Ease::EaseOutQuart: return powOut(t, 4);
        case Ease::EaseInOutQuart: return powInOut(t, 4);
        case Ease::EaseInQuint: return powIn(t, 5);
        case Ease::EaseOutQuint: return powOut(t, 5);
        case Ease::EaseInOutQuint: return powInOut(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::EaseInExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::EaseOutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::EaseInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, 10 - 20 * t)) / 2;
        case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::EaseInBounce: return 1 - bounceOut(1 - t);
        case Ease::EaseOutBounce: return bounceOut(t);
        case Ease::EaseInOutBounce:
            return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        case Ease::EaseInBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::EaseOutBack: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::EaseInOutBack: {
            // Both halves give 0.5 where they meet, at u = 1 and v = -1.
            const float u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::EaseInElastic: return 1 - elasticOut(1 - t);
        case Ease::EaseOutElastic: return elasticOut(t);
        case Ease::EaseInOutElastic: {
            // Penner's in-out elastic wobbles more slowly than its in and out halves.
            const float wobble = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            // The wobble is -1 at t = 0.5, so both branches give 0.5 there.
            return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * wobble / 2 : std::pow(2.0f, 10 - 20 * t) * wobble / 2 + 1;
        }
    }
    // Reached only by a value outside the enum, which then eases as linear.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    // The match is exact and case-sensitive. "easeInQuad" is found at index 2, the value of
    // Ease::EaseInQuad.
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<Ease>(it - kNames.begin());
}

// The index is not checked, so curve must be a declared enumerator.
std::string_view easeName(Ease curve) { return kNames[static_cast<size_t>(curve)]; }

}  // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves by their usual names. Every curve maps 0 to 0 and 1 to 1;
// spring, back and elastic overshoot on the way.
enum class Ease {
    Linear,
    Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
};

// The eased fraction for a time fraction t; t is clamped to 0..1.
float ease(Ease curve, float t);

// "linear", "spring", "easeInOutQuad", ...: the names level data uses.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease curve);

}  // namespace engine

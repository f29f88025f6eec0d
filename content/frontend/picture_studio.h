#pragma once

#include "engine/render/image.h"

namespace engine {
class Runtime;
}

namespace railhop::content {

struct ThemeLook;
struct TrainPlan;

// Pictures of the game's own trains and places, drawn off screen: each is a
// small set built far below the world on a layer of its own, drawn by its
// own camera in its own light, and taken down again. Empty without a
// renderer that makes frames.
engine::Image trainPortrait(engine::Runtime& runtime, const TrainPlan& train, int width, int height);

// What grows and stands beside the line.
enum class Country { Village, Desert, Snow, City };

// A station in the theme's look, or (`countryside`) the line running out
// through its country.
engine::Image themePortrait(engine::Runtime& runtime, const ThemeLook& look, Country country, bool countryside,
                            int width, int height);

}  // namespace railhop::content

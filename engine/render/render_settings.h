#pragma once

#include "engine/core/math.h"

namespace engine {

// How the edges of what is drawn are smoothed.
enum class Antialiasing {
    Auto,         // multisampling on a graphics card; the edge filter on a software renderer,
                  // where multisampling would double what a frame costs
    Off,
    EdgeFilter,   // a pass over the finished scene that softens the steps along edges
    Multisample,  // several samples a pixel, as many as the backend was set up for
};

// Scene-wide lighting: a hemisphere ambient (sky colour from above, ground
// colour from below), linear distance fog, the sun's shadows, and the sky
// that cameras clearing to Sky draw; and how edges are smoothed.
struct RenderSettings {
    Color skyColor{0.36f, 0.58f, 0.86f, 1};  // overhead; the horizon takes the fog colour
    Color ambientSky{0.62f, 0.70f, 0.82f, 1};
    Color ambientGround{0.36f, 0.33f, 0.30f, 1};
    float ambientIntensity = 1.0f;
    bool fog = true;
    Color fogColor{0.75f, 0.84f, 0.92f, 1};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;
    // The sun's shadows, out to shadowDistance metres from the camera, where
    // they fade. Strength 1 leaves no sunlight at all in the shade.
    bool shadows = true;
    float shadowDistance = 90.0f;
    float shadowStrength = 0.7f;
    Antialiasing antialiasing = Antialiasing::Auto;
    // Beyond it (metres) big opaque meshes are drawn coarser, to no more
    // than a pixel's error; 0 draws every mesh whole.
    float farDetailDistance = 250.0f;
};

}  // namespace engine

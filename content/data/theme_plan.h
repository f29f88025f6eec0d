#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_error.h"
#include "engine/core/math.h"

namespace railhop::content {

// How a theme scene looks.
struct ThemeLook {
    engine::Color sky, fog, ambientSky, ambientGround;
    float fogStart = 60;
    float fogEnd = 400;
    float ambient = 1;
    engine::Color sunColor;
    float sunIntensity = 1;
    float sunPitch = 45;  // degrees below the horizon the light travels
    float sunYaw = 0;
    std::vector<engine::Color> grass;  // blended over the ground
    std::vector<engine::Color> trees;  // leaf colours
    engine::Color hills, rock, water, road, ballast;
    engine::Color lamp;       // light of the lamps at stations and crossings
    float lampIntensity = 0;  // 0: no lamp lights
    engine::Color windows;    // lit windows of houses
};

struct ThemePlan {
    int line = 0;
    std::string scene;
    std::vector<int> levels;  // the levels the theme scene holds
    std::vector<SourcePlace> levelPlaces;  // where each is written
    ThemeLook look;
};

// Every theme of a themes file, in file order. A level belongs to one theme.
std::vector<ThemePlan> parseThemes(std::string_view text, const std::string& file);

}  // namespace railhop::content

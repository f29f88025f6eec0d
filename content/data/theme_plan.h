#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_error.h"
#include "engine/core/math.h"

namespace railhop::content {

// What stands and grows around the line. Shares and chances are per spot of
// open ground a tree could stand on, 0 for none; the green island's woods
// are 1.
struct SceneryLook {
    enum class Settlement { Village, Adobe, Farms, Town };
    Settlement settlement = Settlement::Village;  // what stands by the stations and crossings
    float relief = 1;      // how high the land rolls beyond the line, the island's 1
    float dunes = 0;       // height of the crests of sand dunes, in metres
    float woods = 1;       // how thickly trees grow, the island's 1
    float pines = 0.5f;    // share of pines among the trees
    float bushes = 0.15f;  // chance of a bush beside a tree
    float rocks = 0.015f;  // chance of a rock on open ground
    float cacti = 0;       // chance of a cactus on open ground
    float fields = 0;      // share of the farms' ground under fenced fields
    std::optional<engine::Color> snow;  // lying on the trees and roofs, when the land is snowbound
    float snowfall = 0;    // falling flakes per 100 m³ around the camera
    std::vector<engine::Color> walls, roofs;  // of the houses, picked at random
    std::vector<engine::Color> crops;         // of the fields
};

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
    SceneryLook scenery;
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

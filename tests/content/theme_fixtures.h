#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/data/content_library.h"

namespace railhop::content::test {

// Every theme scene with the first level of its list, in themes-file order.
struct ThemeLevel {
    const char* scene;
    int level;
};
inline constexpr ThemeLevel kThemeLevels[] = {
    {"GreenIland_theme", 1}, {"DesertTheme2", 2}, {"snowTheme", 4}, {"City theme", 5}, {"Daytheme", 11}};

// A small level for theme tests, 2.4 km with a start station, two limits,
// a level crossing, a signal with its crossing train and one station;
// `km` more kilometres of plain line make it longer.
inline std::string fixtureLevel(int level, const std::string& theme, int km = 0) {
    std::string text = fmt::format(R"(level = {0}
theme = "{1}"
name = "Fixture {0}"
leg_seconds = [300]
rewards = {{ coins = 1000, xp = 800 }}

[start]
position = [0, 0, 0]
heading = 0
platform = "left"
name = "Depot {0}"

[[track]]
straight = 600
[[track]]
curve = {{ radius = 500, turn = 20 }}
[[track]]
straight = 700
[[track]]
curve = {{ radius = 600, turn = -20 }}
[[track]]
straight = {2}

[[limit]]
at = 40
speed = 60
[[limit]]
at = 1500
speed = 30

[[crossing]]
at = 500
horn = 110
cars = 2

[[signal]]
at = 1000
red = 8
alert = 150
exit = 12

[[station]]
at = {3}
side = "right"
name = "Halt {0}"
passengers = 4
)",
                                   level, theme, 600 + 1000 * km, 1800 + 1000 * km);
    return text;
}

// The trains and themes files as shipped, with levels of our own in place of the shipped ones.
struct FixtureFiles {
    explicit FixtureFiles(const std::vector<std::pair<int, std::string>>& levels, int km = 0) {
        for (const auto& [number, theme] : levels) texts.push_back(fixtureLevel(number, theme, km));
        for (const DataFile& f : embeddedDataFiles()) {
            if (f.name == kTrainsFile || f.name == kThemesFile) files.push_back(f);
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            files.push_back({fmt::format("{}level_{:02}.toml", kLevelsFolder, levels[i].first), texts[i]});
        }
    }

    std::vector<std::string> texts;
    std::vector<DataFile> files;
};

}  // namespace railhop::content::test

/*
 * Reads the themes file into ThemePlan records, one for each [[theme]] table, in file order.
 * parseThemes walks the tables and hands each one's look to readLook, which passes the nested
 * scenery on to readScenery. Ranges are given with each read, while rules that join two values, or
 * two themes, are checked once both are known. Each reader ends with done(), so a new key has to
 * be read before that call.
 */
#include "content/data/theme_plan.h"

#include <map>

#include <fmt/format.h>

#include "content/data/data_error.h"
#include "content/data/toml_reader.h"

namespace railhop::content {
namespace {

SceneryLook readScenery(TableReader& t) {
    SceneryLook s;
    // The choice is cast straight to the enum, so these words must stand in the order of
    // Settlement: "adobe" is second in both and gives Adobe.
    s.settlement = static_cast<SceneryLook::Settlement>(t.choice("settlement", {"village", "adobe", "farms", "town"}));
    s.relief = t.number("relief", 0, 3);
    s.dunes = t.number("dunes", 0, 30, 0);
    s.woods = t.number("woods", 0, 1.5f);
    s.pines = t.number("pines", 0, 1);
    s.bushes = t.number("bushes", 0, 1);
    s.rocks = t.number("rocks", 0, 0.5f);
    s.cacti = t.number("cacti", 0, 0.5f, 0);
    s.fields = t.number("fields", 0, 1, 0);
    if (t.has("snow")) s.snow = t.color("snow");
    s.snowfall = t.number("snowfall", 0, 10, 0);
    s.walls = t.colors("walls");
    s.roofs = t.colors("roofs");
    if (t.has("crops")) s.crops = t.colors("crops");
    // Fields at 0.2 with no crops would have no colours to draw from; at 0 the crops may be
    // missing.
    if (s.fields > 0 && s.crops.empty()) t.fail("fields", "needs the colours of the crops (crops = [...])");
    t.done();
    return s;
}

ThemeLook readLook(TableReader& t) {
    ThemeLook l;
    l.sky = t.color("sky");
    l.fog = t.color("fog");
    l.fogStart = t.number("fog_start", 0, 5000);
    l.fogEnd = t.number("fog_end", 1, 10000);
    // The two ranges overlap, so a start of 400 and an end of 60 each pass alone; this refuses
    // them as a pair, and equal values too.
    if (l.fogEnd <= l.fogStart) t.fail("fog_end", "should lie beyond fog_start");
    l.ambientSky = t.color("ambient_sky");
    l.ambientGround = t.color("ambient_ground");
    l.ambient = t.number("ambient", 0, 4);
    TableReader sun = t.table("sun");
    l.sunColor = sun.color("color");
    l.sunIntensity = sun.number("intensity", 0, 4);
    l.sunPitch = sun.number("pitch", 5, 90);
    l.sunYaw = sun.number("yaw", -360, 360);
    sun.done();
    l.grass = t.colors("grass");
    l.trees = t.colors("trees");
    l.hills = t.color("hills");
    l.rock = t.color("rock");
    l.water = t.color("water");
    l.road = t.color("road");
    l.ballast = t.color("ballast");
    l.windows = t.color("windows");
    TableReader lamp = t.table("lamps");
    l.lamp = lamp.color("color");
    l.lampIntensity = lamp.number("intensity", 0, 10);
    lamp.done();
    TableReader scenery = t.table("scenery");
    l.scenery = readScenery(scenery);
    t.done();
    return l;
}

}  // namespace

std::vector<ThemePlan> parseThemes(std::string_view text, const std::string& file) {
    const toml::table root = parseToml(text, file);
    TableReader top(root, file, "the themes file");
    std::vector<ThemePlan> themes;
    std::map<int, std::string> owner;
    for (TableReader& t : top.tables("theme")) {
        ThemePlan p;
        p.line = t.line();
        p.scene = t.text("scene");
        for (const ThemePlan& other : themes) {
            if (other.scene == p.scene) t.fail("scene", fmt::format("'{}' is written twice", p.scene));
        }
        p.levels = t.integers("levels", 1, 50);
        p.levelPlaces = t.entryPlaces("levels");
        for (int level : p.levels) {
            // emplace leaves an existing entry alone, so it->second still names the first owner.
            // The map spans all themes and fills as it goes, so levels = [3, 3] within one theme
            // is caught as well.
            const auto [it, fresh] = owner.emplace(level, p.scene);
            if (!fresh) t.fail("levels", fmt::format("level {} already belongs to '{}'", level, it->second));
        }
        TableReader look = t.table("look");
        p.look = readLook(look);
        t.done();
        themes.push_back(std::move(p));
    }
    top.done();
    if (themes.empty()) throw DataError(file, 0, 0, "holds no [[theme]]");
    return themes;
}

}  // namespace railhop::content

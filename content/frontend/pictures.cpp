/*
 * Makes the menu's pictures available as textures, from a cache on disk where possible and from
 * the picture studio otherwise. The cache folder is named by a hash of the train and theme data
 * and a studio version, so changed content leads to a new folder and the old ones are deleted.
 * preparePictures settles the folder first, then sends each train and theme view through prepare,
 * which loads or draws it and registers it under its name. Trouble with the cache folder or with
 * saving costs only the keeping, not the picture.
 */
#include "content/frontend/pictures.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "content/data/content_library.h"
#include "content/frontend/picture_studio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace railhop::content {
namespace {

namespace fs = std::filesystem;

// The size is not part of the cache's hash. After changing it, or the table of views below, raise
// kStudioVersion too, or the old files are still found and loaded.
constexpr int kWidth = 384;
constexpr int kHeight = 240;
// Raised whenever the studio draws differently, so that old pictures are drawn again.
constexpr std::string_view kStudioVersion = "2";

// Which place each theme picture shows.
struct ThemeView {
    std::string_view scene;
    Country country;
    bool countryside;
};
// The position in this table is the number in the texture's name, so reordering rows changes which
// place a page shows. `scene` must equal a theme's scene name exactly.
constexpr ThemeView kThemeViews[10] = {
    {"Daytheme", Country::Village, true},      {"Daytheme", Country::Village, false},
    {"snowTheme", Country::Snow, false},       {"snowTheme", Country::Snow, true},
    {"DesertTheme2", Country::Desert, false},  {"DesertTheme2", Country::Desert, true},
    {"City theme", Country::City, false},      {"City theme", Country::City, true},
    {"GreenIland_theme", Country::Village, false}, {"GreenIland_theme", Country::Village, true},
};

// Gives an empty view when no embedded file has that name.
std::string_view dataFile(std::string_view name) {
    for (const DataFile& file : embeddedDataFiles()) {
        if (file.name == name) return file.text;
    }
    return {};
}

// FNV-1a over what the pictures are made from.
std::uint64_t contentKey() {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::string_view part : {kStudioVersion, dataFile(kTrainsFile), dataFile(kThemesFile)}) {
        // Read as unsigned so that bytes above 127 are not sign-extended into the hash.
        for (unsigned char c : part) hash = (hash ^ c) * 1099511628211ull;
        // Closes each part with a byte that UTF-8 text cannot contain; otherwise "ab" with "c"
        // would hash like "a" with "bc".
        hash = (hash ^ 0xff) * 1099511628211ull;
    }
    return hash;
}

std::optional<fs::path> cacheBase() {
    // XDG says a relative XDG_CACHE_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache";
    return std::nullopt;
}

// Pictures of content that has since changed are of no further use.
void dropOtherVersions(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path(), error)) {
        // Removes every sibling directory whatever its name, so nothing else may be kept beside
        // the picture folders.
        if (entry.path() != folder && entry.is_directory(error)) fs::remove_all(entry.path(), error);
    }
}

// From the cache, or drawn by `draw` and kept there.
template <typename Draw>
void prepare(engine::TextureLibrary& textures, const std::string& name, const fs::path& folder, Draw draw) {
    if (textures.has(name)) return;
    const fs::path file = folder.empty() ? fs::path() : folder / (name + ".png");
    std::error_code error;
    // A cached file that fails to load falls through and is drawn again.
    if (!file.empty() && fs::exists(file, error) && textures.loadPng(name, file)) return;
    engine::Image image = draw();
    // An empty image is neither saved nor registered, so a later call can try again.
    if (image.empty()) return;
    // Saving has to come before the image is moved into the library.
    if (!file.empty() && !engine::savePng(image, file)) engine::logWarning("Pictures: could not keep {}", file.string());
    textures.add(name, {.image = std::move(image), .repeat = false});
}

}  // namespace

std::string trainPicture(int train) { return "picture_train_" + std::to_string(train); }

std::string themePicture(int index) { return "picture_theme_" + std::to_string(index); }

fs::path pictureCacheFolder() {
    const std::optional<fs::path> base = cacheBase();
    if (!base) return {};
    return *base / "railhop" / "pictures" / fmt::format("{:016x}", contentKey());
}

void preparePictures(engine::Runtime& runtime) {
    auto* render = runtime.system<engine::RenderSystem>();
    if (!render || !render->backend().takesFrames()) return;
    engine::TextureLibrary& textures = render->textures();
    // The first train and the first view stand for the whole lot, which spares parsing the data
    // again.
    if (textures.has(trainPicture(1)) && textures.has(themePicture(0))) return;

    fs::path folder = pictureCacheFolder();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            engine::logWarning("Pictures: cannot keep pictures in {}: {}", folder.string(), error.message());
            // With an empty folder prepare neither reads nor writes files, and the pictures are
            // drawn for this run alone.
            folder.clear();
        } else {
            // Runs only when the folder is new, that is, on the first run after the content
            // changed.
            dropOtherVersions(folder);
        }
    }
    const std::vector<TrainPlan> trains = parseTrains(dataFile(kTrainsFile), std::string(kTrainsFile));
    const std::vector<ThemePlan> themes = parseThemes(dataFile(kThemesFile), std::string(kThemesFile));
    for (const TrainPlan& train : trains) {
        prepare(textures, trainPicture(train.number), folder,
                [&] { return trainPortrait(runtime, train, kWidth, kHeight); });
    }
    // A view whose scene no theme has is left without a texture. If two themes share the scene,
    // the first picture made stays, as prepare skips names it already has.
    for (int i = 0; i < 10; ++i) {
        const ThemeView& view = kThemeViews[i];
        for (const ThemePlan& theme : themes) {
            if (theme.scene != view.scene) continue;
            prepare(textures, themePicture(i), folder,
                    [&] { return themePortrait(runtime, theme.look, view.country, view.countryside, kWidth, kHeight); });
        }
    }
}

}  // namespace railhop::content

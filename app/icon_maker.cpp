/*
 * Draws the game's icon as PNG files in three sizes, using the game's own renderer on a hidden
 * window. It starts a runtime with the OpenGL backend, loads the embedded content and has the
 * first train's portrait drawn once for each size. The first problem ends the run with 1, and
 * icons already written stay in the folder.
 */
#include "app/icon_maker.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/game_runtime.h"
#include "content/data/content_library.h"
#include "content/frontend/picture_studio.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/image.h"

namespace railhop {

int drawIcons(const LaunchOptions& options) {
    if (!engine::DesktopWindow::displayAvailable()) {
        std::fprintf(stderr, "railhop: --icons draws with OpenGL and needs a display (xvfb-run will do)\n");
        return 1;
    }
    const std::filesystem::path folder = options.icons;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        std::fprintf(stderr, "railhop: cannot make the folder %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    engine::DesktopWindow window({.title = "Railhop", .width = 256, .height = 256, .hidden = true});
    Backends backends;
    backends.render = std::make_unique<engine::GlRenderBackend>();
    // A copy, since the caller's options are const; preferences in memory keep the drawing away
    // from the player's stored ones.
    LaunchOptions quiet = options;
    quiet.prefs = "memory";
    auto game = makeRuntime(quiet, std::move(backends));
    const content::ContentLibrary library = content::loadContent(content::embeddedDataFiles());
    for (const int size : {64, 128, 256}) {
        const engine::Image icon = content::trainPortrait(game->runtime, library.trains.front(), size, size);
        const std::filesystem::path path = folder / ("railhop-" + std::to_string(size) + ".png");
        if (icon.width != size || !engine::savePng(icon, path)) {
            std::fprintf(stderr, "railhop: could not draw or write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace railhop

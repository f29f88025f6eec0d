/*
 * Runs preparePictures on a GL renderer and on the null one, with the picture cache moved to a
 * scratch folder. The first test lets one runtime draw and store the pictures, alters one stored
 * PNG, then starts a second runtime to show that the stored file is what gets used. The second
 * expects neither textures nor cache folders. ScratchCache must exist before the cache path is
 * asked for, because that path follows XDG_CACHE_HOME.
 */
#include "content/frontend/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "tests/content/picture_variety.h"

namespace railhop::content {
namespace {

namespace fs = std::filesystem;
using test::variety;

// The picture cache in a scratch folder of its own: ctest runs the cases,
// and other builds' cases, side by side.
struct ScratchCache {
    ScratchCache() {
        // root is initialised before this body runs. A folder left by an earlier process with the
        // same id would otherwise pass for a filled cache.
        fs::remove_all(root);
        setenv("XDG_CACHE_HOME", root.c_str(), 1);
    }
    ~ScratchCache() {
        unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
    }
    fs::path root = fs::path(::testing::TempDir()) / ("railhop-pictures-" + std::to_string(getpid()));
};

// Trains take indices 0 to 9 and themes 10 to 19, the layout that the drawn[9], drawn[10] and
// drawn[18] comparisons rely on.
std::vector<std::string> allPictures() {
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k) names.push_back(trainPicture(k));
    for (int i = 0; i < 10; ++i) names.push_back(themePicture(i));
    return names;
}

TEST(PicturesTest, AreDrawnOnceFromTheGameItselfKeptAndReadBackOnTheNextRun) {
    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    ScratchCache cache;
    engine::DesktopWindow window({.title = "pictures", .width = 320, .height = 200, .hidden = true});
    const fs::path folder = pictureCacheFolder();
    ASSERT_EQ(folder.parent_path(), cache.root / "railhop" / "pictures");
    // A folder of pictures of older content is cleared away.
    fs::create_directories(folder.parent_path() / "0000000000000000");

    std::vector<engine::Image> drawn;
    {
        // The block ends this runtime and its textures, so the second runtime below has to get its
        // pictures anew.
        engine::Runtime rt;
        auto& render = rt.addSystem<engine::RenderSystem>(std::make_unique<engine::GlRenderBackend>());
        preparePictures(rt);
        for (const std::string& name : allPictures()) {
            const auto* entry = render.textures().find(name);
            ASSERT_NE(entry, nullptr) << name;
            const engine::Texture* picture = &entry->texture;
            EXPECT_GT(variety(picture->image), 12u) << name << " shows a scene, not a flat colour";
            EXPECT_TRUE(fs::exists(folder / (name + ".png"))) << name;
            // Copied, because the texture goes away with the runtime at the end of the block.
            drawn.push_back(picture->image);
        }
        EXPECT_NE(drawn[0].rgba, drawn[9].rgba) << "each train its own picture";
        EXPECT_NE(drawn[10].rgba, drawn[18].rgba) << "each place its own picture";
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "0000000000000000"));

    // The next run reads them: a picture altered in the cache comes back as it is there.
    engine::Image marked = drawn[0];
    // A fresh drawing would lack this magenta pixel, so finding it later proves that the file was
    // read.
    marked.setPixel(0, 0, {1, 0, 1, 1});
    ASSERT_TRUE(engine::savePng(marked, folder / (trainPicture(1) + ".png")));
    engine::Runtime rt;
    auto& render = rt.addSystem<engine::RenderSystem>(std::make_unique<engine::GlRenderBackend>());
    preparePictures(rt);
    EXPECT_EQ(render.textures().find(trainPicture(1))->texture.image.rgba, marked.rgba);
}

TEST(PicturesTest, ARunThatDrawsNoFramesMakesNone) {
    ScratchCache cache;
    engine::Runtime rt;
    auto& render = rt.addSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>(false));
    preparePictures(rt);
    EXPECT_FALSE(render.textures().has(trainPicture(1)));
    EXPECT_FALSE(fs::exists(cache.root / "railhop"));
}

}  // namespace
}  // namespace railhop::content

/*
 * Builds the waiting screen: a caption, a dark pill as the bar's track, a green one inside it that
 * fills sideways, and a tip at the foot if there are tips. The green image is handed to a
 * LoadingPage component as its progress bar.
 */
#include "content/frontend/front_end_scenes.h"

#include <string>
#include <vector>

#include "content/sprites/game_sprites.h"
#include "content/tips/driving_tips.h"
#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/loading_page.h"

namespace railhop::content {

using namespace ui;

void buildLoadingScene(engine::Scene& scene) {
    ensureGameSprites(scene.runtime());
    engine::GameObject& canvas = buildTitleScreen(scene, "LoadingCanvas");
    UiKit kit(scene);
    kit.label("LoadingText", canvas, kCentre, {0, -10}, {600, 50}, "Loading...", 30, kDim);
    engine::GameObject& track = kit.rect("LoadingBarTrack", canvas, kCentre, {0, -80}, {640, 34});
    kit.image(track, sprite::kPill, kShade, false);
    engine::GameObject& bar = kit.fill("LoadingBar", track);
    engine::UiImage& fill = kit.image(bar, sprite::kPill, kGreen, false);
    fill.fillMethod = engine::FillMethod::Horizontal;

    // A different tip on each wait.
    static size_t nextTip = 0;
    const std::vector<std::string>& tips = drivingTips();
    if (!tips.empty()) {
        // The counter outlives the scene, so later builds step through the list and wrap: with 3
        // tips the fourth build shows the first again.
        kit.label("LoadingTip", canvas, kBottom, {0, 90}, {1100, 60}, tips[nextTip++ % tips.size()], 24, kWhite);
    }

    engine::GameObject& page = scene.createObject("LoadingPage");
    page.addComponent<LoadingPage>()._ProgressBarSlider = &fill;
}

}  // namespace railhop::content

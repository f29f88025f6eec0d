#include "content/frontend/front_end_scenes.h"

#include "content/sprites/game_sprites.h"
#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/loading_page.h"

namespace railhop::content {

using namespace ui;

void buildLoadingScene(engine::Scene& scene) {
    ensureGameSprites(scene.runtime());
    engine::GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    engine::Camera& camera = eye.addComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.clearColor = {0.05f, 0.07f, 0.14f, 1};

    UiKit kit(scene);
    engine::GameObject& canvas = kit.canvas("LoadingCanvas", nullptr, 0, true);
    kit.label("LoadingTitle", canvas, kCentre, {0, 90}, {900, 120}, "RAILHOP", 96, kGold);
    kit.label("LoadingText", canvas, kCentre, {0, -10}, {600, 50}, "Loading...", 30, kDim);
    engine::GameObject& track = kit.rect("LoadingBarTrack", canvas, kCentre, {0, -80}, {640, 34});
    kit.image(track, sprite::kPill, kShade, false);
    engine::GameObject& bar = kit.fill("LoadingBar", track);
    engine::UiImage& fill = kit.image(bar, sprite::kPill, kGreen, false);
    fill.fillMethod = engine::FillMethod::Horizontal;

    engine::GameObject& page = scene.createObject("LoadingPage");
    page.addComponent<LoadingPage>()._ProgressBarSlider = &fill;
}

}  // namespace railhop::content

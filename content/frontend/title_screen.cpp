/*
 * Sets up a plain title screen, a tagged main camera that clears to dark blue and a canvas with
 * the game's name in gold, and returns the canvas so that the caller can add its own controls to
 * it.
 */
#include "content/frontend/front_end_scenes.h"

#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace railhop::content {

using namespace ui;

engine::GameObject& buildTitleScreen(engine::Scene& scene, const std::string& canvasName) {
    engine::GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    engine::Camera& camera = eye.addComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.clearColor = {0.05f, 0.07f, 0.14f, 1};

    UiKit kit(scene);
    engine::GameObject& canvas = kit.canvas(canvasName, nullptr, 0, true);
    kit.label("Title", canvas, kCentre, {0, 90}, {900, 120}, "RAILHOP", 96, kGold);
    return canvas;
}

}  // namespace railhop::content

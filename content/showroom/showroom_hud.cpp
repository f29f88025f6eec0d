/*
 * Connects the HUD's widgets with the train, the camera, the lamps and the sound. Clicks arrive by
 * name in OnButtonClick() and switch something once, while update() polls the held buttons and
 * refreshes the read-outs each frame. Most pointers are checked before use, so a HUD with some
 * parts left out still works. Pausing sets the global time scale; the welcome card counts real
 * time and so isn't stopped by it.
 */
#include "content/showroom/showroom_hud.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/showroom/showroom_camera.h"
#include "content/showroom/showroom_driver.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace railhop::content {
namespace {

constexpr engine::Color kLampOn{1.0f, 0.86f, 0.55f, 1};
constexpr engine::Color kLampOff{0.32f, 0.31f, 0.29f, 1};
constexpr engine::Color kStarLit{1.0f, 0.8f, 0.2f, 1};
constexpr engine::Color kStarDim{1, 1, 1, 0.25f};
constexpr float kFade = 1;  // seconds the welcome card takes to fade

}  // namespace

void ShowroomHud::start() {
    if (!welcomeText) return;
    std::string text = "Drag the slider on the right to drive, hold the brake to stop.";
    if (const auto* keys = runtime().system<engine::ControlBindings>()) {
        text += "\n";
        const std::vector<std::string> lines = keys->describe(false);
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "   " : "") + lines[i];
    }
    text += "   F11: full screen";
    welcomeText->text = text;
}

void ShowroomHud::OnButtonClick(const std::string& name) {
    // The names are those of the button objects. Others, such as "Horn" and "Brake", match nothing
    // here because update() reads their held state instead.
    if (name == "Reverse" && train) {
        train->reverse();
    } else if (name == "CameraButton" && camera) {
        camera->next();
    } else if (name == "PauseButton") {
        setPaused(!paused_);
    } else if (name == "Light") {
        setLights(!lightsOn_);
    } else if (name == "Sound") {
        soundOn_ = !soundOn_;
        if (auto* audio = runtime().system<engine::AudioSystem>()) audio->setMasterVolume(soundOn_ ? 1.0f : 0.0f);
        if (soundIcon) soundIcon->color.a = soundOn_ ? 1.0f : 0.35f;
    }
}

void ShowroomHud::setLights(bool on) {
    lightsOn_ = on;
    for (engine::Light* l : lamps) l->setEnabled(on);
    for (engine::MeshRenderer* g : lampGlass) g->material().color = on ? kLampOn : kLampOff;
    if (lightIcon) lightIcon->color.a = on ? 1.0f : 0.35f;
}

void ShowroomHud::setPaused(bool paused) {
    paused_ = paused;
    // A scale of 0 stops the driver, which returns early when no time passes. The camera eases on
    // unscaled time and carries on.
    runtime().time().timeScale = paused ? 0.0f : 1.0f;
}

void ShowroomHud::update() {
    if (const auto* input = runtime().system<engine::Input>(); input && input->backDown()) setPaused(!paused_);
    // Written every frame from the button, so a value set elsewhere lasts only until the next
    // update.
    if (train) train->braking = brake && brake->pressed();
    if (hornSound) {
        const bool held = horn && horn->pressed() && !paused_;
        // The isPlaying() tests turn a held button into one start and one stop; without them the
        // clip would be started again every frame. Pausing counts as letting go.
        if (held && !hornSound->isPlaying()) hornSound->play();
        if (!held && hornSound->isPlaying()) hornSound->stop();
    }

    const float speed = train ? std::abs(train->speed()) : 0.0f;
    const float pace = speed / ShowroomDriver::kTopSpeed;
    // Metres per second times 3.6: the top speed of 22 shows as 79 km/h, so the third star at 65
    // is within reach.
    const auto kmh = static_cast<int>(std::lround(speed * 3.6f));
    if (speedText) speedText->text = (train && train->direction < 0 ? "R " : "") + std::to_string(kmh);
    if (speedGauge) speedGauge->setFillAmount(pace);
    if (powerBar && train && train->throttle) powerBar->setFillAmount(train->throttle->normalizedValue());
    if (lapBar && train) {
        // fmod keeps the sign of the distance, which is negative after backing past the start. On
        // a 400 m loop, -100 gives -0.25, shown as 0.75 of a lap.
        const float lap = std::fmod(train->distance, train->loop.length()) / train->loop.length();
        lapBar->setFillAmount(lap < 0 ? lap + 1 : lap);
    }
    // One coin for each 10 m from the start, not for the total run, so backing towards the start
    // takes coins away again.
    if (coinText && train) coinText->text = std::to_string(static_cast<int>(std::abs(train->distance) / 10));
    const int lit = kmh >= 65 ? 3 : kmh >= 40 ? 2 : kmh >= 15 ? 1 : 0;
    for (size_t i = 0; i < stars.size(); ++i) stars[i]->color = static_cast<int>(i) < lit ? kStarLit : kStarDim;
    if (junction && junctionText) {
        const float v = junction->value();
        junctionText->text = v < -0.1f ? "\u25C0 LEFT" : v > 0.1f ? "RIGHT \u25B6" : "JUNCTION";
    }

    if (map && mapArea) {
        if (const auto* render = runtime().system<engine::RenderSystem>()) {
            const engine::Rect r = mapArea->screenRect();
            const float w = static_cast<float>(render->screenWidth()), h = static_cast<float>(render->screenHeight());
            // Screen pixels become fractions of the screen, worked out each frame so that the map
            // follows a change of window size.
            map->viewport = {r.x / w, r.y / h, r.width / w, r.height / h};
        }
    }

    shown_ += runtime().time().unscaledDeltaTime;
    if (welcome) {
        if (paused_) shown_ = 0;
        // Full until 5 seconds, half at 5.5 and gone at 6. As a pause holds shown_ at 0, the card
        // stays for the whole time again after resuming.
        welcome->alpha = paused_ ? 1.0f : std::clamp((kWelcomeSeconds + kFade - shown_) / kFade, 0.0f, 1.0f);
        welcome->gameObject().setActive(welcome->alpha > 0);
    }
}

}  // namespace railhop::content

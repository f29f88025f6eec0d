#include "game/frontend/level_selection_camera.h"

#include <glm/common.hpp>

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/focus/focus_navigator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/level_selection_handler.h"
#include "game/services/button_anims.h"

namespace railhop {

using engine::Vec3;

void LevelSelectionCamera::start() {
    newpos = transform().position();
    _camera = gameObject().getComponent<engine::Camera>();
    FadeFromLoading();
}

void LevelSelectionCamera::update() {
    const LevelSelectionHandler* handler = LevelSelectionHandler::Instance;
    if (!handler || handler->mPopUpState != e_POPUP_STATE::Levels) {
        offset = 0;
        // A drag does not outlive the map's turn: its finger's release may
        // come while a popup is up, and the mouse would drag the map on.
        onpress = false;
        return;
    }
    Drag();
    MoveDragHandle();
}

// Sets this frame's push of the drag handle: the finger's move while it
// drags, else the coast of the last one; the wheel adds a push of its own.
void LevelSelectionCamera::Drag() {
    push_ = 0;
    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    const float dt = time().deltaTime;
    const float x = input->pointerPosition().x;
    if (input->pointerDown()) {
        // A press in the top or bottom tenth of the screen is the page's, not the map's.
        const int height = static_cast<int>(input->screenSize().y);
        const float y = input->pointerPosition().y;
        if (y > static_cast<float>(height / 10) && y < static_cast<float>(height - height / 10)) {
            initx = x;
            onpress = true;
        }
    }
    const engine::Vec2 wheel = input->wheel();
    offset += (wheel.x - wheel.y) * kWheelSpeed;
    if (onpress && !input->pointerUp()) {
        // Per 60th of a second, so that a flick coasts as far at any frame rate.
        const float moved = (initx - x) * kDragSpeed;
        initx = x;
        offset = dt > 0 ? moved / (dt * engine::math::kTuningFrameRate) : 0;
        push_ = moved;
        return;
    }
    onpress = false;
    push_ = engine::math::momentumStep(offset, std::nullopt, kCoast, dt);
}

void LevelSelectionCamera::MoveDragHandle() {
    if (!dragObj) return;
    const float dt = time().deltaTime;
    Vec3 p = dragObj->position();
    p.x += 2 * push_ + FocusPull(p.x, dt);
    p.y += (1 - p.y) * engine::math::easeShare(5, dt);
    dragObj->setPosition(p);
    newpos = p;
    // Past a limit the handle springs back.
    const float spring = engine::math::easeShare(10, dt);
    if (p.x >= RightLimit) p.x += (RightLimit - p.x) * spring;
    if (p.x <= LeftLimit) p.x += (LeftLimit - p.x) * spring;
    dragObj->setPosition(p);
}

// How far the handle moves this frame toward the focused object of the map,
// while the focus ring is on show (the mouse hides it and has the map again).
float LevelSelectionCamera::FocusPull(float handleX, float dt) const {
    const engine::GameObject* on = focus ? focus->focused() : nullptr;
    const bool ringShown = focus && focus->ring && focus->ring->gameObject().activeSelf();
    if (!on || !ringShown || !_camera || on->getComponent<engine::RectTransform>()) return 0;
    const auto* input = runtime().system<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2(0);
    if (screen.y <= 0) return 0;
    const float reach = kFocusReach * _camera->orthographicSize * screen.x / screen.y;
    const float away = on->transform().position().x - handleX;
    return (away - std::clamp(away, -reach, reach)) * engine::math::easeShare(4, dt);
}

void LevelSelectionCamera::lateUpdate() {
    const float dt = time().deltaTime;
    const Vec3 here = transform().position();
    transform().setPosition(glm::mix(here, newpos, engine::math::easeShare(positionDamping, dt)));
    if (_camera) {
        _camera->orthographicSize +=
            (newFieldOfView - _camera->orthographicSize) * engine::math::easeShare(fieldOfViewDamping, dt);
    }
}

void LevelSelectionCamera::ChangeCameraToSelected(float xPos, float yPos) {
    transformPos = transform().position();
    newFieldOfView = kZoomedSize;
    newpos = {xPos + kZoomedMarkerOffset, yPos, newpos.z};
}

void LevelSelectionCamera::ChangeCameraToNormalMode() {
    newFieldOfView = kNormalSize;
    newpos = transformPos;
}

void LevelSelectionCamera::FadeFromLoading() {
    if (_FadeAnimation) _FadeAnimation->CallAllAnims();
}

void LevelSelectionCamera::FadeToLoading() {
    if (_FadeAnimation) _FadeAnimation->ReverseAll();
}

}  // namespace railhop

/*
 * Flies the camera to the menu viewpoint with two tweens and afterwards pins it to
 * _currentTransform. A timer started beside the tweens ends the flight in
 * OnCameraMoveAnimationFinish, which starts the train and the menu page. ChangeCamera only swaps
 * the pointer, so after the flight the camera jumps to the new viewpoint at the next lateUpdate.
 */
#include "game/frontend/menu_page_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/menu_train_movement.h"

namespace railhop {

void MenuPageCamera::start() {
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        // The rest go as far as the far plane.
        for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer) {
            const bool detail = layer >= kFirstDetailLayer && layer <= kLastDetailLayer;
            camera->layerCullDistances[static_cast<size_t>(layer)] = detail ? kDetailCullDistance : 0;
        }
    }
    _currentTransform = _MenuposTransform;
    if (auto* tweens = runtime().system<engine::TweenSystem>(); tweens && _currentTransform) {
        tweens->move(gameObject(), _currentTransform->position(), timer).setEase(_easetype);
        tweens->rotate(gameObject(), _currentTransform->eulerAngles(), timer).setEase(_easetype);
    }
    // Timed rather than tied to the tweens' end: with the default timer of 3 it fires after 3.5
    // seconds.
    invoke(&MenuPageCamera::OnCameraMoveAnimationFinish, timer + kArrivalPause);
}

void MenuPageCamera::ChangeCamera(int cameraID) {
    if (cameraID == 0) _currentTransform = _MenuposTransform;
    if (cameraID == 1) _currentTransform = _SettingsTransform;
}

void MenuPageCamera::OnCameraMoveAnimationFinish() {
    isStartMovement = true;
    if (_scr) _scr->setEnabled(true);
    if (MenuPageHandler* menu = MenuPageHandler::Instance) menu->setToMenuPage();
}

void MenuPageCamera::lateUpdate() {
    // During the flight the tweens own the transform; copying the viewpoint here earlier would cut
    // the flight short.
    if (!isStartMovement || !_currentTransform) return;
    transform().setPosition(_currentTransform->position());
    transform().setRotation(_currentTransform->rotation());
}

}  // namespace railhop

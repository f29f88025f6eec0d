#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Canvas::isRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::fit(Vec2 screenSize, float uiScale) {
    const float scale =
        std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y) * (followsUiScale ? uiScale : 1);
    if (!(scale > 0) || !isRoot()) return;
    const Vec2 size = screenSize / scale;
    if (size != size_ || scale != scale_) {
        RectTransform::keepAnchored(transform(), [&] {
            size_ = size;
            scale_ = scale;
        });
    }
    // Set only when they differ: a move marks everything under the canvas
    // moved, and every UI rect would be worked out again the next time it is asked for.
    const Vec3 fitted{scale, scale, 1};
    if (transform().localScale() != fitted) transform().setLocalScale(fitted);
    const Vec3 centre{screenSize / 2.0f, 0};
    if (transform().position() != centre) transform().setPosition(centre);
}

void Canvas::onEnable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->add(*this);
}

void Canvas::onDisable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->remove(*this);
}

}  // namespace engine

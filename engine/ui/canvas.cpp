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

void Canvas::fit(Vec2 screenSize) {
    const float scale = std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
    if (!(scale > 0) || !isRoot()) return;
    const Vec2 size = screenSize / scale;
    if (size != size_ || scale != scale_) {
        RectTransform::keepAnchored(transform(), [&] {
            size_ = size;
            scale_ = scale;
        });
    }
    transform().setLocalScale({scale, scale, 1});
    transform().setPosition({screenSize / 2.0f, 0});
}

void Canvas::onEnable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->add(*this);
}

void Canvas::onDisable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->remove(*this);
}

}  // namespace engine

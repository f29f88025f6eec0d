#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace railhop {

// The component of the active object of that name, or null.
template <typename T>
T* componentNamed(const engine::Behaviour& self, std::string_view name) {
    engine::GameObject* o = self.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

// The transform of the active object of that name, or null.
inline engine::Transform* transformNamed(const engine::Behaviour& self, std::string_view name) {
    engine::GameObject* o = self.find(name);
    return o ? &o->transform() : nullptr;
}

// Turns the image of the object on or off; nothing when either is missing.
inline void setImageEnabled(engine::GameObject* o, bool enabled) {
    if (!o) return;
    if (auto* image = o->getComponent<engine::UiImage>()) image->setEnabled(enabled);
}

// Sets the text of the object; nothing when either is missing.
inline void setText(engine::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::UiText>()) t->text = text;
}

}  // namespace railhop

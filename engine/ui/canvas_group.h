#pragma once

#include "engine/core/component.h"
#include "engine/core/tintable.h"

namespace engine {

class GameObject;

// Settings for a whole UI subtree: its alpha multiplies into everything
// drawn under it; when not interactable, the buttons and sliders under it
// ignore input; when it does not block raycasts, pointers pass through its
// elements to whatever lies below. Tinting it sets its alpha.
class CanvasGroup : public Component, public Tintable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    Color tint() const override { return {1, 1, 1, alpha}; }
    void setTint(const Color& c) override { alpha = c.a; }
};

// Whether every enabled canvas group on the object and above it is interactable.
bool groupsAllowInteraction(const GameObject& object);

}  // namespace engine

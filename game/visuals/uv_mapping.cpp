/*
 * Advances a texture offset by speed times frame time on each enabled axis and writes it to the
 * material.
 */
#include "game/visuals/uv_mapping.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace railhop {

void UVMapping::start() {
    if (!_Material) {
        if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) _Material = &renderer->material();
    }
    // Scrolling carries on from the material's present offset, so the first update() causes no
    // jump.
    if (_Material) Val = _Material->textureOffset;
}

void UVMapping::update() {
    if (!_Material || !(mb_IsXMovement || mb_IsYMovement)) return;
    const float dt = time().deltaTime;
    if (mb_IsXMovement) Val.x += mf_XSpeed * dt;
    if (mb_IsYMovement) Val.y += mf_YSpeed * dt;
    _Material->textureOffset = Val;
}

}  // namespace railhop

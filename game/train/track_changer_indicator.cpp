/*
 * Paints a board's arrows red, then turns the one for the actual direction green and blinks it.
 * start reads the trigger properties on the same object and SetDataOnStart keeps the lit arrow's
 * material, which update then recolours. With no arrow lit, update does nothing.
 */
#include "game/train/track_changer_indicator.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop {
namespace {

engine::MeshRenderer* rendererOf(engine::Transform* arrow) {
    return arrow ? arrow->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void TrackChangerIndicator::start() {
    _script = gameObject().getComponent<TriggerPropertiesForTrain>();
    SetDataOnStart();
}

void TrackChangerIndicator::SetDataOnStart() {
    for (size_t i = 0; i < _PathIndicator.size(); ++i) {
        // The materials are matched to the arrows by index, so their order must agree.
        if (auto* renderer = rendererOf(_PathIndicator[i])) renderer->setSharedMaterial(_RedMaterial[i]);
    }
    if (!_script || _script->mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
    // The board shows the real turn, even where the player is asked for another.
    size_t lit = 0;
    if (_script->mDirection == eDIRECTION_TO_CHANGE::Left) lit = 1;
    if (_script->mDirection == eDIRECTION_TO_CHANGE::Right) lit = 2;
    engine::Transform* arrow = _PathIndicator[lit];
    engine::MeshRenderer* renderer = rendererOf(arrow);
    if (!renderer) return;
    renderer->setSharedMaterial(_GreenMaterial[lit]);
    engine::Vec3 p = arrow->localPosition();
    p.x = -0.2f;
    arrow->setLocalPosition(p);
    // Taken after the green material is set, so that the blinking acts on what the arrow now
    // shows.
    _MaterialForEnabled = renderer->sharedMaterial() ? &renderer->material() : nullptr;
}

void TrackChangerIndicator::update() {
    if (!_MaterialForEnabled) return;
    f_timer += time().deltaTime;
    if (f_timer < f_Targettimer) return;
    // The tag alternates between 0 and 1. Time beyond the target is dropped below, so with a
    // target of 0.5 and frames of 0.2 the colour changes every 0.6.
    colorTag = colorTag + 1 == 2 ? 0 : colorTag + 1;
    _MaterialForEnabled->color = colorTag == 0 ? _color1 : _color2;
    f_timer = 0;
}

void TrackChangerIndicator::remapReferences(const engine::CloneMap& map) {
    for (auto*& t : _PathIndicator) map.remap(t);
    // Taken afresh from the copy's own renderer when it starts.
    _MaterialForEnabled = nullptr;
}

}  // namespace railhop

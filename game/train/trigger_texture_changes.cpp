/*
 * Gives a sign the material for its speed limit. start() finds the trigger properties on the same
 * object unless _scr is already set, and TextureIndexFor() turns the limit into an index.
 */
#include "game/train/trigger_texture_changes.h"

#include <array>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop {

std::optional<int> TriggerTextureChanges::TextureIndexFor(int speedLimit) {
    constexpr std::array<int, 9> limits{25, 30, 50, 60, 80, 100, 130, 150, 180};
    for (size_t i = 0; i < limits.size(); ++i) {
        // The position here is the index into _textueres, so both must keep the same order: 60
        // gives 3, while 65 gives nothing.
        if (limits[i] == speedLimit) return static_cast<int>(i);
    }
    return std::nullopt;
}

void TriggerTextureChanges::start() {
    if (!_scr) _scr = gameObject().getComponent<TriggerPropertiesForTrain>();
    if (!_scr || _scr->mTriggerState != eTRIGGER_STATE::SpeedLimiter) return;
    // With no matching entry, _tex keeps whatever it held before and is applied if set.
    if (const std::optional<int> i = TextureIndexFor(_scr->SpeedLimit); i && *i < static_cast<int>(_textueres.size())) {
        _tex = _textueres[static_cast<size_t>(*i)];
    }
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer && _tex) renderer->setSharedMaterial(_tex);
}

void TriggerTextureChanges::remapReferences(const engine::CloneMap& map) { map.remap(_scr); }

}  // namespace railhop

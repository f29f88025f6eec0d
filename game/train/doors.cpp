/*
 * Carries the four door references over when the object that owns them is cloned.
 */
#include "game/train/doors.h"

#include "engine/core/clone_map.h"

namespace railhop {

void Doors::remapReferences(const engine::CloneMap& map) {
    map.remap(_DoorLF);
    map.remap(_DoorLB);
    map.remap(_DoorRF);
    map.remap(_DoorRB);
}

}  // namespace railhop

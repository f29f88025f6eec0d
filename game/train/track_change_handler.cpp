/*
 * Opens and closes rail segments by switching the colliders on a track's children. start opens the
 * first three of the current branch and closes the whole new one, and OnChangeTrackClick reverses
 * that. Neither does anything unless both tracks are set.
 */
#include "game/train/track_change_handler.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace railhop {
namespace {

constexpr int kSharedSegments = 3;

// An index past the last child is ignored, so a branch may have fewer than three segments.
void setRail(engine::Transform& track, int index, bool open) {
    if (index >= track.childCount()) return;
    if (auto* collider = track.child(index)->gameObject().getComponent<engine::Collider>()) {
        collider->setEnabled(open);
    }
}

void setAllRails(engine::Transform& track, bool open) {
    for (int i = 0; i < track.childCount(); ++i) setRail(track, i, open);
}

}  // namespace

void TrackChangeHandler::start() {
    if (!_CurrentTrack || !_NewTrack) return;
    for (int i = 0; i < kSharedSegments; ++i) {
        setRail(*_NewTrack, i, false);
        setRail(*_CurrentTrack, i, true);
    }
    setAllRails(*_NewTrack, false);
}

void TrackChangeHandler::OnChangeTrackClick() {
    if (!_CurrentTrack || !_NewTrack) return;
    // On a current branch of five segments, 0 to 2 close while 3 and 4 keep their state.
    for (int i = 0; i < kSharedSegments; ++i) setRail(*_CurrentTrack, i, false);
    setAllRails(*_NewTrack, true);
}

void TrackChangeHandler::remapReferences(const engine::CloneMap& map) {
    map.remap(_CurrentTrack);
    map.remap(_NewTrack);
}

}  // namespace railhop

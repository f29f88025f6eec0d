#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

namespace railhop {

// A junction: the rail segments of the branch in use and of the other branch.
// Switching disables the first three segments of the one and enables all of
// the other; there is no way back.
class TrackChangeHandler : public engine::Behaviour {
public:
    engine::Transform* _CurrentTrack = nullptr;
    engine::Transform* _NewTrack = nullptr;

    void OnChangeTrackClick();

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop

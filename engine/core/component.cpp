/*
 * Turns a change of the enabled flag into a runtime notification, and reaches the transform and
 * runtime through the owning object.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->runtime(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::treeChanged();
    // Before attachment owner_ is null, so the flag is merely stored.
    if (owner_ && !destroyed_) owner_->runtime().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace engine

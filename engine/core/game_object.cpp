/*
 * Keeps each object's effective active state in step with its own flag and its ancestors', and
 * reports changes to the runtime while the scene is live. Both setActive and a change of parent
 * end in refreshActive, which descends the tree only where the state flips.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const { return scene_->runtime(); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this object only through this value, so an unchanged result ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    treeChanged();
    if (scene_->isLive() && !destroyed_) runtime().activeChanged(*this);
    // Hooks may reparent or create children: walk a copy.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* c : children) c->gameObject().refreshActive();
}

void GameObject::parentChanged() {
    treeChanged();
    refreshActive();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move, which leaves `component` null.
    Component& ref = *component;
    components_.push_back(std::move(component));
    treeChanged();
    if (scene_->isLive() && activeInHierarchy_ && !destroyed_) runtime().componentAttached(ref);
}

// Moves the whole tree from its root, including parents and siblings of this object.
void GameObject::keepAcrossLoads() { runtime().moveToPersistent(transform_.root().gameObject()); }

}  // namespace engine

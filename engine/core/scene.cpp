/*
 * Adds objects to a scene in creation order and lists its undestroyed roots; the list is a
 * separate vector, so Runtime can wake or destroy trees while hooks create more objects.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform().parent() && !o->isDestroyed()) roots.push_back(o.get());
    }
    return roots;
}

}  // namespace engine

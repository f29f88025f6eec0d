/*
 * Records which copy stands for which original in a cloned tree, then rewrites pointers from the
 * one to the other. Every add for the tree has to come before the remaps that depend on it,
 * because a pointer without an entry is left unchanged.
 */
#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

class GameObject;
class Transform;

// Old-to-new correspondence of a cloned object tree. Pointers that lead
// outside the cloned tree stay as they are.
class CloneMap {
public:
    void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void add(const Transform* original, Transform* copy) { transforms_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    void remap(GameObject*& p) const { remapIn(objects_, p); }
    void remap(Transform*& p) const { remapIn(transforms_, p); }

    template <typename T>
        requires std::is_base_of_v<Component, T>
    void remap(T*& p) const {
        if (!p) return;
        // Entries are keyed by the Component base address, which can differ from p's own when T
        // has several bases.
        auto it = components_.find(static_cast<const Component*>(p));
        // The unchecked downcast relies on a copy having its original's type.
        if (it != components_.end()) p = static_cast<T*>(it->second);
    }

private:
    template <typename Map, typename T>
    static void remapIn(const Map& map, T*& p) {
        if (!p) return;
        auto it = map.find(p);
        if (it != map.end()) p = it->second;
    }

    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Transform*, Transform*> transforms_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine

/*
 * Owns an object's components, answers typed searches over them and over the transform tree, and
 * holds the active state in two forms. Components enter through addComponent, which notes what
 * their concrete type can do while that type is still known, then hands them to attach. Searches
 * pass over destroyed components and return plain pointers that the object keeps owning. A global
 * revision counter lets callers tell when results they stored may be out of date.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Runtime;
class Scene;

// A named thing in a scene: a transform plus components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    bool activeSelf() const { return activeSelf_; }
    // With its own flag on but a parent switched off, an object has activeSelf() true and this
    // false.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Set before attach, which may already announce the component to the runtime.
        component->hooks_ = Component::hooksOf<T>();
        // A type that cannot be copied keeps a null cloner_.
        if constexpr (std::is_copy_constructible_v<T>) {
            // The lambda captures nothing, so it converts to a plain function pointer that still
            // remembers T. Its static_cast holds because the pointer is stored only on a component
            // created as exactly T.
            component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        attach(std::move(component));
        // Still valid after the move, since only ownership passed on and the component stayed at
        // its address.
        return ref;
    }

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) continue;
            // The dynamic cast also matches types derived from T, so a base class can be asked
            // for; the first match in list order wins.
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object has no active descendants, so the whole branch can be skipped.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    template <typename T>
    T* getComponentInParent() const {
        // Starts at this object itself and climbs to the root, whether or not the objects on the
        // way are active.
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene loads (as does everything under it).
    void keepAcrossLoads();

    // Goes up whenever any object anywhere changes parent, becomes active or
    // inactive in its hierarchy, or has a component added, enabled, disabled
    // or destroyed: for those who keep what they found by walking the trees.
    static std::uint64_t treeRevision() { return treeRevision_; }
    // Callers store the number along with their results and search again once it differs.
    static void treeChanged() { ++treeRevision_; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // Appends to the one shared vector, giving this object's matches before those of its
        // children.
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> component);
    void parentChanged();
    void refreshActive();

    // Being inline, this is one counter for the whole program although it is defined in a header.
    static inline std::uint64_t treeRevision_ = 0;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's value, so reading it needs no walk up the
    // tree; refreshActive keeps it current.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    // Declared before components_ and therefore destroyed after them, so the transform still
    // exists while component destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

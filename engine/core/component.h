#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class CloneMap;
class GameObject;
class Runtime;
class Transform;

// Anything attached to a GameObject. The engine calls the lifecycle hooks in
// this order: awake -> onEnable -> start (once, before the first update of the
// first frame the component is enabled in) -> fixedUpdate / update /
// lateUpdate -> onDisable -> onDestroy.
class Component {
public:
    Component() = default;
    // A copy takes the settings, not the identity: it belongs to no object and
    // has not been awoken or started.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Called on a freshly cloned component so that references it holds into
    // the cloned tree point at the new copies.
    virtual void remapReferences(const CloneMap&) {}

    // The per-frame hooks a component type has of its own: the runtime calls
    // each hook only on the components that have it.
    enum Hooks : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <typename T>
    static constexpr std::uint8_t hooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
        return hooks;
    }

private:
    friend class GameObject;
    friend class Runtime;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
    std::uint64_t awakeOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable delivered, onDisable not yet
    bool destroyed_ = false;
};

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous scene load. Progress climbs to 0.9 as the scene is built,
// stays there while activation is held back, and reaches 1 when the new scene
// has replaced the old one.
class AsyncLoad {
public:
    explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}
    const std::string& sceneName() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Runtime;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

// Owns the loaded scenes, the engine systems, time and the scheduler, and runs
// the frame: input -> fixed steps -> update -> deferred calls and routines ->
// tweens -> late update -> render -> immediate-mode GUI.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    template <typename S, typename... Args>
    S& addSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        systemsByType_[std::type_index(typeid(S))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename S>
    S* system() const {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    // A scene built in steps; an asynchronous load runs one step per frame.
    void registerScene(std::string name, std::vector<SceneBuilder> steps);
    bool hasScene(const std::string& name) const;
    // Replaces the loaded scene at the end of this frame. False (and a log
    // line) when no scene has that name.
    bool loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Objects.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
    // Destruction happens after the current phase of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    GameObject* find(std::string_view name) const;
    // Every active object of that name, in the order find would meet them.
    std::vector<GameObject*> findAll(std::string_view name) const;
    // Also sees inactive objects: for tools and scripts, not for game code.
    GameObject* findIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;

    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    template <typename T>
    T* findObjectOfType() const {
        for (Component* c : components_) {
            if (c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    void frame(float realDeltaSeconds);
    // Game time run but not yet taken by a fixed step: with the frames'
    // lengths it says in which frames the fixed steps come.
    double fixedStepRemainder() const { return fixedAccumulator_; }
    void setFixedStepRemainder(double seconds) { fixedAccumulator_ = seconds; }
    const FrameTiming& lastFrameTiming() const { return timing_; }

    // The game asks to end; the shell that drives the frames decides (a
    // window closes, a script carries on).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int liveComponentCount() const { return static_cast<int>(components_.size()); }

private:
    friend class GameObject;
    friend class Component;

    struct PendingLoad {
        std::string scene;
        std::shared_ptr<AsyncLoad> async;
        std::unique_ptr<Scene> staging;
        size_t stepsDone = 0;
    };

    // Every live object of both scenes until `visit` returns false.
    template <typename Visit>
    void visitObjects(Visit visit) const;
    void runStarts();
    template <typename Hook>
    void forEachLive(const std::vector<Component*>& list, Hook hook);
    void flushDestroys();
    void freeDestroyed();
    bool advanceLoad();  // true when a scene came in
    void activateScene(std::unique_ptr<Scene> scene);
    void unloadActive();
    void destroyTree(GameObject& object);
    void destroyComponentNow(Component& component);
    GameObject& cloneTree(const GameObject& source, Scene& into, Transform* parent, class CloneMap& map,
                          std::vector<Component*>& clones);

    // Called by objects and components.
    void activeChanged(GameObject& object);
    void enabledChanged(Component& component);
    void componentAttached(Component& component);
    void wake(GameObject& object);
    void wakeTree(GameObject& object);
    void moveToPersistent(GameObject& root);

    Time time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    std::map<std::string, std::vector<SceneBuilder>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<PendingLoad> pending_;
    std::vector<Component*> components_;
    // The components with each per-frame hook, in the order they woke.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    // Come alive and not started yet.
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> starting_;
    std::uint64_t awakened_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool anyDestroyed_ = false;
    double fixedAccumulator_ = 0;
    FrameTiming timing_;
    bool quitRequested_ = false;
};

}  // namespace engine

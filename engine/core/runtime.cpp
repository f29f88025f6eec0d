/*
 * Runs the game's frame and carries objects and components through their lives: woken, started,
 * updated, destroyed, freed. Scenes own the objects and objects own their components, while the
 * runtime's lists hold plain pointers to those that woke. Destruction therefore goes in stages:
 * destroy queues, flushDestroys runs the hooks and marks between phases, and freeDestroyed drops
 * the pointers before the memory. A requested scene is built apart at the end of a frame and then
 * takes the active scene's place; the persistent scene stays through such changes.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/clone_map.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Lists a parent before its children, and gathers the whole tree before callers run hooks or move
// ownership, so they don't walk child lists that change under them.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectTree(c->gameObject(), out);
}

}  // namespace

Runtime::Runtime()
    : scheduler_(time_),
      persistent_(std::make_unique<Scene>(*this, "KeptAcrossLoads")),
      active_(std::make_unique<Scene>(*this, "")) {
    // Both scenes are live from the outset, so objects instantiated before the first load wake at
    // once.
    persistent_->live_ = true;
    active_->live_ = true;
}

Runtime::~Runtime() {
    // Every live object gets its disable and destroy hooks, as on a scene
    // load, while the systems they unregister from are still here; a scene
    // still loading was never live and just goes.
    pending_.reset();
    unloadActive();
    for (GameObject* root : persistent_->rootObjects()) destroyTree(*root);
    flushDestroys();
    freeDestroyed();
    active_.reset();
    persistent_.reset();
}

// ---- scenes ---------------------------------------------------------------

void Runtime::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = {std::move(builder)};
}

void Runtime::registerScene(std::string name, std::vector<SceneBuilder> steps) {
    builders_[std::move(name)] = std::move(steps);
}

bool Runtime::hasScene(const std::string& name) const { return builders_.count(name) > 0; }

bool Runtime::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logError("Scene '{}' couldn't be loaded: no scene of that name", name);
        return false;
    }
    if (pending_ && pending_->staging) {
        // A newer load wins: the half-built scene goes, and systems let go of it.
        for (GameObject* root : pending_->staging->rootObjects()) destroyTree(*root);
    }
    // The request is only noted here; advanceLoad acts on it at the end of a frame. The handle of
    // an asynchronous load replaced this way keeps its last progress and never reports done.
    pending_ = std::make_unique<PendingLoad>();
    pending_->scene = name;
    return true;
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(const std::string& name) {
    if (!loadScene(name)) return nullptr;
    pending_->async = std::make_shared<AsyncLoad>(name);
    return pending_->async;
}

// Without a handle all steps run in one call. With one, each call runs a single step: three steps
// give a progress of 0.3, 0.6 and 0.9, and the scene comes in on the call that ran the last step,
// or on a later one if activation is held back.
bool Runtime::advanceLoad() {
    if (!pending_) return false;
    PendingLoad& load = *pending_;
    const auto& steps = builders_.at(load.scene);
    if (!load.staging) load.staging = std::make_unique<Scene>(*this, load.scene);
    if (load.async) {
        if (load.stepsDone < steps.size()) {
            steps[load.stepsDone++](*load.staging);
            load.async->progress_ = 0.9f * static_cast<float>(load.stepsDone) / static_cast<float>(steps.size());
        }
        if (load.stepsDone < steps.size() || !load.async->allowSceneActivation) return false;
    } else {
        while (load.stepsDone < steps.size()) steps[load.stepsDone++](*load.staging);
    }
    // The request leaves pending_ before any hook of the new scene runs, so an awake that calls
    // loadScene queues a new load instead of replacing the one being finished.
    std::unique_ptr<PendingLoad> done = std::move(pending_);
    activateScene(std::move(done->staging));
    if (done->async) {
        done->async->progress_ = 1.0f;
        done->async->done_ = true;
    }
    return true;
}

void Runtime::unloadActive() {
    for (GameObject* root : active_->rootObjects()) destroyTree(*root);
    flushDestroys();
    freeDestroyed();
}

void Runtime::activateScene(std::unique_ptr<Scene> scene) {
    // The old scene goes while active_ still points to it, because freeDestroyed looks for its
    // objects there.
    unloadActive();
    active_ = std::move(scene);
    // Marked live before the wake, so that objects a hook instantiates into the new scene wake
    // too.
    active_->live_ = true;
    for (auto& s : systems_) s->sceneArriving(*active_);
    for (GameObject* root : active_->rootObjects()) wakeTree(*root);
}

void Runtime::moveToPersistent(GameObject& root) {
    Scene& from = *root.scene_;
    if (&from == persistent_.get()) return;
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* o : tree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [o](const auto& p) { return p.get() == o; });
        // The pointer moves out before its emptied slot is erased; erasing first would free the
        // object.
        persistent_->objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = persistent_.get();
    }
    // The persistent scene is live, so a tree taken from a scene still being built wakes now:
    // activation will no longer find it among that scene's roots.
    if (!from.isLive()) wakeTree(root);
}

// ---- objects --------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, Transform* parent) {
    // With no parent the object lands in the active scene, which is still the outgoing one while a
    // new scene is built. A builder has to create through the Scene it is given.
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    return scene.createObject(std::move(name), parent);
}

// Copies parent first and records each original with its copy in the map. A component may refer to
// an object copied later, so callers remap the collected clones once the tree is complete, and
// wake it only after that.
GameObject& Runtime::cloneTree(const GameObject& source, Scene& into, Transform* parent, CloneMap& map,
                               std::vector<Component*>& clones) {
    GameObject& copy = into.createObject(source.name(), parent);
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.transform_.setLocalPosition(source.transform_.localPosition());
    copy.transform_.setLocalRotation(source.transform_.localRotation());
    copy.transform_.setLocalScale(source.transform_.localScale());
    copy.activeSelf_ = source.activeSelf_;
    const Transform* p = copy.transform_.parent();
    // Worked out from the copy's own parent: an original that is active itself but sits under an
    // inactive parent gives an active copy when cloned with no parent.
    copy.activeInHierarchy_ = copy.activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    map.add(&source, &copy);
    map.add(&source.transform_, &copy.transform_);
    for (const auto& c : source.components_) {
        if (c->isDestroyed()) continue;
        if (!c->cloner_) {
            logWarning("Component of '{}' cannot be copied and was left out of the clone", source.name());
            continue;
        }
        std::unique_ptr<Component> clone = c->cloner_(*c);
        clone->cloner_ = c->cloner_;
        clone->hooks_ = c->hooks_;
        clone->owner_ = &copy;
        map.add(c.get(), clone.get());
        clones.push_back(clone.get());
        copy.components_.push_back(std::move(clone));
    }
    GameObject::treeChanged();
    for (const Transform* child : source.transform_.children()) {
        cloneTree(child->gameObject(), into, &copy.transform_, map, clones);
    }
    return copy;
}

GameObject& Runtime::instantiate(const GameObject& original, Transform* parent) {
    Scene& into = parent ? parent->gameObject().scene() : *active_;
    CloneMap map;
    std::vector<Component*> clones;
    GameObject& root = cloneTree(original, into, parent, map, clones);
    if (!parent) {
        // cloneTree copied local values, which were relative to the original's parent. A copy
        // without a parent takes the world values instead.
        root.transform_.setPosition(original.transform_.position());
        root.transform_.setRotation(original.transform_.rotation());
        root.transform_.setLocalScale(original.transform_.lossyScale());
    }
    for (Component* c : clones) c->remapReferences(map);
    if (into.isLive()) wakeTree(root);
    return root;
}

GameObject& Runtime::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
    CloneMap map;
    std::vector<Component*> clones;
    GameObject& root = cloneTree(original, *active_, nullptr, map, clones);
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    for (Component* c : clones) c->remapReferences(map);
    wakeTree(root);
    return root;
}

void Runtime::destroy(GameObject& object) {
    // Keeps an object from being queued twice. Nothing else changes on it until flushDestroys, so
    // a hook can destroy its own object and carry on.
    if (object.destroyQueued_ || object.destroyed_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void Runtime::destroy(Component& component) {
    if (component.destroyed_) return;
    componentDestroyQueue_.push_back(&component);
}

// Persistent objects come first, then the active scene's; a scene still being built isn't
// searched. Visitors must not create or free objects, since the loops walk the lists directly.
template <typename Visit>
void Runtime::visitObjects(Visit visit) const {
    for (const Scene* scene : {persistent_.get(), active_.get()}) {
        for (const auto& o : scene->objects_) {
            if (!o->destroyed_ && !visit(*o)) return;
        }
    }
}

GameObject* Runtime::find(std::string_view name) const {
    GameObject* found = nullptr;
    visitObjects([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.name_ == name) found = &o;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Runtime::findAll(std::string_view name) const {
    std::vector<GameObject*> found;
    visitObjects([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.name_ == name) found.push_back(&o);
        return true;
    });
    return found;
}

GameObject* Runtime::findIncludingInactive(std::string_view name) const {
    GameObject* found = nullptr;
    visitObjects([&](GameObject& o) {
        if (o.name_ == name) found = &o;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Runtime::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    visitObjects([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag) found.push_back(&o);
        return true;
    });
    return found;
}

// ---- lifecycle ------------------------------------------------------------

void Runtime::wake(GameObject& object) {
    // Hooks may add components: index, and read the size each time.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_ || object.destroyed_ || !object.activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Each flag is set before its hook, so that a hook leading back to wake for the same
            // object doesn't get called a second time.
            c->awoken_ = true;
            c->awakeOrder_ = ++awakened_;
            components_.push_back(c);
            if (c->hooks_ & Component::kFixedUpdate) fixedUpdates_.push_back(c);
            if (c->hooks_ & Component::kUpdate) updates_.push_back(c);
            if (c->hooks_ & Component::kLateUpdate) lateUpdates_.push_back(c);
            c->awake();
        }
        // Checked afresh because awake may have disabled the component or deactivated the object.
        // A component that is disabled gets its awake, but no onEnable or start until it is
        // enabled.
        if (c->enabled_ && !c->live_ && !c->destroyed_ && object.activeInHierarchy_) {
            c->live_ = true;
            if (!c->started_) pendingStarts_.push_back(c);
            c->onEnable();
        }
    }
}

void Runtime::wakeTree(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyed_) return;
    wake(object);
    // A copy, because the hooks run below may add or detach children.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* c : children) wakeTree(c->gameObject());
}

void Runtime::componentAttached(Component& component) { wake(component.gameObject()); }

void Runtime::activeChanged(GameObject& object) {
    if (object.activeInHierarchy_) {
        wake(object);
        return;
    }
    for (const auto& c : object.components_) {
        if (!c->live_) continue;
        c->live_ = false;
        c->onDisable();
    }
    // Routines end for good when their object is deactivated, while delayed calls stay scheduled.
    // Disabling just a component, as in enabledChanged, stops neither.
    scheduler_.stopRoutines(object);
}

void Runtime::enabledChanged(Component& c) {
    GameObject& object = c.gameObject();
    if (!object.scene().isLive() || !object.activeInHierarchy_ || !c.awoken_) return;
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        // Disabling and enabling again before the start queues the component twice; runStarts
        // skips the second entry because started_ is set by then.
        if (!c.started_) pendingStarts_.push_back(&c);
        c.onEnable();
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

// onDisable runs only for a live component and onDestroy only for one that woke. The memory stays
// until freeDestroyed, since the runtime's lists still point to it.
void Runtime::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    GameObject::treeChanged();
    // This only flags the calls; stopRoutines then sweeps them out with the routines, unless a
    // scheduler pass is running. The order matters, as no entry should outlast its owner.
    scheduler_.cancelInvokes(c);
    scheduler_.stopRoutines(c);
    anyDestroyed_ = true;
}

void Runtime::destroyTree(GameObject& root) {
    if (root.destroyed_) return;
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    // The whole tree is disabled before the first onDestroy, so a disable hook still finds the
    // rest of the tree undestroyed.
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            if (!c->live_) continue;
            c->live_ = false;
            c->onDisable();
        }
    }
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
            c->destroyed_ = true;
        }
        o->destroyed_ = true;
        GameObject::treeChanged();
        scheduler_.forget(*o);
        for (auto& s : systems_) s->forget(*o);
    }
    // Only the root is cut loose, as its descendants go with it; a surviving parent must not keep
    // a pointer to a freed child.
    if (root.transform_.parent()) {
        root.transform_.parent()->detachChild(&root.transform_);
        root.transform_.parent_ = nullptr;
    }
    anyDestroyed_ = true;
}

void Runtime::flushDestroys() {
    // Hooks may queue more destroys, so this repeats until both queues are empty. Each queue is
    // swapped into a local because hooks append to the member during the walk.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) destroyComponentNow(*c);
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) destroyTree(*o);
    }
}

void Runtime::freeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    const auto gone = [](Component* c) { return c->destroyed_; };
    // The plain pointers go first: testing destroyed_ reads the component, which must not have
    // been freed yet.
    for (std::vector<Component*>* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_, &pendingStarts_})
        std::erase_if(*list, gone);
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        for (const auto& o : scene->objects_) {
            std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
        }
        std::erase_if(scene->objects_, [](const auto& o) { return o->destroyed_; });
    }
}

// In the order the components woke; those that come alive during the pass
// start at the next.
void Runtime::runStarts() {
    if (pendingStarts_.empty()) return;
    starting_.swap(pendingStarts_);
    // Queue order can differ from wake order: a component that woke first but was enabled last is
    // queued last, and sorting puts it first again.
    std::sort(starting_.begin(), starting_.end(),
              [](const Component* a, const Component* b) { return a->awakeOrder_ < b->awakeOrder_; });
    for (Component* c : starting_) {
        if (c->started_ || !c->live_ || c->destroyed_) continue;
        c->started_ = true;
        c->start();
    }
    starting_.clear();
}

// Goes by index because a hook can wake components, and adding them may move the list's storage.
// Live components not yet started are skipped, so no per-frame hook comes before start.
template <typename Hook>
void Runtime::forEachLive(const std::vector<Component*>& list, Hook hook) {
    // Components that appear during this pass wait for the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->live_ || !c->started_ || c->destroyed_) continue;
        hook(*c);
    }
}

// ---- the frame ------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

// Moves the mark to now, so successive calls split the frame into adjoining spans.
double secondsSince(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

}  // namespace

void Runtime::frame(float realDeltaSeconds) {
    Clock::time_point mark = Clock::now();
    timing_ = {};
    const float real = std::max(0.0f, realDeltaSeconds);
    time_.unscaledDeltaTime = real;
    // Only game time is capped and scaled. With a timeScale of 0 it stands still and adds nothing
    // towards fixed steps, while the unscaled clocks go on.
    time_.deltaTime = std::min(real, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += real;
    time_.realtimeSinceStartup += real;
    ++time_.frameCount;

    for (auto& s : systems_) s->input();
    flushDestroys();
    timing_.update += secondsSince(mark);

    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02 and a deltaTime of 0.05, an empty accumulator gives two steps and keeps
    // 0.01 for the next frame. The tolerance lets a step run when rounding leaves the sum just
    // short. The step must be above zero for the loop to end.
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        runStarts();
        forEachLive(fixedUpdates_, [](Component& c) { c.fixedUpdate(); });
        for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        flushDestroys();
    }
    timing_.physics = secondsSince(mark);

    // Needed again here for frames without a fixed step and for components that came alive during
    // the fixed steps.
    runStarts();
    forEachLive(updates_, [](Component& c) { c.update(); });
    flushDestroys();

    scheduler_.runDue();
    flushDestroys();

    for (auto& s : systems_) s->animate();
    flushDestroys();

    forEachLive(lateUpdates_, [](Component& c) { c.lateUpdate(); });
    flushDestroys();
    timing_.update += secondsSince(mark);

    for (auto& s : systems_) s->render();
    for (auto& s : systems_) s->gui();
    for (auto& s : systems_) s->endFrame();
    flushDestroys();
    timing_.render = secondsSince(mark);

    const bool loading = pending_ != nullptr;
    const bool arrived = advanceLoad();
    // Memory is released only after the frame's hook loops, so the pointers they walk stay good
    // throughout.
    freeDestroyed();
    if (!arrived) {
        if (loading) timing_.load = secondsSince(mark);
        return;
    }
    // Frames a system runs from here count as this frame's load.
    const FrameTiming mine = timing_;
    for (auto& s : systems_) s->sceneArrived(*active_);
    timing_ = mine;
    timing_.load = secondsSince(mark);
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;

// The objects of one loaded scene, in creation order. A scene is built by the
// builder registered under its name; its objects are awoken when it becomes
// live, so builders can set every field and reference before any hook runs.
class Scene {
public:
    Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return *runtime_; }
    bool isLive() const { return live_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class Runtime;
    friend class GameObject;

    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool live_ = false;
};

}  // namespace engine

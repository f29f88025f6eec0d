#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/showroom/track_loop.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Camera;
class GameObject;
class Light;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace engine

namespace railhop::content {

class ShowroomCamera;
class ShowroomDriver;

// Render layers of the showroom.
inline constexpr int kSmallSceneryLayer = 9;  // rocks and flowers: only drawn near the camera
inline constexpr int kSkyLayer = 10;          // clouds: not on the map

// Puts meshes on new objects of one scene.
class ShapeMaker {
public:
    explicit ShapeMaker(engine::Scene& scene) : scene_(&scene) {}

    engine::Scene& scene() const { return *scene_; }
    engine::GameObject& object(const std::string& name, engine::Transform* parent = nullptr,
                               engine::Vec3 position = {0, 0, 0}, engine::Vec3 euler = {0, 0, 0},
                               engine::Vec3 scale = {1, 1, 1});
    engine::MeshRenderer& shape(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                engine::Vec3 euler = {0, 0, 0}, engine::Vec3 scale = {1, 1, 1});

private:
    engine::Scene* scene_;
};

std::shared_ptr<engine::Material> paint(engine::Color color, std::string texture = {}, engine::Vec2 tiling = {1, 1});
std::shared_ptr<engine::Mesh> share(engine::Mesh mesh);

// What the HUD works on.
struct ShowroomWorld {
    TrackLoop loop{90, 32};
    ShowroomDriver* train = nullptr;
    ShowroomCamera* camera = nullptr;
    engine::Camera* map = nullptr;
    engine::GameObject* locomotive = nullptr;
    std::vector<engine::Light*> lamps;  // and the headlight
    std::vector<engine::MeshRenderer*> lampGlass;
};

// The textures the showroom draws with, into the render system's library.
void registerShowroomTextures(engine::Scene& scene);
void buildScenery(ShapeMaker& make, ShowroomWorld& world);
void buildTrain(ShapeMaker& make, ShowroomWorld& world);
void buildHud(engine::Scene& scene, ShowroomWorld& world);

}  // namespace railhop::content

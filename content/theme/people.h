#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
struct AnimatorController;
class GameObject;
class Scene;
class Transform;
struct Material;
}  // namespace engine

namespace railhop::content {

// How passengers move: the named poses their CharacterAnimSelector drives
// ("Walk", "Idle", "TalkingOnPhone", ...), with clips for walking, standing,
// phoning and waving; the other parameters hold the pose.
std::shared_ptr<const engine::AnimatorController> makePassengerController();

enum class PassengerPose { Idle, Phone, Wave };

// A passenger standing at `at`, facing `yaw`; `variant` picks the clothes.
engine::GameObject& buildPassenger(engine::Scene& scene, engine::Transform* parent,
                                   const std::shared_ptr<const engine::AnimatorController>& controller,
                                   const std::shared_ptr<engine::Material>& material, int variant, PassengerPose pose,
                                   const engine::Vec3& at, float yaw);

}  // namespace railhop::content

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
struct Material;
}  // namespace engine

namespace railhop {

class TriggerPropertiesForTrain;

// The board before a junction: the arrow of the way the junction turns
// blinks green.
class TrackChangerIndicator : public engine::Behaviour {
public:
    TriggerPropertiesForTrain* _script = nullptr;
    std::array<engine::Transform*, 3> _PathIndicator{};  // straight on, left, right
    std::array<std::shared_ptr<engine::Material>, 3> _RedMaterial;
    std::array<std::shared_ptr<engine::Material>, 3> _GreenMaterial;
    engine::Material* _MaterialForEnabled = nullptr;  // the lit arrow's own material
    engine::Color _color1;
    engine::Color _color2;
    std::int32_t colorTag = 0;
    float f_timer = 0;
    float f_Targettimer = 0.5f;

    void SetDataOnStart();

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional, Point };

// A directional light shines along its object's +Z; a point light shines
// from its object's position out to `range` metres. Switched with enabled.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    float range = 10.0f;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine

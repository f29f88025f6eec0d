#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
struct Material;
}

namespace railhop {

class TriggerPropertiesForTrain;

// A speed-limit sign: picks its picture from the limit of its trigger.
class TriggerTextureChanges : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> _textueres;  // 25, 30, 50, 60, 80, 100, 130, 150, 180
    TriggerPropertiesForTrain* _scr = nullptr;
    std::shared_ptr<engine::Material> _tex;

    // The entry of _textueres that shows that limit, if the sign has one.
    static std::optional<int> TextureIndexFor(int speedLimit);

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop

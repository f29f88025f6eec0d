#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/data/level_plan.h"
#include "content/data/theme_plan.h"
#include "content/layout/track_layout.h"
#include "content/props/shape_builder.h"
#include "content/theme/level_builder.h"
#include "content/theme/world_kit.h"
#include "content/world/chunk_grid.h"
#include "content/world/terrain.h"
#include "content/world/track_map.h"
#include "engine/core/game_object.h"
#include "game/core/enums.h"

namespace engine {
struct Material;
}

namespace railhop {
class TriggerPropertiesForTrain;
}

namespace railhop::content {

inline constexpr float kPlatformEdge = 1.75f;  // from the centreline
inline constexpr float kPlatformDepth = 5.0f;
inline constexpr float kPlatformTop = 0.9f;
inline constexpr float kSignSide = 3.4f;
inline constexpr float kTerrainReach = 420;

inline float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline engine::Vec2 flat(const engine::Vec3& v) { return {v.x, v.z}; }

// A small deterministic generator, the same on every platform.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x6D2B79F5u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
    int below(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }

private:
    std::uint32_t state_;
};

// A building waiting for the ground to be surveyed before it is stood on it.
struct HouseSpot {
    enum class Kind { House, Adobe, Barn };
    Kind kind = Kind::House;
    engine::Vec3 at;
    engine::Vec3 size;
    float yaw;
    engine::Color walls, roof;
};

// A fenced field, laid over the ground once it is surveyed.
struct FieldSpot {
    engine::Vec2 centre;
    engine::Vec2 size;  // across, along
    float yaw;
    engine::Color crop;
};

// What the builders of one level share: the plan laid out along the line,
// the level's root object, the world being gathered around the line (the
// ground, the scenery merged per cell, the spots kept clear) and what the
// scene's manager is handed at the end. Everything placed is a child of the
// root unless a parent is given.
class LevelSite {
public:
    LevelSite(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
              WorldKit& kit);

    engine::GameObject& object(std::string name, engine::Transform* parent = nullptr);
    // An object on the line at `at`, turned along it.
    engine::GameObject& onLine(std::string name, float at, float side = 0, float up = 0,
                               engine::Transform* parent = nullptr);
    void placeOnLine(engine::GameObject& o, float at, float side = 0, float up = 0);
    // A trigger volume holding the line from `from` to `to`, a little wider
    // and taller than any train.
    engine::GameObject& volume(std::string name, float from, float to, engine::Transform* parent = nullptr);
    TriggerPropertiesForTrain& trigger(engine::GameObject& o, eTRIGGER_STATE kind);
    engine::GameObject& obstacle(engine::GameObject& o, const engine::Vec3& size, const engine::Vec3& center);

    void draw(engine::GameObject& o, ShapeBuilder& b, const std::shared_ptr<engine::Material>& material);
    // A child that draws what `paint` builds, in the child's own space.
    template <typename Paint>
    engine::GameObject& prop(std::string name, engine::Transform* parent, const engine::Vec3& at, Paint paint,
                             const std::shared_ptr<engine::Material>& material = nullptr) {
        engine::GameObject& o = object(std::move(name), parent);
        o.transform().setLocalPosition(at);
        ShapeBuilder b;
        paint(b);
        draw(o, b, material ? material : kit.scenery);
        return o;
    }

    // A warm point light, where the look has lamps.
    void lamp(const engine::Vec3& at);

    // Static scenery in world space, merged into cells.
    ShapeBuilder& scenery(const engine::Vec3& at) { return scenery_.at(at); }
    ShapeBuilder& glow(const engine::Vec3& at) { return glow_.at(at); }
    ChunkGrid& trackBed() { return track_; }

    // Places a piece of scenery at a world pose: paint(b, glow) in local space.
    template <typename Paint>
    void place(const engine::Vec3& at, float yaw, Paint paint) {
        ShapeBuilder& b = scenery(at);
        ShapeBuilder& g = glow(at);
        b.push(at, {0, yaw, 0});
        g.push(at, {0, yaw, 0});
        paint(b, g);
        b.pop();
        g.pop();
    }

    // Adds a line's points to the map the ground is shaped by.
    void mapTrack(const LaidSegment& s);

    void keepClear(const engine::Vec3& at, float radius) { clear_.push_back({flat(at), radius}); }
    bool isClear(const engine::Vec2& p, float margin) const;

    // The merged scenery, lights and track bed as objects of the level.
    void emitMerged();

    engine::Scene& scene;
    const LevelPlan& plan;
    const ThemeLook& look;
    WorldKit& kit;
    TrackLayout layout;
    TrackMap trackMap;
    Terrain terrain;
    Random random;
    engine::GameObject* root = nullptr;
    LevelObjects out;
    std::vector<HouseSpot> houses;
    std::vector<FieldSpot> fields;

private:
    ChunkGrid scenery_{160};
    ChunkGrid glow_{160};
    ChunkGrid track_{160};
    std::vector<std::pair<engine::Vec2, float>> clear_;
};

}  // namespace railhop::content

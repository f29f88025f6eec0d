/*
 * Places one level's objects along its laid line and gathers the scenery merged around it. The
 * constructor makes the root first, because object() parents to it when no parent is given, and
 * onLine(), volume() and lamp() go through object(). Merged geometry takes another path: it
 * collects in three chunk grids until emitMerged() turns them into scene objects, so that call
 * belongs after the builders have added their shapes.
 */
#include "content/theme/level_site.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop::content {

using engine::GameObject;
using engine::Vec3;

// Members are set up in the order the header declares them, not as listed here. trackMap has to
// stay declared above terrain, which takes it on construction.
LevelSite::LevelSite(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
                     WorldKit& kit)
    : scene(scene),
      plan(plan),
      look(look),
      kit(kit),
      layout(plan),
      terrain(trackMap, static_cast<std::uint32_t>(plan.seed)),
      random(static_cast<std::uint32_t>(plan.seed)) {
    terrain.setLand(look.scenery.relief, look.scenery.dunes);
    root = &buildLevelRoot(scene, parent, plan);
    out.root = root;
}

GameObject& LevelSite::object(std::string name, engine::Transform* parent) {
    return scene.createObject(std::move(name), parent ? parent : &root->transform());
}

GameObject& LevelSite::onLine(std::string name, float at, float side, float up, engine::Transform* parent) {
    GameObject& o = object(std::move(name), parent);
    placeOnLine(o, at, side, up);
    return o;
}

void LevelSite::placeOnLine(GameObject& o, float at, float side, float up) {
    o.transform().setPosition(layout.besideAt(at, side, up));
    o.transform().setRotation(layout.rotationAt(at));
}

// The box is measured in the line's own frame at the middle, so on a bend it widens to take in the
// curve. For a straight, level stretch sampled from 10 to 14, z runs from -2 to 2 and the box
// comes out 5.2 wide, 5.5 high and 4 deep.
GameObject& LevelSite::volume(std::string name, float from, float to, engine::Transform* parent) {
    const float mid = (from + to) / 2;
    GameObject& o = onLine(std::move(name), mid, 0, 0, parent);
    const engine::Quat toLocal = glm::inverse(layout.rotationAt(mid));
    const Vec3 origin = layout.pointAt(mid);
    Vec3 lo(1e9f), hi(-1e9f);
    std::vector<float> along = layout.stations(from, to, 2);
    if (along.empty()) along.push_back(std::clamp(mid, layout.begin(), layout.end()));  // past an end
    for (float s : along) {
        const Vec3 p = toLocal * (layout.pointAt(s) - origin);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo += Vec3(-2.6f, -0.5f, 0);
    hi += Vec3(2.6f, 5.0f, 0);
    // A single sample has no depth, so the box is made at least 1 deep.
    hi.z = std::max(hi.z, lo.z + 1);
    engine::BoxCollider& box = o.addComponent<engine::BoxCollider>(hi - lo);
    box.setCenter((lo + hi) * 0.5f);
    box.setTrigger(true);
    return o;
}

// Adds no collider: the object needs a trigger box of its own, from volume() or as buildSignal()
// adds it.
TriggerPropertiesForTrain& LevelSite::trigger(GameObject& o, eTRIGGER_STATE kind) {
    TriggerPropertiesForTrain& t = o.addComponent<TriggerPropertiesForTrain>();
    t.mTriggerState = kind;
    return t;
}

GameObject& LevelSite::obstacle(GameObject& o, const Vec3& size, const Vec3& center) {
    o.setTag("Obstacle");
    o.addComponent<engine::BoxCollider>(size).setCenter(center);
    return o;
}

void LevelSite::draw(GameObject& o, ShapeBuilder& b, const std::shared_ptr<engine::Material>& material) {
    if (b.empty()) return;
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()), material);
}

void LevelSite::lamp(const Vec3& at) {
    if (look.lampIntensity <= 0) return;
    GameObject& o = object("LampLight");
    o.transform().setPosition(at);
    engine::Light& light = o.addComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = look.lamp;
    light.intensity = look.lampIntensity;
    light.range = 16;
}

void LevelSite::mapTrack(const LaidSegment& s) {
    // Steps of 5, then the end itself: a length of 12 gives 0, 5, 10 and 12, so the short last
    // step is not lost.
    for (float d = 0; d <= s.shape.length; d += 5) trackMap.add(s.pointAt(d));
    trackMap.add(s.endPoint());
}

bool LevelSite::isClear(const engine::Vec2& p, float margin) const {
    // Distances are taken in plan, ignoring height. A spot of radius 12 with a margin of 3 refuses
    // points nearer than 15, and with no spots kept the answer is true.
    return std::none_of(clear_.begin(), clear_.end(),
                        [&](const auto& c) { return glm::distance(c.first, p) < c.second + margin; });
}

void LevelSite::emitMerged() {
    scenery_.emit(scene, &root->transform(), "Scenery", kit.scenery);
    glow_.emit(scene, &root->transform(), "Lights", kit.glow);
    track_.emit(scene, &root->transform(), "TrackBed", kit.scenery);
}

}  // namespace railhop::content

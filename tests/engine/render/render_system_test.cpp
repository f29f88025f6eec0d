/*
 * Runs small scenes through RenderSystem and checks what reaches a NullRenderBackend, which
 * records draws, views, shadow casters and lighting. The fixture hands that backend to the render
 * system and adds one camera; box() then places unit cubes that share one mesh and one material. A
 * test changes the scene, calls frame(), and reads the record through drawOf() or lastFrame(), so
 * a change has to come before the frame() that is meant to show it.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z, and helpers to put boxes in front of it.
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        // Taken before the move, since the unique_ptr is empty after it. RenderSystem then owns
        // the backend, and this pointer is good only while the runtime keeps that system.
        null = backend.get();
        render = &runtime.addSystem<RenderSystem>(std::move(backend));
        camera = &runtime.createObject("Camera").addComponent<Camera>();
        camera->farClip = 1000;
    }

    MeshRenderer& box(const std::string& name, const Vec3& at, int layer = 0) {
        GameObject& o = runtime.createObject(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        return o.addComponent<MeshRenderer>(unitBox, shared);
    }

    void frame() { runtime.frame(1.0f / 60.0f); }

    // Returns the first recorded draw with this name, or nullptr when the object was not drawn.
    // Visible objects therefore need distinct names, and a caller that dereferences the result
    // relies on the object being in view.
    const NullRenderBackend::Draw* drawOf(const std::string& name) const {
        for (const auto* d : null->draws()) {
            if (d->objectName == name) return d;
        }
        return nullptr;
    }

    // Declared first so that it exists before the constructor body adds systems to it, and
    // outlives the members below, three of which point at things it holds.
    Runtime runtime;
    NullRenderBackend* null = nullptr;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> unitBox = std::make_shared<Mesh>(meshes::box({1, 1, 1}));
    std::shared_ptr<Material> shared = std::make_shared<Material>(Material{.name = "shared", .color = {0, 0, 1, 1}});
};

TEST_F(RenderSystemTest, CullsPerLayerByDistanceAndByTheViewFrustum) {
    // Layer 8 is cut off at 200, well inside the far plane at 1000. Of the two boxes at 250, the
    // one on layer 8 goes and the one on layer 0 stays, so the limit must apply per layer.
    camera->layerCullDistances[8] = 200;
    box("NearOnLayer8", {0, 0, 150}, 8);
    box("FarOnLayer8", {0, 0, 250}, 8);
    box("FarOnLayer0", {0, 0, 250}, 0);
    box("BeyondFarPlane", {0, 0, 1200}, 0);
    box("Behind", {0, 0, -20}, 0);
    box("OffToTheSide", {500, 0, 20}, 0);
    box("HiddenLayer", {0, 0, 20}, 3);
    camera->cullingMask &= ~(1u << 3);
    frame();
    EXPECT_TRUE(null->drew("NearOnLayer8"));
    EXPECT_FALSE(null->drew("FarOnLayer8"));
    EXPECT_TRUE(null->drew("FarOnLayer0"));
    EXPECT_FALSE(null->drew("BeyondFarPlane"));
    EXPECT_FALSE(null->drew("Behind"));
    EXPECT_FALSE(null->drew("OffToTheSide"));
    EXPECT_FALSE(null->drew("HiddenLayer"));
    EXPECT_EQ(null->drawCalls(), 2);
}

TEST_F(RenderSystemTest, DrawsOnlyEnabledRenderersOfActiveObjects) {
    MeshRenderer& a = box("A", {0, 0, 10});
    box("B", {1, 0, 10});
    a.setEnabled(false);
    frame();
    EXPECT_FALSE(null->drew("A"));
    a.setEnabled(true);
    runtime.find("B")->setActive(false);
    frame();
    EXPECT_TRUE(null->drew("A"));
    EXPECT_FALSE(null->drew("B"));
    // B is still inactive, so with A destroyed nothing is left to draw. Two frames pass before the
    // check, which leaves room for a destruction that takes effect at the end of a frame.
    runtime.destroy(a.gameObject());
    frame();
    frame();
    EXPECT_EQ(null->draws().size(), 0u);
}

// World bounds are kept between frames, and follow a move of the object or
// of one above it, and a change of the mesh.
TEST_F(RenderSystemTest, WorldBoundsFollowMovesAboveAndChangesOfTheMesh) {
    GameObject& train = runtime.createObject("Train");
    MeshRenderer& car = box("Car", {0, 0, 10});
    car.transform().setParent(&train.transform());
    auto mesh = std::make_shared<Mesh>(*unitBox);
    car.setMesh(mesh);
    EXPECT_NEAR(car.worldBounds().center().z, 10, 1e-5f);
    train.transform().setPosition({0, 0, 5});
    EXPECT_NEAR(car.worldBounds().center().z, 15, 1e-5f);
    for (Vec3& p : mesh->positions) p.x += 3;
    // Writing into positions directly gives the mesh no sign that it changed; without this call
    // the kept bounds could stay centred at x = 0.
    mesh->markChanged();
    EXPECT_NEAR(car.worldBounds().center().x, 3, 1e-5f);
    frame();
    ASSERT_NE(drawOf("Car"), nullptr);
    // Column 3 of the model matrix is its translation: 10 from the car plus 5 from the train. The
    // shift of 3 along x is in the vertices, not here.
    EXPECT_NEAR(drawOf("Car")->model[3].z, 15, 1e-5f);
}

TEST(HeadlessRenderTest, ABackendThatKeepsNothingIsGivenNoFrames) {
    Runtime runtime;
    auto backend = std::make_unique<NullRenderBackend>(false);
    NullRenderBackend* null = backend.get();
    runtime.addSystem<RenderSystem>(std::move(backend));
    runtime.createObject("Camera").addComponent<Camera>();
    runtime.createObject("Box").addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::box({1, 1, 1})),
                                                          std::make_shared<Material>());
    for (int i = 0; i < 3; ++i) runtime.frame(1.0f / 60);
    EXPECT_EQ(null->frames(), 0);
    EXPECT_EQ(null->drawCalls(), 0);
}

TEST_F(RenderSystemTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
    MeshRenderer& a = box("A", {0, 0, 10});
    MeshRenderer& b = box("B", {1, 0, 10});
    a.material().color = {1, 0, 0, 1};
    b.setTint({0, 1, 0, 1});
    EXPECT_EQ(shared->color, (Color{0, 0, 1, 1}));
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->name, "shared");

    // Clones share the copy until they ask for their own.
    MeshRenderer& clone = *runtime.instantiate(a.gameObject()).getComponent<MeshRenderer>();
    // Renamed so that drawOf() can tell the clone's draw from A's.
    clone.gameObject().setName("Clone");
    EXPECT_EQ(clone.sharedMaterial(), a.sharedMaterial());
    clone.material().color = {1, 1, 0, 1};
    EXPECT_EQ(a.tint(), (Color{1, 0, 0, 1}));

    MeshRenderer& c = box("C", {2, 0, 10});
    frame();
    EXPECT_EQ(drawOf("A")->material.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawOf("B")->material.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(drawOf("C")->material.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(drawOf("Clone")->material.color, (Color{1, 1, 0, 1}));

    // Setting a shared material drops the copy: later edits go to a new one.
    a.setSharedMaterial(shared);
    // This has to make a fresh copy: if A wrote straight to what it was just given, white would
    // reach the shared material and C with it.
    a.material().color = {1, 1, 1, 1};
    EXPECT_EQ(shared->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(c.sharedMaterial(), shared);
}

TEST_F(RenderSystemTest, BlendedThingsComeAfterOpaqueOnesFarthestFirst) {
    auto glass = std::make_shared<Material>(Material{.transparent = true});
    // The glass boxes are created near before far, and the sprite last although it lies between
    // them, so creation order would give the wrong list. The blended ones are at 20, 10 and 5.
    box("Opaque", {0, 0, 30});
    box("GlassNear", {0, 0, 5}).setSharedMaterial(glass);
    box("GlassFar", {0, 0, 20}).setSharedMaterial(glass);
    GameObject& s = runtime.createObject("Sprite");
    s.transform().setPosition({0, 0, 10});
    s.addComponent<SpriteRenderer>().sprite = "marker";
    frame();
    std::vector<std::string> order;
    for (const auto* d : null->draws()) order.push_back(d->objectName + (d->transparent ? "*" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"Opaque", "GlassFar*", "Sprite*", "GlassNear*"}));
    EXPECT_EQ(drawOf("Sprite")->material.texture, "marker");
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndTheTaggedOneIsMain) {
    GameObject& overlay = runtime.createObject("Overlay");
    Camera& top = overlay.addComponent<Camera>();
    top.depth = 5;
    top.clearFlags = CameraClear::DepthOnly;
    camera->depth = 1;
    box("Box", {0, 0, 10});
    frame();
    // One entry per camera, lowest depth first: the fixture's camera at 1, then the overlay at 5.
    ASSERT_EQ(null->lastFrame().size(), 2u);
    EXPECT_EQ(null->lastFrame()[0].camera.clear, CameraClear::SolidColor);
    EXPECT_EQ(null->lastFrame()[1].camera.clear, CameraClear::DepthOnly);
    EXPECT_EQ(render->mainCamera(), camera);
    overlay.setTag("MainCamera");
    EXPECT_EQ(render->mainCamera(), &top);
}

// A view can go without the sun's shadows (a map from above), and the
// settings can switch them off everywhere; see-through things never cast.
TEST_F(RenderSystemTest, ShadowCastersGoOnlyToViewsThatHaveShadows) {
    box("Box", {0, 0, 10});
    box("Glass", {1, 0, 10}).setSharedMaterial(std::make_shared<Material>(Material{.transparent = true}));
    Camera& map = runtime.createObject("Map").addComponent<Camera>();
    map.depth = 1;
    map.shadows = false;
    frame();
    ASSERT_EQ(null->lastFrame().size(), 2u);
    // Both boxes are in view but Glass is transparent, which leaves one caster. The map camera's
    // depth of 1 puts it second.
    EXPECT_EQ(null->lastFrame()[0].casters, 1u);
    EXPECT_TRUE(null->lastFrame()[0].camera.shadows);
    EXPECT_EQ(null->lastFrame()[1].casters, 0u);
    EXPECT_FALSE(null->lastFrame()[1].camera.shadows);
    render->settings().shadows = false;
    frame();
    EXPECT_EQ(null->lastFrame()[0].casters, 0u);
    EXPECT_FALSE(null->lastFrame()[0].camera.shadows);
    // The player's switch holds over a scene that wants them.
    render->settings().shadows = true;
    render->allowShadows(false);
    frame();
    EXPECT_EQ(null->lastFrame()[0].casters, 0u);
    EXPECT_FALSE(null->lastFrame()[0].camera.shadows);
}

TEST_F(RenderSystemTest, LightsFollowTheirTransformsAndEnabledFlags) {
    GameObject& sun = runtime.createObject("Sun");
    // A quarter turn about X takes the forward axis +Z to straight down, hence the expected y of
    // -1. This light keeps its default type, which is the one reported as the sun.
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<Light>();
    GameObject& lamp = runtime.createObject("Headlight");
    lamp.transform().setPosition({0, 1, 3});
    Light& head = lamp.addComponent<Light>();
    head.type = LightType::Point;
    head.setEnabled(false);
    frame();
    const Lighting& lit = null->lastFrame().at(0).lighting;
    EXPECT_TRUE(lit.hasSun);
    EXPECT_NEAR(lit.sunDirection.y, -1.0f, 1e-5f);
    EXPECT_TRUE(lit.pointLights.empty());
    head.setEnabled(true);
    frame();
    // Read through lastFrame() again, because lit was taken from the frame before.
    ASSERT_EQ(null->lastFrame().at(0).lighting.pointLights.size(), 1u);
    EXPECT_EQ(null->lastFrame().at(0).lighting.pointLights[0].position, Vec3(0, 1, 3));
}

TEST_F(RenderSystemTest, ParticleBurstStartsWhereItIsPlacedFallsFadesAndCleansUp) {
    GameObject& effect = runtime.createObject("Sparks");
    effect.setActive(false);
    ParticleBurst& burst = effect.addComponent<ParticleBurst>();
    burst.count = 25;
    burst.lifetime = 0.5f;
    burst.speed = 0;
    burst.destroyWhenDone = true;

    // Spawned from a template, woken, and only then put in place, as a crash effect is.
    GameObject& spawned = runtime.instantiate(effect);
    spawned.setActive(true);
    spawned.transform().setPosition({0, 3, 10});
    frame();
    ASSERT_TRUE(null->drew("Sparks"));
    EXPECT_EQ(drawOf("Sparks")->triangles, 25 * 2);
    EXPECT_TRUE(drawOf("Sparks")->transparent);
    const ParticleBurst& live = *spawned.getComponent<ParticleBurst>();
    for (const ParticleBurst::Particle& p : live.particles()) {
        // No launch speed: gravity alone has pulled them down a little from where the effect was put.
        EXPECT_LT(p.position.y, 3.0f);
        // One step of 1/60 s under ordinary gravity is a drop of about 0.003 at most, well within
        // the 0.1 allowed. Particles started at the origin on waking would have y near 0.
        EXPECT_GT(p.position.y, 2.9f);
        EXPECT_EQ(Vec2(p.position.x, p.position.z), Vec2(0, 10));
    }
    EXPECT_GT(live.colorOf(live.particles().front()).a, burst.endColor.a);

    // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s lifetime, so the burst is over
    // and destroyWhenDone takes effect.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(null->drew("Sparks"));
    // The template still has this name but is inactive, so null needs find() to pass over inactive
    // objects as well as the clone to be gone.
    EXPECT_EQ(runtime.find("Sparks"), nullptr);
}

}  // namespace
}  // namespace engine

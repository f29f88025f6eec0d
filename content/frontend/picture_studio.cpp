/*
 * Draws still pictures of a train or of a theme's country from throwaway geometry. A portrait
 * function opens a Set, whose root lies far below the world on a layer of its own, fills
 * ShapeBuilders with scenery and hands them over as meshes, with glass and windows kept apart as
 * unlit ones. It then asks for one draw with a Shot of eye, target and light, and the image comes
 * back by value before the Set's destructor takes everything down. Positions are in the set's own
 * space: ground at y 0, the line along Z at x 0.
 */
#include "content/frontend/picture_studio.h"

#include <cmath>
#include <memory>

#include "content/data/theme_plan.h"
#include "content/data/train_plan.h"
#include "content/props/props.h"
#include "content/props/shape_builder.h"
#include "content/trains/train_look.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Nothing else in the game is drawn on it, and the set's camera draws nothing else.
constexpr int kStudioLayer = 30;
// Far below anything a scene holds.
constexpr Vec3 kStudioPlace{0, -5000, 0};
// Height of the rails' upper face: ballast reaches 0.30, sleepers 0.42, and a rail 0.16 high ends
// at 0.58. The train is raised by this much, so it must change together with the heights in
// track().
constexpr float kRailTop = 0.58f;

// Runs in a straight line from `a` at t 0 to `b` at t 1, channel by channel. t is not clamped, and
// the result is opaque whatever alpha came in.
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// One picture's set: up while it is drawn, gone when it goes.
class Set {
public:
    explicit Set(engine::Runtime& runtime) : runtime_(runtime), root_(runtime.createObject("PictureSet")) {
        root_.transform().setPosition(kStudioPlace);
        root_.setLayer(kStudioLayer);
    }
    ~Set() {
        // Off at once, so that not even the frame under way sees it.
        root_.setActive(false);
        runtime_.destroy(root_);
    }
    // A copy would destroy the same root a second time.
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;

    // Turns what the builder holds into one mesh object under the root; an empty builder adds no
    // object. Unlit is for glass and windows, which keep their own colour whatever the sun does.
    void add(ShapeBuilder& shapes, bool lit = true) {
        if (shapes.empty()) return;
        GameObject& o = runtime_.createObject("Shape", &root_.transform());
        // The camera's mask picks objects by layer, so a shape left on another one would be
        // missing from the picture.
        o.setLayer(kStudioLayer);
        auto material = std::make_shared<engine::Material>();
        material->lit = lit;
        o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(shapes.take()), material);
    }

    // Where the camera stands and looks, in the set, and the light it sees by.
    struct Shot {
        Vec3 eye, target;
        float fieldOfView = 50;
        Color sky;
        Vec3 sunEuler;
        Color sunColor;
        float sunIntensity = 1;
        Color ambientSky, ambientGround;
        float ambient = 1;
    };

    engine::Image draw(const Shot& shot, int width, int height) {
        // Without a render system the result is an empty image, which callers have to check for.
        auto* render = runtime_.system<engine::RenderSystem>();
        if (!render) return {};
        GameObject& o = runtime_.createObject("PictureCamera", &root_.transform());
        o.transform().setLocalPosition(shot.eye);
        // lookAt takes a world point while the target is given in the set, so the root's place is
        // added. A plain sum will do because the root is moved but not turned or scaled.
        o.transform().lookAt(root_.transform().position() + shot.target);
        engine::Camera& camera = o.addComponent<engine::Camera>();
        camera.setEnabled(false);  // draws only when asked
        camera.cullingMask = 1u << kStudioLayer;
        camera.clearFlags = engine::CameraClear::SolidColor;
        camera.clearColor = shot.sky;
        camera.fieldOfView = shot.fieldOfView;
        camera.nearClip = 0.3f;
        camera.farClip = 600;
        engine::Lighting light;
        light.hasSun = true;
        // The forward axis, +Z, turned by the shot's angles.
        light.sunDirection = engine::math::fromEuler(shot.sunEuler) * Vec3(0, 0, 1);
        light.sunColor = shot.sunColor;
        light.sunIntensity = shot.sunIntensity;
        // Starts from a copy of the renderer's settings; the changes below stay in this picture's
        // light and leave the running scene's alone.
        light.settings = render->settings();
        light.settings.fog = true;
        // Fog in the sky's colour lets far things fade into the background. A theme's hills stand
        // at least 172 units ahead of either eye, well inside the range of 60 to 260.
        light.settings.fogColor = shot.sky;
        light.settings.fogStart = 60;
        light.settings.fogEnd = 260;
        light.settings.ambientSky = shot.ambientSky;
        light.settings.ambientGround = shot.ambientGround;
        light.settings.ambientIntensity = shot.ambient;
        light.settings.shadows = false;
        return render->renderPicture(camera, width, height, light);
    }

private:
    engine::Runtime& runtime_;
    GameObject& root_;
};

// A straight line of track along Z through the set, on its ballast.
void track(ShapeBuilder& b, float length, const Color& ballast) {
    b.setColor(ballast);
    b.block({0, 0.15f, 0}, {3.6f, 0.3f, length});
    b.setColor(props::kPalette.darkWood);
    // A sleeper every 0.75 from one end, the far end itself left out: a length of 120 gives 160 of
    // them, from z -60 to 59.25.
    for (float z = -length / 2; z < length / 2; z += 0.75f) b.block({0, 0.36f, z}, {2.6f, 0.12f, 0.25f});
    b.setColor(props::kPalette.metal);
    for (float x : {-0.72f, 0.72f}) b.block({x, kRailTop - 0.08f, 0}, {0.08f, 0.16f, length});
}

void ground(ShapeBuilder& b, const Color& color, float size) {
    b.setColor(color);
    b.block({0, -0.05f, 0}, {size, 0.1f, size});
}

// Goes round the theme's tree colours by index, so `i` must not be negative. A theme without tree
// colours uses its hill colour, which also avoids a modulo by zero.
Color leavesOf(const ThemeLook& look, int i) {
    if (look.trees.empty()) return look.hills;
    return look.trees[static_cast<size_t>(i) % look.trees.size()];
}

// Trees, rocks and cacti, or the blocks of a town, on both sides of the line.
void besideTheLine(ShapeBuilder& b, ShapeBuilder& windows, const ThemeLook& look, Country country) {
    // Places come from the index and not from chance, so a picture is the same each time it is
    // drawn. Even ones stand left and odd ones right, 12 to 37 from the line, and z runs from -20
    // to 142.5; i = 1 gives x 29.5 and z -13.5. `size` goes round 0 to 4 to vary the heights.
    for (int i = 0; i < 26; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (12.0f + static_cast<float>((i * 7) % 11) * 2.5f);
        const float z = -20.0f + static_cast<float>(i) * 6.5f;
        const float size = static_cast<float>(i % 5);
        b.push({x, 0, z});
        switch (country) {
            case Country::Village:
                if (i % 3 == 0) {
                    props::roundTree(b, 6 + size, leavesOf(look, i));
                } else {
                    props::pineTree(b, 7 + size, leavesOf(look, i));
                }
                break;
            case Country::Snow:
                props::pineTree(b, 7 + size, leavesOf(look, i));
                b.setColor(props::kPalette.white);
                // A white cone for snow, set higher on bigger trees: its foot is at 4.5 for size 0
                // and at 6.9 for size 4.
                b.frustum({0, 4.5f + size * 0.6f, 0}, 1.4f, 0, 2.2f, 7);
                break;
            case Country::Desert:
                if (i % 2 == 0) {
                    props::rock(b, 2 + size * 0.6f, look.rock);
                } else {
                    b.setColor(leavesOf(look, i));
                    b.frustum({0, 0, 0}, 0.45f, 0.35f, 3 + size * 0.5f, 6);
                    b.frustum({0.9f, 1.6f, 0}, 0.25f, 0.2f, 1.4f, 5);
                    b.frustum({-0.9f, 2.0f, 0}, 0.25f, 0.2f, 1.2f, 5);
                }
                break;
            case Country::City:
                // Blocks from 9 to 25 high, in steps of 4.
                props::house(b, windows, {10, 9 + size * 4, 10}, mix(look.rock, props::kPalette.concrete, 0.5f),
                             props::kPalette.slate, look.windows);
                break;
        }
        b.pop();
    }
}

}  // namespace

engine::Image trainPortrait(engine::Runtime& runtime, const TrainPlan& train, int width, int height) {
    Set set(runtime);
    ShapeBuilder scenery;
    ground(scenery, {0.36f, 0.5f, 0.32f, 1}, 240);
    track(scenery, 120, {0.45f, 0.43f, 0.4f, 1});
    scenery.setColor({0.25f, 0.42f, 0.28f, 1});
    for (int i = 0; i < 12; ++i) {
        scenery.push({-14.0f - static_cast<float>(i % 3) * 5, 0, -30.0f + static_cast<float>(i) * 7});
        props::pineTree(scenery, 7.0f + static_cast<float>(i % 4), {0.2f, 0.38f, 0.25f, 1});
        scenery.pop();
    }
    set.add(scenery);

    ShapeBuilder body, glass;
    // Stands the train on the rails. This offset stays in force after the carriage's own is
    // popped, so the wheels are measured from the rail as well.
    body.push({0, kRailTop, 0});
    glass.push({0, kRailTop, 0});
    locomotiveBody(body, glass, train);
    // The engine is centred on z 0 and the carriage follows with a gap of 1. With lengths 10 and 8
    // this gives -10: the carriage runs from -14 to -6 and the engine ends at -5.
    const float carriageZ = -(train.engineLength + train.carriageLength) / 2 - 1.0f;
    body.push({0, 0, carriageZ});
    glass.push({0, 0, carriageZ});
    carriageBody(body, glass, train);
    body.pop();
    glass.pop();
    // Two axles, 1.6 in from the engine's ends, with wheels over the rails at x 0.72 either side.
    // Lifting the centre by the wheel's radius makes it touch the rail.
    for (float z : {train.engineLength / 2 - 1.6f, -train.engineLength / 2 + 1.6f}) {
        for (float x : {-0.72f, 0.72f}) {
            body.push({x, train.wheelRadius, z});
            trainWheel(body, train);
            body.pop();
        }
    }
    set.add(body);
    set.add(glass, false);

    // Longer engines push the camera back so that they still fit. A length of 10 gives a reach of
    // 13 and an eye at x 7.15, z 14.75, ahead of the engine and to one side.
    const float reach = train.engineLength * 0.9f + 4;
    return set.draw({.eye = {reach * 0.55f, 3.2f, train.engineLength / 2 + reach * 0.75f},
                     .target = {0, 2.0f, -1.5f},
                     .fieldOfView = 34,
                     .sky = {0.62f, 0.78f, 0.94f, 1},
                     .sunEuler = {40, 210, 0},
                     .sunColor = {1, 0.96f, 0.88f, 1},
                     .sunIntensity = 1.1f,
                     .ambientSky = {0.75f, 0.82f, 0.95f, 1},
                     .ambientGround = {0.4f, 0.38f, 0.32f, 1},
                     .ambient = 0.9f},
                    width, height);
}

engine::Image themePortrait(engine::Runtime& runtime, const ThemeLook& look, Country country, bool countryside,
                            int width, int height) {
    Set set(runtime);
    // front() needs at least one colour, so a theme without grass takes its hill colour.
    const Color grass = look.grass.empty() ? look.hills : look.grass.front();
    ShapeBuilder scenery, windows;
    ground(scenery, grass, 400);
    track(scenery, 260, look.ballast);
    // Hills on the skyline.
    scenery.setColor(look.hills);
    // Nine cones from x -160 to 160. They are 40 apart but at least 68 wide, so their feet overlap
    // in x and the skyline has few gaps.
    for (int i = 0; i < 9; ++i) {
        const float x = -160.0f + static_cast<float>(i) * 40;
        scenery.push({x, 0, 150.0f + static_cast<float>(i % 3) * 20});
        scenery.frustum({0, 0, 0}, 34.0f + static_cast<float>(i % 2) * 10, 0, 22.0f + static_cast<float>(i % 4) * 6, 7);
        scenery.pop();
    }
    besideTheLine(scenery, windows, look, country);
    if (countryside) {
        scenery.setColor(look.water);
        // Water and road are thin slabs ending at 0.04 and 0.06. Level with the grass at 0 they
        // would flicker against it.
        scenery.block({-40, 0.02f, 60}, {50, 0.04f, 70});
        scenery.push({22, 0, 40});
        props::house(scenery, windows, {8, 5, 7}, mix(look.rock, props::kPalette.white, 0.5f), props::kPalette.roofTile,
                     look.windows);
        scenery.pop();
        scenery.setColor(look.road);
        scenery.block({10, 0.03f, 8}, {60, 0.06f, 6});
    } else {
        scenery.setColor(props::kPalette.concrete);
        // The platform spans x -6.5 to -2.3, clear of the ballast's edge at -1.8, and is 1.0 high,
        // which is why the lamps below are pushed up by 1.0.
        scenery.block({-4.4f, 0.5f, 6}, {4.2f, 1.0f, 40});
        scenery.push({-9.5f, 0, 6});
        props::stationBuilding(scenery, windows, 22, look.windows);
        scenery.pop();
        for (float z : {-8.0f, 6.0f, 20.0f}) {
            scenery.push({-3.2f, 1.0f, z});
            props::lampPost(scenery, windows, 4.5f, look.lamp);
            scenery.pop();
        }
        scenery.push({3.0f, 0, 30});
        props::freightTrain(scenery, 40, look.rock, mix(look.hills, props::kPalette.white, 0.3f));
        scenery.pop();
    }
    set.add(scenery);
    set.add(windows, false);
    return set.draw({.eye = countryside ? Vec3(14, 9, -30) : Vec3(8, 5.5f, -22),
                     .target = countryside ? Vec3(-4, 2, 50) : Vec3(-3, 2, 12),
                     .fieldOfView = 50,
                     .sky = look.sky,
                     .sunEuler = {look.sunPitch, look.sunYaw, 0},
                     .sunColor = look.sunColor,
                     .sunIntensity = look.sunIntensity,
                     .ambientSky = look.ambientSky,
                     .ambientGround = look.ambientGround,
                     .ambient = look.ambient},
                    width, height);
}

}  // namespace railhop::content

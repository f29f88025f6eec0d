/*
 * Builds the scene in which the trains are chosen, and buildTrainYard runs the steps. The helpers
 * draw the fixed scenery into one shared ShapeBuilder and the lamps' glowing parts into a second;
 * each becomes a single mesh near the end, so whatever belongs in a mesh must be drawn before its
 * take(). Lights, the turntable's bridge and the trains are scene objects of their own. The
 * TrainYard handed back holds plain pointers to objects and components living in the scene.
 */
#include "content/frontend/train_yard.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/props/props.h"
#include "content/trains/train_template.h"
#include "content/world/dice.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/frontend/center_base_rotation.h"
#include "game/frontend/selection_train_script.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr int kTracks = 10;
constexpr float kTrackSpacing = 9.0f;
constexpr float kBufferStop = 2.8f;  // where the tracks end, the noses a little short of it
constexpr float kShedFront = -22;
constexpr float kShedBack = -84;
// 9 * 10 / 2 + 2.5 = 47.5, which leaves 7 between the centre of an outermost track and the side
// wall.
constexpr float kShedHalfWidth = kTrackSpacing * kTracks / 2 + 2.5f;
constexpr float kShedHeight = 8;
constexpr float kLampHeight = 6;

// The camera looks back along the tracks (towards -Z), so the screen's right
// is the yard's -X. Its seat before each nose, a little to the right, and
// the point on the engine it looks at; along the train from its nose.
constexpr Vec3 kSeat{-2.6f, 5.4f, 13.5f};
// Seat and look-at point are offsets from the nose, not from the train's origin; trains() adds the
// nose's distance. Negative z lies back along the engine.
constexpr Vec3 kLookAt{1.3f, 1.7f, -4.5f};

constexpr Color kGrass{0.36f, 0.55f, 0.27f, 1};
constexpr Color kGravel{0.52f, 0.49f, 0.45f, 1};
constexpr Color kBallast{0.45f, 0.42f, 0.39f, 1};
constexpr Color kSleeper{0.33f, 0.25f, 0.19f, 1};
constexpr Color kRail{0.6f, 0.59f, 0.58f, 1};
constexpr Color kShedBrick{0.55f, 0.29f, 0.22f, 1};
constexpr Color kShedInside{0.16f, 0.14f, 0.13f, 1};
constexpr Color kLampLight{1.0f, 0.84f, 0.55f, 1};
constexpr Color kHills{0.42f, 0.56f, 0.38f, 1};
constexpr Color kLeaves[] = {{0.2f, 0.4f, 0.22f, 1}, {0.27f, 0.47f, 0.24f, 1}, {0.33f, 0.52f, 0.26f, 1}};

// Train 1 on the left of the screen, train 10 on the right.
float trackX(int i) { return ((kTracks - 1) / 2.0f - static_cast<float>(i)) * kTrackSpacing; }

// These settings belong to the runtime's render system, not to the scene's objects. Without a
// render system they are skipped and the rest of the yard is still built.
void stage(engine::Runtime& runtime) {
    auto* render = runtime.system<engine::RenderSystem>();
    if (!render) return;
    engine::RenderSettings& s = render->settings();
    s.skyColor = {0.33f, 0.55f, 0.86f, 1};
    s.fog = true;
    s.fogColor = {0.86f, 0.8f, 0.72f, 1};
    // The hills stand 300 to 380 behind the origin, so those in the middle lie between start and
    // end of the fog and show through it.
    s.fogStart = 90;
    s.fogEnd = 520;
    s.ambientSky = {0.66f, 0.72f, 0.86f, 1};
    s.ambientGround = {0.42f, 0.36f, 0.3f, 1};
    s.ambientIntensity = 0.9f;
}

void sun(engine::Scene& scene) {
    GameObject& o = scene.createObject("Sun");
    // Low and from the front right as the camera sees it, so that the noses and their right sides are lit.
    o.transform().setEulerAngles({30, 148, 0});
    // The type stays at the component's default, unlike the yard lamps, which ask for Point.
    engine::Light& light = o.addComponent<engine::Light>();
    light.color = {1.0f, 0.9f, 0.74f, 1};
    light.intensity = 1.15f;
}

// The flat layers are kept apart in height so that none flickers through another: grass at -0.34,
// gravel at -0.3, ballast at -0.2.
void ground(ShapeBuilder& b) {
    b.setColor(kGrass);
    b.quad({-400, -0.34f, -400}, {400, -0.34f, -400}, {400, -0.34f, 400}, {-400, -0.34f, 400}, {0, 1, 0});
    b.setColor(kGravel);
    // 47.5 + 6 = 53.5 to each side. The water tower and the turntable both stand just outside this
    // edge, on the grass.
    const float x = kShedHalfWidth + 6;
    b.quad({-x, -0.3f, kShedBack}, {x, -0.3f, kShedBack}, {x, -0.3f, 18}, {-x, -0.3f, 18}, {0, 1, 0});
}

// Ballast and sleepers out to the buffer stop, rails on into the shed.
void track(ShapeBuilder& b, float x) {
    b.setColor(kBallast);
    b.quad({x - 1.6f, -0.2f, kShedFront}, {x + 1.6f, -0.2f, kShedFront}, {x + 1.6f, -0.2f, kBufferStop + 0.6f},
           {x - 1.6f, -0.2f, kBufferStop + 0.6f}, {0, 1, 0});
    // The shoulders fall from -0.2 to -0.29, ending a hair above the gravel. Their normal leans
    // outwards more than the slope itself does, so they shade differently from the flat top.
    for (float side : {-1.0f, 1.0f}) {
        b.quad({x + side * 1.6f, -0.2f, kShedFront}, {x + side * 2.3f, -0.29f, kShedFront},
               {x + side * 2.3f, -0.29f, kBufferStop + 0.6f}, {x + side * 1.6f, -0.2f, kBufferStop + 0.6f},
               {side, 3, 0});
    }
    b.setColor(kSleeper);
    // The first sleeper lies at -21.6 and the last at 2.16, as the next step, 2.88, would be past
    // the buffer stop. That makes 34 for each track.
    for (float z = kShedFront + 0.4f; z < kBufferStop; z += 0.72f) b.block({x, -0.13f, z}, {2.4f, 0.14f, 0.26f});
    b.setColor(kRail);
    // Starts the rails at -82, clear of the shed's back wall, which fills -84 to -83.2.
    const float from = kShedBack + 2;
    for (float side : {-0.75f, 0.75f}) {
        // Centred at -0.06 and 0.12 high, the rail has its top at y = 0, the height at which
        // trains() places the trains.
        b.block({x + side, -0.06f, (from + kBufferStop) / 2}, {0.1f, 0.12f, kBufferStop - from});
    }
    b.push({x, -0.2f, kBufferStop});
    props::bufferStop(b);
    b.pop();
}

// The engine shed the trains have come out of: a bay for each track under
// five gabled roofs, brick walls, dark inside.
void engineShed(ShapeBuilder& b) {
    const float depth = kShedFront - kShedBack;
    const float mid = (kShedFront + kShedBack) / 2;
    b.setColor(kShedInside);
    // The ceiling faces down, to be seen from below, and hangs 0.3 under the top of the walls.
    b.quad({-kShedHalfWidth, kShedHeight - 0.3f, kShedFront}, {kShedHalfWidth, kShedHeight - 0.3f, kShedFront},
           {kShedHalfWidth, kShedHeight - 0.3f, kShedBack}, {-kShedHalfWidth, kShedHeight - 0.3f, kShedBack},
           {0, -1, 0});
    b.block({0, kShedHeight / 2, kShedBack + 0.4f}, {2 * kShedHalfWidth, kShedHeight, 0.8f});
    b.setColor(kShedBrick);
    for (float side : {-1.0f, 1.0f}) b.block({side * kShedHalfWidth, kShedHeight / 2, mid}, {0.8f, kShedHeight, depth});
    // One post more than there are tracks. They stand at -45, -36 and so on to 45, midway between
    // track centres, so no track runs into one.
    for (int i = 0; i <= kTracks; ++i) {
        const float x = -kShedHalfWidth + 2.5f + static_cast<float>(i) * kTrackSpacing;
        b.block({x, kShedHeight / 2, kShedFront}, {0.7f, kShedHeight, 0.9f});
    }
    // The beam covers heights 6.6 to 8, which leaves an opening 6.6 high above y = 0 for the
    // trains.
    b.block({0, kShedHeight - 0.7f, kShedFront}, {2 * kShedHalfWidth, 1.4f, 0.9f});
    b.setColor(props::kPalette.white);
    b.box({0, kShedHeight - 1.6f, kShedFront + 0.3f}, {2 * kShedHalfWidth, 0.25f, 0.4f});
    b.setColor(props::kPalette.slate);
    // 95 / 5 = 19 for each roof: two tracks take 18, and the rest spreads the margins at the side
    // walls. The five is fixed, so a different kTracks would widen or narrow the roofs, not change
    // their number.
    const float bay = 2 * kShedHalfWidth / 5;
    for (int i = 0; i < 5; ++i) {
        const float x = -kShedHalfWidth + bay * (static_cast<float>(i) + 0.5f);
        b.roof({x, kShedHeight, mid}, {bay, 3.2f, depth}, 0.3f);
    }
}

void lamps(engine::Scene& scene, ShapeBuilder& b, ShapeBuilder& glow) {
    // Between the tracks, beside the trains, where they light the noses and not the lens.
    for (int i = 0; i < kTracks; i += 2) {
        // Every second track gets a lamp at its side towards the next one, at x = 36, 18, 0, -18
        // and -36, so each lamp serves a pair of tracks.
        const Vec3 at{trackX(i) - kTrackSpacing / 2, -0.3f, -9};
        b.push(at);
        props::lampPost(b, glow, kLampHeight, kLampLight);
        b.pop();
        GameObject& o = scene.createObject("YardLamp" + std::to_string(i / 2 + 1));
        // The light is an object in the scene, outside the builder's pushed frame, so the post's
        // position has to be added again here.
        o.transform().setPosition(at + Vec3(0.75f, kLampHeight - 0.6f, 0));
        engine::Light& light = o.addComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = kLampLight;
        light.intensity = 1.4f;
        // The noses of the two tracks beside a lamp are about 13 away from its light, just within
        // this range; those of the next pair are beyond it.
        light.range = 14;
    }
}

// Everything is measured from the tower's foot: legs up to 6, the tank from there to 9.2, and the
// cone of the roof on top.
void waterTower(ShapeBuilder& b, const Vec3& at) {
    b.push(at);
    b.setColor(props::kPalette.darkMetal);
    for (float x : {-1.6f, 1.6f}) {
        for (float z : {-1.6f, 1.6f}) b.block({x, 3, z}, {0.3f, 6, 0.3f});
    }
    b.setColor(Color{0.45f, 0.2f, 0.16f, 1});
    b.frustum({0, 6, 0}, 2.4f, 2.4f, 3.2f, 12, false);
    b.setColor(props::kPalette.slate);
    b.frustum({0, 9.2f, 0}, 2.6f, 0, 1.2f, 12);
    b.setColor(props::kPalette.darkMetal);
    // A second frame inside the tower's, tipped 70 degrees for the pipe. Each push needs its own
    // pop, or what is drawn later would land in the tower's frame.
    b.push({2.2f, 7.0f, 0}, {0, 0, -70});
    b.frustum({0, 0, 0}, 0.18f, 0.18f, 2.4f, 6);
    b.pop();
    b.pop();
}

// Trees along the back and the sides, and hills beyond them in the haze.
void countryside(ShapeBuilder& b) {
    // The draws come in sequence from one source started with a constant. One draw more or less
    // shifts every tree after it and the hills too.
    Dice rnd(7);
    for (int i = 0; i < 46; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        Vec3 at{side * rnd.in(kShedHalfWidth + 12, 120), -0.34f, rnd.in(-150, -10)};
        // The first 14 trees go behind the shed instead. Their side position has been drawn
        // already and is dropped; the other 32 alternate between left and right.
        if (i < 14) at = {rnd.in(-60, 60), -0.34f, rnd.in(kShedBack - 30, kShedBack - 8)};
        b.push(at, {0, rnd.in(0, 360), 0});
        // The same remainder picks colour and kind, so round trees have the first shade and pines
        // the other two.
        const Color& leaves = kLeaves[i % 3];
        if (i % 3 == 0) {
            props::roundTree(b, rnd.in(6, 10), leaves);
        } else {
            props::pineTree(b, rnd.in(8, 15), leaves);
        }
        b.pop();
    }
    b.setColor(kHills);
    for (int i = 0; i < 9; ++i) {
        const float x = -340 + 85 * static_cast<float>(i) + rnd.in(-20, 20);
        // Pointed cones with their feet sunk below the grass. Neighbours are at most 125 apart in
        // x and their radii add up to at least 140, so from the front the row shows no gaps at its
        // foot.
        b.frustum({x, -0.5f, rnd.in(-380, -300)}, rnd.in(70, 110), 0, rnd.in(28, 55), 7);
    }
}

// The turntable beside the yard: its pit, and its bridge, which turns.
void turntable(engine::Scene& scene, ShapeBuilder& b, const std::shared_ptr<engine::Material>& paint,
               TrainYard& yard) {
    // At x = -63.5 with a radius of 9.4 the rim reaches -54.1, just short of the gravel at -53.5.
    const Vec3 centre{-kShedHalfWidth - 16, -0.3f, -4};
    b.setColor(props::kPalette.concrete);
    b.frustum(centre, 9.4f, 9.4f, 0.12f, 24);
    b.setColor(kShedInside);
    // Lies 0.02 higher than the concrete disc, so that the dark floor shows and a rim 0.6 wide is
    // left around it.
    b.frustum(centre + Vec3(0, 0.02f, 0), 8.8f, 8.8f, 0.12f, 24);
    GameObject& pivot = scene.createObject("TurntableCentre");
    pivot.transform().setPosition(centre + Vec3(0, 0.3f, 0));
    GameObject& base = scene.createObject("TurntableBase", &pivot.transform());
    // The bridge has a builder of its own, drawn around the origin of its object. In the yard's
    // shared mesh it could not turn by itself.
    ShapeBuilder bridge;
    bridge.setColor(props::kPalette.darkMetal);
    bridge.box({0, 0, 0}, {3.2f, 0.35f, 17.4f});
    bridge.setColor(kRail);
    for (float x : {-0.75f, 0.75f}) bridge.block({x, 0.23f, 0}, {0.1f, 0.12f, 17.4f});
    bridge.setColor(props::kPalette.red);
    for (float z : {-8.5f, 8.5f}) bridge.box({0, 0.5f, z}, {3.4f, 0.3f, 0.3f});
    base.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(bridge.take()), paint);
    // It would turn a train round in a show of its own; here it stands still.
    base.addComponent<CenterBaseRotation>().setEnabled(false);
    yard.turntableCentre = &pivot.transform();
    yard.turntableBase = &base;
}

// Each train with its nose at the buffer stop, its seat and its look-at point.
std::vector<SelectionTrainScript*> trains(engine::Scene& scene, const std::vector<TrainPlan>& plans) {
    GameObject& lineUp = scene.createObject("Trains");
    const TrainMaterials materials = makeTrainMaterials();
    std::vector<SelectionTrainScript*> scripts;
    // Plans beyond the tenth are left out, and with fewer the remaining tracks stay empty. The
    // scripts keep the order of the plans.
    for (size_t i = 0; i < plans.size() && i < kTracks; ++i) {
        const TrainPlan& plan = plans[i];
        const float nose = plan.engineLength / 2;
        GameObject& train = buildTrainModel(scene, &lineUp.transform(), plan, materials);
        // The origin is put half an engine length behind the nose. For an engine 8 long the origin
        // lies at -1.7 and the nose at 2.3, 0.5 short of the buffer stop.
        train.transform().setLocalPosition({trackX(static_cast<int>(i)), 0, kBufferStop - 0.5f - nose});
        GameObject& seat = scene.createObject("CameraSeat", &train.transform());
        // Adding the nose's distance cancels the engine's length: each seat ends up at z = 15.8 in
        // the line-up, and the view is framed alike for long and short engines.
        seat.transform().setLocalPosition(kSeat + Vec3(0, 0, nose));
        GameObject& look = scene.createObject("LookAt", &train.transform());
        look.transform().setLocalPosition(kLookAt + Vec3(0, 0, nose));
        SelectionTrainScript& script = train.addComponent<SelectionTrainScript>();
        script.TrainFrontViewCameraPos = &seat.transform();
        script.TrainEngineTarget = &look.transform();
        // 0 for the first train up to 324 for the tenth, equal steps of a full circle.
        script.mf_AngleForTrain = 36.0f * static_cast<float>(i);
        scripts.push_back(&script);
    }
    return scripts;
}

}  // namespace

TrainYard buildTrainYard(engine::Scene& scene, const std::vector<TrainPlan>& plans) {
    stage(scene.runtime());
    sun(scene);
    const auto paint = std::make_shared<engine::Material>(engine::Material{.name = "yard"});
    // Unlit, so the lamps' glowing parts keep their colour whatever light falls on them.
    const auto glowPaint = std::make_shared<engine::Material>(engine::Material{.name = "yard glow", .lit = false});
    ShapeBuilder b, glow;
    ground(b);
    for (int i = 0; i < kTracks; ++i) track(b, trackX(i));
    engineShed(b);
    lamps(scene, b, glow);
    waterTower(b, {kShedHalfWidth + 12, -0.3f, -16});
    countryside(b);

    TrainYard yard;
    // Has to come before b.take(), because the pit is drawn into the shared builder; only the
    // bridge is separate.
    turntable(scene, b, paint, yard);
    GameObject& place = scene.createObject("Yard");
    place.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()), paint);
    // A mesh of its own because it needs the unlit material.
    scene.createObject("YardLamps", &place.transform())
        .addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(glow.take()), glowPaint);

    yard.trains = trains(scene, plans);
    GameObject& overview = scene.createObject("YardOverview");
    overview.transform().setPosition({0, 16, 42});
    yard.overview = &overview.transform();
    return yard;
}

}  // namespace railhop::content

// The showroom's 3D world: ground, track, station, village, trees, hills,
// clouds, and the train.
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "content/showroom/showroom_driver.h"
#include "content/showroom/showroom_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_library.h"
#include "game/visuals/uv_mapping.h"

namespace railhop::content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace meshes = engine::meshes;

// Position, turn and scale are all local, so a part placed under a moving car or a turned house
// goes along with it. The scene creates the object; callers just keep the reference.
GameObject& ShapeMaker::object(const std::string& name, engine::Transform* parent, Vec3 position, Vec3 euler,
                               Vec3 scale) {
    GameObject& o = scene_->createObject(name, parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    o.transform().setLocalScale(scale);
    return o;
}

// Goes through object() for the pose, then puts a renderer on the result. Passing one mesh or
// material pointer to several calls makes those shapes share it, so a later change through
// sharedMaterial() reaches all of them.
engine::MeshRenderer& ShapeMaker::shape(const std::string& name, engine::Transform* parent,
                                        std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                        Vec3 position, Vec3 euler, Vec3 scale) {
    return object(name, parent, position, euler, scale).addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Each call makes a new material, even for equal arguments: two shapes share paint only when they
// are given the same pointer. Fields not named here keep the Material's defaults.
std::shared_ptr<engine::Material> paint(Color color, std::string texture, Vec2 tiling) {
    return std::make_shared<engine::Material>(
        engine::Material{.color = color, .texture = std::move(texture), .textureScale = tiling});
}

std::shared_ptr<engine::Mesh> share(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

namespace {

// A small repeatable random sequence, so the scenery is the same every time.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    // Steps a linear congruential generator whose wrap at 2^32 comes from unsigned arithmetic. The
    // top 24 bits are kept, since the low bits of such a generator repeat soon, and 24 bits fit a
    // float exactly: the result runs from 0 up to but not including 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    // Takes exactly one number from the sequence, so adding or removing a call shifts everything
    // drawn later from the same Scatter.
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// A triangular prism roof along Z, `width` across and `rise` high.
engine::Mesh roof(float width, float rise, float length) {
    // The base lies at y = 0 and the ridge at y = `rise`, so callers set the roof at the height of
    // the wall tops. Closing the profile adds the underside, and the caps fill the two gables.
    return meshes::extrude({{-width / 2, 0}, {0, rise}, {width / 2, 0}}, {{{0, 0, -length / 2}}, {{0, 0, length / 2}}},
                           {.closedProfile = true, .capEnds = true});
}

// One set of paints for a whole buildScenery() call. Constructing a Palette makes fresh materials,
// so it is handed on by reference, and parts with the same paint then share one material. The
// shared pointers given to the renderers keep the paints alive after the Palette is gone.
struct Palette {
    std::shared_ptr<engine::Material> grass = paint({1, 1, 1, 1}, "showroom/grass", {1.0f / 12, 1.0f / 12});
    std::shared_ptr<engine::Material> ballast = paint({1, 1, 1, 1}, "showroom/ballast", {0.5f, 0.25f});
    std::shared_ptr<engine::Material> sleeper = paint({0.36f, 0.27f, 0.2f, 1});
    std::shared_ptr<engine::Material> rail = paint({0.55f, 0.53f, 0.5f, 1});
    std::shared_ptr<engine::Material> platform = paint({0.74f, 0.72f, 0.68f, 1});
    std::shared_ptr<engine::Material> edgeLine = paint({0.96f, 0.8f, 0.2f, 1});
    std::shared_ptr<engine::Material> wall = paint({0.93f, 0.88f, 0.78f, 1});
    std::shared_ptr<engine::Material> roofTile = paint({0.72f, 0.3f, 0.24f, 1});
    std::shared_ptr<engine::Material> darkRoof = paint({0.3f, 0.33f, 0.38f, 1});
    std::shared_ptr<engine::Material> glass = paint({0.16f, 0.22f, 0.3f, 1});
    std::shared_ptr<engine::Material> metal = paint({0.22f, 0.23f, 0.25f, 1});
    std::shared_ptr<engine::Material> wood = paint({0.5f, 0.35f, 0.22f, 1});
    std::shared_ptr<engine::Material> trunk = paint({0.42f, 0.3f, 0.2f, 1});
    std::shared_ptr<engine::Material> pine = paint({0.2f, 0.42f, 0.26f, 1});
    std::shared_ptr<engine::Material> leaves = paint({0.42f, 0.62f, 0.28f, 1});
    std::shared_ptr<engine::Material> rock = paint({0.6f, 0.6f, 0.58f, 1});
    std::shared_ptr<engine::Material> flower = paint({0.95f, 0.55f, 0.7f, 1});
    std::shared_ptr<engine::Material> hill = paint({0.38f, 0.56f, 0.34f, 1});
    std::shared_ptr<engine::Material> road = paint({1, 1, 1, 1}, "showroom/road", {0.25f, 0.25f});
    std::shared_ptr<engine::Material> roadLine = paint({0.92f, 0.92f, 0.88f, 1});
};

// TrackLoop gives its meshes in the loop's own coordinates, centred on the origin. Everything here
// stays at position zero so that the drawn rails match what point() returns.
void buildTrack(ShapeMaker& make, const Palette& p, const TrackLoop& loop) {
    GameObject& track = make.object("Track");
    make.shape("Ballast", &track.transform(), share(loop.ballast()), p.ballast, {0, 0, 0});
    make.shape("Sleepers", &track.transform(), share(loop.sleepers()), p.sleeper, {0, 0, 0});
    make.shape("Rails", &track.transform(), share(loop.rails()), p.rail, {0, 0, 0});
}

void buildStation(ShapeMaker& make, const Palette& p, ShowroomWorld& world) {
    GameObject& station = make.object("Station");
    engine::Transform* at = &station.transform();
    // The platform runs along the east straight, outside the loop.
    const float x = world.loop.radius() + 4.0f;
    // With a radius of 32, x is 36 and the platform's near side is at 33.9, exactly where the
    // ballast ends (32 + 1.9). The cab roof, the widest part of the train, reaches 33.525, which
    // leaves 0.375 between train and platform.
    const float from = -30, to = 22;
    make.shape("Platform", at,
               share(meshes::extrude({{-2.1f, 0}, {-2.1f, 0.95f}, {-1.85f, 1.0f}, {2.1f, 1.0f}, {2.1f, 0}},
                                     {{{x, 0, from}}, {{x, 0, to}}}, {.capEnds = true})),
               p.platform, {0, 0, 0});
    // Centred at 1.01 and 0.02 thick, the line lies on the platform top instead of inside it. Its
    // outer edge, x - 1.74, stays clear of the bevel at x - 1.85.
    make.shape("EdgeLine", at, share(meshes::box({0.28f, 0.02f, to - from})), p.edgeLine, {x - 1.6f, 1.01f, (from + to) / 2});

    // A shelter with a bench, and the station building behind it.
    const auto post = share(meshes::cylinder(0.08f, 2.6f, 8));
    for (float z : {-12.0f, -4.0f}) {
        for (float dx : {-0.6f, 1.6f}) make.shape("ShelterPost", at, post, p.metal, {x + dx, 2.3f, z});
    }
    make.shape("ShelterRoof", at, share(meshes::box({3.0f, 0.16f, 9.5f})), p.darkRoof, {x + 0.5f, 3.65f, -8}, {0, 0, -6});
    make.shape("ShelterWall", at, share(meshes::box({0.1f, 2.2f, 8.4f})), paint({0.55f, 0.68f, 0.76f, 1}), {x + 1.7f, 2.1f, -8});
    make.shape("Bench", at, share(meshes::box({0.6f, 0.12f, 3})), p.wood, {x + 1.1f, 1.45f, -8});
    // The quarter turn makes the board's width run along the platform, so it spans z from 6.4 to
    // 9.6 and the posts at 6.7 and 9.3 stand just inside its ends.
    GameObject& sign = make.object("StationSign", at, {x - 0.3f, 3.1f, 8}, {0, 90, 0});
    auto& board = sign.addComponent<engine::SpriteRenderer>();
    board.size = {3.2f, 0.7f};
    board.color = {0.12f, 0.28f, 0.55f, 1};
    make.shape("SignPost", at, post, p.metal, {x - 0.3f, 2.0f, 6.7f});
    make.shape("SignPost", at, post, p.metal, {x - 0.3f, 2.0f, 9.3f});

    const float bx = x + 8.5f;
    make.shape("StationHouse", at, share(meshes::box({6, 4, 12})), p.wall, {bx, 2, -6});
    make.shape("StationRoof", at, share(roof(7.2f, 2.2f, 13)), p.roofTile, {bx, 4, -6});
    // The wall facing the track is at bx - 3. A pane 0.1 thick centred at bx - 3.02 stands out
    // 0.07 from it, so the two surfaces don't coincide and flicker.
    for (float z : {-10.0f, -6.0f, -2.0f}) {
        make.shape("Window", at, share(meshes::box({0.1f, 1.3f, 1.4f})), p.glass, {bx - 3.02f, 2.4f, z});
    }
    make.shape("Door", at, share(meshes::box({0.1f, 2.3f, 1.3f})), p.wood, {bx - 3.02f, 1.15f, -14 + 2.6f});

    // Lamps along the platform: a warm light each, switched with the Light button.
    const auto pole = share(meshes::cylinder(0.07f, 4.2f, 8));
    const auto arm = share(meshes::box({0.9f, 0.08f, 0.08f}));
    const auto globe = share(meshes::sphere(0.22f, 10, 6));
    // Each lamp is a parent at platform height with its parts placed from its foot: the pole's
    // centre at half its height of 4.2, the arm reaching back toward the track, the glass and the
    // light at the arm's end.
    for (float z : {-24.0f, -2.0f, 18.0f}) {
        GameObject& lamp = make.object("Lamp", at, {x + 1.7f, 1.0f, z});
        make.shape("Pole", &lamp.transform(), pole, p.metal, {0, 2.1f, 0});
        make.shape("Arm", &lamp.transform(), arm, p.metal, {-0.4f, 4.15f, 0});
        // Pole and arm paint is shared, but each glass gets paint of its own, so one lamp's glass
        // can change without the others. Unlit, it shows its plain colour and looks bright even in
        // shade.
        auto& glass = make.shape("Glass", &lamp.transform(), globe, paint({1.0f, 0.86f, 0.55f, 1}), {-0.8f, 3.95f, 0});
        glass.sharedMaterial()->lit = false;
        world.lampGlass.push_back(&glass);
        // The light hangs 0.25 below the middle of the globe, just outside its radius of 0.22.
        GameObject& bulb = make.object("LampLight", &lamp.transform(), {-0.8f, 3.7f, 0});
        auto& light = bulb.addComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = {1.0f, 0.78f, 0.45f, 1};
        light.intensity = 1.6f;
        light.range = 11;
        // A lamp's light and glass have the same index in the two lists, as long as both are
        // pushed in the same pass and buildTrain(), which adds the headlight, runs later. The
        // plain pointers don't keep the components alive.
        world.lamps.push_back(&light);
    }
}

// Sets eight houses in two columns and four rows, each a parent object standing on the ground so
// that its yaw turns walls, roof and windows together.
void buildVillage(ShapeMaker& make, const Palette& p) {
    GameObject& village = make.object("Village");
    const Color walls[] = {{0.93f, 0.88f, 0.78f, 1}, {0.86f, 0.74f, 0.6f, 1}, {0.78f, 0.84f, 0.88f, 1}, {0.95f, 0.93f, 0.9f, 1}};
    const auto window = share(meshes::box({0.1f, 1.0f, 1.0f}));
    // A sequence with its own seed: changes to the village leave the trees, hills and clouds where
    // they are.
    Scatter s(7);
    for (int i = 0; i < 8; ++i) {
        // The remainder picks the column and the whole division the row: house 5 is in column 1,
        // row 2, at x = -74 and z = -8 before the random shift. keepClear() holds trees off a
        // fixed rectangle around these spots, so a bigger village needs a bigger rectangle there.
        const Vec3 at{-58.0f - static_cast<float>(i % 2) * 16 + s.between(-2, 2), 0, -60.0f + static_cast<float>(i / 2) * 26 + s.between(-3, 3)};
        const float w = s.between(5, 7), d = s.between(7, 10), h = s.between(3.5f, 5.5f);
        GameObject& house = make.object("House", &village.transform(), at, {0, s.between(-12, 12), 0});
        make.shape("Walls", &house.transform(), share(meshes::box({w, h, d})), paint(walls[i % 4]), {0, h / 2, 0});
        // The rise follows the width, so wide and narrow houses have much the same pitch. Houses
        // 0, 3 and 6 get the dark roof.
        make.shape("Roof", &house.transform(), share(roof(w + 0.8f, w * 0.42f, d + 0.8f)), i % 3 ? p.roofTile : p.darkRoof, {0, h, 0});
        // Windows go on the +x wall alone, the side toward the track.
        for (float z : {-d / 4, d / 4}) make.shape("Window", &house.transform(), window, p.glass, {w / 2 + 0.02f, h * 0.55f, z});
    }
}

// The lowest edge of the profile is at 0.02, above the ground plane at 0, so asphalt and grass
// don't share a height.
void buildRoad(ShapeMaker& make, const Palette& p, float x) {
    GameObject& road = make.object("Road");
    make.shape("Asphalt", &road.transform(),
               share(meshes::extrude({{-3.2f, 0.02f}, {-3.0f, 0.08f}, {3.0f, 0.08f}, {3.2f, 0.02f}},
                                     {{{x, 0, -260}}, {{x, 0, 260}}})),
               p.road, {0, 0, 0});
    const engine::Mesh dash = meshes::box({0.15f, 0.02f, 3});
    engine::Mesh dashes;
    // The dashes are joined into one mesh and so cost one draw. Starting at -258 in steps of 8
    // gives 65 of them, the last centred at 254, lying on the asphalt's top at 0.08.
    for (float z = -258; z < 258; z += 8) dashes.append(dash, glm::translate(engine::Mat4(1.0f), Vec3(x, 0.09f, z)));
    make.shape("RoadLines", &road.transform(), share(std::move(dashes)), p.roadLine, {0, 0, 0});
}

// Whether a tree would stand in the way: on the track, the station, the road or the village.
bool keepClear(const TrackLoop& loop, Vec2 at) {
    const float r = loop.radius();
    const float half = loop.straight() / 2;
    // `at.y` is the world's z. dz is how far the spot lies past a straight's end, or 0 beside the
    // straights. That makes the hypot the distance to the loop's middle segment, and its
    // difference from the radius the distance to the track's centre line: at (0, 80), dz = 35 and
    // 35 - 32 = 3, too close.
    const float dz = std::max(0.0f, std::abs(at.y) - half);
    const float fromLoop = std::abs(std::hypot(at.x, dz) - r);
    if (fromLoop < 6) return true;
    // With a radius of 32 this covers x from 32 to 58 and z from -40 to 30, which takes in the
    // platform and the station house.
    if (at.x > r && at.x < r + 26 && at.y > -40 && at.y < 30) return true;  // station
    // The 22 is the same offset that buildScenery() passes to buildRoad(); change both together.
    if (std::abs(at.x - (r + 22)) < 6) return true;                         // road
    if (at.x > -12 && at.x < r && at.y > -36 && at.y < 26) return true;    // the overview's sight of the train
    return at.x < -48 && at.x > -86 && at.y > -75 && at.y < 50;              // village
}

// Trees are many and never move: each kind of part is one mesh for the lot,
// so they cost three draws, not hundreds.
void buildTrees(ShapeMaker& make, const Palette& p, const TrackLoop& loop) {
    GameObject& trees = make.object("Trees");
    const engine::Mesh trunk = meshes::cylinder(0.2f, 1.4f, 7);
    const engine::Mesh cone = meshes::cone(1.6f, 3.4f, 8);
    const engine::Mesh crown = meshes::sphere(1.8f, 8, 5);
    engine::Mesh trunks, needles, crowns;
    Scatter s(21);
    int planted = 0;
    // The limit on tries ends the loop even if keepClear() turns down nearly every spot; the
    // result is then fewer trees, not a hang.
    for (int tries = 0; planted < 150 && tries < 2000; ++tries) {
        const Vec2 at{s.between(-140, 140), s.between(-150, 150)};
        if (keepClear(loop, at)) continue;
        ++planted;
        // Read from the right: scale, then turn, then move. The tree's foot is its origin, so
        // scaling keeps it on the ground.
        const engine::Mat4 tree = glm::translate(engine::Mat4(1.0f), Vec3(at.x, 0, at.y)) *
                                  glm::rotate(engine::Mat4(1.0f), glm::radians(s.between(0, 360)), Vec3(0, 1, 0)) *
                                  glm::scale(engine::Mat4(1.0f), Vec3(s.between(0.8f, 1.5f)));
        // Places a part in the tree's own measure, before the tree's size applies: at tree scale
        // 1.5 a height of 0.7 becomes 1.05.
        auto part = [&](float height, float scale) {
            return tree * glm::translate(engine::Mat4(1.0f), Vec3(0, height, 0)) * glm::scale(engine::Mat4(1.0f), Vec3(scale));
        };
        trunks.append(trunk, part(0.7f, 1));
        // `planted` is already raised, so trees 3, 6, 9 and so on get a round crown, the others
        // two stacked cones, the upper one smaller.
        if (planted % 3 == 0) {
            crowns.append(crown, part(2.9f, 1));
        } else {
            needles.append(cone, part(2.6f, 1));
            needles.append(cone, part(4.0f, 0.72f));
        }
    }
    make.shape("Trunks", &trees.transform(), share(std::move(trunks)), p.trunk, {0, 0, 0});
    make.shape("Needles", &trees.transform(), share(std::move(needles)), p.pine, {0, 0, 0});
    make.shape("Crowns", &trees.transform(), share(std::move(crowns)), p.leaves, {0, 0, 0});

    // Pebbles and flowers in clumps inside the loop: small things, each of its
    // own, only drawn close by.
    const auto pebble = share(meshes::sphere(0.4f, 6, 4));
    const auto bloom = share(meshes::sphere(0.12f, 5, 3));
    const std::shared_ptr<engine::Material> blooms[] = {p.flower, paint({1, 1, 0.96f, 1}), paint({1.0f, 0.84f, 0.25f, 1})};
    // The clumps go on drawing from the trees' sequence, so a change that alters how many spots
    // are tried above moves them as well.
    for (int clump = 0; clump < 30; ++clump) {
        // The centres stay within the loop: the far corner (24, 62) is 29.4 from the curve's
        // middle, against a radius of 32.
        const Vec2 centre{s.between(-24, 24), s.between(-62, 62)};
        // One clump in three is four pebbles, the others seven flowers: 10 and 20 clumps, 180
        // objects in all.
        const bool flowers = clump % 3 != 0;
        for (int i = 0; i < (flowers ? 7 : 4); ++i) {
            const Vec2 at = centre + Vec2(s.between(-0.9f, 0.9f), s.between(-0.9f, 0.9f));
            // Only pebbles draw a random size. They are then flattened and, centred at 0.08 times
            // that size, sit partly in the ground, while a flower of radius 0.12 at height 0.12
            // rests on it.
            const float size = flowers ? 1.0f : s.between(0.6f, 1.5f);
            GameObject& bit = make.object(flowers ? "Flower" : "Pebble", &trees.transform(),
                                          {at.x, flowers ? 0.12f : 0.08f * size, at.y}, {0, s.between(0, 360), 0},
                                          flowers ? Vec3(1) : Vec3(size, size * 0.55f, size * 0.8f));
            bit.setLayer(kSmallSceneryLayer);
            bit.addComponent<engine::MeshRenderer>(flowers ? bloom : pebble, flowers ? blooms[i % 3] : p.rock);
        }
    }
}

// Rings the world with hills and clouds. The hills are all one unit sphere, stretched by each
// object's scale into a low dome.
void buildDistance(ShapeMaker& make, const Palette& p) {
    GameObject& far = make.object("Distance");
    const auto dome = share(meshes::sphere(1, 12, 6));
    Scatter s(5);
    for (int i = 0; i < 9; ++i) {
        // Nine even steps of a full turn are about 0.70 apart, so a shift of up to 0.2 either way
        // can't swap neighbours.
        const float a = static_cast<float>(i) / 9 * 6.2832f + s.between(-0.2f, 0.2f);
        const float d = s.between(260, 340);
        const float r = s.between(60, 110);
        // The centre lies slightly below ground: with r = 100 and a height factor of 0.3, the top
        // is at 30 - 5 = 25.
        make.shape("Hill", &far.transform(), dome, p.hill, {d * std::sin(a), -r * 0.05f, d * std::cos(a)}, {0, 0, 0},
                   {r, r * s.between(0.2f, 0.32f), r * 1.2f});
    }
    // Clouds: soft sprites that always face the camera.
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) / 7 * 6.2832f + 0.4f;
        GameObject& cloud = make.object("Cloud", &far.transform(), {220 * std::sin(a), s.between(55, 80), 220 * std::cos(a)});
        cloud.setLayer(kSkyLayer);
        auto& sprite = cloud.addComponent<engine::SpriteRenderer>();
        sprite.sprite = "showroom/cloud";
        sprite.faceCamera = true;
        sprite.size = {s.between(50, 80), s.between(16, 24)};
        sprite.color = {1, 1, 1, 0.85f};
    }
}

void buildGround(ShapeMaker& make, const Palette& p) {
    make.shape("Ground", nullptr, share(meshes::plane(900, 900, 1, 1)), p.grass, {0, 0, 0});
    // A pond inside the loop whose water drifts.
    auto& pond = make.shape("Pond", nullptr, share(meshes::plane(18, 46, 1, 1)), paint({1, 1, 1, 1}, "showroom/water", {1.0f / 10, 1.0f / 10}),
                            {-6, 0.03f, 8});
    // The pond's paint was made for it alone, so moving its texture leaves other shapes still.
    auto& drift = pond.gameObject().addComponent<UVMapping>();
    drift.mb_IsXMovement = drift.mb_IsYMovement = true;
    drift.mf_XSpeed = 0.02f;
    drift.mf_YSpeed = 0.035f;
    make.shape("PondBank", nullptr, share(meshes::cylinder(1, 0.06f, 24)), paint({0.55f, 0.5f, 0.4f, 1}), {-6, 0.0f, 8}, {0, 0, 0},
               {10.5f, 1, 24.5f});
}

}  // namespace

// The names must be the very ones that the Palette's paints and the cloud sprites ask for, since
// these strings are all that joins them. Without a render system there is no library to fill, and
// nothing is registered.
void registerShowroomTextures(engine::Scene& scene) {
    auto* render = scene.runtime().system<engine::RenderSystem>();
    if (!render) return;
    engine::TextureLibrary& t = render->textures();
    namespace tx = engine::textures;
    t.add("showroom/grass", tx::noise(256, 6, 3, {0.36f, 0.56f, 0.25f, 1}, {0.47f, 0.66f, 0.31f, 1}));
    t.add("showroom/ballast", tx::noise(128, 16, 9, {0.42f, 0.39f, 0.36f, 1}, {0.62f, 0.58f, 0.53f, 1}));
    t.add("showroom/road", tx::noise(128, 24, 4, {0.25f, 0.26f, 0.28f, 1}, {0.34f, 0.35f, 0.37f, 1}));
    t.add("showroom/water", tx::noise(128, 4, 11, {0.22f, 0.45f, 0.62f, 1}, {0.4f, 0.66f, 0.8f, 1}));
    t.add("showroom/cloud", tx::softDot(128));
    t.add("fx/puff", tx::softDot(64));
}

// Each builder that uses random numbers seeds its own Scatter, so the order of these calls doesn't
// change where things stand. The builders read world.loop, which must have its final size by now.
void buildScenery(ShapeMaker& make, ShowroomWorld& world) {
    const Palette p;
    buildGround(make, p);
    buildTrack(make, p, world.loop);
    buildStation(make, p, world);
    buildRoad(make, p, world.loop.radius() + 22);
    buildVillage(make, p);
    buildTrees(make, p, world.loop);
    buildDistance(make, p);
}

// ---- the train ---------------------------------------------------------------

namespace {

// Shared by the locomotive and both coaches, so a colour changed through sharedMaterial() shows on
// every part with that paint.
struct TrainPaint {
    std::shared_ptr<engine::Material> frame = paint({0.18f, 0.19f, 0.21f, 1});
    std::shared_ptr<engine::Material> wheel = paint({0.3f, 0.3f, 0.32f, 1});
    std::shared_ptr<engine::Material> loco = paint({0.82f, 0.17f, 0.14f, 1});
    std::shared_ptr<engine::Material> stripe = paint({0.98f, 0.8f, 0.2f, 1});
    std::shared_ptr<engine::Material> roof = paint({0.72f, 0.74f, 0.76f, 1});
    std::shared_ptr<engine::Material> glass = paint({0.13f, 0.18f, 0.25f, 1});
    std::shared_ptr<engine::Material> coach = paint({0.94f, 0.9f, 0.8f, 1});
    std::shared_ptr<engine::Material> coachBand = paint({0.15f, 0.45f, 0.35f, 1});
    std::shared_ptr<engine::Material> lamp = paint({1.0f, 0.95f, 0.75f, 1});
};

// Bogies and wheels under a car of that length; the wheels go into `car`.
void running(ShapeMaker& make, const TrainPaint& tp, GameObject& body, ShowroomDriver::Car& car) {
    // Adds two bogies of four wheels, so eight entries in `car.wheels`, rear bogie first. The
    // caller must hand `car` to the driver only after this, since a copy taken earlier would lack
    // the wheels.
    const auto bogie = share(meshes::box({2.3f, 0.55f, 3.3f}));
    const auto wheel = share(meshes::cylinder(ShowroomDriver::kWheelRadius, 0.16f, 14));
    for (float bz : {-ShowroomDriver::kBogieSpacing / 2, ShowroomDriver::kBogieSpacing / 2}) {
        make.shape("Bogie", &body.transform(), bogie, tp.frame, {0, 0.72f, bz});
        for (float wz : {-0.95f, 0.95f}) {
            for (float wx : {-0.72f, 0.72f}) {
                // The quarter turn about Z lays the cylinder's axis across the track like an axle.
                // Centred at its own radius, the wheel touches y = 0 of the car.
                auto& w = make.shape("Wheel", &body.transform(), wheel, tp.wheel, {wx, ShowroomDriver::kWheelRadius, bz + wz}, {0, 0, 90});
                car.wheels.push_back(&w.transform());
            }
        }
    }
}

}  // namespace

// Builds the train around its driver component: parts go under one object per car, and each car
// goes to the driver with its wheels and its offset. It reads world.loop, and leaves the driver,
// the locomotive and the headlight in `world`.
void buildTrain(ShapeMaker& make, ShowroomWorld& world) {
    const TrainPaint tp;
    GameObject& train = make.object("Train");
    auto& driver = train.addComponent<ShowroomDriver>();
    driver.loop = world.loop;
    // Standing at the station, the locomotive's nose to the north.
    driver.distance = world.loop.straight() / 2 + 10;

    // The locomotive: a long hood and a cab at the front.
    GameObject& loco = make.object("Locomotive", &train.transform());
    world.locomotive = &loco;
    engine::Transform* l = &loco.transform();
    ShowroomDriver::Car locoCar{l, 0, {}};
    running(make, tp, loco, locoCar);
    make.shape("Frame", l, share(meshes::box({2.7f, 0.5f, 13.6f})), tp.frame, {0, 1.15f, 0});
    // The hood ends at z = 2.6 (-1.9 + 4.5), just where the cab begins (4.4 - 1.8); move or resize
    // them together.
    make.shape("Hood", l, share(meshes::box({2.3f, 2.1f, 9.0f})), tp.loco, {0, 2.45f, -1.9f});
    // The stripe is 0.04 larger than the hood in width and length, so it stands out 0.02 on each
    // side rather than coincide with the hood's faces.
    make.shape("HoodStripe", l, share(meshes::box({2.34f, 0.22f, 9.04f})), tp.stripe, {0, 1.9f, -1.9f});
    make.shape("Cab", l, share(meshes::box({2.9f, 2.7f, 3.6f})), tp.loco, {0, 2.75f, 4.4f});
    make.shape("CabStripe", l, share(meshes::box({2.94f, 0.22f, 3.64f})), tp.stripe, {0, 1.9f, 4.4f});
    make.shape("CabRoof", l, share(meshes::box({3.05f, 0.2f, 3.8f})), tp.roof, {0, 4.2f, 4.4f});
    make.shape("Windscreen", l, share(meshes::box({2.4f, 0.8f, 0.08f})), tp.glass, {0, 3.4f, 6.21f});
    for (float side : {-1.0f, 1.0f}) {
        make.shape("CabWindow", l, share(meshes::box({0.08f, 0.8f, 1.3f})), tp.glass, {side * 1.46f, 3.4f, 4.6f});
        // Both lamps use the one lamp paint, so the first pass already makes it unlit for the
        // second.
        make.shape("Headlamp", l, share(meshes::sphere(0.16f, 8, 5)), tp.lamp, {side * 0.85f, 2.0f, 6.22f})
            .sharedMaterial()->lit = false;
    }
    make.shape("Buffer", l, share(meshes::box({2.9f, 0.45f, 0.3f})), tp.stripe, {0, 1.15f, 6.95f});
    make.shape("Buffer", l, share(meshes::box({2.9f, 0.45f, 0.3f})), tp.stripe, {0, 1.15f, -6.95f});
    make.shape("Stack", l, share(meshes::cylinder(0.24f, 0.5f, 10)), tp.frame, {0, 3.75f, -4.2f});
    make.shape("HornTrumpet", l, share(meshes::capsule(0.09f, 0.6f, 8, 2)), tp.roof, {0.5f, 4.45f, 4.0f}, {90, 0, 0});
    // Bare objects mark spots that ride along with the locomotive; the exhaust is 0.1 above the
    // stack's top at 4.0.
    GameObject& exhaust = make.object("ExhaustPoint", l, {0, 4.1f, -4.2f});
    GameObject& shoe = make.object("BrakeShoe", l, {1.3f, 0.3f, 3.6f});
    // At 8.5 the light is 1.4 ahead of the front buffer's face at 7.1, outside the locomotive's
    // own body.
    GameObject& head = make.object("Headlight", l, {0, 2.4f, 8.5f});
    auto& headlight = head.addComponent<engine::Light>();
    headlight.type = engine::LightType::Point;
    headlight.color = {1.0f, 0.93f, 0.75f, 1};
    headlight.range = 16;
    world.lamps.push_back(&headlight);
    driver.cars.push_back(locoCar);
    driver.exhaust = &exhaust.transform();
    driver.brakeShoe = &shoe.transform();

    // Two coaches: the second gets a paint of its own on top of the shared one.
    const auto coachBody = share(meshes::box({2.9f, 2.6f, 12.8f}));
    const auto windows = share(meshes::box({2.96f, 0.8f, 11.2f}));
    const auto band = share(meshes::box({2.94f, 0.24f, 12.84f}));
    const auto coachRoof = share(meshes::box({2.7f, 0.35f, 12.6f}));
    const auto frame = share(meshes::box({2.6f, 0.5f, 12.6f}));
    const auto door = share(meshes::box({2.98f, 2.0f, 0.9f}));
    for (int i = 0; i < 2; ++i) {
        GameObject& coach = make.object(i == 0 ? "Coach1" : "Coach2", &train.transform());
        engine::Transform* c = &coach.transform();
        // The coaches get offsets of -14 and -27.6, with the locomotive at 0. A step of 13.6
        // against frames 12.6 long leaves a gap of 1 between the coaches.
        ShowroomDriver::Car car{c, -14.0f - 13.6f * static_cast<float>(i), {}};
        running(make, tp, coach, car);
        make.shape("Frame", c, frame, tp.frame, {0, 1.15f, 0});
        auto& body = make.shape("Body", c, coachBody, tp.coach, {0, 2.7f, 0});
        make.shape("Windows", c, windows, tp.glass, {0, 3.05f, 0});
        auto& stripe = make.shape("Band", c, band, tp.coachBand, {0, 1.95f, 0});
        make.shape("Roof", c, coachRoof, tp.roof, {0, 4.15f, 0});
        for (float z : {-5.4f, 5.4f}) make.shape("Door", c, door, tp.coachBand, {0, 2.45f, z});
        // material() gives this renderer a copy to change; through sharedMaterial() the first
        // coach would be recoloured too.
        if (i == 1) {
            body.material().color = {0.86f, 0.9f, 0.95f, 1};
            stripe.material().color = {0.18f, 0.34f, 0.66f, 1};
        }
        driver.cars.push_back(car);
    }

    // Its engine hums along with the speed; the horn sounds while held.
    if (auto* audio = make.scene().runtime().system<engine::AudioSystem>()) {
        if (auto clip = audio->clip("slow")) {
            auto& engineSound = loco.addComponent<engine::AudioSource>();
            engineSound.setClip(std::move(clip));
            engineSound.setLoop(true);
            engineSound.setPlayOnAwake(true);
            engineSound.setVolume(0.35f);
            driver.engineSound = &engineSound;
        }
    }
    // Called only once the loop, distance and cars are set, as the driver has nothing to place
    // before that.
    driver.place();
    world.train = &driver;
}

}  // namespace railhop::content

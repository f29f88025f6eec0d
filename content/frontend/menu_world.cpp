/*
 * Builds the small railway behind the title screen and hands back the two camera views and the
 * train. The data files are parsed for a theme and a train plan, then one builder object lays the
 * line, station, villages, ground and woods. Its steps talk through shared state: the track map,
 * the terrain, a list of circles to keep free and the mesh grids, so their order matters. Without
 * a theme there are only the views, with no scenery or train.
 */
#include "content/frontend/menu_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "content/data/content_library.h"
#include "content/data/data_error.h"
#include "content/layout/track_layout.h"
#include "content/props/props.h"
#include "content/theme/people.h"
#include "content/theme/theme_look.h"
#include "content/theme/world_kit.h"
#include "content/trains/train_template.h"
#include "content/world/chunk_grid.h"
#include "content/world/terrain.h"
#include "content/world/track_map.h"
#include "content/world/track_mesh.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/rail_segment.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "game/frontend/menu_page_camera.h"
#include "game/frontend/menu_train_movement.h"
#include "game/train/train_movement_script.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The line: two straights joined by half circles round the middle of the
// scene; the station stands on the outside of the straight at x = +kRadius,
// which runs along +Z.
constexpr float kRadius = 40;
constexpr float kStraight = 100;
constexpr float kPlatformFrom = -34, kPlatformTo = 34;
// Distances from here to kPlatformBack are measured outwards from the middle of the track, so the
// platform runs from 1.75 to 6.75 beside it.
constexpr float kPlatformEdge = 1.75f;
constexpr float kPlatformDepth = 5;
constexpr float kPlatformTop = 0.9f;
constexpr float kPlatformBack = kPlatformEdge + kPlatformDepth;
constexpr float kTerrainReach = 260;
// The locomotive's middle, along the station straight.
constexpr float kTrainStands = 12;
// Speed units: some 36 km/h, round the loop in three quarters of a minute.
constexpr float kTrainSpeedCap = 20;
constexpr std::uint32_t kSeed = 20240611;
constexpr std::string_view kLookOf = "Daytheme";

// This is {18, 8, 42}, inside the loop, so the camera looks across the track at the train and the
// platform behind it.
const Vec3 kMenuViewAt{kRadius - 22, 8, kStraight / 2 - 8};
const Vec3 kMenuViewLooksAt{kRadius + 1, 3, 0};
const Vec3 kSettingsViewAt{-20, 24, 110};
const Vec3 kSettingsViewLooksAt{kRadius, 0, 30};
const Vec3 kIntroAt{-70, 48, -150};
const Vec3 kIntroLooksAt{kRadius, 0, 10};

// A point on the station's side of the station straight.
Vec3 besideStation(float z, float out, float up = 0) { return {kRadius + out, up, z}; }

// The two points must differ, or there is no direction to turn to.
void look(engine::Transform& t, const Vec3& at, const Vec3& target) {
    t.setPosition(at);
    t.setRotation(engine::math::lookRotation(target - at));
}

// Lives for one build: the steps paint into the grids, and run() turns each grid into scene
// objects at the end. trackMap_ is declared before terrain_ because terrain_ is constructed from
// it; members are set up in the order of their declaration.
class MenuWorldBuild {
public:
    MenuWorldBuild(engine::Scene& scene, const ThemeLook& look)
        : scene_(scene), look_(look), kit_(makeWorldKit()), terrain_(trackMap_, kSeed), random_(kSeed) {
        root_ = &scene.createObject("Scenery");
    }

    // The views come first so that their lines of sight are reserved before houses and trees look
    // for a place. The line must precede the villages, which measure their distance to it, and the
    // yards of station and villages must precede ground(), which surveys the terrain. Trees come
    // last as they need ground heights. A null train leaves the line empty.
    MenuWorld run(const TrainPlan* train) {
        lightTheScene(scene_, look_);
        MenuWorld world;
        world.menuView = &view("MenuView", kMenuViewAt, kMenuViewLooksAt).transform();
        world.settingsView = &view("SettingsView", kSettingsViewAt, kSettingsViewLooksAt).transform();
        line();
        station();
        village({kRadius + 52, 0, -12}, 7, 34);
        village({kRadius + 60, 0, 85}, 3, 20);
        village({-kRadius - 60, 0, -60}, 3, 22);
        ground();
        trees();
        scenery_.emit(scene_, &root_->transform(), "Scenery", kit_.scenery);
        details_.emit(scene_, &root_->transform(), "Details", kit_.scenery, MenuPageCamera::kFirstDetailLayer);
        glow_.emit(scene_, &root_->transform(), "Lights", kit_.glow);
        track_.emit(scene_, &root_->transform(), "TrackBed", kit_.scenery);
        if (train) world.train = &this->train(*train);
        return world;
    }

private:
    // Keeps the top 24 bits, as many as a float holds exactly, so the result runs from 0 up to but
    // not including 1. The generator has a fixed seed and is shared by the steps: one more draw
    // anywhere changes what comes after it.
    float next() { return static_cast<float>(random_() >> 8) / static_cast<float>(1u << 24); }
    float range(float a, float b) { return a + (b - a) * next(); }
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& items) {
        // With 4 items a draw of 0.6 gives 2.4, so index 2. The cap holds the index at the last
        // item.
        return items[std::min(N - 1, static_cast<size_t>(next() * static_cast<float>(N)))];
    }

    // Places a piece of scenery at a world pose: paint(b, glow) in its own space.
    template <typename Paint>
    void place(ChunkGrid& grid, const Vec3& at, float yaw, Paint paint) {
        // The cell is picked by the piece's origin, so a piece that crosses a cell's border still
        // goes whole into one mesh. Both builders get the same pose, which lets paint put lit
        // parts such as windows in the glow mesh. Each push needs its pop, since later pieces
        // share these builders.
        ShapeBuilder& b = grid.at(at);
        ShapeBuilder& g = glow_.at(at);
        b.push(at, {0, yaw, 0});
        g.push(at, {0, yaw, 0});
        paint(b, g);
        b.pop();
        g.pop();
    }

    void keepClear(const Vec3& at, float radius) { clear_.push_back({{at.x, at.z}, radius}); }
    // The margin is added to each stored radius: a circle of 10 with a margin of 8 keeps things 18
    // away. A negative margin lets things into the rim, so -6 leaves only 4. Height plays no part.
    bool isClear(Vec2 p, float margin) const {
        return std::none_of(clear_.begin(), clear_.end(),
                            [&](const auto& c) { return glm::distance(c.first, p) < c.second + margin; });
    }

    void line() {
        // Each piece starts where the one before it ends, and the last curve comes back to the
        // first origin, so the loop is closed. Change a shape and the origins after it must move
        // too.
        const std::array<LaidSegment, 4> loop{{
            {engine::RailShape::straight(kStraight), {kRadius, 0, -kStraight / 2}, 0, 0},
            {engine::RailShape::arc(kRadius, -180), {kRadius, 0, kStraight / 2}, 0, 0},
            {engine::RailShape::straight(kStraight), {-kRadius, 0, kStraight / 2}, 180, 0},
            {engine::RailShape::arc(kRadius, -180), {-kRadius, 0, -kStraight / 2}, 180, 0},
        }};
        GameObject& track = scene_.createObject("Track", &root_->transform());
        for (const LaidSegment& s : loop) {
            GameObject& rail = scene_.createObject("Rail", &track.transform());
            rail.transform().setPosition(s.origin);
            rail.transform().setEulerAngles({0, s.yaw, 0});
            rail.addComponent<engine::RailSegment>(s.shape);
            // A point every 5 units, 21 for a straight of 100. Houses and trees judge their
            // distance to the line by these.
            for (float d = 0; d <= s.shape.length; d += 5) trackMap_.add(s.pointAt(d));
            layTrack(track_, s, look_.ballast);
        }
    }

    void station() {
        std::vector<StripPoint> edge;
        // The 68 units in steps of 4 give 18 points; the slack keeps the last one from being lost
        // to rounding. The points lie on the track's middle and {1, 0, 0} points outwards, which
        // is why the slab below takes its width as distances from the track.
        for (float z = kPlatformFrom; z <= kPlatformTo + 0.01f; z += 4) edge.push_back({{kRadius, 0, z}, {1, 0, 0}});
        ShapeBuilder& b = scenery_.at(besideStation(0, kPlatformBack));
        b.setColor(props::kPalette.concrete);
        laySlab(b, edge, kPlatformEdge, kPlatformBack, -0.7f, kPlatformTop);
        b.setColor(props::kPalette.yellow);
        layStrip(b, edge, kPlatformEdge + 0.12f, kPlatformEdge + 0.4f, kPlatformTop + 0.01f);
        // Half the platform's length plus 14, so 48, centred on its back edge. It has to be known
        // before ground() surveys the terrain.
        terrain_.addYard({kRadius + kPlatformBack, 0}, (kPlatformTo - kPlatformFrom) / 2 + 14);

        // The track is on the building's left (-X), as on every platform of the line.
        const Vec3 house = besideStation(-8, kPlatformBack + 3.6f, -0.7f);
        place(scenery_, house, 0, [&](ShapeBuilder& s, ShapeBuilder& g) {
            props::stationBuilding(s, g, 16, look_.windows);
        });
        keepClear(house, 14);
        place(scenery_, besideStation(8, kPlatformEdge + 2.6f, kPlatformTop), 0,
              [](ShapeBuilder& s, ShapeBuilder&) { props::canopy(s, 26, 4.4f); });
        // Lamps stand at z = -28, -12, 4 and 20; the next step, 36, would be past the platform's
        // end.
        for (float z = kPlatformFrom + 6; z < kPlatformTo - 3; z += 16) {
            place(details_, besideStation(z, kPlatformBack - 0.6f, kPlatformTop), 0,
                  [&](ShapeBuilder& s, ShapeBuilder& g) { props::lampPost(s, g, 4.2f, look_.lamp); });
        }
        for (float z : {kPlatformFrom + 12, kPlatformTo - 10}) {
            place(details_, besideStation(z, kPlatformBack - 1.2f, kPlatformTop), 0,
                  [](ShapeBuilder& s, ShapeBuilder&) { props::bench(s); });
        }
        for (float z : {kPlatformFrom + 4, kPlatformTo - 4}) {
            place(details_, besideStation(z, kPlatformBack - 0.4f, kPlatformTop), 0,
                  [](ShapeBuilder& s, ShapeBuilder&) { props::nameBoard(s, 2.6f); });
        }
        place(details_, besideStation(0, kPlatformBack + 0.1f, kPlatformTop), 0,
              [](ShapeBuilder& s, ShapeBuilder&) { props::fence(s, kPlatformTo - kPlatformFrom - 2); });
        passengers();
    }

    // A few people seeing the train off.
    void passengers() {
        const std::array<std::pair<float, PassengerPose>, 5> people{{{-20, PassengerPose::Wave},
                                                                     {-6, PassengerPose::Idle},
                                                                     {-4.8f, PassengerPose::Phone},
                                                                     {18, PassengerPose::Wave},
                                                                     {27, PassengerPose::Idle}}};
        GameObject& crowd = scene_.createObject("Passengers", &root_->transform());
        for (size_t i = 0; i < people.size(); ++i) {
            // Between 3.25 and 4.95 from the track, so clear of the yellow line and well short of
            // the back edge at 6.75.
            const Vec3 at = besideStation(people[i].first, range(kPlatformEdge + 1.5f, kPlatformEdge + 3.2f),
                                          kPlatformTop);
            // A yaw of -90 faces the track, and up to 30 either way keeps the crowd from standing
            // like a row of soldiers. The index gives each person a different number: 1, 4, 7, 10,
            // 13.
            GameObject& person = buildPassenger(scene_, &crowd.transform(), kit_.person, kit_.scenery,
                                                static_cast<int>(i) * 3 + 1, people[i].second, at,
                                                -90 + range(-30, 30));
            // The same layer as the "Details" meshes, so people are shown or hidden along with the
            // benches and lamps.
            person.setLayer(MenuPageCamera::kFirstDetailLayer);
        }
    }

    // Tries up to 8 random spots for each house and drops the house if none will do, so a village
    // can end up smaller than asked. Only the plan is made here: the height is still unknown, and
    // ground() builds the houses once the terrain is surveyed.
    void village(const Vec3& centre, int houses, float spread) {
        static constexpr std::array<Color, 4> kWalls{
            {{0.9f, 0.86f, 0.74f, 1}, {0.78f, 0.64f, 0.5f, 1}, {0.86f, 0.8f, 0.7f, 1}, {0.62f, 0.36f, 0.28f, 1}}};
        static constexpr std::array<Color, 3> kRoofs{
            {props::kPalette.roofTile, props::kPalette.slate, {0.35f, 0.22f, 0.16f, 1}}};
        for (int i = 0; i < houses; ++i) {
            for (int attempt = 0; attempt < 8; ++attempt) {
                const Vec3 at = centre + Vec3(range(-spread, spread), 0, range(-spread, spread));
                // At least 18 from the line, and 8 clear of any reserved circle. As a placed house
                // reserves 9, two houses stand at least 17 apart.
                if (trackMap_.nearest(at.x, at.z, 30).distance < 18 || !isClear({at.x, at.z}, 8)) continue;
                terrain_.addYard({at.x, at.z}, 9);
                keepClear(at, 9);
                // The floor gives 0 to 3, so houses face one of four ways: 0, 90, 180 or 270
                // degrees.
                houses_.push_back({at, {range(6, 9), range(4, 6), range(7, 11)}, 90.0f * std::floor(range(0, 4)),
                                   pick(kWalls), pick(kRoofs)});
                break;
            }
        }
    }

    GameObject& view(const char* name, const Vec3& at, const Vec3& target) {
        GameObject& o = scene_.createObject(name, &root_->transform());
        look(o.transform(), at, target);
        // Nothing grows between the camera and what it looks at.
        for (float t = 0; t <= 1; t += 0.25f) keepClear(at + (target - at) * t, 10);
        return o;
    }

    void ground() {
        // The yards have all been added by now, and the heights read below and in trees() rely on
        // this survey.
        terrain_.survey(kTerrainReach);
        for (const House& h : houses_) {
            const Vec3 at(h.at.x, terrain_.height(h.at.x, h.at.z), h.at.z);
            place(scenery_, at, h.yaw, [&](ShapeBuilder& s, ShapeBuilder& g) {
                props::house(s, g, h.size, h.walls, h.roof, look_.windows);
            });
        }
        ChunkGrid cells(200);
        terrain_.build(cells, look_);
        cells.emit(scene_, &root_->transform(), "Ground", kit_.scenery, 0, false);
    }

    // Woods thickest away from the line, thin near it, none on the yards.
    void trees() {
        constexpr float kSpacing = 13;
        for (float x = -kRadius - kTerrainReach; x <= kRadius + kTerrainReach; x += kSpacing) {
            for (float z = -kStraight / 2 - kRadius - kTerrainReach; z <= kStraight / 2 + kRadius + kTerrainReach;
                 z += kSpacing) {
                // Up to 5 either way on a grid of 13 hides the rows, yet leaves neighbours at
                // least 3 apart.
                const float jx = x + range(-5, 5), jz = z + range(-5, 5);
                const float d = terrain_.trackDistance(jx, jz);
                if (!terrain_.covers(jx, jz) || d < 11 || terrain_.yardDistance(jx, jz) < 4 || !isClear({jx, jz}, 3)) {
                    continue;
                }
                // Slow waves over the map, between 0 and 1, so that nearby spots get similar
                // values and trees gather into woods instead of spreading evenly.
                const float forest = 0.5f + 0.5f * std::sin(jx / 61.0f + std::cos(jz / 83.0f) * 2.1f) *
                                                std::cos(jz / 57.0f - jx / 131.0f);
                // Runs from 0.15 in the open to 0.9 in deep forest, and falls off within 40 of the
                // line: full forest at a distance of 20 gives 0.9 * 0.5 = 0.45.
                const float chance = (0.15f + 0.75f * forest * forest) * std::min(1.0f, d / 40);
                if (next() > chance) continue;
                const Vec3 at(jx, terrain_.height(jx, jz) - 0.1f, jz);
                // The theme must list at least one tree colour, here and for the bushes below.
                const Color& leaves = look_.trees[std::min(look_.trees.size() - 1,
                                                           static_cast<size_t>(next() * look_.trees.size()))];
                // Trees are taller in the thick of the woods: the factor goes from 0.8 to 1.2, so
                // heights lie between 4.8 and 15.6.
                const float height = range(6, 13) * (0.8f + 0.4f * forest);
                const bool pine = next() < (forest > 0.55f ? 0.7f : 0.3f);
                place(scenery_, at, range(0, 360), [&](ShapeBuilder& s, ShapeBuilder&) {
                    pine ? props::pineTree(s, height, leaves) : props::roundTree(s, height * 0.85f, leaves);
                });
                if (next() < 0.15f) bush(at + Vec3(range(-4, 4), 0, range(-4, 4)), leaves);
            }
        }
        // Inside the loop the ground is open: bushes and stones.
        for (float x = -kRadius + 6; x <= kRadius - 6; x += 7) {
            for (float z = -kStraight / 2 - kRadius + 6; z <= kStraight / 2 + kRadius - 6; z += 7) {
                const float jx = x + range(-3, 3), jz = z + range(-3, 3);
                // Bushes and stones are low, so the margin of -6 lets them come within 4 of the
                // middle of a line of sight, where trees must stay out. Three in ten of the spots
                // left are used.
                if (terrain_.trackDistance(jx, jz) < 6 || !isClear({jx, jz}, -6) || next() > 0.3f) continue;
                const Vec3 at(jx, terrain_.height(jx, jz), jz);
                if (next() < 0.7f) {
                    bush(at, look_.trees[static_cast<size_t>(next() * 0.99f * look_.trees.size())]);
                } else {
                    place(details_, at, range(0, 360),
                          [&](ShapeBuilder& s, ShapeBuilder&) { props::rock(s, range(0.6f, 1.6f), look_.rock); });
                }
            }
        }
    }

    void bush(const Vec3& at, const Color& leaves) {
        place(details_, at, 0, [&](ShapeBuilder& s, ShapeBuilder&) { props::bush(s, range(1.2f, 2.4f), leaves); });
    }

    // Train 1 at the platform, its nose towards +Z. It is the game's own
    // train with the title screen's drive instead of the player's, which
    // would wait for a throttle and open the doors for a station stop.
    MenuTrainMovement& train(const TrainPlan& plan) {
        GameObject& root = buildTrainTemplate(scene_, &root_->transform(), plan, kit_.train, nullptr, nullptr);
        root.transform().setPosition({kRadius, 0, kTrainStands});
        root.setActive(true);
        // The player's script must be on the train, as it is used unchecked. It stays there
        // switched off, and its wheels are handed to the title screen's drive so that the two
        // don't both push them.
        TrainMovementScript* driven = root.getComponent<TrainMovementScript>();
        driven->setEnabled(false);
        MenuTrainMovement& drive = root.addComponent<MenuTrainMovement>();
        drive._WheelRigidBodys = driven->_WheelRigidBodys;
        drive._iConstantForMoveVelocity = plan.torque;
        drive.currentMaxSpeed = kTrainSpeedCap;
        // The camera sets it going when the intro is over.
        drive.setEnabled(false);
        return drive;
    }

    // A house waiting between village() and ground(). Its yard shapes the terrain, and only then
    // is there a height to stand it on; the y in "at" is not used.
    struct House {
        Vec3 at;
        Vec3 size;
        float yaw;
        Color walls, roof;
    };

    engine::Scene& scene_;
    // Only a reference: the theme list in buildMenuWorld() has to outlive the build.
    const ThemeLook& look_;
    WorldKit kit_;
    TrackMap trackMap_;
    Terrain terrain_;
    std::mt19937 random_;
    GameObject* root_ = nullptr;
    // Separate grids because each is emitted under its own name, with its own material or layer.
    ChunkGrid scenery_{160};
    ChunkGrid details_{160};
    ChunkGrid glow_{160};
    ChunkGrid track_{160};
    std::vector<std::pair<Vec2, float>> clear_;
    std::vector<House> houses_;
};

// The look of that theme, or of the first there is.
const ThemePlan* themeNamed(const std::vector<ThemePlan>& themes, std::string_view scene) {
    for (const ThemePlan& t : themes) {
        if (t.scene == scene) return &t;
    }
    // The result points into the list, so it is good only as long as the list is; it is null if
    // there are no themes.
    return themes.empty() ? nullptr : &themes.front();
}

}  // namespace

MenuWorld buildMenuWorld(engine::Scene& scene) {
    std::vector<TrainPlan> trains;
    std::vector<ThemePlan> themes;
    // The lists live outside the try, so bad content is logged and the menu still opens with
    // whatever they hold.
    try {
        for (const DataFile& file : embeddedDataFiles()) {
            if (file.name == kTrainsFile) trains = parseTrains(file.text, file.name);
            if (file.name == kThemesFile) themes = parseThemes(file.text, file.name);
        }
    } catch (const DataError& e) {
        engine::logError("Content error: {}; the title screen shows no scenery", e.what());
    }
    const ThemePlan* theme = themeNamed(themes, kLookOf);
    if (!theme) {
        MenuWorld bare;
        bare.menuView = &scene.createObject("MenuView").transform();
        look(*bare.menuView, kMenuViewAt, kMenuViewLooksAt);
        // Both views share one transform, so the camera has a place to go for either page, though
        // it is the same place.
        bare.settingsView = bare.menuView;
        return bare;
    }
    return MenuWorldBuild(scene, theme->look).run(trains.empty() ? nullptr : &trains.front());
}

// High up and outside the loop: the near curve reaches z = -90, and the flight starts at -150.
void placeAtIntroStart(engine::Transform& camera) { look(camera, kIntroAt, kIntroLooksAt); }

}  // namespace railhop::content

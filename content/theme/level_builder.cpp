/*
 * Turns a level plan into scene objects: rails, trigger volumes, stations, junctions, signals,
 * crossings and bridges, and the landscape around them when the level is dressed. buildLevel makes
 * one LevelBuild and calls run(), which works through the plan and places things mostly by their
 * distance along the line. On the way it gathers shared state: a map of the track, yards, roads
 * and rivers in the terrain, circles to keep clear, house spots and merged meshes. world() comes
 * last and turns that state into ground, houses and trees. An undressed level keeps its rails,
 * triggers, obstacles and passengers but gets no landscape.
 */
#include "content/theme/level_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/layout/track_layout.h"
#include "content/props/props.h"
#include "content/theme/people.h"
#include "content/world/chunk_grid.h"
#include "content/world/terrain.h"
#include "content/world/track_map.h"
#include "content/world/track_mesh.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rail_segment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/path_mover.h"
#include "game/train/instruction_trigger_script.h"
#include "game/gameplay/level_data.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/on_trigger_functionalities.h"
#include "game/train/station_point_animation.h"
#include "game/train/track_change_handler.h"
#include "game/train/track_changer_indicator.h"
#include "game/train/train_ai_enable_on_trigger.h"
#include "game/train/train_signal_controller.h"
#include "game/train/train_static_camera.h"
#include "game/train/trigger_properties_for_train.h"
#include "game/train/trigger_texture_changes.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The tag obstacle() puts on solid things on the rails: buffer stops, road blockers and the
// crossing train.
constexpr const char* kObstacle = "Obstacle";
constexpr float kPlatformEdge = 1.75f;  // from the centreline
// The platform surface therefore runs from 1.75 to 6.75 away from the centreline.
constexpr float kPlatformDepth = 5.0f;
// Height above the line's own level. Ground-level pieces beside the track are placed at -0.7.
constexpr float kPlatformTop = 0.9f;
// Distance of signs and signals to the right of the centreline.
constexpr float kSignSide = 3.4f;
// The stop volume reaches this far before and after the stopping point, so it is 24 long.
constexpr float kStopZoneHalf = 12;
// How far beyond the stopping point the road blocker stands. isClearOfFeatures() keeps 50 free
// there, so raise that as well if this grows.
constexpr float kRoadBlockerAhead = 45;
// Shared by the terrain survey, the tree grid's margin and the thinning of trees towards the edge.
// They have to agree, or trees would be tried where there is no ground.
constexpr float kTerrainReach = 420;

// Eases from 0 at a to 1 at b and stays flat outside. b must differ from a, as their difference is
// the divisor. Halfway gives one half: for a = 3.5, b = 10 and x = 6.75, t is 0.5 and the result
// 0.25 * 2 = 0.5.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A small deterministic generator, the same on every platform.
class Random {
public:
    // The shifts in next() can never leave a state of 0, so the added constant makes sure that
    // seed 0 does not start there. The arithmetic is unsigned and wraps.
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x6D2B79F5u) {}
    // Keeps the low 24 bits and divides by 2 to the 24th. A float holds 24 bits exactly, so the
    // result can be 0 but never reaches 1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
    // Gives a whole number from 0 to n - 1; with n = 3, a draw of 0.5 becomes 1.5 and then 1. n
    // must be at least 1, since n = 0 would give -1.
    int below(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }

private:
    std::uint32_t state_;
};

// Drops the height. The world's z becomes the y of the flat vector, as in the keep-clear circles.
Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

// Holds the working state for building one level. It is meant for a single run(), because the
// result is moved out at the end and the gathered meshes have been handed over.
class LevelBuild {
public:
    // The terrain is given the track map while the map is still empty; laying the rails fills it,
    // and the terrain is not surveyed before world(). The root needs the scene, so it is created
    // in the body.
    LevelBuild(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
               WorldKit& kit, bool dressed)
        : dressed_(dressed),
          scene_(scene),
          plan_(plan),
          look_(look),
          kit_(kit),
          layout_(plan),
          terrain_(trackMap_, static_cast<std::uint32_t>(plan.seed)),
          random_(static_cast<std::uint32_t>(plan.seed)) {
        root_ = &scene.createObject(fmt::format("Level{}", plan.level), parent);
        out_.root = root_;
    }

    // The order carries meaning. The opening shots reserve their camera spots and the rails fill
    // the track map before a station places houses, since houses test against both. The random
    // draws also happen in this order, so moving a step changes what the later ones produce.
    LevelObjects run() {
        levelData();
        openingShots();
        line();
        for (size_t i = 0; i < layout_.junctions().size(); ++i)
            junction(layout_.junctions()[i], static_cast<int>(i) + 1);
        startStation();
        for (size_t i = 0; i < plan_.stations.size(); ++i) station(plan_.stations[i], static_cast<int>(i) + 1);
        for (const SpeedLimitPlan& l : plan_.limits) limit(l);
        for (size_t i = 0; i < plan_.crossings.size(); ++i) crossing(plan_.crossings[i], static_cast<int>(i) + 1);
        for (size_t i = 0; i < plan_.signals.size(); ++i) signal(plan_.signals[i], static_cast<int>(i) + 1);
        for (const BridgePlan& b : plan_.bridges) bridge(b);
        for (const TutorialPlan& t : plan_.tutorials) tutorial(t);
        endsOfTheLine();
        // Must come after the steps that add yards, roads, rivers or scenery, because it surveys
        // the terrain and emits the merged meshes.
        world();
        return std::move(out_);
    }

private:
    // --- objects -------------------------------------------------------

    GameObject& object(std::string name, engine::Transform* parent = nullptr) {
        // Without a parent the object goes under the level's root, so the whole level hangs from
        // one object.
        return scene_.createObject(std::move(name), parent ? parent : &root_->transform());
    }

    // An object on the line at `at`, turned along it.
    GameObject& onLine(std::string name, float at, float side = 0, float up = 0, engine::Transform* parent = nullptr) {
        GameObject& o = object(std::move(name), parent);
        placeOnLine(o, at, side, up);
        return o;
    }

    // Sets the pose in world space, so it comes out right whatever the parent's pose is, provided
    // the parent has been placed first. A positive side is to the right of the line.
    void placeOnLine(GameObject& o, float at, float side = 0, float up = 0) {
        o.transform().setPosition(layout_.besideAt(at, side, up));
        o.transform().setRotation(layout_.rotationAt(at));
    }

    // A trigger volume holding the line from `from` to `to`, a little wider
    // and taller than any train.
    GameObject& volume(std::string name, float from, float to, engine::Transform* parent = nullptr) {
        // The object stands at the middle of the range, turned along the line there. The box is
        // then fitted in that object's own space around points taken along the line, so on a curve
        // it grows sideways to hold the bend.
        const float mid = (from + to) / 2;
        GameObject& o = onLine(std::move(name), mid, 0, 0, parent);
        const engine::Quat toLocal = glm::inverse(layout_.rotationAt(mid));
        const Vec3 origin = layout_.pointAt(mid);
        Vec3 lo(1e9f), hi(-1e9f);
        std::vector<float> along = layout_.stations(from, to, 2);
        if (along.empty()) along.push_back(std::clamp(mid, layout_.begin(), layout_.end()));  // past an end
        for (float s : along) {
            const Vec3 p = toLocal * (layout_.pointAt(s) - origin);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // On a straight from 100 to 106 the points span z from -3 to 3. The padding makes a box
        // 5.2 wide, 5.5 high and 6 long with its centre 2.25 up.
        lo += Vec3(-2.6f, -0.5f, 0);
        hi += Vec3(2.6f, 5.0f, 0);
        // A range that shrinks to a single point would give a box with no length, so it gets at
        // least 1 along the line.
        hi.z = std::max(hi.z, lo.z + 1);
        engine::BoxCollider& box = o.addComponent<engine::BoxCollider>(hi - lo);
        box.setCenter((lo + hi) * 0.5f);
        box.setTrigger(true);
        return o;
    }

    // Adds just the properties, not a collider. The caller provides that, through volume() or with
    // a box of its own, and fills in the extra fields on the returned reference.
    TriggerPropertiesForTrain& trigger(GameObject& o, eTRIGGER_STATE kind) {
        TriggerPropertiesForTrain& t = o.addComponent<TriggerPropertiesForTrain>();
        t.mTriggerState = kind;
        return t;
    }

    // An empty builder leaves the object without a renderer. Otherwise the shapes are taken out of
    // the builder and become a mesh of this object's own.
    void draw(GameObject& o, ShapeBuilder& b, const std::shared_ptr<engine::Material>& material) {
        if (b.empty()) return;
        o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()), material);
    }

    // A child that draws what `paint` builds, in the child's own space.
    template <typename Paint>
    GameObject& prop(std::string name, engine::Transform* parent, const Vec3& at, Paint paint,
                     const std::shared_ptr<engine::Material>& material = nullptr) {
        // Unlike onLine(), this places the child relative to its parent. paint runs at once, so it
        // may safely capture locals by reference. Without a material the scenery material is used.
        GameObject& o = object(std::move(name), parent);
        o.transform().setLocalPosition(at);
        ShapeBuilder b;
        paint(b);
        draw(o, b, material ? material : kit_.scenery);
        return o;
    }

    // The collider is left solid, not made a trigger. The centre is in the object's own space; a
    // height of 2 with the centre at 1 puts the foot on the line's level.
    GameObject& obstacle(GameObject& o, const Vec3& size, const Vec3& center) {
        o.setTag(kObstacle);
        o.addComponent<engine::BoxCollider>(size).setCenter(center);
        return o;
    }

    // Makes a real point light, apart from the lamp post's mesh. A look with no lamp intensity
    // gets no light objects.
    void lamp(const Vec3& at) {
        if (!dressed_ || look_.lampIntensity <= 0) return;
        GameObject& o = object("LampLight");
        o.transform().setPosition(at);
        engine::Light& light = o.addComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = look_.lamp;
        light.intensity = look_.lampIntensity;
        light.range = 16;
    }

    // Static scenery in world space, merged into cells.
    ShapeBuilder& scenery(const Vec3& at) { return scenery_.at(at); }
    ShapeBuilder& glow(const Vec3& at) { return glow_.at(at); }

    // Places a piece of scenery at a world pose: paint(b, glow) in local space.
    template <typename Paint>
    void place(const Vec3& at, float yaw, Paint paint) {
        // This check lets callers place scenery without asking whether the level is dressed.
        // Nothing in paint runs in an undressed level, and that includes any random draws it
        // makes.
        if (!dressed_) return;
        ShapeBuilder& b = scenery(at);
        ShapeBuilder& g = glow(at);
        // The builders are shared by the scenery of a whole cell, so both poses have to be popped
        // again; one left behind would shift whatever is added next.
        b.push(at, {0, yaw, 0});
        g.push(at, {0, yaw, 0});
        paint(b, g);
        b.pop();
        g.pop();
    }

    void keepClear(const Vec3& at, float radius) { clear_.push_back({flat(at), radius}); }

    // The margin is added to the stored radius. A gate post keeps 6 clear and a tree asks for 3
    // more, so trees stay 9 away from it. With no circles stored, the whole plane is clear.
    bool isClear(const Vec2& p, float margin) const {
        return std::none_of(clear_.begin(), clear_.end(),
                            [&](const auto& c) { return glm::distance(c.first, p) < c.second + margin; });
    }

    // --- the level -----------------------------------------------------

    void levelData() {
        LevelData& data = object("LevelData").addComponent<LevelData>();
        data.mi_Level = plan_.level;
        data.mi_NoOfStops = plan_.stops();
        data.mf_TimeInSec = plan_.legSeconds;
        data._iMaximumRewards = plan_.maxCoins;
        data._iMaximumXPToGainForRewards = plan_.maxXp;
        // Distance 0 on the line is where the train starts. The track behind it has negative
        // distances, which is how the first platform can begin at -95.
        onLine("TrainPos", 0);
    }

    // The object stands at the segment's start and is turned by its yaw, so the shape is described
    // from there onwards. Plain rails get no collider; junction rails do, as their switch.
    void railObject(engine::Transform* parent, const LaidSegment& s, bool switchable, const char* name) {
        GameObject& o = object(name, parent);
        o.transform().setPosition(s.origin);
        o.transform().setEulerAngles({0, s.yaw, 0});
        if (switchable) {
            // The collider is the switch: the rail is there while it is enabled.
            o.addComponent<engine::BoxCollider>(Vec3(2, 0.2f, s.shape.length))
                .setCenter({0, -0.1f, s.shape.length / 2});
        }
        o.addComponent<engine::RailSegment>(s.shape);
    }

    // Adds a point every 5 and then the end, because the steps can fall short of it: a length of
    // 12 gives 0, 5, 10 and the end point.
    void mapTrack(const LaidSegment& s) {
        for (float d = 0; d <= s.shape.length; d += 5) trackMap_.add(s.pointAt(d));
        trackMap_.add(s.endPoint());
    }

    void layLine(const LaidSegment& s) {
        if (!dressed_) return;
        mapTrack(s);
        // Bridges carry the rails on their deck, without ballast.
        float from = 0;
        // Turns the bridge's distances into distances within this segment. With a segment starting
        // at 100 and a bridge from 150 to 190, there is ballast from 0 to 50, none from 50 to 90,
        // and ballast again from 90. The bridges must be listed in order along the line, since
        // from moves forward after each one.
        for (const BridgePlan& b : plan_.bridges) {
            const float a = b.from - s.from, z = b.to - s.from;
            if (z <= 0 || a >= s.shape.length) continue;
            layTrack(track_, s, look_.ballast, from, a);
            layTrack(track_, s, look_.ballast, a, z, false);
            from = z;
        }
        // Lays the rest after the last bridge, or the whole segment if no bridge touches it.
        layTrack(track_, s, look_.ballast, from);
    }

    // Lays the segments that belong to no junction; junction() lays the others. Their rails share
    // one "Track" parent.
    void line() {
        GameObject& track = object("Track");
        for (const LaidSegment& s : layout_.plainSegments()) {
            railObject(&track.transform(), s, false, "Rail");
            layLine(s);
        }
        // Telegraph poles on the left, where nothing else stands.
        for (float at = layout_.begin() + 20; at < layout_.end() - 10; at += 55) {
            const Vec3 p = layout_.besideAt(at, -6, 0);
            // A margin of 25 keeps the poles out of stations, crossings, bridges and junctions.
            if (!isClearOfFeatures(at, 25)) continue;
            place(p + Vec3(0, -0.7f, 0), layout_.yawAt(at) + 90,
                  [](ShapeBuilder& b, ShapeBuilder&) { props::telegraphPole(b); });
        }
    }

    bool isClearOfFeatures(float at, float margin) const {
        for (const StationPlan& s : plan_.stations) {
            // A station reaches from the start of its platform to 50 beyond the stop, which takes
            // in the road blocker.
            if (at > s.at - s.platform - margin && at < s.at + 50 + margin) return false;
        }
        for (const CrossingPlan& c : plan_.crossings) {
            if (std::abs(at - c.at) < margin) return false;
        }
        for (const BridgePlan& b : plan_.bridges) {
            if (at > b.from - margin && at < b.to + margin) return false;
        }
        for (const LaidJunction& j : layout_.junctions()) {
            // A junction counts from its direction board, which stands before the points, to the
            // end of the piece.
            if (at > j.at - j.piece->board - margin && at < j.at + j.piece->length + margin) return false;
        }
        // The first platform ends at 20. With no start platform there is nothing here to avoid.
        return !(plan_.startPlatform != 0 && at < 20 + margin);
    }

    // Builds both routes of a junction and the means to choose between them. The spur runs on to a
    // buffer stop and starts as the current track; the turnout starts switched off. The root
    // stands at the start of the turnout, so the turnout must have at least one segment.
    void junction(const LaidJunction& j, int n) {
        const TrackPiece& piece = *j.piece;
        GameObject& root = object(fmt::format("Junction{}", n));
        root.transform().setPosition(j.turnout.front().origin);
        TrackChangeHandler& handler = root.addComponent<TrackChangeHandler>();

        // The board comes first among the junction's children: the manager
        // hides the first child once the junction has been switched.
        GameObject& board = onLine("DirectionBoard", j.at - piece.board, 0, 1.5f, &root.transform());
        // mDirection is the side the junction really goes to. If the board asks for another side,
        // the trigger is marked as fake and carries the asked side separately.
        TriggerPropertiesForTrain& ask = trigger(board, eTRIGGER_STATE::DirectionChangeEnable);
        ask.mDirection = piece.side;
        ask.mb_IsFakeDirectionAvalaiable = piece.asked != piece.side;
        ask.mFakeDirection = piece.asked;
        // The board object is 1.5 above the line, so a box 3 high reaches from the rails to 3
        // above them.
        engine::BoxCollider& box = board.addComponent<engine::BoxCollider>(Vec3(5, 3, 3));
        box.setTrigger(true);
        TrackChangerIndicator& indicator = board.addComponent<TrackChangerIndicator>();
        indicator._script = &ask;
        indicator._color1 = {0.2f, 1.0f, 0.35f, 1};
        indicator._color2 = {0.05f, 0.3f, 0.1f, 1};
        indicator._RedMaterial = kit_.arrowRed;
        indicator._GreenMaterial = kit_.arrowGreen;
        // The drop of 2.2 from the board's height of 1.5 puts the frame's foot at -0.7, on the
        // ground beside the track.
        GameObject& frame = prop("BoardFrame", &board.transform(), {kSignSide + 0.4f, -2.2f, 0},
                                 [](ShapeBuilder& b) { props::junctionBoard(b); });
        // The arrows stand on the board's face; their own X axis points away
        // from the driver, so the lit one steps out of the face towards them.
        GameObject& face = object("BoardFace", &frame.transform());
        face.transform().setLocalPosition({0, 3.1f, -0.12f});
        face.transform().setLocalEulerAngles({0, -90, 0});
        // The face is turned by -90, so its z axis points to the driver's left. That is why the
        // left arrow gets +0.85 and the right arrow -0.85.
        const float pitches[3] = {0, 90, -90};  // straight on, left, right
        const float places[3] = {0, 0.85f, -0.85f};
        for (int i = 0; i < 3; ++i) {
            GameObject& a = object(i == 0 ? "ArrowStraight" : (i == 1 ? "ArrowLeft" : "ArrowRight"), &face.transform());
            a.transform().setLocalPosition({0, 0, places[i]});
            ShapeBuilder b;
            // The turn goes into the arrow's mesh and not into its transform, so the three arrow
            // objects keep the same axes for the indicator.
            b.push(Vec3(0), {pitches[i], 0, 0});
            props::arrow(b, 0.8f);
            b.pop();
            a.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()),
                                                 kit_.arrowRed[static_cast<size_t>(i)]);
            // The index has to match the red and green materials too: 0 is straight on, 1 left and
            // 2 right.
            indicator._PathIndicator[static_cast<size_t>(i)] = &a.transform();
        }

        // The turnout is part of the line, so it goes through layLine() and leaves out ballast on
        // bridges. Its rails get colliders to switch them by.
        GameObject& turnout = object("Turnout", &root.transform());
        for (const LaidSegment& s : j.turnout) {
            railObject(&turnout.transform(), s, true, "TurnoutRail");
            layLine(s);
        }
        GameObject& spur = object("Spur", &root.transform());
        for (const LaidSegment& s : j.spur) {
            railObject(&spur.transform(), s, true, "SpurRail");
            // The spur has left the line, so the plan's bridge distances do not apply to it and
            // its track is laid in one piece.
            if (dressed_) {
                mapTrack(s);
                layTrack(track_, s, look_.ballast);
            }
        }
        // Until the player switches, the train would run straight on.
        for (engine::Transform* t : turnout.transform().children()) {
            // The collider is used unchecked. That works because the turnout's children are all
            // rails made as switchable; put nothing without a collider under this object.
            t->gameObject().getComponent<engine::Collider>()->setEnabled(false);
        }
        // The handler gets the two parents, and through them the rails of both routes.
        handler._CurrentTrack = &spur.transform();
        handler._NewTrack = &turnout.transform();

        GameObject& buffer = object("BufferStop", &root.transform());
        // The buffer stands 3 before the end of the spur, so there is still rail under it.
        const float end = piece.spur - 3;
        buffer.transform().setPosition(j.spurPointAt(end));
        buffer.transform().setRotation(engine::math::lookRotation(j.spurTangentAt(end)));
        obstacle(buffer, {3.2f, 2.0f, 1.0f}, {0, 1.0f, 0});
        ShapeBuilder b;
        props::bufferStop(b);
        draw(buffer, b, kit_.scenery);

        // Covers the line from 4 to 1 before the points and carries DirectionChangeDisable, so it
        // is met after the board and before the rails divide.
        GameObject& guard = volume("DirectionGuard", j.at - 4, j.at - 1, &root.transform());
        trigger(guard, eTRIGGER_STATE::DirectionChangeDisable).mDirection = piece.side;
        out_.junctions.push_back(&handler);
    }

    // A platform beside the line from `from` to `to`, on the side given (-1 left).
    void platform(float from, float to, float side) {
        if (!dressed_) return;
        std::vector<StripPoint> points;
        // The range has to touch the line: the middle point picks the scenery cell below, so an
        // empty list would be read out of bounds.
        for (float s : layout_.stations(from, to, 4)) {
            // The right vector is multiplied by the side, so positive offsets lead away from the
            // track on either side and the strips need no second version for the left.
            points.push_back({layout_.pointAt(s), layout_.rightAt(s) * side});
        }
        ShapeBuilder& b = scenery(points[points.size() / 2].at);
        b.setColor(props::kPalette.concrete);
        laySlab(b, points, kPlatformEdge, kPlatformEdge + kPlatformDepth, -0.7f, kPlatformTop);
        b.setColor(props::kPalette.yellow);
        // The strips lie 0.01 and 0.005 above the slab; at the same height the surfaces would
        // flicker through each other.
        layStrip(b, points, kPlatformEdge + 0.12f, kPlatformEdge + 0.4f, kPlatformTop + 0.01f);
        b.setColor(Color{0.5f, 0.49f, 0.46f, 1});
        layStrip(b, points, kPlatformEdge + 0.8f, kPlatformEdge + kPlatformDepth - 0.2f, kPlatformTop + 0.005f);
        const Vec3 mid = layout_.pointAt((from + to) / 2);
        // Marks a round yard in the terrain, half the platform's length plus 12 in radius. From
        // -95 to 20 that is 57.5 + 12 = 69.5. trees() stays off it.
        terrain_.addYard(flat(mid), (to - from) / 2 + 12);
    }

    // The station's furniture and buildings along a platform.
    void stationYard(float from, float to, float side, bool building) {
        if (!dressed_) return;
        const float mid = (from + to) / 2;
        // On the left side the pieces are turned by half a circle, so the same models serve both
        // platforms.
        const float yaw = layout_.yawAt(mid) + (side < 0 ? 180 : 0);
        const float back = kPlatformEdge + kPlatformDepth;
        if (building) {
            // The building stands on the ground behind the platform, while the furniture below
            // stands on the platform's top.
            const Vec3 at = layout_.besideAt(mid - 8, side * (back + 3.6f), -0.7f);
            place(at, yaw, [&](ShapeBuilder& b, ShapeBuilder& g) { props::stationBuilding(b, g, 16, look_.windows); });
            keepClear(at, 14);
        }
        place(layout_.besideAt(mid + 6, side * (kPlatformEdge + 2.6f), kPlatformTop), yaw,
              [&](ShapeBuilder& b, ShapeBuilder&) { props::canopy(b, 30, 4.4f); });
        // Posts stand every 16, starting 6 in from the platform's end. From -95 to 20 that is -89,
        // -73 and so on up to 7, seven posts in all.
        for (float at = from + 6; at < to - 3; at += 16) {
            place(layout_.besideAt(at, side * (back - 0.6f), kPlatformTop), yaw,
                  [&](ShapeBuilder& b, ShapeBuilder& g) { props::lampPost(b, g, 4.2f, look_.lamp); });
        }
        for (float at = from + 12; at < to - 6; at += 22) {
            place(layout_.besideAt(at, side * (back - 1.2f), kPlatformTop), yaw,
                  [](ShapeBuilder& b, ShapeBuilder&) { props::bench(b); });
        }
        for (float at : {from + 4, to - 4}) {
            place(layout_.besideAt(at, side * (back - 0.4f), kPlatformTop), yaw,
                  [](ShapeBuilder& b, ShapeBuilder&) { props::nameBoard(b, 2.6f); });
        }
        place(layout_.besideAt(mid, side * (back + 0.1f), kPlatformTop), yaw,
              [&](ShapeBuilder& b, ShapeBuilder&) { props::fence(b, to - from - 2); });
        // Two real lights serve the whole platform however many lamp posts it has.
        lamp(layout_.besideAt(mid - 10, side * (kPlatformEdge + 3), kPlatformTop + 4));
        lamp(layout_.besideAt(mid + 18, side * (kPlatformEdge + 3), kPlatformTop + 4));
        // Asks for six houses behind the platform and three across the line. village() may place
        // fewer where room is short.
        village(layout_.besideAt(mid, side * 34, 0), 6, 26, yaw);
        village(layout_.besideAt(mid + 30, -side * 30, 0), 3, 18, yaw + 180);
    }

    void startStation() {
        // A start platform of 0 means none; otherwise the number itself is used as the side, -1
        // for left and 1 for right.
        if (plan_.startPlatform == 0) return;
        const float side = static_cast<float>(plan_.startPlatform);
        platform(-95, 20, side);
        stationYard(-95, 20, side, true);
    }

    // The platform is as long as the plan says and ends 15 beyond the stop. A stop at 1000 with a
    // platform of 120 gives 895 to 1015.
    void station(const StationPlan& s, int n) {
        const float side = s.leftSide ? -1.0f : 1.0f;
        const float from = s.at - s.platform + 15;
        const float to = s.at + 15;
        platform(from, to, side);
        stationYard(from, to, side, true);

        // The side trigger is 6 long with its middle 45 before the platform, so the train meets it
        // before the stop volume. For the platform from 895 it covers 847 to 853.
        const float before = from - 45;
        trigger(volume(fmt::format("StationSide{}", n), before - 3, before + 3),
                s.leftSide ? eTRIGGER_STATE::LeftTrainStationTrigger : eTRIGGER_STATE::RightTrainStationTrigger);

        // The stop zone holds the stop volume, its marker and the platform
        // views; the manager hides it once the train has left.
        GameObject& zone = onLine(fmt::format("StopZone{}", n), s.at);
        GameObject& stop = volume("StationStop", s.at - kStopZoneHalf, s.at + kStopZoneHalf, &zone.transform());
        trigger(stop, eTRIGGER_STATE::StationStop);
        // A station adds one entry to each of stationTriggers, roadBlockers and passengers, so the
        // same index means the same station in all three lists.
        out_.stationTriggers.push_back(stop.getComponent<engine::Collider>());
        GameObject& marker = prop(
            "StopMarker", &zone.transform(), {0, 0.01f, 0}, [](ShapeBuilder& b) { props::marker(b, 1.1f); },
            kit_.marker);
        StationPointAnimation& pulse = marker.addComponent<StationPointAnimation>();
        pulse._ToColor = {1.0f, 0.25f, 0.1f, 1};
        pulse._Time = 0.6f;
        // Each view stands on that side ahead of the train, looking back along its doors.
        for (const float view : {-1.0f, 1.0f}) {
            GameObject& o = object(view < 0 ? "StationViewLeft" : "StationViewRight", &zone.transform());
            const Vec3 eye = layout_.besideAt(s.at + 16, view * 5.2f, kPlatformTop + 3.4f);
            o.transform().setPosition(eye);
            o.transform().setRotation(engine::math::lookRotation(layout_.besideAt(s.at - 26, view * 1.2f, 1.6f) - eye));
        }

        // This object hangs under the level's root and not under the stop zone, so hiding the zone
        // leaves it in place.
        GameObject& blocker = onLine(fmt::format("RoadBlocker{}", n), s.at + kRoadBlockerAhead);
        obstacle(blocker, {3.4f, 2.4f, 0.8f}, {0, 1.2f, 0});
        ShapeBuilder b;
        props::roadBlocker(b, 3.6f);
        draw(blocker, b, kit_.scenery);
        out_.roadBlockers.push_back(&blocker);

        StationCharacters waiting;
        // Passengers go into the list for the platform's side, and the other list stays empty.
        auto& crowd = s.leftSide ? waiting._characterInStationLeftSide : waiting._characterInStationRightSide;
        for (int i = 0; i < s.passengers; ++i) {
            // The waiting stretch runs from 52 to 6 before the stop and is cut into equal slots,
            // one per passenger. The draw stays between 0.2 and 0.8 of the slot, so neighbours
            // keep apart. With four passengers a slot is 11.5 long, and the first one stands
            // between 49.7 and 42.8 before the stop.
            const float along =
                s.at - 52 + 46 * (static_cast<float>(i) + random_.range(0.2f, 0.8f)) / static_cast<float>(s.passengers);
            const float across = side * random_.range(kPlatformEdge + 1.6f, kPlatformEdge + 3.6f);
            const Vec3 at = layout_.besideAt(along, across, kPlatformTop);
            // Turns the passenger towards the line, +90 from the left platform and -90 from the
            // right, and then up to 35 either way so that the crowd does not look drilled.
            const float facing = layout_.yawAt(along) + (side < 0 ? 90.0f : -90.0f) + random_.range(-35, 35);
            const auto pose = static_cast<PassengerPose>(random_.below(3));
            crowd.push_back(&buildPassenger(scene_, &root_->transform(), kit_.person, kit_.scenery,
                                            random_.below(8) + n, pose, at, facing));
        }
        out_.passengers.push_back(std::move(waiting));
    }

    // The trigger lies across the track and the sign stands beside it at the same distance. Their
    // names hold only the speed or nothing, so they can repeat within a level.
    void limit(const SpeedLimitPlan& l) {
        GameObject& v = volume(fmt::format("SpeedLimit{}", l.speed), l.at - 1.5f, l.at + 1.5f);
        TriggerPropertiesForTrain& limitTrigger = trigger(v, eTRIGGER_STATE::SpeedLimiter);
        limitTrigger.SpeedLimit = l.speed;
        place(layout_.besideAt(l.at, kSignSide, -0.7f), layout_.yawAt(l.at),
              [](ShapeBuilder& b, ShapeBuilder&) { props::signPost(b, 3.3f); });
        GameObject& sign = onLine("SpeedSign", l.at, kSignSide, 2.95f);
        sign.transform().setRotation(layout_.rotationAt(l.at) * engine::math::fromEuler({0, -12, 0}));
        // The face starts with the picture for this speed. The script below gets the same picture
        // and a pointer to the trigger, so the sign and the limit stay tied together.
        sign.addComponent<engine::MeshRenderer>(kit_.signFace, kit_.signFaceFor(scene_.runtime(), l.speed));
        TriggerTextureChanges& face = sign.addComponent<TriggerTextureChanges>();
        face._textueres = kit_.signFaces;
        face._scr = &limitTrigger;
        face._tex = kit_.signFaceFor(scene_.runtime(), l.speed);
        prop("SignBack", &sign.transform(), {0, 0, 0.03f}, [](ShapeBuilder& b) {
            b.setColor(props::kPalette.metal);
            // The frustum stands upright by default, so it is pitched by 90 to make a flat disc
            // behind the sign's face.
            b.push(Vec3(0), {90, 0, 0});
            b.frustum({0, -0.01f, 0}, 0.52f, 0.52f, 0.04f, 16);
            b.pop();
        });
    }

    void crossing(const CrossingPlan& c, int n) {
        GameObject& root = object(fmt::format("Crossing{}", n));
        const Vec3 centre = layout_.pointAt(c.at);
        const Vec3 across = layout_.rightAt(c.at);
        // The line may climb here, so the height is taken out and the vector brought back to
        // length 1; the road then lies level.
        const Vec3 along = glm::normalize(Vec3(layout_.tangentAt(c.at).x, 0, layout_.tangentAt(c.at).z));
        const float roadYaw = layout_.yawAt(c.at) + 90;
        if (dressed_) road(centre, across, along);

        place(centre + across * 5.5f + along * 4.6f, roadYaw,
              [](ShapeBuilder& s, ShapeBuilder&) { props::crossbuck(s); });
        place(centre - across * 5.5f - along * 4.6f, roadYaw + 180,
              [](ShapeBuilder& s, ShapeBuilder&) { props::crossbuck(s); });
        // Two gates, one each side of the line, each closing its half of the road.
        std::vector<GameObject*> arms;
        // The two gates are diagonal to each other: the first on the right and 4.4 before the
        // road's centre, the second on the left and 4.4 beyond it.
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 post = centre + across * (6.5f * side) + along * (-4.4f * side) + Vec3(0, -0.7f, 0);
            place(post, layout_.yawAt(c.at), [](ShapeBuilder& s, ShapeBuilder&) { props::gatePost(s); });
            GameObject& arm = object("GateArm", &root.transform());
            arm.transform().setPosition(post + Vec3(0, 1.25f, 0));
            // A pitch of -80 holds the arm almost upright, so the gates start open. The second arm
            // is turned by half a circle to reach in from the other side.
            arm.transform().setEulerAngles({-80, layout_.yawAt(c.at) + (side > 0 ? 0.0f : 180.0f), 0});
            ShapeBuilder a;
            props::gateArm(a, 7.2f);
            draw(arm, a, kit_.scenery);
            arms.push_back(&arm);
            lamp(post + Vec3(0, 4, 0));
            keepClear(post, 6);
        }
        GameObject& close = volume("GateClose", c.at - 72, c.at - 68, &root.transform());
        trigger(close, eTRIGGER_STATE::HornGateClose);
        OnTriggerFunctionalities& gates = close.addComponent<OnTriggerFunctionalities>();
        // The state is set on both components of this object, the trigger's properties and the
        // script that holds the arms. Change them together.
        gates.mTriggerState = eTRIGGER_STATE::HornGateClose;
        gates._ArrayOfGameObjects = arms;

        // The horn zone ends 15 before the crossing and is as long as the plan says. With a horn
        // length of 60 it runs from 75 to 15 before, the cars start between 79 and 76 before, and
        // the gates close between 72 and 68 before, inside the zone.
        trigger(volume("HornZone", c.at - 15 - c.horn, c.at - 15, &root.transform()), eTRIGGER_STATE::Horn);

        GameObject& start = volume("CarsStart", c.at - 19 - c.horn, c.at - 16 - c.horn, &root.transform());
        trigger(start, eTRIGGER_STATE::AICarStart);
        TrainAIEnableOnTrigger& cars = start.addComponent<TrainAIEnableOnTrigger>();
        const Color paints[] = {
            {0.75f, 0.15f, 0.12f, 1}, {0.2f, 0.35f, 0.7f, 1}, {0.9f, 0.9f, 0.88f, 1}, {0.15f, 0.5f, 0.3f, 1}};
        for (int i = 0; i < c.cars; ++i) {
            // Cars take turns from either side, each queueing behind the one before.
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            // Integer division pairs the cars: 0 and 1 are first on their sides, 2 and 3 second.
            // Car 2 starts 95 + 25 = 120 out and stops 11 + 7 = 18 out, behind car 0 at 11.
            const float queue = static_cast<float>(i / 2);
            const float lane = -1.8f * side;
            const Vec3 stop = centre + across * (side * (11 + 7 * queue)) + along * lane;
            const Vec3 from = centre + across * (side * (95 + 25 * queue)) + along * lane;
            GameObject& car = object("RoadCar", &root.transform());
            // The road's surface is at -0.68 away from the rails. The first stop at 11 lies
            // outside the ramp, which ends at 10, so one height fits the whole drive.
            car.transform().setPosition(from + Vec3(0, -0.68f, 0));
            car.transform().setRotation(engine::math::lookRotation(-across * side));
            ShapeBuilder carMesh;
            props::roadCar(carMesh, paints[i % 4]);
            draw(car, carMesh, kit_.scenery);
            engine::PathMover& mover = car.addComponent<engine::PathMover>();
            // The path is a single point, the place in the queue; the car's own position is the
            // start. The mover is handed to the start trigger and is not set going here.
            mover.path = {stop + Vec3(0, -0.68f, 0)};
            mover.speed = 9;
            mover.ease = engine::Ease::EaseOutQuad;
            mover.orientToPath = true;
            cars._CarsAIScript.push_back(&mover);
        }
        if (dressed_) farm(centre + across * 60.0f + along * 30.0f, roadYaw);
    }

    // The road over a crossing, which climbs to the rails over the last few metres.
    void road(const Vec3& centre, const Vec3& across, const Vec3& along) {
        // The road is entered in the terrain as well as drawn, since trees keep their distance
        // from it and the ground is built from the same terrain.
        terrain_.addRoad({flat(centre - across * 220.0f), flat(centre + across * 220.0f), 3.5f});
        std::vector<StripPoint> points;
        for (float d = -220; d <= 220; d += 4) {
            // lift is 1 within 3.5 of the rails and 0 beyond 10. The height is then -0.7 + 0.68 +
            // 0.02 = 0 at the rails and -0.68 away from them.
            const float lift = 1 - smoothstep(3.5f, 10, std::abs(d));
            points.push_back({centre + across * d + Vec3(0, -0.7f + 0.68f * lift + 0.02f, 0), along});
        }
        ShapeBuilder& b = scenery(centre);
        b.setColor(look_.road);
        layStrip(b, points, -3.5f, 3.5f, 0);
        b.setColor(Color{0.85f, 0.82f, 0.7f, 1});
        // Takes every third piece, which makes dashes 4 long with gaps of 8. Pieces that begin
        // within 5 of the centre are skipped to keep the paint off the rails.
        for (size_t i = 0; i + 1 < points.size(); i += 3) {
            if (std::abs(glm::dot(points[i].at - centre, across)) < 5) continue;
            layStrip(b, {points[i], points[i + 1]}, -0.08f, 0.08f, 0.01f);
        }
    }

    // The signal's own object carries the controller, the alert trigger and its box, while the
    // exit volume is a sibling in the same group.
    void signal(const SignalPlan& s, int n) {
        GameObject& group = object(fmt::format("SignalSection{}", n));
        GameObject& post = onLine(fmt::format("Signal{}", n), s.at, 0, 0, &group.transform());
        TrainSignalController& signal = post.addComponent<TrainSignalController>();
        trigger(post, eTRIGGER_STATE::TrainSignalAlert);
        // The alert volume sits on the signal's own object, back where the
        // train should start braking.
        const engine::Quat toLocal = glm::inverse(layout_.rotationAt(s.at));
        // The alert point is turned into the signal's own space, so the box lands on the rails
        // even if the line bends between the two.
        const Vec3 alert = toLocal * (layout_.pointAt(s.at - s.alert) - layout_.pointAt(s.at));
        engine::BoxCollider& alertBox = post.addComponent<engine::BoxCollider>(Vec3(6, 5.5f, 6));
        alertBox.setCenter(alert + Vec3(0, 2.2f, 0));
        alertBox.setTrigger(true);

        prop("SignalMast", &post.transform(), {kSignSide, -0.7f, 0},
             [](ShapeBuilder& b) { props::signalMast(b, 6.2f); });
        GameObject& head = object("SignalHead", &post.transform());
        head.transform().setLocalPosition({kSignSide, 5.3f, -0.2f});
        {
            // Two builders because there are two materials: the body uses the scenery material and
            // the lamps the glowing one.
            ShapeBuilder body, lamps;
            props::signalHead(body, lamps);
            draw(head, body, kit_.scenery);
            GameObject& lampObject = object("SignalLamps", &head.transform());
            draw(lampObject, lamps, kit_.glow);
        }
        signal.mg_signalIndicator = &head;
        // The signal starts at green, and the plan's red time goes in as the target time.
        signal.mCurrentSignal = e_TRAIN_SIGNAL::Green;
        signal.mf_TargetTime = s.red;
        // Index 0 is red and index 1 is green, the same order as SignalEffect.
        const Color aspects[2] = {{1, 0.15f, 0.1f, 1}, {0.2f, 1, 0.4f, 1}};
        for (int i = 0; i < 2; ++i) {
            // The coloured ball sits at z = -0.75, in front of the head at -0.2 as seen by a train
            // coming up the line.
            GameObject& effect = prop(
                i == 0 ? "RedAspect" : "GreenAspect", &post.transform(), {kSignSide, 5.3f, -0.75f},
                [&](ShapeBuilder& b) {
                    b.setColor(aspects[i]);
                    b.ball(Vec3(0), 0.22f, 6);
                },
                kit_.glow);
            // The light is a child of the ball, so switching the effect object on or off takes its
            // light with it.
            engine::Light& light = object("AspectLight", &effect.transform()).addComponent<engine::Light>();
            light.type = engine::LightType::Point;
            light.color = aspects[i];
            light.intensity = 2.5f;
            light.range = 14;
            signal.SignalEffect[static_cast<size_t>(i)] = &effect;
        }

        // The exit is 4 long and centred s.exit beyond the signal. Its collider goes to the
        // controller below.
        GameObject& exit =
            volume(fmt::format("SignalExit{}", n), s.at + s.exit - 2, s.at + s.exit + 2, &group.transform());
        trigger(exit, eTRIGGER_STATE::TrainSignalAlertExit);
        signal._trainAlertExitCollider = exit.getComponent<engine::Collider>();

        if (s.crossingTrain) crossingTrain(group, s);
    }

    // Another line crosses ours beyond the signal; its train goes by while the signal is red.
    void crossingTrain(GameObject& group, const SignalPlan& s) {
        // The other line crosses 40 beyond the signal, at right angles to ours.
        const float at = s.at + 40;
        const Vec3 centre = layout_.pointAt(at);
        const Vec3 across = layout_.rightAt(at);
        if (dressed_) {
            // This track is 520 long and starts 260 to the left, so its middle lies on our line.
            // It is mapped like our own track, which keeps trees off it.
            const LaidSegment line{engine::RailShape::straight(520), centre - across * 260.0f, layout_.yawAt(at) + 90,
                                   0};
            mapTrack(line);
            layTrack(track_, line, look_.ballast);
        }

        constexpr float kLength = 60;
        std::vector<engine::Transform*> waypoints;
        // The first waypoint is just the starting place, 150 to the left; the train drives to the
        // second, 230 to the right. It is 60 long and centred on its position, so at the end its
        // tail is 200 past our line.
        for (float d : {-150.0f, 230.0f}) {
            GameObject& w = object("CrossingTrainWaypoint", &group.transform());
            w.transform().setPosition(centre + across * d);
            waypoints.push_back(&w.transform());
        }
        GameObject& train = object("CrossingTrain", &group.transform());
        train.transform().setPosition(waypoints[0]->position());
        train.transform().setRotation(engine::math::lookRotation(across));
        obstacle(train, {3.0f, 4.4f, kLength}, {0, 2.4f, 0});
        ShapeBuilder b;
        props::freightTrain(b, kLength, {0.85f, 0.45f, 0.1f, 1}, {0.35f, 0.4f, 0.45f, 1});
        draw(train, b, kit_.scenery);
        AIWayPointMovement& drive = train.addComponent<AIWayPointMovement>();
        drive._WayPoints = {waypoints[1]};
        drive.mb_IsOrientToPath = true;
        drive.mf_Speed = 17;
        drive._fWayPointRadius = 1;

        // Begins 3 after the middle of the alert box, which is 6 long, so the train meets this
        // trigger as it leaves that box.
        GameObject& start = volume("CrossingTrainStart", s.at - s.alert + 3, s.at - s.alert + 6, &group.transform());
        trigger(start, eTRIGGER_STATE::AITrainStart);
        start.addComponent<TrainAIEnableOnTrigger>()._TrainAIScript = &drive;
    }

    void bridge(const BridgePlan& b) {
        GameObject& root = object("Bridge");
        const float mid = (b.from + b.to) / 2;
        const Vec3 centre = layout_.pointAt(mid);
        const Vec3 across = layout_.rightAt(mid);
        if (dressed_) bridgeStructure(b, centre, across);

        GameObject& view = object("BridgeView_1", &root.transform());
        // The camera stands 46 to the right and 22 back from the bridge's middle, a little below
        // the rails, and looks slightly above them.
        const Vec3 eye = centre + across * 46.0f - layout_.tangentAt(mid) * 22.0f + Vec3(0, -1.5f, 0);
        view.transform().setPosition(eye);
        view.transform().setRotation(engine::math::lookRotation(centre + Vec3(0, 1.5f, 0) - eye));
        // The static camera begins 30 to 26 before the bridge and ends 26 to 30 after it, so the
        // whole bridge lies between the two triggers.
        GameObject& entry = volume("BridgeCameraEntry", b.from - 30, b.from - 26, &root.transform());
        trigger(entry, eTRIGGER_STATE::StaticCameraEntry);
        entry.addComponent<TrainStaticCamera>()._staticCameraTransform = &view.transform();
        trigger(volume("BridgeCameraExit", b.to + 26, b.to + 30, &root.transform()), eTRIGGER_STATE::StaticCameraExit);
    }

    // The river under the bridge, the deck, the trusses and the piers.
    void bridgeStructure(const BridgePlan& b, const Vec3& centre, const Vec3& across) {
        terrain_.addRiver({flat(centre - across * 360.0f), flat(centre + across * 360.0f), 12});
        std::vector<StripPoint> deck;
        // The deck reaches 2 past either end, so that it overlaps the ground at the banks.
        for (float s : layout_.stations(b.from - 2, b.to + 2, 5))
            deck.push_back({layout_.pointAt(s), layout_.rightAt(s)});
        ShapeBuilder& m = scenery(centre);
        m.setColor(props::kPalette.concrete);
        laySlab(m, deck, -2.6f, 2.6f, -1.4f, -0.2f);
        m.setColor(Color{0.35f, 0.12f, 0.1f, 1});
        for (const float side : {-1.0f, 1.0f}) {
            // One truss panel per pair of deck points, so the truss follows a curved bridge in
            // short straight pieces. A deck of n points gives n - 1 panels a side.
            for (size_t i = 0; i + 1 < deck.size(); ++i) {
                const Vec3 a = deck[i].at + deck[i].right * (2.7f * side);
                const Vec3 c = deck[i + 1].at + deck[i + 1].right * (2.7f * side);
                const Vec3 d = c - a;
                // A yaw of 0 looks along z, hence x before z in atan2. It is turned into degrees
                // because push() is given degrees elsewhere.
                const float yaw = glm::degrees(std::atan2(d.x, d.z));
                const float len = glm::length(d);
                m.push((a + c) * 0.5f, {0, yaw, 0});
                // The beams are 0.05 longer than the panel, which closes the joints where two
                // panels meet at an angle.
                m.box({0, 4.2f, 0}, {0.3f, 0.35f, len + 0.05f});
                m.box({0, -0.6f, 0}, {0.3f, 0.5f, len + 0.05f});
                // The diagonals lean by turns one way and the other, making a zigzag. This inner
                // pose is popped before the upright post is drawn.
                m.push(Vec3(0, 1.8f, 0), {(i % 2 == 0 ? 45.0f : -45.0f), 0, 0});
                m.box({0, 0, 0}, {0.22f, 0.22f, 6.6f});
                m.pop();
                m.box({0, 1.8f, len / 2}, {0.25f, 4.8f, 0.25f});
                m.pop();
            }
        }
        m.setColor(props::kPalette.concrete);
        // Piers stand every 25, starting 20 in, and stop 10 short of the far end. A bridge from
        // 300 to 380 gets piers at 320 and 345, since 370 is not below the limit.
        for (float s = b.from + 20; s < b.to - 10; s += 25) {
            m.push(layout_.pointAt(s), {0, layout_.yawAt(s), 0});
            m.block({0, -5.5f, 0}, {4.0f, 8.5f, 2.4f});
            m.pop();
        }
        // The two ends get a wider block than the piers.
        for (float s : {b.from, b.to}) {
            m.push(layout_.pointAt(s), {0, layout_.yawAt(s), 0});
            m.block({0, -4.0f, 0}, {6.5f, 7.6f, 5});
            m.pop();
        }
    }

    void tutorial(const TutorialPlan& t) {
        GameObject& v = volume(fmt::format("Tutorial{}", enumName(t.trigger)), t.at - 1.5f, t.at + 1.5f);
        // Tutorial volumes carry the instruction script in place of the usual trigger properties,
        // and the plan's trigger goes to that script.
        v.addComponent<InstructionTriggerScript>().mTriggerState = t.trigger;
    }

    void openingShots() {
        const auto shot = [&](const char* name, const Vec3& eye, const Vec3& target) {
            // Reserves the camera's spot. The houses and trees placed later test for this circle,
            // so none of them ends up around the camera.
            keepClear(eye, 12);
            GameObject& o = object(name);
            o.transform().setPosition(eye);
            o.transform().setRotation(engine::math::lookRotation(target - eye));
        };
        // Without a start platform the shots are framed as if there were one on the left. The
        // first and third look from the side opposite the platform, the second stands on it.
        const float side = plan_.startPlatform == 0 ? -1.0f : static_cast<float>(plan_.startPlatform);
        shot("Pos1", layout_.besideAt(55, -side * 22, 14), layout_.besideAt(-20, 0, 1));
        shot("Pos2", layout_.besideAt(-58, side * (kPlatformEdge + 1.2f), kPlatformTop + 2.2f),
             layout_.besideAt(-10, 0, 2.2f));
        shot("Pos3", layout_.besideAt(17, -side * 5, 2.4f), layout_.besideAt(0, 0, 2.6f));
    }

    void endsOfTheLine() {
        for (const bool start : {true, false}) {
            // Both buffers stand 4 inside the ends, where the line still gives a position and a
            // direction.
            const float at = start ? layout_.begin() + 4 : layout_.end() - 4;
            GameObject& buffer = onLine(start ? "BufferStopBehind" : "BufferStopAhead", at);
            // The buffer behind the train is turned round, so that both face the stretch between
            // them.
            if (start) buffer.transform().setRotation(layout_.rotationAt(at) * engine::math::fromEuler({0, 180, 0}));
            obstacle(buffer, {3.2f, 2.0f, 1.0f}, {0, 1.0f, 0});
            ShapeBuilder b;
            props::bufferStop(b);
            draw(buffer, b, kit_.scenery);
        }
    }

    // --- the world around the line ----------------------------------------

    void village(const Vec3& centre, int houses, float spread, float yaw) {
        const Color walls[] = {{0.9f, 0.86f, 0.74f, 1},
                               {0.78f, 0.64f, 0.5f, 1},
                               {0.86f, 0.8f, 0.7f, 1},
                               {0.7f, 0.72f, 0.68f, 1},
                               {0.62f, 0.36f, 0.28f, 1}};
        const Color roofs[] = {props::kPalette.roofTile, props::kPalette.slate, {0.35f, 0.22f, 0.16f, 1}};
        for (int i = 0; i < houses; ++i) {
            // A house gets six tries at finding room and is dropped if they fail, so crowded
            // places end up with fewer houses and the loop always ends.
            for (int attempt = 0; attempt < 6; ++attempt) {
                const Vec3 at = centre + Vec3(random_.range(-spread, spread), 0, random_.range(-spread, spread));
                // Keeps 16 from the track and 7 more than any stored circle. A placed house stores
                // a radius of 9, so two houses are at least 16 apart. The test sees just the track
                // mapped so far.
                if (distanceFromTrack(at) < 16 || !isClear(flat(at), 7)) continue;
                const Vec3 size(random_.range(6, 9), random_.range(4, 6), random_.range(7, 11));
                // The yard has to be known before the terrain is surveyed, but the ground's height
                // is not known until after it. So the house is only noted here, and world() builds
                // it.
                terrain_.addYard(flat(at), 9);
                houseSpots_.push_back({at, size, yaw + 90.0f * static_cast<float>(random_.below(4)),
                                       walls[random_.below(5)], roofs[random_.below(3)]});
                keepClear(at, 9);
                break;
            }
        }
    }

    void farm(const Vec3& at, float yaw) { village(at, 2, 14, yaw); }

    float distanceFromTrack(const Vec3& at) const { return trackMap_.nearest(at.x, at.z, 30).distance; }

    void world() {
        if (!dressed_) return;
        // Heights and distances are read from the terrain from here on, so yards, roads and rivers
        // have to be complete by now.
        terrain_.survey(kTerrainReach);
        for (const HouseSpot& h : houseSpots_) {
            // Takes the height from the surveyed ground, not from the spot, whose height was just
            // that of the village centre.
            const Vec3 ground(h.at.x, terrain_.height(h.at.x, h.at.z), h.at.z);
            place(ground, h.yaw, [&](ShapeBuilder& b, ShapeBuilder& g) {
                props::house(b, g, h.size, h.walls, h.roof, look_.windows);
            });
            lamp(ground + Vec3(0, 3, 0));
        }
        ChunkGrid ground(200);
        terrain_.build(ground, look_);
        ground.emit(scene_, &root_->transform(), "Ground", kit_.scenery, 0, false);
        ShapeBuilder water;
        terrain_.buildWater(water, look_);
        // A level without water gets no water object.
        if (!water.empty()) draw(object("Water"), water, kit_.scenery);

        // Trees are written into the scenery grid, so they have to be planted before it is emitted
        // on the next line.
        trees();
        scenery_.emit(scene_, &root_->transform(), "Scenery", kit_.scenery);
        glow_.emit(scene_, &root_->transform(), "Lights", kit_.glow);
        track_.emit(scene_, &root_->transform(), "TrackBed", kit_.scenery);
    }

    void trees() {
        bounds([&](float x, float z) {
            // Shifts the tree by up to 8 each way. Grid lines are 23 apart, so trees of
            // neighbouring lines stay at least 7 apart and the grid does not show.
            const float jx = x + random_.range(-8, 8), jz = z + random_.range(-8, 8);
            if (!terrain_.covers(jx, jz)) return;
            const float d = terrain_.trackDistance(jx, jz);
            // The least distances are 13 from the track, 7 from a road, 12 from a river, 4 from a
            // yard and 3 beyond a reserved circle.
            if (d < 13 || terrain_.roadDistance(jx, jz) < 7 || terrain_.riverDistance(jx, jz) < 12 ||
                terrain_.yardDistance(jx, jz) < 4 || !isClear({jx, jz}, 3)) {
                return;
            }
            // A smooth wave over the plane, from 0 to 1. It depends on the position alone and
            // takes no random draw, so nearby trees share it and form woods.
            const float forest =
                0.5f + 0.5f * std::sin(jx / 97.0f + std::cos(jz / 131.0f) * 2.1f) * std::cos(jz / 83.0f - jx / 211.0f);
            // Thin near the line, thickest in the woods, sparser towards the edge.
            const float chance = (0.12f + 0.75f * forest * forest) * (0.5f + 0.5f * smoothstep(13, 60, d)) *
                                 (1 - 0.45f * smoothstep(200, kTerrainReach, d));
            // In the thickest wood, 60 to 200 from the line, the chance is 0.12 + 0.75 = 0.87. At
            // 13 from the line it is half that, and at the outer edge 0.55 of it.
            const float roll = random_.next();
            if (roll > chance) {
                // Rocks share the tree's roll. The chance stays at or below 0.87, so a roll above
                // 0.985 is never a tree; about 1.5 in 100 free spots get a rock.
                if (roll > 0.985f) {
                    const Vec3 at(jx, terrain_.height(jx, jz), jz);
                    place(at, random_.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
                        props::rock(b, random_.range(1.2f, 3.2f), look_.rock);
                    });
                }
                return;
            }
            // Sinks the trunk by 0.1, so that it does not stand clear of sloping ground.
            const Vec3 at(jx, terrain_.height(jx, jz) - 0.1f, jz);
            // The look must list at least one tree colour, as below() needs a count of 1 or more.
            const Color& leaves = look_.trees[static_cast<size_t>(random_.below(static_cast<int>(look_.trees.size())))];
            // Runs from 6 * 0.8 = 4.8 in the open to 13 * 1.2 = 15.6 deep in the woods.
            const float height = random_.range(6, 13) * (0.8f + 0.4f * forest);
            // Pines make up three quarters of the woods and three tenths elsewhere. Either way one
            // number is drawn.
            const bool pine = forest > 0.55f ? random_.next() < 0.75f : random_.next() < 0.3f;
            place(at, random_.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
                if (pine) {
                    props::pineTree(b, height, leaves);
                } else {
                    props::roundTree(b, height * 0.85f, leaves);
                }
            });
            if (random_.next() < 0.15f) {
                // The bush keeps the tree's height and is not measured against the ground again,
                // which is why it stays within 4 of the tree.
                const Vec3 near = at + Vec3(random_.range(-4, 4), 0, random_.range(-4, 4));
                place(near, 0,
                      [&](ShapeBuilder& b, ShapeBuilder&) { props::bush(b, random_.range(1.2f, 2.4f), leaves); });
            }
        });
    }

    // Calls visit(x, z) over a grid covering the track's surroundings.
    template <typename Visit>
    void bounds(Visit visit) {
        // The limits start inside out, so the first point sets all four. If no track was mapped
        // they stay that way and the loops below do not run.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        trackMap_.forEach([&](const Vec3& p) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        });
        constexpr float kSpacing = 23;
        for (float x = minX - kTerrainReach; x <= maxX + kTerrainReach; x += kSpacing) {
            for (float z = minZ - kTerrainReach; z <= maxZ + kTerrainReach; z += kSpacing) visit(x, z);
        }
    }

    // A house that has been given its place but not yet its ground height; village() fills these
    // and world() builds them. The yaw is in degrees.
    struct HouseSpot {
        Vec3 at;
        Vec3 size;
        float yaw;
        Color walls, roof;
    };

    // False leaves out the landscape and the drawn track but keeps what the game works with.
    bool dressed_;
    engine::Scene& scene_;
    // The plan, the look and the kit are references, so they have to live until run() has
    // returned.
    const LevelPlan& plan_;
    const ThemeLook& look_;
    WorldKit& kit_;
    TrackLayout layout_;
    // Declared before terrain_, because members are made in this order and the terrain's
    // constructor is given this map.
    TrackMap trackMap_;
    Terrain terrain_;
    Random random_;
    GameObject* root_ = nullptr;
    // Filled by the junction, station and constructor code and moved out at the end of run().
    LevelObjects out_;
    // Three grids because they are emitted separately: scenery and track with the scenery
    // material, lights with the glowing one.
    ChunkGrid scenery_{160};
    ChunkGrid glow_{160};
    ChunkGrid track_{160};
    // Circles on the ground plane, as centre and radius, where no house or tree may stand.
    std::vector<std::pair<Vec2, float>> clear_;
    std::vector<HouseSpot> houseSpots_;
};

}  // namespace

// The builder is a temporary and is gone when this returns. The result points to objects and
// components that belong to the scene, so it is good for as long as they exist.
LevelObjects buildLevel(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
                        WorldKit& kit, bool dressed) {
    return LevelBuild(scene, parent, plan, look, kit, dressed).run();
}

}  // namespace railhop::content

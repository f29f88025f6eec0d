/*
 * Turns a laid-out level into objects the train can run on: each segment becomes a rail component,
 * goes to mapTrack() and adds its stretch to the shared track bed. LevelSite carries everything:
 * it supplies the plan, layout and look, and collects what is built. The plain line is laid first,
 * then each junction with its two alternative tracks, the spur starting out live and the turnout
 * switched off. Both are handed to a TrackChangeHandler, which is also listed in
 * site.out.junctions. Buffer stops at the two ends come from a separate call but share their
 * helper with the spurs.
 */
#include "content/theme/track_builder.h"

#include <cmath>

#include <fmt/format.h>

#include "content/props/props.h"
#include "content/theme/level_site.h"
#include "content/world/track_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rail_segment.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/track_change_handler.h"
#include "game/train/track_changer_indicator.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::Vec3;

// The segment's origin is its near end, so the box is centred half a length ahead: a rail 30 long
// gets a collider from z = 0 to z = 30, its top level with the origin. Only switchable rails get
// one.
void railObject(LevelSite& site, engine::Transform* parent, const LaidSegment& s, bool switchable, const char* name) {
    GameObject& o = site.object(name, parent);
    o.transform().setPosition(s.origin);
    o.transform().setEulerAngles({0, s.yaw, 0});
    if (switchable) {
        // The collider is the switch: the rail is there while it is enabled.
        o.addComponent<engine::BoxCollider>(Vec3(2, 0.2f, s.shape.length)).setCenter({0, -0.1f, s.shape.length / 2});
    }
    o.addComponent<engine::RailSegment>(s.shape);
}

void layLine(LevelSite& site, const LaidSegment& s) {
    site.mapTrack(s);
    // Bridges carry the rails on their deck, without ballast.
    float from = 0;
    // Distances along the line become distances along this segment. For a segment from 100 and a
    // bridge from 120 to 130, ballast runs 0 to 20, stops for 20 to 30 and resumes at 30. The
    // bridges must be listed in order along the line, because each one moves the start of the next
    // ballasted stretch.
    for (const BridgePlan& b : site.plan.bridges) {
        const float a = b.from - s.from, z = b.to - s.from;
        if (z <= 0 || a >= s.shape.length) continue;
        layTrack(site.trackBed(), s, site.look.ballast, from, a);
        layTrack(site.trackBed(), s, site.look.ballast, a, z, false);
        from = z;
    }
    layTrack(site.trackBed(), s, site.look.ballast, from);
}

// Tells whether a spot keeps `margin` away from each station, crossing, bridge and junction. A
// station at 300 with a platform of 80 and a margin of 25 rules out everything between 195 and
// 375. The start platform counts as the first 20 of the line.
bool isClearOfFeatures(const LevelSite& site, float at, float margin) {
    const LevelPlan& plan = site.plan;
    for (const StationPlan& s : plan.stations) {
        if (at > s.at - s.platform - margin && at < s.at + 50 + margin) return false;
    }
    for (const CrossingPlan& c : plan.crossings) {
        if (std::abs(at - c.at) < margin) return false;
    }
    for (const BridgePlan& b : plan.bridges) {
        if (at > b.from - margin && at < b.to + margin) return false;
    }
    for (const LaidJunction& j : site.layout.junctions()) {
        if (at > j.at - j.piece->board - margin && at < j.at + j.piece->length + margin) return false;
    }
    return !(plan.startPlatform != 0 && at < 20 + margin);
}

void line(LevelSite& site) {
    const TrackLayout& layout = site.layout;
    GameObject& track = site.object("Track");
    for (const LaidSegment& s : layout.plainSegments()) {
        railObject(site, &track.transform(), s, false, "Rail");
        layLine(site, s);
    }
    // Telegraph poles on the left, where nothing else stands.
    for (float at = layout.begin() + 20; at < layout.end() - 10; at += 55) {
        const Vec3 p = layout.besideAt(at, -6, 0);
        // A pole too near a feature is skipped, not moved, so the others keep their places in the
        // 55 spacing.
        if (!isClearOfFeatures(site, at, 25)) continue;
        site.place(p + Vec3(0, -0.7f, 0), layout.yawAt(at) + 90,
                   [](ShapeBuilder& b, ShapeBuilder&) { props::telegraphPole(b); });
    }
}

// The obstacle box is 2 high and centred 1 up, so it stands on the buffer's origin instead of
// sinking halfway into the ground.
void bufferStop(LevelSite& site, GameObject& buffer) {
    site.obstacle(buffer, {3.2f, 2.0f, 1.0f}, {0, 1.0f, 0});
    ShapeBuilder b;
    props::bufferStop(b);
    site.draw(buffer, b, site.kit.scenery);
}

void junction(LevelSite& site, const LaidJunction& j, int n) {
    const TrackPiece& piece = *j.piece;
    WorldKit& kit = site.kit;
    GameObject& root = site.object(fmt::format("Junction{}", n));
    root.transform().setPosition(j.turnout.front().origin);
    TrackChangeHandler& handler = root.addComponent<TrackChangeHandler>();

    // The board comes first among the junction's children: the manager
    // hides the first child once the junction has been switched.
    GameObject& board = site.onLine("DirectionBoard", j.at - piece.board, 0, 1.5f, &root.transform());
    TriggerPropertiesForTrain& ask = site.trigger(board, eTRIGGER_STATE::DirectionChangeEnable);
    // The trigger carries the real side, the same one the guard gets below. The side the board
    // asks for is kept apart, and counts as fake only when the two differ.
    ask.mDirection = piece.side;
    ask.mb_IsFakeDirectionAvalaiable = piece.asked != piece.side;
    ask.mFakeDirection = piece.asked;
    engine::BoxCollider& box = board.addComponent<engine::BoxCollider>(Vec3(5, 3, 3));
    box.setTrigger(true);
    TrackChangerIndicator& indicator = board.addComponent<TrackChangerIndicator>();
    indicator._script = &ask;
    indicator._color1 = {0.2f, 1.0f, 0.35f, 1};
    indicator._color2 = {0.05f, 0.3f, 0.1f, 1};
    indicator._RedMaterial = kit.arrowRed;
    indicator._GreenMaterial = kit.arrowGreen;
    GameObject& frame = site.prop("BoardFrame", &board.transform(), {kSignSide + 0.4f, -2.2f, 0},
                                  [](ShapeBuilder& b) { props::junctionBoard(b); });
    // The arrows stand on the board's face; their own X axis points away
    // from the driver, so the lit one steps out of the face towards them.
    GameObject& face = site.object("BoardFace", &frame.transform());
    face.transform().setLocalPosition({0, 3.1f, -0.12f});
    face.transform().setLocalEulerAngles({0, -90, 0});
    const float pitches[3] = {0, 90, -90};  // straight on, left, right
    // The face's quarter turn lays its Z axis towards the driver's left, so +0.85 puts the left
    // arrow on the left.
    const float places[3] = {0, 0.85f, -0.85f};
    for (int i = 0; i < 3; ++i) {
        GameObject& a =
            site.object(i == 0 ? "ArrowStraight" : (i == 1 ? "ArrowLeft" : "ArrowRight"), &face.transform());
        a.transform().setLocalPosition({0, 0, places[i]});
        ShapeBuilder b;
        // The pitch is baked into the mesh, so the arrow's own transform holds nothing but its
        // place on the face.
        b.push(Vec3(0), {pitches[i], 0, 0});
        props::arrow(b, 0.8f);
        b.pop();
        a.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()),
                                             kit.arrowRed[static_cast<size_t>(i)]);
        // Index 0, 1, 2 means straight, left, right in the pitches, the places, the materials and
        // here; a change of order has to be made in all of them.
        indicator._PathIndicator[static_cast<size_t>(i)] = &a.transform();
    }

    GameObject& turnout = site.object("Turnout", &root.transform());
    for (const LaidSegment& s : j.turnout) {
        railObject(site, &turnout.transform(), s, true, "TurnoutRail");
        layLine(site, s);
    }
    GameObject& spur = site.object("Spur", &root.transform());
    for (const LaidSegment& s : j.spur) {
        railObject(site, &spur.transform(), s, true, "SpurRail");
        // The spur is ballasted from end to end: it skips layLine(), so no bridges are looked up
        // for it.
        site.mapTrack(s);
        layTrack(site.trackBed(), s, site.look.ballast);
    }
    // Until the player switches, the train would run straight on.
    for (engine::Transform* t : turnout.transform().children()) {
        // The collider is used without a null check, which holds because railObject() was called
        // with `switchable` set for each child of the turnout.
        t->gameObject().getComponent<engine::Collider>()->setEnabled(false);
    }
    // The spur counts as the current track, matching the colliders: its own are still enabled, the
    // turnout's are not.
    handler._CurrentTrack = &spur.transform();
    handler._NewTrack = &turnout.transform();

    GameObject& buffer = site.object("BufferStop", &root.transform());
    // The buffer stands 3 short of the spur's end, so a spur of 40 has it at 37, with rail still
    // under it.
    const float end = piece.spur - 3;
    buffer.transform().setPosition(j.spurPointAt(end));
    buffer.transform().setRotation(engine::math::lookRotation(j.spurTangentAt(end)));
    bufferStop(site, buffer);

    // Asking ends in a short zone from 4 to 1 before the junction, ahead of the first switchable
    // rail.
    GameObject& guard = site.volume("DirectionGuard", j.at - 4, j.at - 1, &root.transform());
    site.trigger(guard, eTRIGGER_STATE::DirectionChangeDisable).mDirection = piece.side;
    site.out.junctions.push_back(&handler);
}

}  // namespace

void buildTrack(LevelSite& site) {
    line(site);
    const auto& junctions = site.layout.junctions();
    for (size_t i = 0; i < junctions.size(); ++i) junction(site, junctions[i], static_cast<int>(i) + 1);
}

void buildEndsOfTheLine(LevelSite& site) {
    const TrackLayout& layout = site.layout;
    for (const bool start : {true, false}) {
        const float at = start ? layout.begin() + 4 : layout.end() - 4;
        GameObject& buffer = site.onLine(start ? "BufferStopBehind" : "BufferStopAhead", at);
        // The stop behind the start takes the line's rotation plus a half turn about its own
        // upright axis, so the two stops face opposite ways.
        if (start) buffer.transform().setRotation(layout.rotationAt(at) * engine::math::fromEuler({0, 180, 0}));
        bufferStop(site, buffer);
    }
}

}  // namespace railhop::content

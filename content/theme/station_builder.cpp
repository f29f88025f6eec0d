/*
 * Builds the stations along a line: platform, yard, stop zone, road blocker and waiting
 * passengers. Positions are given as a distance along the track plus an offset to its right, so a
 * side of -1 or 1 mirrors the whole station. The platform goes first, then the yard, which ends by
 * planning villages on both sides of the line. Triggers, blockers and passengers go into site.out,
 * one entry of each per station, so the lists stay in step.
 */
#include "content/theme/station_builder.h"

#include <fmt/format.h>

#include "content/props/props.h"
#include "content/theme/level_site.h"
#include "content/theme/people.h"
#include "content/theme/scenery_builder.h"
#include "content/world/track_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/station_point_animation.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kStopZoneHalf = 12;
constexpr float kRoadBlockerAhead = 45;

// A platform beside the line from `from` to `to`, on the side given (-1 left).
void platform(LevelSite& site, float from, float to, float side) {
    const TrackLayout& layout = site.layout;
    std::vector<StripPoint> points;
    for (float s : layout.stations(from, to, 4)) points.push_back({layout.pointAt(s), layout.rightAt(s) * side});
    ShapeBuilder& b = site.scenery(points[points.size() / 2].at);
    b.setColor(props::kPalette.concrete);
    laySlab(b, points, kPlatformEdge, kPlatformEdge + kPlatformDepth, -0.7f, kPlatformTop);
    b.setColor(props::kPalette.yellow);
    // The paint and the paving lie 0.01 and 0.005 above the slab, because surfaces at the same
    // height would flicker.
    layStrip(b, points, kPlatformEdge + 0.12f, kPlatformEdge + 0.4f, kPlatformTop + 0.01f);
    b.setColor(Color{0.5f, 0.49f, 0.46f, 1});
    layStrip(b, points, kPlatformEdge + 0.8f, kPlatformEdge + kPlatformDepth - 0.2f, kPlatformTop + 0.005f);
    const Vec3 mid = layout.pointAt((from + to) / 2);
    site.terrain.addYard(flat(mid), (to - from) / 2 + 12);
}

// A name board's face, on the board at a world pose.
void boardFace(LevelSite& site, const Vec3& at, float yaw, const std::string& name) {
    GameObject& o = site.object("NameBoard");
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<engine::MeshRenderer>(site.kit.boardFace, site.kit.boardFaceFor(site.scene.runtime(), name));
}

// The station's furniture and buildings along a platform; its name boards show `name`.
void stationYard(LevelSite& site, float from, float to, float side, const std::string& name) {
    const TrackLayout& layout = site.layout;
    const ThemeLook& look = site.look;
    const float mid = (from + to) / 2;
    // On the left the yaw is turned by 180, so on both sides a prop's own +x points away from the
    // track and -x towards it. The props below can then be placed the same way for either side.
    const float yaw = layout.yawAt(mid) + (side < 0 ? 180 : 0);
    const float back = kPlatformEdge + kPlatformDepth;
    const Vec3 building = layout.besideAt(mid - 8, side * (back + 3.6f), -0.7f);
    site.place(building, yaw,
               [&](ShapeBuilder& b, ShapeBuilder& g) { props::stationBuilding(b, g, 16, look.windows); });
    // Must come before the villages are planned below, so that their houses avoid the building.
    site.keepClear(building, 14);
    site.place(layout.besideAt(mid + 6, side * (kPlatformEdge + 2.6f), kPlatformTop), yaw,
               [&](ShapeBuilder& b, ShapeBuilder&) { props::canopy(b, 30, 4.4f); });
    // A platform from -95 to 20 gets seven lamp posts, from -89 to 7; the bench loop below gives
    // it five.
    for (float at = from + 6; at < to - 3; at += 16) {
        site.place(layout.besideAt(at, side * (back - 0.6f), kPlatformTop), yaw,
                   [&](ShapeBuilder& b, ShapeBuilder& g) { props::lampPost(b, g, 4.2f, look.lamp); });
    }
    for (float at = from + 12; at < to - 6; at += 22) {
        site.place(layout.besideAt(at, side * (back - 1.2f), kPlatformTop), yaw,
                   [](ShapeBuilder& b, ShapeBuilder&) { props::bench(b); });
    }
    for (float at : {from + 4, to - 4}) {
        const Vec3 foot = layout.besideAt(at, side * (back - 0.4f), kPlatformTop);
        site.place(foot, yaw, [](ShapeBuilder& b, ShapeBuilder&) { props::nameBoard(b, kNameBoardWidth); });
        // Puts the face 0.13 from the board's middle on the track side, where people on the
        // platform read it.
        boardFace(site, foot + engine::math::angleAxis(yaw, engine::math::kUp) * Vec3(-0.13f, 2.35f, 0), yaw, name);
    }
    site.place(layout.besideAt(mid, side * (back + 0.1f), kPlatformTop), yaw,
               [&](ShapeBuilder& b, ShapeBuilder&) { props::fence(b, to - from - 2); });
    site.lamp(layout.besideAt(mid - 10, side * (kPlatformEdge + 3), kPlatformTop + 4));
    site.lamp(layout.besideAt(mid + 18, side * (kPlatformEdge + 3), kPlatformTop + 4));
    planVillage(site, layout.besideAt(mid, side * 34, 0), 6, 26, yaw);
    planVillage(site, layout.besideAt(mid + 30, -side * 30, 0), 3, 18, yaw + 180);
}

}  // namespace

void buildStartStation(LevelSite& site) {
    // Zero means no start platform. Otherwise the value is used as the side and multiplies
    // offsets, so it has to be -1 or 1.
    if (site.plan.startPlatform == 0) return;
    const float side = static_cast<float>(site.plan.startPlatform);
    platform(site, -95, 20, side);
    stationYard(site, -95, 20, side, site.plan.startName);
}

void buildStation(LevelSite& site, const StationPlan& s, int n) {
    const TrackLayout& layout = site.layout;
    const float side = s.leftSide ? -1.0f : 1.0f;
    // The platform reaches 15 past the stopping point and is s.platform long: a stop at 400 with
    // 110 of platform runs from 305 to 415.
    const float from = s.at - s.platform + 15;
    const float to = s.at + 15;
    platform(site, from, to, side);
    stationYard(site, from, to, side, s.name);

    // The train meets this volume 45 before the platform starts, so the side is known well before
    // the stop zone.
    const float before = from - 45;
    site.trigger(site.volume(fmt::format("StationSide{}", n), before - 3, before + 3),
                 s.leftSide ? eTRIGGER_STATE::LeftTrainStationTrigger : eTRIGGER_STATE::RightTrainStationTrigger);

    // The stop zone holds the stop volume, its marker and the platform
    // views; the manager hides it once the train has left.
    GameObject& zone = site.onLine(fmt::format("StopZone{}", n), s.at);
    // A child of the zone, like the marker and the views, so hiding the zone hides them together.
    GameObject& stop = site.volume("StationStop", s.at - kStopZoneHalf, s.at + kStopZoneHalf, &zone.transform());
    site.trigger(stop, eTRIGGER_STATE::StationStop);
    site.out.stationTriggers.push_back(stop.getComponent<engine::Collider>());
    GameObject& marker = site.prop(
        "StopMarker", &zone.transform(), {0, 0.01f, 0}, [](ShapeBuilder& b) { props::marker(b, 1.1f); },
        site.kit.marker);
    StationPointAnimation& pulse = marker.addComponent<StationPointAnimation>();
    pulse._ToColor = {1.0f, 0.25f, 0.1f, 1};
    pulse._Time = 0.6f;
    // Each view stands on that side ahead of the train, looking back along its doors.
    for (const float view : {-1.0f, 1.0f}) {
        GameObject& o = site.object(view < 0 ? "StationViewLeft" : "StationViewRight", &zone.transform());
        const Vec3 eye = layout.besideAt(s.at + 16, view * 5.2f, kPlatformTop + 3.4f);
        o.transform().setPosition(eye);
        o.transform().setRotation(engine::math::lookRotation(layout.besideAt(s.at - 26, view * 1.2f, 1.6f) - eye));
    }

    GameObject& blocker = site.onLine(fmt::format("RoadBlocker{}", n), s.at + kRoadBlockerAhead);
    // The box is 2.4 high and centred at 1.2, so it stands on the track's level.
    site.obstacle(blocker, {3.4f, 2.4f, 0.8f}, {0, 1.2f, 0});
    ShapeBuilder b;
    props::roadBlocker(b, 3.6f);
    site.draw(blocker, b, site.kit.scenery);
    site.out.roadBlockers.push_back(&blocker);

    Random& random = site.random;
    StationCharacters waiting;
    auto& crowd = s.leftSide ? waiting._characterInStationLeftSide : waiting._characterInStationRightSide;
    for (int i = 0; i < s.passengers; ++i) {
        // Each passenger gets an equal slot between 52 and 6 before the stop. With four, a slot is
        // 11.5 long, and the 0.2 to 0.8 range keeps neighbours at least 4.6 apart along the line.
        const float along =
            s.at - 52 + 46 * (static_cast<float>(i) + random.range(0.2f, 0.8f)) / static_cast<float>(s.passengers);
        const float across = side * random.range(kPlatformEdge + 1.6f, kPlatformEdge + 3.6f);
        const Vec3 at = layout.besideAt(along, across, kPlatformTop);
        // A quarter turn towards the track from either side, then up to 35 degrees off so that the
        // crowd looks uneven.
        const float facing = layout.yawAt(along) + (side < 0 ? 90.0f : -90.0f) + random.range(-35, 35);
        // The 3 must match the number of PassengerPose values.
        const auto pose = static_cast<PassengerPose>(random.below(3));
        crowd.push_back(&buildPassenger(site.scene, &site.root->transform(), site.kit.person, site.kit.scenery,
                                        random.below(8) + n, pose, at, facing));
    }
    // Pushed even when nobody waits, so the entry still matches its station. crowd refers into
    // waiting, so the move has to follow the loop.
    site.out.passengers.push_back(std::move(waiting));
}

}  // namespace railhop::content

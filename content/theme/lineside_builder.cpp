/*
 * Builds the things beside the line that the train sets off or that frame it: opening shots, speed
 * limits, crossings, signals, bridges and tutorial points. Each builder takes a plan entry whose
 * distances run along the line and asks the site's layout for the world poses. Fixed scenery goes
 * into the site's merged grids, while things that move or change get objects of their own. Trigger
 * volumes are then wired by pointer to what they act on, so the target is made before the
 * component that refers to it is filled in. Roads, rivers and crossing tracks are also reported to
 * the site, so that the ground can follow them.
 */
#include "content/theme/lineside_builder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/props/props.h"
#include "content/theme/level_site.h"
#include "content/theme/scenery_builder.h"
#include "content/world/track_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/path_mover.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/instruction_trigger_script.h"
#include "game/train/on_trigger_functionalities.h"
#include "game/train/train_ai_enable_on_trigger.h"
#include "game/train/train_signal_controller.h"
#include "game/train/train_static_camera.h"
#include "game/train/trigger_properties_for_train.h"
#include "game/train/trigger_texture_changes.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The road over a crossing, which climbs to the rails over the last few metres.
void road(LevelSite& site, const Vec3& centre, const Vec3& across, const Vec3& along) {
    site.terrain.addRoad({flat(centre - across * 220.0f), flat(centre + across * 220.0f), 3.5f});
    std::vector<StripPoint> points;
    // Heights are relative to the rails: the road lies at -0.68 and climbs to 0 at the centre. At
    // 8 units out lift is about 0.23 and the height about -0.53; from 10 units on lift is 0.
    // buildCrossing() puts its cars at -0.68 and stops them 11 or more units out, so they stay on
    // the flat part. Change these numbers together.
    for (float d = -220; d <= 220; d += 4) {
        const float lift = 1 - smoothstep(3.5f, 10, std::abs(d));
        points.push_back({centre + across * d + Vec3(0, -0.7f + 0.68f * lift + 0.02f, 0), along});
    }
    ShapeBuilder& b = site.scenery(centre);
    b.setColor(site.look.road);
    layStrip(b, points, -3.5f, 3.5f, 0);
    b.setColor(Color{0.85f, 0.82f, 0.7f, 1});
    // Points are 4 apart and every third one starts a mark, which gives dashes of 4 with gaps of
    // 8. The dash starting at -4 falls within 5 of the centre and is skipped, so none is painted
    // over the rails.
    for (size_t i = 0; i + 1 < points.size(); i += 3) {
        if (std::abs(glm::dot(points[i].at - centre, across)) < 5) continue;
        layStrip(b, {points[i], points[i + 1]}, -0.08f, 0.08f, 0.01f);
    }
}

// Another line crosses ours beyond the signal; its train goes by while the signal is red.
void crossingTrain(LevelSite& site, GameObject& group, const SignalPlan& s) {
    const TrackLayout& layout = site.layout;
    const float at = s.at + 40;
    const Vec3 centre = layout.pointAt(at);
    const Vec3 across = layout.rightAt(at);
    const LaidSegment line{engine::RailShape::straight(520), centre - across * 260.0f, layout.yawAt(at) + 90, 0};
    site.mapTrack(line);
    layTrack(site.trackBed(), line, site.look.ballast);

    constexpr float kLength = 60;
    std::vector<engine::Transform*> waypoints;
    // Positions are those of the train's middle. With a length of 60 its front reaches 230 + 30 =
    // 260 at the last waypoint, just where the track ends, so a longer train or a farther waypoint
    // needs a longer line.
    for (float d : {-150.0f, 230.0f}) {
        GameObject& w = site.object("CrossingTrainWaypoint", &group.transform());
        w.transform().setPosition(centre + across * d);
        waypoints.push_back(&w.transform());
    }
    GameObject& train = site.object("CrossingTrain", &group.transform());
    train.transform().setPosition(waypoints[0]->position());
    train.transform().setRotation(engine::math::lookRotation(across));
    site.obstacle(train, {3.0f, 4.4f, kLength}, {0, 2.4f, 0});
    ShapeBuilder b;
    props::freightTrain(b, kLength, {0.85f, 0.45f, 0.1f, 1}, {0.35f, 0.4f, 0.45f, 1});
    site.draw(train, b, site.kit.scenery);
    AIWayPointMovement& drive = train.addComponent<AIWayPointMovement>();
    // The first waypoint is the starting place, so the drive is given the second alone. The run is
    // 380 units, about 22 seconds at a steady 17 per second.
    drive._WayPoints = {waypoints[1]};
    drive.mb_IsOrientToPath = true;
    drive.mf_Speed = 17;
    drive._fWayPointRadius = 1;

    // Begins where the signal's alert box ends: that box is 6 deep about s.at - s.alert and so
    // reaches 3 past it. Our train therefore meets the alert first and sets the other train going
    // just after.
    GameObject& start =
        site.volume("CrossingTrainStart", s.at - s.alert + 3, s.at - s.alert + 6, &group.transform());
    site.trigger(start, eTRIGGER_STATE::AITrainStart);
    start.addComponent<TrainAIEnableOnTrigger>()._TrainAIScript = &drive;
}

// The river under the bridge, the deck, the trusses and the piers.
void bridgeStructure(LevelSite& site, const BridgePlan& b, const Vec3& centre, const Vec3& across) {
    const TrackLayout& layout = site.layout;
    // The river runs square to the line at the bridge's middle, 360 units to either side.
    site.terrain.addRiver({flat(centre - across * 360.0f), flat(centre + across * 360.0f), 12});
    std::vector<StripPoint> deck;
    for (float s : layout.stations(b.from - 2, b.to + 2, 5)) deck.push_back({layout.pointAt(s), layout.rightAt(s)});
    ShapeBuilder& m = site.scenery(centre);
    m.setColor(props::kPalette.concrete);
    laySlab(m, deck, -2.6f, 2.6f, -1.4f, -0.2f);
    m.setColor(Color{0.35f, 0.12f, 0.1f, 1});
    for (const float side : {-1.0f, 1.0f}) {
        // Each pair of neighbouring deck stations makes one truss panel on each side of the line.
        // Writing the test as i + 1 < size keeps an empty deck from wrapping the unsigned count.
        for (size_t i = 0; i + 1 < deck.size(); ++i) {
            const Vec3 a = deck[i].at + deck[i].right * (2.7f * side);
            const Vec3 c = deck[i + 1].at + deck[i + 1].right * (2.7f * side);
            const Vec3 d = c - a;
            // The angle is measured from z towards x, which turns the panel's local z along the
            // truss. The boxes below can then use len as their depth, with 0.05 added to the
            // chords so that neighbours overlap at a bend.
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const float len = glm::length(d);
            m.push((a + c) * 0.5f, {0, yaw, 0});
            m.box({0, 4.2f, 0}, {0.3f, 0.35f, len + 0.05f});
            m.box({0, -0.6f, 0}, {0.3f, 0.5f, len + 0.05f});
            // The braces alternate between 45 and -45 degrees to form a zigzag. At that angle a
            // 6.6 long brace rises about 4.7, from -0.5 to 4.1, which fits between the lower chord
            // at -0.6 and the upper one at 4.2.
            m.push(Vec3(0, 1.8f, 0), {(i % 2 == 0 ? 45.0f : -45.0f), 0, 0});
            m.box({0, 0, 0}, {0.22f, 0.22f, 6.6f});
            m.pop();
            m.box({0, 1.8f, len / 2}, {0.25f, 4.8f, 0.25f});
            m.pop();
        }
    }
    m.setColor(props::kPalette.concrete);
    // Piers start 20 in and stop short of the last 10, leaving room for the end blocks. A bridge
    // from 0 to 100 gets them at 20, 45 and 70, and one of 30 or less gets none.
    for (float s = b.from + 20; s < b.to - 10; s += 25) {
        m.push(layout.pointAt(s), {0, layout.yawAt(s), 0});
        m.block({0, -5.5f, 0}, {4.0f, 8.5f, 2.4f});
        m.pop();
    }
    for (float s : {b.from, b.to}) {
        m.push(layout.pointAt(s), {0, layout.yawAt(s), 0});
        m.block({0, -4.0f, 0}, {6.5f, 7.6f, 5});
        m.pop();
    }
}

}  // namespace

void buildOpeningShots(LevelSite& site) {
    const TrackLayout& layout = site.layout;
    const LevelPlan& plan = site.plan;
    const auto shot = [&](const char* name, const Vec3& eye, const Vec3& target) {
        // isClear() knows just the spots added so far, so the shots have to be built before
        // scenery is scattered or something may stand in front of the camera.
        site.keepClear(eye, 12);
        GameObject& o = site.object(name);
        o.transform().setPosition(eye);
        o.transform().setRotation(engine::math::lookRotation(target - eye));
    };
    // Each level frames its own start: the aerial stands on the side the
    // line first turns to, at a reach, height and angle of the level's own
    // (its dice are the shots' alone, so the scenery keeps its own).
    Random dice(static_cast<std::uint32_t>(plan.seed) * 7919u + 17u);
    // This side holds only if no piece of the track turns. The throw is made in either case, so
    // the draws after it do not depend on the track.
    float bend = dice.next() < 0.5f ? -1.0f : 1.0f;
    for (const TrackPiece& p : plan.track) {
        if (p.kind == TrackPiece::Kind::Straight || p.turn == 0) continue;
        bend = p.turn > 0 ? 1.0f : -1.0f;
        break;
    }
    // A plan with 0 here is treated as having its platform on the -1 side. Without that the factor
    // would be 0 and would put the Pos2 and Pos3 cameras on the centreline.
    const float platform = plan.startPlatform == 0 ? -1.0f : static_cast<float>(plan.startPlatform);
    // Drawn one by one, so that every compiler throws them in the same order.
    const float ahead = std::min(layout.end() - 10, dice.range(40, 80));
    const float aside = bend * dice.range(16, 30);
    const float high = dice.range(10, 18);
    const float back = dice.range(-30, -10);
    shot("Pos1", layout.besideAt(ahead, aside, high), layout.besideAt(back, 0, 1));
    // Down the platform behind the train, towards its name board ahead.
    const float from = dice.range(-70, -50);
    const float towards = dice.range(-15, 0);
    shot("Pos2", layout.besideAt(from, platform * (kPlatformEdge + 1.2f), kPlatformTop + 2.2f),
         layout.besideAt(towards, 0, 2.2f));
    // Low by the locomotive's nose on the open side, as the doors close.
    const float nose = dice.range(14, 22);
    const float off = dice.range(4.5f, 6.5f);
    const float eye = dice.range(1.8f, 3.0f);
    shot("Pos3", layout.besideAt(nose, -platform * off, eye),
         layout.besideAt(0, 0, 2.6f));
}

// The volume and the sign share one trigger component, which carries the limit. The sign's texture
// script points back at that component, so the two belong to the same limit and have to be made in
// this order.
void buildSpeedLimit(LevelSite& site, const SpeedLimitPlan& l) {
    const TrackLayout& layout = site.layout;
    WorldKit& kit = site.kit;
    GameObject& v = site.volume(fmt::format("SpeedLimit{}", l.speed), l.at - 1.5f, l.at + 1.5f);
    TriggerPropertiesForTrain& limitTrigger = site.trigger(v, eTRIGGER_STATE::SpeedLimiter);
    limitTrigger.SpeedLimit = l.speed;
    constexpr float kSignHeight = 4.0f;  // the face's middle, above the rail
    // The post starts 0.7 below the rail, so its height is 4 + 0.7 = 4.7 to bring the top level
    // with the middle of the face.
    site.place(layout.besideAt(l.at, kSignSide, -0.7f), layout.yawAt(l.at),
               [](ShapeBuilder& b, ShapeBuilder&) { props::signPost(b, kSignHeight + 0.7f); });
    GameObject& sign = site.onLine("SpeedSign", l.at, kSignSide, kSignHeight);
    // Replaces the rotation onLine() gave. Multiplying on the right turns the face 12 degrees
    // about its own upright axis, after it has been lined up with the track.
    sign.transform().setRotation(layout.rotationAt(l.at) * engine::math::fromEuler({0, -12, 0}));
    sign.addComponent<engine::MeshRenderer>(kit.signFace, kit.signFaceFor(site.scene.runtime(), l.speed));
    TriggerTextureChanges& face = sign.addComponent<TriggerTextureChanges>();
    face._textueres = kit.signFaces;
    face._scr = &limitTrigger;
    face._tex = kit.signFaceFor(site.scene.runtime(), l.speed);
    site.prop("SignBack", &sign.transform(), {0, 0, 0.03f}, [](ShapeBuilder& b) {
        b.setColor(props::kPalette.metal);
        // The disc is built along y, so it is tipped by 90 degrees to lie flat against the face.
        // Its radius is 0.03 larger, which leaves a thin metal rim showing around the sign.
        b.push(Vec3(0), {90, 0, 0});
        b.frustum({0, -0.01f, 0}, kSignRadius + 0.03f, kSignRadius + 0.03f, 0.05f, 16);
        b.pop();
    });
}

void buildCrossing(LevelSite& site, const CrossingPlan& c, int n) {
    const TrackLayout& layout = site.layout;
    GameObject& root = site.object(fmt::format("Crossing{}", n));
    const Vec3 centre = layout.pointAt(c.at);
    const Vec3 across = layout.rightAt(c.at);
    // The slope is dropped before normalizing, so on a gradient the posts and road edges are set
    // out level.
    const Vec3 along = glm::normalize(Vec3(layout.tangentAt(c.at).x, 0, layout.tangentAt(c.at).z));
    const float roadYaw = layout.yawAt(c.at) + 90;
    road(site, centre, across, along);

    site.place(centre + across * 5.5f + along * 4.6f, roadYaw,
               [](ShapeBuilder& s, ShapeBuilder&) { props::crossbuck(s); });
    site.place(centre - across * 5.5f - along * 4.6f, roadYaw + 180,
               [](ShapeBuilder& s, ShapeBuilder&) { props::crossbuck(s); });
    // Two gates, one each side of the line, each closing its half of the road.
    std::vector<GameObject*> arms;
    for (const float side : {1.0f, -1.0f}) {
        // The road is 3.5 wide on either side of its middle, so a post 4.4 away stands 0.9 clear
        // of the edge. Flipping both offsets with side puts the two posts at opposite corners.
        const Vec3 post = centre + across * (6.5f * side) + along * (-4.4f * side) + Vec3(0, -0.7f, 0);
        site.place(post, layout.yawAt(c.at), [](ShapeBuilder& s, ShapeBuilder&) { props::gatePost(s); });
        GameObject& arm = site.object("GateArm", &root.transform());
        arm.transform().setPosition(post + Vec3(0, 1.25f, 0));
        // The arm starts raised, 80 degrees from level. The second is turned by 180 degrees
        // because its post stands on the other edge of the road, and both arms have to reach back
        // over it.
        arm.transform().setEulerAngles({-80, layout.yawAt(c.at) + (side > 0 ? 0.0f : 180.0f), 0});
        ShapeBuilder a;
        props::gateArm(a, 7.2f);
        site.draw(arm, a, site.kit.scenery);
        arms.push_back(&arm);
        site.lamp(post + Vec3(0, 4, 0));
        site.keepClear(post, 6);
    }
    // Distances count back from the crossing. With a horn length of 40 the train meets the gate
    // volume at 72 before it, the cars' at 59 and the horn zone at 55, which ends 15 before the
    // road. A longer horn zone moves the cars' volume back too, but not the gates'.
    GameObject& close = site.volume("GateClose", c.at - 72, c.at - 68, &root.transform());
    site.trigger(close, eTRIGGER_STATE::HornGateClose);
    OnTriggerFunctionalities& gates = close.addComponent<OnTriggerFunctionalities>();
    gates.mTriggerState = eTRIGGER_STATE::HornGateClose;
    gates._ArrayOfGameObjects = arms;

    site.trigger(site.volume("HornZone", c.at - 15 - c.horn, c.at - 15, &root.transform()), eTRIGGER_STATE::Horn);
    const float hornFrom = c.at - 15 - c.horn;
    site.place(layout.besideAt(hornFrom, kSignSide, -0.7f), layout.yawAt(hornFrom),
               [](ShapeBuilder& b, ShapeBuilder&) { props::hornBoard(b); });

    GameObject& start = site.volume("CarsStart", c.at - 19 - c.horn, c.at - 16 - c.horn, &root.transform());
    site.trigger(start, eTRIGGER_STATE::AICarStart);
    TrainAIEnableOnTrigger& cars = start.addComponent<TrainAIEnableOnTrigger>();
    const Color paints[] = {
        {0.75f, 0.15f, 0.12f, 1}, {0.2f, 0.35f, 0.7f, 1}, {0.9f, 0.9f, 0.88f, 1}, {0.15f, 0.5f, 0.3f, 1}};
    for (int i = 0; i < c.cars; ++i) {
        // Cars take turns from either side, each queueing behind the one before.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Cars 0 and 1 lead on either side, 2 and 3 queue behind them. Car 3 has side -1 and queue
        // 1, so it starts 120 out and stops 18 out, 7 behind car 1. The starting gap is 25, wider
        // than the stopping gap, so the cars close up as they arrive.
        const float queue = static_cast<float>(i / 2);
        const float lane = -1.8f * side;
        const Vec3 stop = centre + across * (side * (11 + 7 * queue)) + along * lane;
        const Vec3 from = centre + across * (side * (95 + 25 * queue)) + along * lane;
        GameObject& car = site.object("RoadCar", &root.transform());
        car.transform().setPosition(from + Vec3(0, -0.68f, 0));
        car.transform().setRotation(engine::math::lookRotation(-across * side));
        ShapeBuilder carMesh;
        props::roadCar(carMesh, paints[i % 4]);
        site.draw(car, carMesh, site.kit.scenery);
        engine::PathMover& mover = car.addComponent<engine::PathMover>();
        mover.path = {stop + Vec3(0, -0.68f, 0)};
        mover.speed = 9;
        mover.ease = engine::Ease::EaseOutQuad;
        mover.orientToPath = true;
        // The movers are handed to the start volume's script, which needs the list to set the
        // traffic going when the train arrives.
        cars._CarsAIScript.push_back(&mover);
    }
    planFarm(site, centre + across * 60.0f + along * 30.0f, roadYaw);
}

void buildSignal(LevelSite& site, const SignalPlan& s, int n) {
    const TrackLayout& layout = site.layout;
    WorldKit& kit = site.kit;
    GameObject& group = site.object(fmt::format("SignalSection{}", n));
    GameObject& post = site.onLine(fmt::format("Signal{}", n), s.at, 0, 0, &group.transform());
    TrainSignalController& signal = post.addComponent<TrainSignalController>();
    site.trigger(post, eTRIGGER_STATE::TrainSignalAlert);
    // The alert volume sits on the signal's own object, back where the
    // train should start braking.
    const engine::Quat toLocal = glm::inverse(layout.rotationAt(s.at));
    // The box centre has to be given in the post's own frame. On straight, level track an alert of
    // 100 gives (0, 0, -100); on a bend the sideways offset is kept too, so the box still sits on
    // the line.
    const Vec3 alert = toLocal * (layout.pointAt(s.at - s.alert) - layout.pointAt(s.at));
    engine::BoxCollider& alertBox = post.addComponent<engine::BoxCollider>(Vec3(6, 5.5f, 6));
    alertBox.setCenter(alert + Vec3(0, 2.2f, 0));
    alertBox.setTrigger(true);

    site.prop("SignalMast", &post.transform(), {kSignSide, -0.7f, 0},
              [](ShapeBuilder& b) { props::signalMast(b, 6.2f); });
    GameObject& head = site.object("SignalHead", &post.transform());
    head.transform().setLocalPosition({kSignSide, 5.3f, -0.2f});
    {
        // One renderer takes one material, so the lamps are built apart from the body and drawn by
        // a child object with the glow material.
        ShapeBuilder body, lamps;
        props::signalHead(body, lamps);
        site.draw(head, body, kit.scenery);
        GameObject& lampObject = site.object("SignalLamps", &head.transform());
        site.draw(lampObject, lamps, kit.glow);
    }
    signal.mg_signalIndicator = &head;
    signal.mCurrentSignal = e_TRAIN_SIGNAL::Green;
    signal.mf_TargetTime = s.red;
    // Index 0 is red and 1 is green in the colours, the glares and SignalEffect alike, so the
    // three must keep the same order.
    for (int i = 0; i < 2; ++i) {
        GameObject& effect = site.prop(
            i == 0 ? "RedAspect" : "GreenAspect", &post.transform(), {kSignSide, 5.3f, -0.75f},
            [&](ShapeBuilder& b) {
                // Told by shape as well as colour: a lamp with a bar across
                // for stop, a bar upright for go.
                b.setColor(kAspectColours[i]);
                b.ball(Vec3(0), 0.3f, 6);
                b.box(Vec3(0, 0, 0.05f), i == 0 ? Vec3(0.9f, 0.16f, 0.12f) : Vec3(0.16f, 0.9f, 0.12f));
            },
            kit.glow);
        GameObject& glare = site.object("AspectGlare", &effect.transform());
        // Trains arrive from the -z side, so a positive z puts the glare behind the lamp, where it
        // shows around the ball instead of covering it.
        glare.transform().setLocalPosition({0, 0, 0.12f});
        glare.addComponent<engine::MeshRenderer>(kit.aspectGlares[static_cast<size_t>(i)], kit.halo);
        engine::Light& light = site.object("AspectLight", &effect.transform()).addComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = kAspectColours[i];
        light.intensity = 2.5f;
        light.range = 14;
        signal.SignalEffect[static_cast<size_t>(i)] = &effect;
    }

    GameObject& exit =
        site.volume(fmt::format("SignalExit{}", n), s.at + s.exit - 2, s.at + s.exit + 2, &group.transform());
    site.trigger(exit, eTRIGGER_STATE::TrainSignalAlertExit);
    // volume() has already added a box collider, which this lookup finds through its base type.
    signal._trainAlertExitCollider = exit.getComponent<engine::Collider>();

    if (s.crossingTrain) crossingTrain(site, group, s);
}

void buildBridge(LevelSite& site, const BridgePlan& b) {
    const TrackLayout& layout = site.layout;
    GameObject& root = site.object("Bridge");
    const float mid = (b.from + b.to) / 2;
    const Vec3 centre = layout.pointAt(mid);
    const Vec3 across = layout.rightAt(mid);
    bridgeStructure(site, b, centre, across);

    GameObject& view = site.object("BridgeView_1", &root.transform());
    // The camera stands 46 to the side and 22 back from the middle, about 51 away in plan, and
    // looks slightly up from 1.5 below the rails.
    const Vec3 eye = centre + across * 46.0f - layout.tangentAt(mid) * 22.0f + Vec3(0, -1.5f, 0);
    view.transform().setPosition(eye);
    view.transform().setRotation(engine::math::lookRotation(centre + Vec3(0, 1.5f, 0) - eye));
    // For a bridge from 200 to 300 the fixed camera takes over at 170 to 174 and lets go at 326 to
    // 330, so the whole deck lies between the two volumes.
    GameObject& entry = site.volume("BridgeCameraEntry", b.from - 30, b.from - 26, &root.transform());
    site.trigger(entry, eTRIGGER_STATE::StaticCameraEntry);
    entry.addComponent<TrainStaticCamera>()._staticCameraTransform = &view.transform();
    site.trigger(site.volume("BridgeCameraExit", b.to + 26, b.to + 30, &root.transform()),
                 eTRIGGER_STATE::StaticCameraExit);
}

void buildTutorialPoint(LevelSite& site, const TutorialPlan& t) {
    // The tutorial step both names the volume and is stored on its script, so the object can be
    // told apart in the scene.
    GameObject& v = site.volume(fmt::format("Tutorial{}", enumName(t.trigger)), t.at - 1.5f, t.at + 1.5f);
    v.addComponent<InstructionTriggerScript>().mTriggerState = t.trigger;
}

}  // namespace railhop::content

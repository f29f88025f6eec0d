#include "content/trains/train_look.h"

#include <algorithm>
#include <cmath>

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHalf = kTrainWidth / 2;
constexpr Color kLamp{1.0f, 0.96f, 0.78f, 1};
constexpr Color kTailLamp{0.9f, 0.1f, 0.08f, 1};
constexpr Color kLitWindow{1.0f, 0.86f, 0.55f, 1};
constexpr Color kCoal{0.08f, 0.08f, 0.09f, 1};
constexpr Color kSteam{0.86f, 0.87f, 0.9f, 1};
constexpr Color kSolarCell{0.09f, 0.15f, 0.36f, 1};
constexpr Color kPanelFrame{0.72f, 0.74f, 0.78f, 1};

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A window pane: one face, looking out along `normal`, so that from inside
// the cab it is not there.
void pane(ShapeBuilder& b, const Vec3& centre, float width, float height, const Vec3& normal) {
    const Vec3 up(0, height / 2, 0);
    const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), normal)) * (width / 2);
    b.quad(centre - side - up, centre + side - up, centre + side + up, centre - side + up, normal);
}

// A cross-section of a lofted body: half width, bottom and top, at z.
struct Section {
    float z, half, bottom, top;
};

// Closes a body over sections listed from back to front.
void loft(ShapeBuilder& b, const std::vector<Section>& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const Section& a = s[i];
        const Section& c = s[i + 1];
        const float dz = c.z - a.z;
        b.quad({-a.half, a.top, a.z}, {a.half, a.top, a.z}, {c.half, c.top, c.z}, {-c.half, c.top, c.z},
               {0, dz, a.top - c.top});
        b.quad({a.half, a.bottom, a.z}, {a.half, a.top, a.z}, {c.half, c.top, c.z}, {c.half, c.bottom, c.z},
               {dz, 0, a.half - c.half});
        b.quad({-a.half, a.bottom, a.z}, {-a.half, a.top, a.z}, {-c.half, c.top, c.z}, {-c.half, c.bottom, c.z},
               {-dz, 0, a.half - c.half});
        b.quad({-a.half, a.bottom, a.z}, {a.half, a.bottom, a.z}, {c.half, c.bottom, c.z}, {-c.half, c.bottom, c.z},
               {0, -1, 0});
    }
    const Section& back = s.front();
    const Section& front = s.back();
    b.quad({-back.half, back.bottom, back.z}, {back.half, back.bottom, back.z}, {back.half, back.top, back.z},
           {-back.half, back.top, back.z}, {0, 0, -1});
    if (front.half > 0.01f) {
        b.quad({-front.half, front.bottom, front.z}, {front.half, front.bottom, front.z},
               {front.half, front.top, front.z}, {-front.half, front.top, front.z}, {0, 0, 1});
    }
}

void underframe(ShapeBuilder& b, const TrainPlan& plan, float length) {
    b.setColor(plan.colors.underframe);
    b.box({0, 1.0f, 0}, {kTrainWidth - 0.3f, 0.45f, length - 0.6f});
    for (float z : {-(length / 2 - 3), length / 2 - 3}) {
        b.box({0, 0.72f, z}, {kTrainWidth - 0.5f, 0.42f, 3.4f});
        b.box({0, 0.45f, z}, {0.3f, 0.3f, 3.6f});
    }
    b.setColor(shade(plan.colors.underframe, 1.4f));
    for (float end : {-1.0f, 1.0f}) {
        for (float x : {-0.95f, 0.95f}) {
            b.push({x, 1.1f, end * (length / 2 + 0.15f)}, {90, 0, 0});
            b.frustum({0, -0.15f, 0}, 0.17f, 0.17f, 0.3f, 8);
            b.pop();
        }
    }
}

// Windows along both sides of a car, leaving room for the doors.
void sideWindows(ShapeBuilder& glass, const TrainPlan& plan, float length, float y, float height, const Color& color) {
    glass.setColor(color);
    for (float z = -length / 2 + 1.6f; z <= length / 2 - 1.6f; z += 1.6f) {
        bool atDoor = false;
        for (float door : plan.doorPositions) atDoor = atDoor || std::abs(z - door) < 1.4f;
        if (atDoor) continue;
        for (float side : {-1.0f, 1.0f}) pane(glass, {side * (kHalf + 0.01f), y, z}, 1.1f, height, {side, 0, 0});
    }
}

void headLamps(ShapeBuilder& glass, float z, float y) {
    glass.setColor(kLamp);
    for (float x : {-0.85f, 0.85f}) {
        glass.push({x, y, z}, {90, 0, 0});
        glass.frustum({0, -0.04f, 0}, 0.16f, 0.16f, 0.08f, 8);
        glass.pop();
    }
}

void tailLamps(ShapeBuilder& glass, float z, float y) {
    glass.setColor(kTailLamp);
    for (float x : {-1.0f, 1.0f}) glass.box({x, y, z}, {0.2f, 0.2f, 0.06f});
}

// A cylinder lying along +Z from `z`, its axis at height `y`: boilers, bands.
void barrel(ShapeBuilder& b, float y, float z, float radius, float length, int segments, bool cap) {
    b.push({0, y, z}, {90, 0, 0});
    b.frustum({0, 0, 0}, radius, radius, length, segments, cap);
    b.pop();
}

// The lamp on the nose, its face at `z`.
void noseLamp(ShapeBuilder& glass, float z, float y, float radius) {
    glass.setColor(kLamp);
    glass.push({0, y, z}, {90, 0, 0});
    glass.frustum({0, -0.08f, 0}, radius, radius, 0.16f, 8);
    glass.pop();
}

// The cab of a steam or coal engine between two points along it: its
// windows look out to both sides and forward over the boiler.
void engineCab(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p, float back, float front) {
    const float mid = (back + front) / 2;
    const float length = front - back;
    b.setColor(p.colors.body);
    b.block({0, 2.85f, mid}, {kTrainWidth, 3.0f, length});
    b.setColor(p.colors.roof);
    b.roof({0, 4.35f, mid}, {kTrainWidth, 0.32f, length}, 0.15f);
    b.setColor(p.colors.trim);
    b.box({0, 2.05f, mid}, {kTrainWidth + 0.04f, 0.2f, length});
    glass.setColor(p.colors.window);
    for (float side : {-1.0f, 1.0f}) {
        pane(glass, {side * (kHalf + 0.01f), 3.45f, mid}, length * 0.55f, 0.95f, {side, 0, 0});
        pane(glass, {side * 0.8f, 3.55f, front + 0.01f}, 0.6f, 0.6f, {0, 0, 1});
    }
}

// Boiler and smokebox from the cab's front to the nose, on a footplate,
// with cylinders, bands and the red buffer beam; returns where the smokebox
// begins.
float boiler(ShapeBuilder& b, const TrainPlan& p, float from) {
    const float L = p.engineLength;
    const float smokeboxAt = L / 2 - 1.6f;
    b.setColor(p.colors.underframe);
    b.block({0, 1.45f, (from + L / 2) / 2}, {kTrainWidth + 0.1f, 0.12f, L / 2 - from});
    b.setColor(p.colors.body);
    barrel(b, 2.55f, from, 1.05f, smokeboxAt - from, 10, false);
    b.setColor(p.colors.roof);
    barrel(b, 2.55f, smokeboxAt, 1.1f, L / 2 - 0.4f - smokeboxAt, 10, true);
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.15f, 1.75f, L / 2 - 2.2f}, {0.5f, 0.6f, 1.6f});
    // Bands round the boiler and a ring round the smokebox door, in the trim colour.
    b.setColor(p.colors.trim);
    for (float z : {from + 0.5f, smokeboxAt - 0.15f}) barrel(b, 2.55f, z, 1.09f, 0.14f, 10, false);
    barrel(b, 2.55f, L / 2 - 0.45f, 1.14f, 0.1f, 10, false);
    b.setColor(Color{0.7f, 0.1f, 0.08f, 1});
    b.box({0, 1.25f, L / 2 - 0.15f}, {2.6f, 0.45f, 0.3f});
    return smokeboxAt;
}

// Black and red, a tall chimney, and a tender heaped with coal behind the cab.
void coal(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    const float tenderBack = -L / 2 + 0.3f;
    const float tenderFront = tenderBack + 4.3f;
    const float cabFront = tenderFront + 3.0f;
    underframe(b, p, L);
    const float smokeboxAt = boiler(b, p, cabFront);
    b.setColor(p.colors.roof);
    b.frustum({0, 3.4f, smokeboxAt + 0.55f}, 0.3f, 0.36f, 2.0f, 8, false);
    b.frustum({0, 3.45f, (cabFront + smokeboxAt) / 2}, 0.42f, 0.3f, 0.55f, 8);
    b.setColor(p.colors.trim);
    b.frustum({0, 5.35f, smokeboxAt + 0.55f}, 0.44f, 0.44f, 0.28f, 8);
    b.box({0, 1.2f, (cabFront + L / 2) / 2}, {kTrainWidth + 0.14f, 0.3f, L / 2 - cabFront});
    engineCab(b, glass, p, tenderFront + 0.2f, cabFront);

    const float tenderMid = (tenderBack + tenderFront) / 2;
    b.setColor(p.colors.body);
    b.block({0, 2.3f, tenderMid}, {kTrainWidth, 2.0f, tenderFront - tenderBack});
    b.setColor(p.colors.trim);
    b.box({0, 2.0f, tenderMid}, {kTrainWidth + 0.04f, 0.25f, tenderFront - tenderBack});
    // The heap: a ridge with a few lumps on it.
    b.setColor(kCoal);
    b.roof({0, 3.3f, tenderMid}, {kTrainWidth - 0.4f, 0.5f, tenderFront - tenderBack - 0.5f}, 0);
    b.setColor(shade(kCoal, 1.6f));
    for (const Vec3& lump : {Vec3(-0.5f, 3.45f, tenderMid - 1.1f), Vec3(0.45f, 3.45f, tenderMid + 0.2f),
                             Vec3(-0.2f, 3.5f, tenderMid + 1.3f)}) {
        b.frustum(lump, 0.55f, 0, 0.45f, 5);
    }
    noseLamp(glass, L / 2 - 0.4f, 3.0f, 0.22f);
    tailLamps(glass, tenderBack - 0.02f, 2.0f);
}

// A boiler in the train's own colour with brass bands, a brass dome and
// chimney cap, steam rising from the chimney, and a coal bunker behind the cab.
void steam(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    const float bunker = std::clamp(L - 14, 0.0f, 4.0f);
    const float cabBack = -L / 2 + 0.3f + bunker;
    const float cabFront = cabBack + 3.4f;
    underframe(b, p, L);
    const float smokeboxAt = boiler(b, p, cabFront);
    b.setColor(p.colors.trim);
    const float domeAt = (cabFront + smokeboxAt) / 2;
    b.frustum({0, 3.45f, domeAt}, 0.46f, 0.32f, 0.55f, 8);
    b.frustum({0, 3.45f, cabFront + 0.9f}, 0.16f, 0.1f, 0.4f, 6);
    b.setColor(p.colors.roof);
    const float chimneyAt = smokeboxAt + 0.55f;
    b.frustum({0, 3.4f, chimneyAt}, 0.3f, 0.38f, 1.0f, 8, false);
    b.setColor(p.colors.trim);
    b.frustum({0, 4.4f, chimneyAt}, 0.42f, 0.42f, 0.18f, 8);
    engineCab(b, glass, p, cabBack, cabFront);
    if (bunker > 0) {
        b.setColor(p.colors.body);
        b.block({0, 2.2f, cabBack - bunker / 2}, {kTrainWidth, 1.8f, bunker});
        b.setColor(kCoal);
        b.roof({0, 3.1f, cabBack - bunker / 2}, {kTrainWidth - 0.5f, 0.3f, bunker - 0.4f}, 0);
    }
    // Steam drifting back from the chimney, drawn unlit so that it stays white.
    glass.setColor(kSteam);
    glass.ball({0, 4.85f, chimneyAt - 0.15f}, 0.34f, 6);
    glass.ball({0, 5.3f, chimneyAt - 1.0f}, 0.46f, 6);
    glass.ball({0, 5.7f, chimneyAt - 2.2f}, 0.58f, 6);
    noseLamp(glass, L / 2 - 0.4f, 3.0f, 0.22f);
    tailLamps(glass, -L / 2 + 0.28f, 2.0f);
}

// A box with flat ends, a cab at each, and a pantograph on the roof.
void electric(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    underframe(b, p, L);
    b.setColor(p.colors.body);
    b.block({0, (kFloorHeight + 4.15f) / 2, 0}, {kTrainWidth, 4.15f - kFloorHeight, L - 0.6f});
    b.setColor(p.colors.trim);
    b.box({0, 1.75f, 0}, {kTrainWidth + 0.04f, 0.5f, L - 0.56f});
    b.setColor(p.colors.roof);
    b.block({0, 4.24f, 0}, {2.3f, 0.18f, L - 2});
    b.block({0, 4.45f, -2.5f}, {1.2f, 0.3f, 3.0f});
    b.setColor(p.colors.underframe);
    // The pantograph: a folded frame under a bow.
    b.push({0, 4.33f, 3.2f});
    for (float x : {-0.5f, 0.5f}) {
        b.push({x, 0.55f, -0.6f}, {-50, 0, 0});
        b.box({0, 0, 0}, {0.06f, 0.06f, 1.6f});
        b.pop();
        b.push({x, 0.55f, 0.6f}, {50, 0, 0});
        b.box({0, 0, 0}, {0.06f, 0.06f, 1.6f});
        b.pop();
    }
    b.box({0, 1.15f, 0}, {1.8f, 0.08f, 0.2f});
    b.pop();
    glass.setColor(p.colors.window);
    for (float end : {-1.0f, 1.0f}) {
        pane(glass, {0, 3.4f, end * (L / 2 - 0.29f)}, 2.3f, 0.9f, {0, 0, end});
        for (float side : {-1.0f, 1.0f}) {
            pane(glass, {side * (kHalf + 0.01f), 3.35f, end * (L / 2 - 1.4f)}, 1.2f, 0.8f, {side, 0, 0});
        }
    }
    sideWindows(glass, p, L - 6, 3.2f, 0.6f, p.colors.window);
    headLamps(glass, L / 2 - 0.28f, 2.3f);
    tailLamps(glass, -L / 2 + 0.27f, 2.3f);
}

// Solar panels along the roof, `length` long about `z`, on a frame whose top is at `y`.
void solarPanels(ShapeBuilder& b, float z, float length, float y, float cellLength) {
    const int count = std::max(1, static_cast<int>(length / cellLength));
    const float pitch = length / static_cast<float>(count);
    b.setColor(kPanelFrame);
    b.block({0, y - 0.03f, z}, {2.3f, 0.06f, length});
    b.setColor(kSolarCell);
    for (int i = 0; i < count; ++i) {
        const float a = z - length / 2 + pitch * static_cast<float>(i) + 0.07f;
        const float c = a + pitch - 0.14f;
        b.quad({-1.05f, y + 0.01f, a}, {1.05f, y + 0.01f, a}, {1.05f, y + 0.01f, c}, {-1.05f, y + 0.01f, c}, {0, 1, 0});
    }
}

// A sleek nose and a roof of solar panels.
void solar(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    const float noseStart = L / 2 - 5;
    underframe(b, p, L - 2);
    b.setColor(p.colors.body);
    std::vector<Section> s{{-L / 2 + 0.2f, kHalf, 1.0f, 4.0f}};
    for (int i = 0; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4;
        s.push_back({noseStart + 5 * t, 0.5f + (kHalf - 0.5f) * std::sqrt(1 - t * t), 1.0f + 0.2f * t,
                     1.8f + 2.2f * std::sqrt(1 - t * t * t)});
    }
    loft(b, s);
    b.setColor(p.colors.trim);
    b.box({0, 1.6f, -1.5f}, {kTrainWidth + 0.04f, 0.3f, L - 7});
    b.box({0, 3.75f, -1.5f}, {kTrainWidth + 0.04f, 0.08f, L - 7});
    solarPanels(b, -1.2f, L - 7.5f, 4.06f, 1.6f);
    // The windscreen lies on the facet of the nose between its second and third sections.
    glass.setColor(p.colors.window);
    const Section& from = s[3];
    const Section& to = s[4];
    const float slope = glm::degrees(std::atan2(from.top - to.top, to.z - from.z));
    glass.push({0, (from.top + to.top) / 2 + 0.02f, (from.z + to.z) / 2}, {slope, 0, 0});
    glass.quad({-0.95f, 0, -0.55f}, {0.95f, 0, -0.55f}, {0.95f, 0, 0.55f}, {-0.95f, 0, 0.55f}, {0, 1, 0});
    glass.pop();
    sideWindows(glass, p, L - 8, 3.1f, 0.55f, p.colors.window);
    headLamps(glass, L / 2 - 0.75f, 1.55f);
    tailLamps(glass, -L / 2 + 0.18f, 2.5f);
}

}  // namespace

void locomotiveBody(ShapeBuilder& body, ShapeBuilder& glass, const TrainPlan& plan) {
    switch (plan.power) {
        case TrainPower::Coal: coal(body, glass, plan); break;
        case TrainPower::Steam: steam(body, glass, plan); break;
        case TrainPower::Electric: electric(body, glass, plan); break;
        case TrainPower::Solar: solar(body, glass, plan); break;
    }
}

void carriageBody(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.carriageLength;
    underframe(b, p, L);
    const bool sleek = p.power == TrainPower::Solar;
    const float top = sleek ? 4.0f : 4.05f;
    b.setColor(p.colors.carriage);
    loft(b, {{-L / 2 + 0.2f, kHalf - 0.05f, kFloorHeight, top - 0.2f},
             {-L / 2 + 0.5f, kHalf, kFloorHeight, top},
             {L / 2 - 0.5f, kHalf, kFloorHeight, top},
             {L / 2 - 0.2f, kHalf - 0.05f, kFloorHeight, top - 0.2f}});
    b.setColor(p.colors.roof);
    if (p.power == TrainPower::Coal || p.power == TrainPower::Steam) {
        b.roof({0, top, 0}, {kTrainWidth, 0.35f, L - 0.6f}, 0.05f);
    } else if (sleek) {
        solarPanels(b, 0, L - 2, top + 0.06f, 3.2f);
    } else {
        b.box({0, top + 0.06f, 0}, {kTrainWidth - 0.3f, 0.14f, L - 1.0f});
    }
    b.setColor(p.colors.trim);
    b.box({0, 1.6f, 0}, {kTrainWidth + 0.04f, 0.28f, L - 1.2f});
    b.box({0, 3.75f, 0}, {kTrainWidth + 0.04f, 0.1f, L - 1.2f});
    // Doorways: a dark frame behind each pair of leaves.
    b.setColor(shade(p.colors.carriage, 0.45f));
    for (float z : p.doorPositions) {
        for (float side : {-1.0f, 1.0f}) {
            b.box({side * (kHalf + 0.005f), kFloorHeight + kDoorHeight / 2 + 0.05f, z},
                  {0.02f, kDoorHeight + 0.1f, 2 * kDoorLeafWidth + 0.1f});
        }
    }
    b.setColor(shade(p.colors.underframe, 1.2f));
    for (float end : {-1.0f, 1.0f}) b.box({0, 2.6f, end * (L / 2 - 0.1f)}, {1.2f, 2.3f, 0.4f});
    sideWindows(glass, p, L, 2.95f, 0.85f, kLitWindow);
}

void trainWheel(ShapeBuilder& b, const TrainPlan& plan) {
    const float r = plan.wheelRadius;
    b.setColor(Color{0.16f, 0.16f, 0.17f, 1});
    // Eight of these hang under every vehicle: few sides, as few triangles.
    b.push({0, 0, 0}, {0, 0, 90});
    b.frustum({0, -0.07f, 0}, r, r, 0.14f, 10);
    b.setColor(Color{0.5f, 0.5f, 0.52f, 1});
    b.frustum({0, -0.09f, 0}, r * 0.35f, r * 0.35f, 0.18f, 6);
    b.pop();
    b.setColor(Color{0.72f, 0.1f, 0.08f, 1});
    b.box({0.09f, r * 0.55f, 0}, {0.04f, r * 0.2f, r * 0.2f});
}

void doorLeaf(ShapeBuilder& b, const TrainPlan& plan) {
    b.setColor(plan.colors.trim);
    b.box({0, 0, 0}, {0.06f, kDoorHeight, kDoorLeafWidth});
    b.setColor(plan.colors.window);
    b.box({0, 0.35f, 0}, {0.08f, 0.7f, 0.5f});
}

}  // namespace railhop::content

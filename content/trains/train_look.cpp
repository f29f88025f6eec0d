#include "content/trains/train_look.h"

#include <cmath>

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHalf = kTrainWidth / 2;
constexpr Color kLamp{1.0f, 0.96f, 0.78f, 1};
constexpr Color kTailLamp{0.9f, 0.1f, 0.08f, 1};
constexpr Color kLitWindow{1.0f, 0.86f, 0.55f, 1};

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

void diesel(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    const float cabBack = L / 2 - 4.2f;
    const float cabFront = L / 2 - 0.8f;
    underframe(b, p, L);
    b.setColor(p.colors.body);
    b.block({0, 2.35f, (cabBack - L / 2 + 0.6f) / 2}, {2.5f, 2.2f, cabBack + L / 2 - 0.6f});
    b.block({0, 2.7f, (cabBack + cabFront) / 2}, {kTrainWidth, 2.9f, cabFront - cabBack});
    b.block({0, 1.95f, (cabFront + L / 2) / 2}, {2.7f, 1.4f, L / 2 - cabFront});
    b.setColor(p.colors.roof);
    b.box({0, 4.22f, (cabBack + cabFront) / 2}, {kTrainWidth + 0.1f, 0.14f, cabFront - cabBack + 0.3f});
    b.box({0, 3.5f, (cabBack - L / 2 + 0.6f) / 2}, {2.4f, 0.1f, cabBack + L / 2 - 0.8f});
    b.setColor(shade(p.colors.roof, 0.7f));
    for (float z = -L / 2 + 2; z < cabBack - 1; z += 2.4f) b.box({0, 3.6f, z}, {1.6f, 0.12f, 1.6f});
    b.block({0.6f, 3.75f, cabBack - 1.5f}, {0.5f, 0.5f, 0.5f});
    b.setColor(p.colors.trim);
    b.box({0, 1.7f, 0}, {kTrainWidth + 0.04f, 0.35f, L - 0.6f});
    b.box({0, 2.6f, L / 2 + 0.01f}, {2.0f, 0.25f, 0.02f});
    b.setColor(shade(p.colors.body, 0.75f));
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -L / 2 + 1.5f; z < cabBack - 1; z += 1.5f) b.box({side * 1.26f, 2.7f, z}, {0.04f, 0.8f, 0.9f});
    }
    glass.setColor(p.colors.window);
    pane(glass, {0, 3.45f, cabFront + 0.01f}, 2.4f, 0.95f, {0, 0, 1});
    pane(glass, {0, 3.45f, cabBack - 0.01f}, 2.4f, 0.8f, {0, 0, -1});
    for (float side : {-1.0f, 1.0f})
        pane(glass, {side * (kHalf + 0.01f), 3.4f, cabBack + 1.7f}, 1.6f, 0.9f, {side, 0, 0});
    headLamps(glass, L / 2 + 0.02f, 2.2f);
    tailLamps(glass, -L / 2 + 0.58f, 2.0f);
}

void steam(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    const float cabBack = -L / 2 + 0.4f;
    const float cabFront = -L / 2 + 4.2f;
    underframe(b, p, L);
    b.setColor(p.colors.underframe);
    b.box({0, 1.45f, 0.5f}, {kTrainWidth + 0.1f, 0.12f, L - 1});
    b.setColor(p.colors.body);
    b.push({0, 2.55f, cabFront}, {90, 0, 0});
    b.frustum({0, 0, 0}, 1.1f, 1.1f, L / 2 - 1.4f - cabFront, 12);
    b.pop();
    b.setColor(p.colors.roof);
    b.push({0, 2.55f, L / 2 - 1.4f}, {90, 0, 0});
    b.frustum({0, 0, 0}, 1.15f, 1.15f, 1.2f, 12);
    b.pop();
    b.frustum({0, 3.5f, L / 2 - 2.0f}, 0.32f, 0.42f, 1.3f, 8);
    b.setColor(p.colors.trim);
    b.frustum({0, 3.5f, 1.2f}, 0.45f, 0.3f, 0.6f, 8);
    for (float z = cabFront + 1.2f; z < L / 2 - 1.6f; z += 2.2f) {
        b.push({0, 2.55f, z}, {90, 0, 0});
        b.frustum({0, 0, 0}, 1.13f, 1.13f, 0.12f, 12);
        b.pop();
    }
    b.setColor(p.colors.body);
    b.block({0, 2.8f, (cabBack + cabFront) / 2}, {kTrainWidth, 2.9f, cabFront - cabBack});
    b.setColor(p.colors.roof);
    b.roof({0, 4.25f, (cabBack + cabFront) / 2}, {kTrainWidth, 0.35f, cabFront - cabBack}, 0.15f);
    b.setColor(p.colors.trim);
    b.box({0, 2.0f, (cabBack + cabFront) / 2}, {kTrainWidth + 0.04f, 0.2f, cabFront - cabBack});
    b.setColor(Color{0.7f, 0.1f, 0.08f, 1});
    b.box({0, 1.25f, L / 2 - 0.15f}, {2.6f, 0.45f, 0.3f});
    glass.setColor(p.colors.window);
    for (float side : {-1.0f, 1.0f}) {
        pane(glass, {side * (kHalf + 0.01f), 3.4f, (cabBack + cabFront) / 2}, 1.8f, 1.0f, {side, 0, 0});
        pane(glass, {side * 0.8f, 3.5f, cabFront + 0.01f}, 0.6f, 0.6f, {0, 0, 1});
    }
    glass.setColor(kLamp);
    glass.push({0, 3.0f, L / 2 - 0.15f}, {90, 0, 0});
    glass.frustum({0, -0.08f, 0}, 0.25f, 0.25f, 0.16f, 10);
    glass.pop();
    tailLamps(glass, cabBack - 0.02f, 2.0f);
}

void electric(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    underframe(b, p, L);
    b.setColor(p.colors.body);
    loft(b, {{-L / 2 + 0.3f, kHalf - 0.1f, kFloorHeight, 3.7f},
             {-L / 2 + 0.9f, kHalf, kFloorHeight, 4.15f},
             {L / 2 - 0.9f, kHalf, kFloorHeight, 4.15f},
             {L / 2 - 0.3f, kHalf - 0.1f, kFloorHeight, 3.7f}});
    b.setColor(p.colors.trim);
    b.box({0, 1.75f, 0}, {kTrainWidth + 0.04f, 0.5f, L - 1.8f});
    b.setColor(p.colors.roof);
    b.box({0, 4.25f, 0}, {2.2f, 0.18f, L - 3});
    b.box({0, 4.45f, -2.5f}, {1.2f, 0.3f, 3.0f});
    b.setColor(p.colors.underframe);
    // The pantograph: a folded frame under a bow.
    b.push({0, 4.35f, 3.2f});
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
        glass.push({0, 3.35f, end * (L / 2 - 0.54f)}, {end * 20, 0, 0});
        pane(glass, {0, 0, 0}, 2.3f, 0.8f, {0, 0, end});
        glass.pop();
        for (float side : {-1.0f, 1.0f}) {
            pane(glass, {side * (kHalf + 0.01f), 3.3f, end * (L / 2 - 1.8f)}, 1.2f, 0.8f, {side, 0, 0});
        }
    }
    sideWindows(glass, p, L - 6, 3.2f, 0.6f, p.colors.window);
    headLamps(glass, L / 2 - 0.28f, 2.3f);
    tailLamps(glass, -L / 2 + 0.27f, 2.3f);
}

void bullet(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.engineLength;
    underframe(b, p, L - 3);
    b.setColor(p.colors.body);
    const float noseStart = L / 2 - 7;
    std::vector<Section> s{{-L / 2 + 0.2f, kHalf, 1.0f, 4.0f}};
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float round = std::sqrt(1 - t * t * t);
        s.push_back(
            {noseStart + 7 * t, 0.45f + (kHalf - 0.45f) * std::sqrt(1 - t * t), 1.0f + 0.25f * t, 1.7f + 2.3f * round});
    }
    loft(b, s);
    b.setColor(p.colors.trim);
    b.box({0, 1.6f, -2}, {kTrainWidth + 0.04f, 0.3f, L - 10});
    b.box({0, 2.1f, -2}, {kTrainWidth + 0.04f, 0.08f, L - 10});
    b.setColor(p.colors.roof);
    b.box({0, 4.05f, -3}, {2.2f, 0.12f, L - 9});
    glass.setColor(p.colors.window);
    glass.push({0, 3.33f, noseStart + 3.2f}, {28, 0, 0});
    glass.quad({-0.95f, 0, -1.1f}, {0.95f, 0, -1.1f}, {0.95f, 0, 1.1f}, {-0.95f, 0, 1.1f}, {0, 1, 0});
    glass.pop();
    sideWindows(glass, p, L - 9, 3.1f, 0.55f, p.colors.window);
    headLamps(glass, L / 2 - 0.9f, 1.55f);
    tailLamps(glass, -L / 2 + 0.18f, 2.5f);
}

}  // namespace

void locomotiveBody(ShapeBuilder& body, ShapeBuilder& glass, const TrainPlan& plan) {
    switch (plan.style) {
        case TrainStyle::Diesel: diesel(body, glass, plan); break;
        case TrainStyle::Steam: steam(body, glass, plan); break;
        case TrainStyle::Electric: electric(body, glass, plan); break;
        case TrainStyle::Bullet: bullet(body, glass, plan); break;
    }
}

void carriageBody(ShapeBuilder& b, ShapeBuilder& glass, const TrainPlan& p) {
    const float L = p.carriageLength;
    underframe(b, p, L);
    const bool sleek = p.style == TrainStyle::Bullet;
    const float top = sleek ? 4.0f : 4.05f;
    b.setColor(p.colors.carriage);
    loft(b, {{-L / 2 + 0.2f, kHalf - 0.05f, kFloorHeight, top - 0.2f},
             {-L / 2 + 0.5f, kHalf, kFloorHeight, top},
             {L / 2 - 0.5f, kHalf, kFloorHeight, top},
             {L / 2 - 0.2f, kHalf - 0.05f, kFloorHeight, top - 0.2f}});
    b.setColor(p.colors.roof);
    if (p.style == TrainStyle::Steam) {
        b.roof({0, top, 0}, {kTrainWidth, 0.35f, L - 0.6f}, 0.05f);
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
    b.push({0, 0, 0}, {0, 0, 90});
    b.frustum({0, -0.07f, 0}, r, r, 0.14f, 12);
    b.setColor(Color{0.5f, 0.5f, 0.52f, 1});
    b.frustum({0, -0.09f, 0}, r * 0.35f, r * 0.35f, 0.18f, 8);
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

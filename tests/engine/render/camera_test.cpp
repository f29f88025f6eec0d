/*
 * Checks how a Camera maps world points to screen points and back, with a null render backend, so
 * no window or graphics card is needed. The fixture gives the render system a 1280 x 800 screen
 * and adds one camera; the tests then set its transform, projection or viewport and compare the
 * results with numbers worked out by hand. Screen points have their origin at the bottom left, so
 * y grows upwards, and their z is the depth in front of the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // This size puts the screen centre at (640, 400), which the expected values in the tests
        // rest on.
        runtime.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>()).setScreenSize(1280, 800);
        camera = &runtime.createObject("Camera").addComponent<Camera>();
    }

    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PerspectiveProjectsLeftHandedYUp) {
    struct Case {
        Vec3 cameraEuler;
        Vec3 world;
        const char* where;  // relative to the screen centre
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, "centre"},
        {{0, 0, 0}, {3, 0, 10}, "right"},
        {{0, 0, 0}, {-3, 0, 10}, "left"},
        {{0, 0, 0}, {0, 3, 10}, "above"},
        // Turned to look along +X, the camera has -Z on its right.
        {{0, 90, 0}, {10, 0, 0}, "centre"},
        {{0, 90, 0}, {10, 0, -3}, "right"},
        // Pitched down 90 degrees it looks at the ground, with +Z at the top of the screen.
        {{90, 0, 0}, {0, -10, 0}, "centre"},
        {{90, 0, 0}, {0, -10, 3}, "above"},
    };
    for (const Case& c : cases) {
        camera->transform().setEulerAngles(c.cameraEuler);
        const Vec3 s = camera->worldToScreenPoint(c.world);
        // A point counts as right, left or above only if its other axis stays at the centre, so a
        // diagonal or downward offset ends up as "elsewhere" and fails.
        const std::string where = std::abs(s.x - 640) < 0.01f && std::abs(s.y - 400) < 0.01f ? "centre"
                                  : s.x > 640.5f && std::abs(s.y - 400) < 0.01f             ? "right"
                                  : s.x < 639.5f && std::abs(s.y - 400) < 0.01f             ? "left"
                                  : s.y > 400.5f && std::abs(s.x - 640) < 0.01f             ? "above"
                                                                                            : "elsewhere";
        EXPECT_EQ(where, c.where) << c.world.x << "," << c.world.y << "," << c.world.z;
        // The depth is measured along the view axis. The straight-line distance to {3, 0, 10}
        // would be about 10.44, not 10.
        EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    }
}

TEST_F(CameraTest, FieldOfViewSpansTheScreenHeight) {
    camera->fieldOfView = 90;  // the top edge is 45 degrees up: y = distance
    EXPECT_NEAR(camera->worldToScreenPoint({0, 10, 10}).y, 800.0f, 0.01f);
    EXPECT_NEAR(camera->worldToScreenPoint({0, -10, 10}).y, 0.0f, 0.01f);
    // At distance 10 the half height is 10, so the half width is 10 * 1280 / 800 = 16.
    EXPECT_NEAR(camera->worldToScreenPoint({16, 0, 10}).x, 1280.0f, 0.01f);  // 1280 / 800 wide
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAtAnyDistance) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->transform().setPosition({100, 0, 0});
    for (float distance : {1.0f, 50.0f, 500.0f}) {
        const Vec3 top = camera->worldToScreenPoint({100, 5, distance});
        EXPECT_NEAR(top.x, 640.0f, 0.01f);
        EXPECT_NEAR(top.y, 800.0f, 0.01f);
        // A half height of 5 units covers 400 pixels, or 80 pixels a unit. The half width is then
        // 640 / 80 = 8 units, and x = 100 + 8 meets the right edge.
        EXPECT_NEAR(camera->worldToScreenPoint({108, -5, distance}).x, 1280.0f, 0.01f);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    camera->transform().setPosition({2, 5, -10});
    camera->transform().setEulerAngles({20, 30, 0});
    const Vec3 points[] = {{2, 0, 5}, {-4, 2, 20}, {10, -3, 8}};
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (const Vec3& p : points) {
            const Vec3 s = camera->worldToScreenPoint(p);
            // The ray gets only the pixel; the depth in s.z is used by screenToWorldPoint() below.
            const Ray ray = camera->screenPointToRay(Vec2(s));
            // Unit length is what makes the dot product below a distance along the ray.
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
            // The point lies on the ray, in front of its start.
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            EXPECT_LT(glm::distance(ray.point(along), p), 1e-3f) << "orthographic " << orthographic;
            EXPECT_LT(glm::distance(camera->screenToWorldPoint(s), p), 1e-3f);
        }
    }
    // The centre ray of a perspective camera leaves along its forward axis.
    camera->orthographic = false;
    const Ray centre = camera->screenPointToRay({640, 400});
    EXPECT_GT(glm::dot(centre.direction, camera->transform().forward()), 0.9999f);
}

TEST_F(CameraTest, ViewportMapsIntoItsPartOfTheScreen) {
    // The right half of the screen starts at 0.5 * 1280 = 640 and is 640 wide, so its centre is at
    // 640 + 320 = 960.
    camera->viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    const PixelRect r = camera->pixelRect();
    EXPECT_EQ(r.x, 640);
    EXPECT_EQ(r.width, 640);
    const Vec3 s = camera->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 960.0f, 0.01f);
    EXPECT_NEAR(s.y, 400.0f, 0.01f);
    const Ray ray = camera->screenPointToRay({960, 400});
    EXPECT_GT(glm::dot(ray.direction, math::kForward), 0.9999f);
}

TEST_F(CameraTest, LayerCullDistanceFallsBackToTheFarPlane) {
    camera->farClip = 500;
    camera->layerCullDistances[8] = 200;
    camera->layerCullDistances[9] = 900;
    // A layer distance holds only up to the far plane: 200 stays, 900 is cut to 500, and layer 0,
    // not set here, gets 500.
    EXPECT_EQ(camera->cullDistance(8), 200.0f);
    EXPECT_EQ(camera->cullDistance(9), 500.0f);
    EXPECT_EQ(camera->cullDistance(0), 500.0f);
}

}  // namespace
}  // namespace engine

/*
 * Maps between world space and screen pixels for a camera component, which is registered with the
 * runtime's render system from onEnable() to onDisable(). The normalised viewport becomes a pixel
 * rectangle, the aspect follows from that, and the view and projection matrices carry a point to
 * clip space. worldToScreenPoint() runs this chain forward; unproject() runs it backward for the
 * ray and for screenToWorldPoint(). Nothing is cached here, so a changed field or transform counts
 * from the next call.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

RenderSystem* renderSystem(const Component& c) { return c.runtime().system<RenderSystem>(); }

}  // namespace

void Camera::onEnable() {
    if (RenderSystem* s = renderSystem(*this)) s->add(*this);
}

void Camera::onDisable() {
    if (RenderSystem* s = renderSystem(*this)) s->remove(*this);
}

// Without a render system the default screen size stands in. Position and size are rounded
// separately: on a screen 1280 wide, x 0.25 and width 0.5 give 320 and 640.
PixelRect Camera::pixelRect() const {
    const RenderSystem* s = renderSystem(*this);
    const int w = s ? s->screenWidth() : RenderSystem::kDefaultWidth;
    const int h = s ? s->screenHeight() : RenderSystem::kDefaultHeight;
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    return {static_cast<int>(std::lround(viewport.x * fw)), static_cast<int>(std::lround(viewport.y * fh)),
            static_cast<int>(std::lround(viewport.width * fw)), static_cast<int>(std::lround(viewport.height * fh))};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// A layer out of range, or one without a distance above 0, gets farClip, and a longer distance is
// cut to it: 1500 with a far plane at 1000 gives 1000.
float Camera::cullDistance(int layer) const {
    const float d = layer >= 0 && layer < kLayerCount ? layerCullDistances[static_cast<size_t>(layer)] : 0.0f;
    return d > 0 ? std::min(d, farClip) : farClip;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const PixelRect r = pixelRect();
    const Vec4 clip = projectionMatrix(aspect()) * viewMatrix() * Vec4(world, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const float depthAhead = glm::dot(world - transform().position(), transform().forward());
    return {static_cast<float>(r.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(r.width),
            static_cast<float>(r.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(r.height), depthAhead};
}

// ndcDepth is -1 on the near plane and 1 on the far plane. The inverse matrix leaves a homogeneous
// point, so dividing by w is what makes it a world position.
Vec3 Camera::unproject(const Vec2& screen, float ndcDepth) const {
    const PixelRect r = pixelRect();
    const Vec4 ndc{(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.width) * 2.0f - 1.0f,
                   (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.height) * 2.0f - 1.0f, ndcDepth, 1.0f};
    const Vec4 world = glm::inverse(projectionMatrix(aspect()) * viewMatrix()) * ndc;
    return Vec3(world) / world.w;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Ray ray = screenPointToRay(Vec2(screen));
    // The ray starts on the near plane; walk on until `z` metres in front.
    const float along = glm::dot(ray.direction, transform().forward());
    // Depth counts along the forward axis while the ray may slant, so the step is stretched by the
    // cosine: 9.7 metres of depth at a cosine of 0.97 take 10 metres of ray.
    const float fromNear = screen.z - glm::dot(ray.origin - transform().position(), transform().forward());
    return ray.point(fromNear / along);
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    const Vec3 nearPoint = unproject(screen, -1.0f);
    const Vec3 farPoint = unproject(screen, 1.0f);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine

/*
 * Works out UI rectangles from anchors, pivot and size delta. The anchored position is the local
 * position less anchorPoint(), which depends on the parent's area, so a change of shape would
 * shift it. The setters therefore go through reshape(), which notes the anchored positions, makes
 * the change and writes them back. Areas are found by asking parent after parent, up to a root
 * canvas or an object without a rectangle.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Goes down the whole subtree, because a stretched child passes a change of size on to its own
// children.
void collectAnchored(Transform& parent, std::vector<std::pair<RectTransform*, Vec3>>& out) {
    for (Transform* child : parent.children()) {
        if (auto* r = child->gameObject().getComponent<RectTransform>()) out.emplace_back(r, r->anchoredPosition3D());
        collectAnchored(*child, out);
    }
}

}  // namespace

Rect RectTransform::layoutRectOf(const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) {
        return {-canvas->size().x / 2, -canvas->size().y / 2, canvas->size().x, canvas->size().y};
    }
    if (const RectTransform* r = object.getComponent<RectTransform>()) return r->ownRect();
    return {};
}

void RectTransform::keepAnchored(Transform& root, const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, Vec3>> kept;
    collectAnchored(root, kept);
    change();
    for (const auto& [r, p] : kept) r->setAnchoredPosition3D(p);
}

// keepAnchored() covers only what is below its root, so the object's own position is kept here.
void RectTransform::reshape(const std::function<void()>& change) {
    const Vec3 own = anchoredPosition3D();
    keepAnchored(transform(), change);
    setAnchoredPosition3D(own);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(Vec2 pivot) {
    reshape([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 size) {
    reshape([&] { sizeDelta_ = size; });
}

Vec2 RectTransform::anchorPoint() const {
    const Transform* parent = transform().parent();
    const Rect area = parent ? layoutRectOf(parent->gameObject()) : Rect{};
    // Between separate anchors the pivot picks the point: anchors 0 and 1 with pivot 0.5 give 0.5,
    // the middle of the parent.
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return area.min() + area.size() * anchor;
}

Vec3 RectTransform::anchoredPosition3D() const {
    const Vec3& local = transform().localPosition();
    return {Vec2(local) - anchorPoint(), local.z};
}

void RectTransform::setAnchoredPosition3D(const Vec3& p) {
    transform().setLocalPosition({anchorPoint() + Vec2(p), p.z});
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    setAnchoredPosition3D({p, transform().localPosition().z});
}

Rect RectTransform::ownRect() const {
    const Transform* parent = transform().parent();
    return rectWithin(parent ? layoutRectOf(parent->gameObject()) : Rect{});
}

Rect RectTransform::rectWithin(const Rect& parentArea) const {
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give 180; with pivot 0.5, x
    // is then -90.
    const Vec2 size = parentArea.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return layoutRectOf(gameObject()); }

Rect RectTransform::screenRect() const { return bounds(rect(), transform().localToWorldMatrix()); }

Rect RectTransform::bounds(const Rect& r, const Mat4& toWorld) {
    Vec2 lo(0), hi(0);
    const Vec2 corners[] = {r.min(), r.max(), {r.x, r.y + r.height}, {r.x + r.width, r.y}};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p(toWorld * Vec4(corners[i], 0, 1));
        // The first corner sets both bounds, since starting from zero would stretch the result to
        // the origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

}  // namespace engine

#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

// The rectangle of a UI object, laid out in its parent's rectangle. The
// object's Transform stays the one truth for where it is: its local
// position is the pivot, and the anchored position is read from and written
// to it, so moving the object (a move tween, say) moves the rectangle. Under
// a canvas, world positions are screen pixels.
//
// The anchors are fractions of the parent's rectangle; the anchored position
// is the pivot's offset from the anchor point (the point between the anchors
// picked by the pivot); the size is the span between the anchors plus
// sizeDelta. Changing anchors, pivot or size keeps the anchored positions of
// this object and everything under it, as a parent's resizing does.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
    void setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);

    Vec2 anchoredPosition() const { return Vec2(anchoredPosition3D()); }
    void setAnchoredPosition(Vec2 p);
    // z is the local depth.
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vec3& p);

    // In the object's own units, relative to the pivot.
    Rect rect() const;
    // The rect it has when its parent lays children out in `parentArea`.
    Rect rectWithin(const Rect& parentArea) const;
    // In screen pixels: the bounds of the rectangle as it appears.
    Rect screenRect() const;
    // The bounds of `local` under the matrix.
    static Rect bounds(const Rect& local, const Mat4& toWorld);

    // The rectangle that the children of `object` are laid out in, in its
    // local space: a root canvas's, a RectTransform's, or a point at the origin.
    static Rect layoutRectOf(const GameObject& object);
    // Runs `change` and then puts every RectTransform under `root` back at
    // the anchored position it had before.
    static void keepAnchored(Transform& root, const std::function<void()>& change);

private:
    void reshape(const std::function<void()>& change);
    Rect ownRect() const;
    Vec2 anchorPoint() const;  // in the parent's local space

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine

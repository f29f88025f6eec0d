/*
 * Stores each pose relative to the parent and works out the world pose only when it is asked for.
 * Local setters write their value and call moved(), which marks the whole subtree stale; world
 * getters go through fresh(), which recomputes from the topmost stale ancestor down. World setters
 * convert into the parent's space and end in the local setters, so they share the same path.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

void Transform::moved() {
    ++version_;
    stale_ = inverseStale_ = true;
    // Goes on through children that are stale already, because their version_ has to rise on every
    // change, even if nobody read the pose in between.
    for (Transform* c : children_) c->moved();
}

// The world pose as it stands, worked out again from the top down where a
// change left it out of date.
const Transform& Transform::fresh() const {
    // moved() marks descendants together with the transform, so a clear flag here vouches for the
    // ancestors too.
    if (!stale_) return *this;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        const Transform& p = parent_->fresh();
        world_ = p.world_ * local;
        worldRotation_ = p.worldRotation_ * localRotation_;
        // Multiplied axis by axis, without regard to rotation: under a parent scaled (2, 1, 1), an
        // unscaled child turned 90 degrees about z still reports (2, 1, 1), though its own y axis
        // is the stretched one. Only world_ holds the exact result.
        worldScale_ = p.worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
    return *this;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
}

Vec3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }

void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = math::fromEuler(degrees);
    moved();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
}

const Mat4& Transform::localToWorldMatrix() const { return fresh().world_; }

Mat4 Transform::worldToLocalMatrix() const {
    // Has its own flag so that the matrix is inverted only for callers who need it, not on each
    // change of pose.
    if (inverseStale_) {
        inverseWorld_ = glm::inverse(localToWorldMatrix());
        inverseStale_ = false;
    }
    return inverseWorld_;
}

Vec3 Transform::position() const { return parent_ ? Vec3(localToWorldMatrix()[3]) : localPosition_; }

void Transform::setPosition(const Vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? fresh().worldRotation_ : localRotation_; }

void Transform::setRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }

void Transform::setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }

Vec3 Transform::lossyScale() const { return parent_ ? fresh().worldScale_ : localScale_; }

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Called only to refresh inverseWorld_; the returned copy is not needed.
    if (inverseStale_) worldToLocalMatrix();
    return Vec3(inverseWorld_ * Vec4(world, 1.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // transformDirection() rotates without scaling, so the delta is in world lengths: (0, 0, 1)
    // moves one world unit even at scale 2.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) > 1e-6f) setRotation(math::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // A descendant as parent would close a loop, and walks such as moved() and isChildOf() would
    // not end.
    if (newParent && newParent->isChildOf(*this)) return;
    // The world pose has to be read before parent_ changes, since it is worked out through the old
    // parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        setLocalScale(worldScale / parentScale);
    }
    owner_->parentChanged();
}

void Transform::detachChild(Transform* child) {
    // Only the list changes here; the child's parent_ is left to the caller.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name, so a dead end under one of them goes on to the next.
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine

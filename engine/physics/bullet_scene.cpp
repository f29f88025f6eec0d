/*
 * Turns colliders and rigid bodies into Bullet objects, steps them, and reads back poses, contacts
 * and ray hits. Each object carries a tag and a pointer to its ColliderProxy or BodyEntry; the
 * pair filter, contacts() and raycast() go back through these to find the collider. A body on the
 * rails gets one object per solid, other bodies one object with a compound of their solids, while
 * static colliders and triggers stand alone. Objects enter through Parts::enter and are taken out
 * when their owner is reset, which must come before their shape is freed.
 */
#include "engine/physics/bullet_scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine::detail {
namespace {

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
constexpr float kTiny = 1e-4f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Quat is built with w first, btQuaternion with w last.
Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform bt(const Vec3& position, const Quat& rotation) { return btTransform(bt(rotation), bt(position)); }

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

template <typename T, typename... Args>
ShapeOwner ownShape(Args&&... args) {
    return ShapeOwner(std::make_unique<T>(std::forward<Args>(args)...).release());
}

// The scale is baked into the shape, by absolute value so that a mirrored object keeps positive
// sizes; a new scale therefore needs a new shape.
ShapeOwner makeShape(const ColliderShape& s, const Vec3& scale) {
    const Vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(s.size * a * 0.5f, Vec3(kTiny));
            ShapeOwner box = ownShape<btBoxShape>(bt(half));
            // A tenth of the thinnest half extent, at most 0.04, so that a thin box is not all
            // margin: a half extent of 0.1 gives 0.01.
            box->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // A Bullet sphere stays round, so the largest scale counts: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            return ownShape<btSphereShape>(std::max(kTiny, s.radius * std::max({a.x, a.y, a.z})));
        case ColliderShape::Kind::Capsule: {
            const float along = s.axis == Axis::X ? a.x : s.axis == Axis::Y ? a.y : a.z;
            const float across = s.axis == Axis::X ? largest(a.y, a.z) : s.axis == Axis::Y ? largest(a.x, a.z)
                                                                                            : largest(a.x, a.y);
            const float r = std::max(kTiny, s.radius * across);
            // Bullet measures between the centres of the caps, so both radii come off: height 2
            // and r 0.5 leave 1. If the caps alone are longer than the height, 0 is left and the
            // capsule is a ball.
            const float cylinder = std::max(0.0f, s.height * along - 2 * r);
            if (s.axis == Axis::X) return ownShape<btCapsuleShapeX>(r, cylinder);
            if (s.axis == Axis::Z) return ownShape<btCapsuleShapeZ>(r, cylinder);
            return ownShape<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

// Where a collider sits: its object's pose moved out to its centre.
btTransform placeOf(const Collider& collider, const Pose& pose) {
    return bt(pose.position + pose.rotation * (collider.center() * pose.scale), pose.rotation);
}

// What the pair rules ask of an object; valid stays false for one without a tag and for a body
// without solids.
struct Side {
    const BodyEntry* body = nullptr;  // what it moves with
    bool trigger = false;
    bool rail = false;
    bool valid = false;
};

Side sideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderTag) {
        const auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        return {p->body, p->trigger, p->rail, true};
    }
    if (o->getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        return {b, false, false, !b->solids.empty()};
    }
    return {};
}

bool moves(const Side& s, BodyMode mode) { return s.body && s.body->mode == mode; }

// Which pairs the collision world looks at. Consists (bodies on the rails)
// meet everything solid but track and their own team; kinematic bodies meet
// only free bodies and triggers; static things meet only what moves; a
// trigger meets anything else, trigger or not, that moves with a body.
bool paired(const Side& a, const Side& b) {
    if (!a.valid || !b.valid) return false;
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    // Team 0 is no team, so two bodies with it can still meet.
    if (a.body && b.body && a.body->team != 0 && a.body->team == b.body->team) return false;
    if (a.rail || b.rail) {
        const Side& other = a.rail ? b : a;
        // This comes before the trigger rule, so a rail never pairs with a trigger.
        return moves(other, BodyMode::Free) && !other.trigger && !other.rail;
    }
    if (a.trigger || b.trigger) return true;
    return moves(a, BodyMode::Free) || moves(b, BodyMode::Free) || moves(a, BodyMode::Rails) ||
           moves(b, BodyMode::Rails);
}

// Stands in for Bullet's group and mask test. It is asked when bounds begin to overlap, not at
// each step, so an object whose answer would change has to leave the world and enter again.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return paired(sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                      sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

ColliderProxy* proxyOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    // Bullet gives -1 when it names no child; with a single solid there is still no doubt.
    if (childIndex < 0 && b->solids.size() == 1) childIndex = 0;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<size_t>(childIndex)];
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    bool hitTriggers = true;
    int child = -1;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Side s = sideOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return s.valid && (hitTriggers || !s.trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Shrinking the fraction, and returning it, makes Bullet pass over whatever lies farther
        // along, so the last hit taken is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // For a compound Bullet puts the child's index here. It is written on every hit, so that a
        // nearer plain object does not keep the index of an earlier compound.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// A body's solids as children of one compound, or an empty shape for a body
// without any.
ShapeOwner makeBodyShape(BodyEntry& body, const btTransform& toBody) {
    if (body.solids.empty()) return ownShape<btEmptyShape>();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (size_t i = 0; i < body.solids.size(); ++i) {
        ColliderProxy& p = *body.solids[i];
        const Pose at = worldPose(p.collider->transform());
        // The proxy owns the child shape and the compound only points at it, so the compound must
        // be freed first.
        p.shape = makeShape(p.collider->shape(), at.scale);
        p.child = static_cast<int>(i);
        p.pose = at;
        // toBody is the inverse of the body's place: with no rotation, a collider at x = 5 under a
        // body at x = 3 sits at 2. Children go in by index i, which is how proxyOf finds them
        // again.
        compound->addChildShape(toBody * placeOf(*p.collider, at), p.shape.get());
    }
    return ShapeOwner(compound.release());
}

btVector3 factors(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z) {
    return {has(c, x) ? 0.0f : 1.0f, has(c, y) ? 0.0f : 1.0f, has(c, z) ? 0.0f : 1.0f};
}

// Sweep and prune suits a level: a long line of things that stay put and a
// few that move a little each step. It has a fixed number of handles, so it
// is replaced by a larger one when full.
constexpr unsigned kFirstCapacity = 2048;
const btVector3 kWorldLow(-50000, -10000, -50000);
const btVector3 kWorldHigh(50000, 10000, 50000);

std::unique_ptr<btBroadphaseInterface> makeBroadphase(unsigned capacity, btOverlapFilterCallback& filter) {
    // Ray casts are few: no second tree kept up to date for them.
    auto b = std::make_unique<bt32BitAxisSweep3>(kWorldLow, kWorldHigh, capacity, nullptr, true);
    b->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    return b;
}

}  // namespace

// Declared in the order they are made; each is freed before what it uses.
struct BulletScene::Parts {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration =
        std::make_unique<btDefaultCollisionConfiguration>();
    std::unique_ptr<btCollisionDispatcher> dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    PairFilter filter;
    // Read by the broadphase's initialiser, as the filter is, so both must stay above it.
    unsigned capacity = kFirstCapacity;
    std::unique_ptr<btBroadphaseInterface> broadphase = makeBroadphase(capacity, filter);
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver =
        std::make_unique<btSequentialImpulseConstraintSolver>();
    std::unique_ptr<btDiscreteDynamicsWorld> world = std::make_unique<btDiscreteDynamicsWorld>(
        dispatcher.get(), broadphase.get(), solver.get(), configuration.get());

    // Into the world, with an owner that takes it out again.
    template <typename T>
    std::unique_ptr<T, LeaveWorld> enter(std::unique_ptr<T> made) {
        add(made.get());
        return {made.release(), LeaveWorld{world.get()}};
    }

    void add(btCollisionObject* o) {
        if (static_cast<unsigned>(world->getNumCollisionObjects()) >= capacity) grow();
        if (btRigidBody* b = btRigidBody::upcast(o)) {
            world->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }

    // Everything leaves the world and comes back, in the same order, into a
    // broadphase twice the size; pairs are found afresh on the way in.
    void grow() {
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        std::vector<btCollisionObject*> all(objects.size());
        for (int i = 0; i < objects.size(); ++i) all[static_cast<size_t>(i)] = objects[i];
        for (auto it = all.rbegin(); it != all.rend(); ++it) leave(*world, **it);
        capacity *= 2;
        std::unique_ptr<btBroadphaseInterface> larger = makeBroadphase(capacity, filter);
        // The world has to point at the new broadphase before the assignment below frees the old
        // one.
        world->setBroadphase(larger.get());
        broadphase = std::move(larger);
        for (btCollisionObject* o : all) add(o);
    }
};

// Steps then refresh the bounds of awake objects only, which spares the static ones;
// moveOwnObject() does it for those by hand.
BulletScene::BulletScene() : parts_(std::make_unique<Parts>()) { parts_->world->setForceUpdateAllAabbs(false); }

// Objects held by proxies and bodies must be dropped before this, as their deleters call into the
// world.
BulletScene::~BulletScene() = default;

// Expects a proxy without an object: the first line replaces the shape, which an object still in
// the world would be using.
void BulletScene::addOwnObject(ColliderProxy& proxy, const Pose& pose) {
    proxy.shape = makeShape(proxy.collider->shape(), pose.scale);
    const btTransform place = placeOf(*proxy.collider, pose);
    std::unique_ptr<btCollisionObject> o;
    if (proxy.body && !proxy.trigger) {
        // A solid of a consist: a body of its own, so that what it pushes
        // feels how fast it goes.
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, proxy.shape.get()));
        // Bullet takes a kinematic body's speed from the move between this pose and the world
        // transform; left at the origin, the first step would see a jump from there.
        b->setInterpolationWorldTransform(place);
        o = std::move(b);
    } else {
        o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(proxy.shape.get());
    }
    o->setWorldTransform(place);
    int flags = proxy.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (proxy.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, so that the world leaves its bounds alone until it moves.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o->setActivationState(ISLAND_SLEEPING);
    }
    // Replaces the static flag a body of zero mass is made with. Flags, tag and pointer must be
    // set before enter(), where pairs are judged.
    o->setCollisionFlags(flags);
    o->setUserIndex(kColliderTag);
    o->setUserPointer(&proxy);
    proxy.pose = pose;
    proxy.object = parts_->enter(std::move(o));
}

void BulletScene::dropOwnObject(ColliderProxy& proxy) {
    proxy.object.reset();
    proxy.shape.reset();
}

// Only the place changes: the shape keeps the scale it was built with.
void BulletScene::moveOwnObject(ColliderProxy& proxy, const Pose& pose) {
    proxy.pose = pose;
    proxy.object->setWorldTransform(placeOf(*proxy.collider, pose));
    // The step brings the bounds of awake objects up to date by itself.
    if (!proxy.object->isActive()) parts_->world->updateSingleAabb(proxy.object.get());
}

void BulletScene::buildBody(BodyEntry& body, const Pose& pose, const Vec3& velocity, const Vec3& angularVelocity) {
    // Before the solids, whose shapes its compound points at.
    dropBody(body);
    for (ColliderProxy* p : body.solids) dropOwnObject(*p);
    // Pairs are decided when an object enters the world: re-enter the triggers.
    for (ColliderProxy* t : body.triggers) {
        dropOwnObject(*t);
        addOwnObject(*t, worldPose(t->collider->transform()));
    }
    if (body.mode == BodyMode::Rails) {
        // The rails pose each collider: no compound to keep up to date.
        for (ColliderProxy* p : body.solids) addOwnObject(*p, worldPose(p->collider->transform()));
        // body.object stays empty here, so moveBody(), pushFree() and readBody() are not for
        // bodies on the rails.
        return;
    }

    const btTransform place = bt(pose.position, pose.rotation);
    body.shape = makeBodyShape(body, place.inverse());
    btCollisionShape* shape = body.shape.get();

    const RigidBody& rb = *body.body;
    const bool free = body.mode == BodyMode::Free;
    // Bullet takes mass 0 as immovable, so a free body gets at least kMinMass.
    const float mass = free ? std::max(rb.mass, RigidBody::kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (free) {
        if (body.solids.empty()) {
            // No shape to work from, so take a solid cube of side 1: mass * (1 + 1) / 12, or 1 for
            // a mass of 6.
            inertia = btVector3(1, 1, 1) * (mass / 6);
        } else {
            // Bullet takes a compound's inertia from the box around its children; the centre of
            // mass stays at the object's origin.
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = place;
    auto o = std::make_unique<btRigidBody>(info);
    o->setInterpolationWorldTransform(place);
    // Otherwise entering the world, or coming back in grow(), would put the world's gravity over
    // the one pushFree() sets.
    o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o->setUserIndex(kBodyTag);
    o->setUserPointer(&body);
    if (free) {
        const RigidBodyConstraints c = rb.constraints;
        o->setLinearFactor(factors(c, RigidBodyConstraints::FreezePositionX, RigidBodyConstraints::FreezePositionY,
                                   RigidBodyConstraints::FreezePositionZ));
        o->setAngularFactor(factors(c, RigidBodyConstraints::FreezeRotationX, RigidBodyConstraints::FreezeRotationY,
                                    RigidBodyConstraints::FreezeRotationZ));
        o->setLinearVelocity(bt(velocity));
        o->setAngularVelocity(bt(angularVelocity));
    } else {
        // Made with mass 0 it starts out static; as kinematic it passes the speed of its moves on
        // to what it touches.
        o->setCollisionFlags((o->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(DISABLE_DEACTIVATION);
    }
    body.mass = rb.mass;
    body.constraints = rb.constraints;
    body.object = parts_->enter(std::move(o));
}

void BulletScene::dropBody(BodyEntry& body) {
    body.object.reset();
    body.shape.reset();
}

// Leaves the interpolation pose behind, from which the next step works out a kinematic body's
// speed.
void BulletScene::moveBody(BodyEntry& body, const Pose& pose) {
    body.object->setWorldTransform(bt(pose.position, pose.rotation));
}

void BulletScene::pushFree(BodyEntry& body, const FreePush& push) {
    btRigidBody& o = *body.object;
    // Speeds set by game code come before drag, which then works on them too: 10 with linearKeep
    // 0.9 enters the step as 9.
    if (push.velocity) o.setLinearVelocity(bt(*push.velocity));
    if (push.angularVelocity) o.setAngularVelocity(bt(*push.angularVelocity));
    o.setLinearVelocity(o.getLinearVelocity() * push.linearKeep);
    o.setAngularVelocity(o.getAngularVelocity() * push.angularKeep);
    o.setGravity(bt(push.gravity));
    const bool pushed = push.force != Vec3(0) || push.torque != Vec3(0);
    if (pushed) {
        o.applyCentralForce(bt(push.force));
        o.applyTorque(bt(push.torque));
    }
    // Gravity alone does not wake a body, or none could stay at rest asleep.
    if (pushed || push.velocity || push.angularVelocity) o.activate();
}

void BulletScene::readBody(BodyEntry& body, float maxAngularVelocity, Vec3& position, Quat& rotation,
                           Vec3& velocity, Vec3& angularVelocity) {
    btRigidBody& o = *body.object;
    const btVector3 w = o.getAngularVelocity();
    // Shortens the spin without turning its axis: 10 with a limit of 7 is scaled by 0.7. It is
    // written back, so the next step starts from the capped spin.
    if (body.mode == BodyMode::Free && w.length() > maxAngularVelocity) {
        o.setAngularVelocity(w * (std::max(0.0f, maxAngularVelocity) / w.length()));
    }
    const btTransform& t = o.getWorldTransform();
    position = fromBt(t.getOrigin());
    rotation = fromBt(t.getRotation());
    velocity = fromBt(o.getLinearVelocity());
    angularVelocity = fromBt(o.getAngularVelocity());
}

// With 0 substeps allowed Bullet takes dt as a single step of that length, instead of cutting it
// into fixed slices.
void BulletScene::step(float dt) { parts_->world->stepSimulation(dt, 0, dt); }

void BulletScene::collide() { parts_->world->performDiscreteCollisionDetection(); }

void BulletScene::contacts(std::vector<ContactRecord>& out) const {
    out.clear();
    const btCollisionDispatcher& d = *parts_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* a = proxyOf(m->getBody0(), pt.m_index0);
            ColliderProxy* b = proxyOf(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            // Bullet also keeps points that are merely close, so the distance can be above 0.
            out.push_back({a, b, fromBt(pt.getPositionWorldOnA()), fromBt(pt.getPositionWorldOnB()),
                           fromBt(pt.m_normalWorldOnB), pt.getDistance()});
        }
    }
}

std::optional<RayRecord> BulletScene::raycast(const Vec3& from, const Vec3& to, bool hitTriggers) const {
    ClosestRay ray;
    ray.hitTriggers = hitTriggers;
    parts_->world->rayTest(bt(from), bt(to), ray);
    if (!ray.hasHit()) return std::nullopt;
    ColliderProxy* proxy = proxyOf(ray.m_collisionObject, ray.child);
    if (!proxy) return std::nullopt;
    // 0 is at from and 1 at to: 0.25 on a ray 8 long is a distance of 2.
    const float f = ray.m_closestHitFraction;
    return RayRecord{proxy, from + (to - from) * f, glm::normalize(fromBt(ray.normal)), glm::distance(from, to) * f};
}

}  // namespace engine::detail

#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/rail_network.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_watch.h"
#include "engine/physics/world_entries.h"

namespace engine {

using detail::BodyEntry;
using detail::BodyMode;
using detail::ColliderProxy;
using detail::ContactRecord;
using detail::Pose;
using detail::VehicleEntry;
using detail::worldPose;

namespace {

// Solids closer than this count as touching, so that resting contacts do
// not flicker; triggers need a true overlap.
constexpr float kTouching = 0.01f;
// A consist stopped by a solid is left this far into it, so that the
// contact holds while it stands there.
constexpr double kStandIn = 0.005;
// Contacts whose normal is nearer than this to square with the track (the
// ground under the wheels, a platform edge) do not stop a consist.
constexpr float kAlongTrack = 0.3f;
constexpr float kLongestRay = 1e5f;

struct PairKey {
    uint64_t lo = 0;
    uint64_t hi = 0;
    auto operator<=>(const PairKey&) const = default;
};

// Two colliders overlapping (triggers) or touching (solids); `a` has the
// lower serial.
struct Touch {
    PairKey key;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
};

bool byKey(const Touch& x, const Touch& y) { return x.key < y.key; }

// A run of this step's contact records between one pair of colliders (the
// points of one manifold come together).
struct Run {
    PairKey key;
    uint32_t first = 0;  // records[first, first + count)
    uint32_t count = 0;
    auto operator<=>(const Run&) const = default;
};

// What one step found between a pair of colliders.
struct Found {
    Touch touch;
    bool trigger = false;
    float closest = 0;
    uint32_t first = 0;  // its runs: runs[first, first + count)
    uint32_t count = 0;
};

template <typename T>
void eraseValue(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

template <typename T>
void eraseOwned(std::vector<std::unique_ptr<T>>& v, const T* value) {
    std::erase_if(v, [&](const auto& p) { return p.get() == value; });
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

Pose detail::worldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = worldPose(*t.parent());
    return {up.position + up.rotation * (up.scale * t.localPosition()), up.rotation * t.localRotation(),
            up.scale * t.localScale()};
}

void detail::setWorldPose(Transform& t, const Vec3& position, const Quat& rotation) {
    const Transform* parent = t.parent();
    if (!parent) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        return;
    }
    const Pose up = worldPose(*parent);
    if (up.scale.x == 0 || up.scale.y == 0 || up.scale.z == 0) {
        t.setPosition(position);
        t.setRotation(rotation);
        return;
    }
    const Quat back = glm::inverse(up.rotation);
    t.setLocalPosition(back * (position - up.position) / up.scale);
    t.setLocalRotation(back * rotation);
}

struct PhysicsWorld::Impl {
    // A collider of an event. It is checked again before delivery, since an
    // earlier handler may have taken it out of the world.
    struct Side {
        Collider* collider = nullptr;
        uint64_t serial = 0;
    };
    struct Event {
        enum class Kind { Exit, Enter, Contact } kind;
        Side a;
        Side b;
        uint32_t found = 0;  // for a contact
    };

    explicit Impl(PhysicsWorld& owner) : self(owner) {}
    ~Impl();

    PhysicsWorld& self;
    Vec3 gravity{0, -9.81f, 0};
    uint64_t serials = 0;
    detail::BulletScene bullet;
    detail::RailNetwork rails;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in serial order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<VehicleEntry>> vehicles;
    std::vector<BodyEntry*> poseOrder;  // parents before children
    detail::StaticWatch staticWatch;
    bool restructure = false;
    std::vector<Touch> overlaps;  // by key
    std::vector<Touch> contacts;
    // Kept from step to step so that a step allocates nothing.
    std::vector<ContactRecord> records;
    std::vector<Run> runs;
    std::vector<Found> found;
    std::vector<Touch> nowOverlaps;
    std::vector<Touch> nowContacts;
    std::vector<uint32_t> newContacts;  // into `found`
    std::vector<Event> events;

    static bool live(const Side& s) { return s.collider->link_.entry && s.collider->link_.entry->serial == s.serial; }
    static Side sideOf(const ColliderProxy& p) { return {p.collider, p.serial}; }

    BodyMode modeOf(const BodyEntry& e) const {
        if (e.vehicle) return BodyMode::Rails;
        return e.body->isKinematic ? BodyMode::Kinematic : BodyMode::Free;
    }

    static BodyEntry* homeOf(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
                if (rb->link_.entry) return rb->link_.entry;
            }
        }
        return nullptr;
    }

    void markCollidersUnder(GameObject& root) {
        for (Collider* c : root.getComponentsInChildren<Collider>()) {
            if (c->link_.entry) c->link_.entry->dirty = true;
        }
        restructure = true;
    }

    void dropTouches(const ColliderProxy& p) {
        const auto involves = [&](const Touch& t) { return t.a == &p || t.b == &p; };
        std::erase_if(overlaps, involves);
        std::erase_if(contacts, involves);
    }

    void leaveHome(ColliderProxy& p) {
        if (BodyEntry* b = p.body) {
            eraseValue(b->solids, &p);
            eraseValue(b->triggers, &p);
            bullet.dropBody(*b);  // its compound holds this collider's shape
            b->dirty = true;
            restructure = true;
            p.body = nullptr;
            p.child = -1;
        }
        bullet.dropOwnObject(p);
        staticWatch.invalidate();
    }

    void findHome(ColliderProxy& p) {
        leaveHome(p);
        p.dirty = false;
        p.trigger = p.collider->isTrigger();
        p.rail = p.collider->gameObject().getComponent<RailSegment>() != nullptr;
        BodyEntry* home = homeOf(*p.collider);
        if (!home) {
            bullet.addOwnObject(p, worldPose(p.collider->transform()));
            return;
        }
        p.body = home;
        auto& list = p.trigger ? home->triggers : home->solids;
        list.push_back(&p);
        std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
        home->dirty = true;
    }

    void place(VehicleEntry& v) {
        std::vector<RigidBody*> carried;
        for (RigidBody* rb : v.vehicle->gameObject().getComponentsInChildren<RigidBody>()) {
            BodyEntry* e = rb->link_.entry;
            if (!e || e->vehicle) continue;
            e->team = v.serial;
            carried.push_back(rb);
        }
        if (!v.consist.place(v.vehicle->transform(), carried, rails)) {
            v.state = VehicleEntry::State::Derailed;
            log("Rail vehicle '{}' found no open track to stand on", v.vehicle->gameObject().name());
            return;
        }
        v.state = VehicleEntry::State::OnRails;
        for (RigidBody* rb : carried) rb->link_.entry->vehicle = &v;
        v.consist.pose(v.vehicle->speed_);
    }

    void derail(VehicleEntry& v) {
        for (const auto& b : v.consist.bodies()) {
            if (BodyEntry* e = b.body->link_.entry) e->vehicle = nullptr;
        }
        v.state = VehicleEntry::State::Derailed;
        restructure = true;
    }

    void sync() {
        rails.join();
        if (restructure) {
            restructure = false;
            for (const auto& p : colliders) {
                if (p->dirty) findHome(*p);
            }
            for (const auto& v : vehicles) {
                if (v->state == VehicleEntry::State::Waiting) place(*v);
            }
        }
        bool reorder = false;
        for (const auto& e : bodies) {
            const BodyMode mode = modeOf(*e);
            const RigidBody& rb = *e->body;
            if (mode != e->mode) e->dirty = true;
            if (mode == BodyMode::Free && (rb.mass != e->mass || rb.constraints != e->constraints)) e->dirty = true;
            if (!e->dirty) continue;
            e->mode = mode;
            e->dirty = false;
            e->depth = depthOf(rb.transform());
            bullet.buildBody(*e, worldPose(rb.transform()), rb.velocity_, rb.angularVelocity_);
            reorder = true;
        }
        if (reorder) {
            poseOrder.clear();
            for (const auto& e : bodies) poseOrder.push_back(e.get());
            std::stable_sort(poseOrder.begin(), poseOrder.end(),
                             [](const BodyEntry* x, const BodyEntry* y) { return x->depth < y->depth; });
        }
    }

    void moveStatics() {
        for (ColliderProxy* p : staticWatch.look(colliders)) {
            const Pose now = worldPose(p->collider->transform());
            if (now == p->pose) continue;
            if (now.scale != p->pose.scale) {
                bullet.dropOwnObject(*p);
                bullet.addOwnObject(*p, now);
            } else {
                bullet.moveOwnObject(*p, now);
            }
        }
    }

    void moveHeld(BodyEntry& e) {
        if (e.object) bullet.moveBody(e, worldPose(e.body->transform()));
        for (ColliderProxy* p : e.solids) {
            if (p->object) bullet.moveOwnObject(*p, worldPose(p->collider->transform()));
        }
        for (ColliderProxy* t : e.triggers) bullet.moveOwnObject(*t, worldPose(t->collider->transform()));
    }

    void pushFree(BodyEntry& e, float dt) {
        RigidBody& rb = *e.body;
        detail::FreePush push;
        push.force = rb.force_;
        push.torque = rb.torque_;
        push.velocity = rb.velocitySet_ ? &rb.velocity_ : nullptr;
        push.angularVelocity = rb.angularVelocitySet_ ? &rb.angularVelocity_ : nullptr;
        push.linearKeep = 1 / (1 + dt * std::max(0.0f, rb.drag));
        push.angularKeep = 1 / (1 + dt * std::max(0.0f, rb.angularDrag));
        push.gravity = rb.useGravity ? gravity : Vec3(0);
        bullet.pushFree(e, push);
        for (ColliderProxy* t : e.triggers) bullet.moveOwnObject(*t, worldPose(t->collider->transform()));
    }

    void step(float dt) {
        sync();
        bool derailed = false;
        for (const auto& v : vehicles) {
            if (v->state != VehicleEntry::State::OnRails) continue;
            if (!v->consist.advance(dt, gravity, v->vehicle->speed_, rails)) {
                derail(*v);
                derailed = true;
            }
        }
        if (derailed) sync();

        for (const auto& e : bodies) {
            if (e->mode == BodyMode::Free) {
                pushFree(*e, dt);
            } else {
                moveHeld(*e);
            }
            RigidBody& rb = *e->body;
            rb.force_ = rb.torque_ = Vec3(0);
            rb.velocitySet_ = rb.angularVelocitySet_ = false;
        }
        moveStatics();
        bullet.step(dt);

        for (BodyEntry* e : poseOrder) {
            if (e->mode == BodyMode::Rails) continue;
            RigidBody& rb = *e->body;
            Vec3 position;
            Quat rotation;
            bullet.readBody(*e, rb.maxAngularVelocity, position, rotation, rb.velocity_, rb.angularVelocity_);
            if (e->mode != BodyMode::Free) continue;
            detail::setWorldPose(rb.transform(), position, rotation);
        }

        bullet.contacts(records);
        if (stopConsists()) {
            // Report the contacts where the stopped consists now stand.
            bullet.collide();
            bullet.contacts(records);
        }
        report();
    }

    // A consist meeting a solid that does not give way (static, kinematic or
    // another consist) stops, backed out of it to where it just touches.
    // True when a consist was moved back.
    bool stopConsists() {
        for (const auto& v : vehicles) v->neededAhead = v->neededBehind = -1;
        const auto consider = [](const ColliderProxy& self, const ColliderProxy& other, const Vec3& towardSelf,
                                 float distance) {
            if (!self.body || self.trigger || self.body->mode != BodyMode::Rails) return;
            if (other.trigger || other.rail || (other.body && other.body->mode == BodyMode::Free)) return;
            VehicleEntry& v = *self.body->vehicle;
            for (const auto& b : v.consist.bodies()) {
                if (b.body != self.body->body) continue;
                const float along = glm::dot(towardSelf, b.tangent);
                if (along < -kAlongTrack) v.neededAhead = std::max(v.neededAhead, double(-distance / -along));
                if (along > kAlongTrack) v.neededBehind = std::max(v.neededBehind, double(-distance / along));
            }
        };
        for (const ContactRecord& r : records) {
            if (r.distance >= 0) continue;
            consider(*r.a, *r.b, r.normalOnB, r.distance);
            consider(*r.b, *r.a, -r.normalOnB, r.distance);
        }
        bool retreated = false;
        for (const auto& v : vehicles) {
            if (v->state != VehicleEntry::State::OnRails) continue;
            detail::Consist& c = v->consist;
            float& speed = v->vehicle->speed_;
            c.blockedAhead = v->neededAhead >= 0;
            c.blockedBehind = v->neededBehind >= 0;
            bool moved = false;
            if (c.blockedAhead && c.lastMove() > 0) {
                c.retreat(std::max(0.0, v->neededAhead - kStandIn));
                moved = true;
            }
            if (c.blockedBehind && c.lastMove() < 0) {
                c.retreat(std::max(0.0, v->neededBehind - kStandIn));
                moved = true;
            }
            if ((c.blockedAhead && speed > 0) || (c.blockedBehind && speed < 0)) {
                speed = 0;
                moved = true;
            }
            if (!moved) continue;
            retreated = true;
            c.pose(speed);
            for (const auto& b : c.bodies()) moveHeld(*b.body->link_.entry);
        }
        return retreated;
    }

    // Trigger enters and exits and new contacts, from this step's records.
    void report() {
        runs.clear();
        for (uint32_t i = 0; i < records.size(); ++i) {
            const ContactRecord& r = records[i];
            if (i > 0 && r.a == records[i - 1].a && r.b == records[i - 1].b) {
                ++runs.back().count;
                continue;
            }
            runs.push_back({PairKey{std::min(r.a->serial, r.b->serial), std::max(r.a->serial, r.b->serial)}, i, 1});
        }
        std::sort(runs.begin(), runs.end());
        found.clear();
        for (uint32_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            const ContactRecord& head = records[run.first];
            if (found.empty() || found.back().touch.key != run.key) {
                const bool aFirst = head.a->serial < head.b->serial;
                Found f;
                f.touch = {run.key, aFirst ? head.a : head.b, aFirst ? head.b : head.a};
                f.trigger = head.a->trigger || head.b->trigger;
                f.closest = head.distance;
                f.first = i;
                found.push_back(f);
            }
            Found& f = found.back();
            for (uint32_t j = run.first; j < run.first + run.count; ++j) {
                f.closest = std::min(f.closest, records[j].distance);
            }
            ++f.count;
        }

        nowOverlaps.clear();
        nowContacts.clear();
        newContacts.clear();
        for (uint32_t i = 0; i < found.size(); ++i) {
            const Found& f = found[i];
            if (f.trigger) {
                if (f.closest < 0) nowOverlaps.push_back(f.touch);
            } else if (f.closest <= kTouching) {
                nowContacts.push_back(f.touch);
                if (!std::binary_search(contacts.begin(), contacts.end(), f.touch, byKey)) newContacts.push_back(i);
            }
        }
        events.clear();
        // In `from` and not in `to`; both are sorted by key.
        const auto missing = [&](const std::vector<Touch>& from, const std::vector<Touch>& to, Event::Kind kind) {
            auto t = to.begin();
            for (const Touch& x : from) {
                while (t != to.end() && byKey(*t, x)) ++t;
                if (t == to.end() || byKey(x, *t)) events.push_back({kind, sideOf(*x.a), sideOf(*x.b), 0});
            }
        };
        missing(overlaps, nowOverlaps, Event::Kind::Exit);
        missing(nowOverlaps, overlaps, Event::Kind::Enter);
        for (uint32_t i : newContacts) {
            events.push_back({Event::Kind::Contact, sideOf(*found[i].touch.a), sideOf(*found[i].touch.b), i});
        }
        std::swap(overlaps, nowOverlaps);
        std::swap(contacts, nowContacts);
        for (const Event& e : events) dispatch(e);
    }

    // The points of a pair, with normals towards its first collider.
    std::vector<ContactPoint> pointsOf(const Found& f) const {
        std::vector<ContactPoint> points;
        for (uint32_t i = f.first; i < f.first + f.count; ++i) {
            for (uint32_t j = runs[i].first; j < runs[i].first + runs[i].count; ++j) {
                const ContactRecord& r = records[j];
                if (r.distance > kTouching) continue;
                const bool aFirst = r.a == f.touch.a;
                points.push_back({(r.onA + r.onB) * 0.5f, aFirst ? r.normalOnB : -r.normalOnB, r.distance});
            }
        }
        return points;
    }

    template <typename Call>
    static void deliver(const Side& side, Call call) {
        std::vector<GameObject*> objects{&side.collider->gameObject()};
        if (const ColliderProxy* p = side.collider->link_.entry; p && p->body) {
            GameObject* bodyObject = &p->body->body->gameObject();
            if (bodyObject != objects.front()) objects.push_back(bodyObject);
        }
        for (GameObject* o : objects) {
            std::vector<Component*> listeners;
            for (const auto& c : o->components()) {
                if (dynamic_cast<PhysicsEvents*>(c.get())) listeners.push_back(c.get());
            }
            for (Component* c : listeners) {
                if (c->isActiveAndEnabled()) call(*dynamic_cast<PhysicsEvents*>(c));
            }
        }
    }

    void dispatch(const Event& e) const {
        if (!live(e.a) || !live(e.b)) return;
        Collider& a = *e.a.collider;
        Collider& b = *e.b.collider;
        switch (e.kind) {
            case Event::Kind::Enter:
                deliver(e.a, [&](PhysicsEvents& h) { h.onTriggerEnter(b); });
                deliver(e.b, [&](PhysicsEvents& h) { h.onTriggerEnter(a); });
                break;
            case Event::Kind::Exit:
                deliver(e.a, [&](PhysicsEvents& h) { h.onTriggerExit(b); });
                deliver(e.b, [&](PhysicsEvents& h) { h.onTriggerExit(a); });
                break;
            case Event::Kind::Contact: {
                Collision forA{&b, &a, pointsOf(found[e.found])};
                Collision forB{&a, &b, forA.contacts};
                for (ContactPoint& p : forB.contacts) p.normal = -p.normal;
                deliver(e.a, [&](PhysicsEvents& h) { h.onCollisionEnter(forA); });
                deliver(e.b, [&](PhysicsEvents& h) { h.onCollisionEnter(forB); });
                break;
            }
        }
    }
};

PhysicsWorld::Impl::~Impl() {
    for (const auto& e : bodies) {
        bullet.dropBody(*e);
        e->body->link_.entry = nullptr;
    }
    for (const auto& p : colliders) {
        bullet.dropOwnObject(*p);
        p->collider->link_.entry = nullptr;
    }
    for (const auto& v : vehicles) v->vehicle->link_.entry = nullptr;
    for (const auto& s : rails.segments()) s->segment->link_.entry = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

const Vec3& PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& gravity) { impl_->gravity = gravity; }

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
    const float length = glm::length(direction);
    if (length <= 0 || !(maxDistance > 0)) return std::nullopt;
    impl_->sync();
    impl_->moveStatics();
    const Vec3 to = origin + direction / length * std::min(maxDistance, kLongestRay);
    const auto hit = impl_->bullet.raycast(origin, to, hitTriggers);
    if (!hit) return std::nullopt;
    return RaycastHit{hit->proxy->collider, hit->point, hit->normal, hit->distance};
}

void PhysicsWorld::add(Collider& collider) {
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &collider;
    p->serial = ++impl_->serials;
    collider.link_.entry = p.get();
    impl_->colliders.push_back(std::move(p));
    impl_->restructure = true;
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderProxy* p = collider.link_.entry;
    if (!p) return;
    impl_->leaveHome(*p);
    impl_->dropTouches(*p);
    collider.link_.entry = nullptr;
    eraseOwned(impl_->colliders, p);
}

void PhysicsWorld::changed(Collider& collider) {
    if (ColliderProxy* p = collider.link_.entry) {
        p->dirty = true;
        impl_->restructure = true;
    }
}

void PhysicsWorld::add(RigidBody& body) {
    auto e = std::make_unique<BodyEntry>();
    e->world = this;
    e->body = &body;
    e->serial = ++impl_->serials;
    body.link_.entry = e.get();
    impl_->bodies.push_back(std::move(e));
    impl_->markCollidersUnder(body.gameObject());
}

void PhysicsWorld::remove(RigidBody& body) {
    BodyEntry* e = body.link_.entry;
    if (!e) return;
    impl_->bullet.dropBody(*e);
    for (auto* list : {&e->solids, &e->triggers}) {
        for (ColliderProxy* p : *list) {
            impl_->bullet.dropOwnObject(*p);
            p->body = nullptr;
            p->child = -1;
            p->dirty = true;
        }
    }
    if (e->vehicle) e->vehicle->consist.removeBody(body);
    eraseValue(impl_->poseOrder, e);
    body.link_.entry = nullptr;
    eraseOwned(impl_->bodies, e);
    impl_->restructure = true;
}

void PhysicsWorld::add(RailSegment& segment) {
    segment.link_.entry = &impl_->rails.add(*this, segment, ++impl_->serials);
    impl_->markCollidersUnder(segment.gameObject());
}

void PhysicsWorld::remove(RailSegment& segment) {
    detail::SegmentEntry* s = segment.link_.entry;
    if (!s) return;
    for (const auto& v : impl_->vehicles) {
        if (v->state == VehicleEntry::State::OnRails && v->consist.uses(*s)) impl_->derail(*v);
    }
    impl_->rails.remove(*s);
    segment.link_.entry = nullptr;
    // Its colliders are no longer track. This may run while the object is
    // being torn down, so compare owners instead of asking the object.
    for (const auto& p : impl_->colliders) {
        if (&p->collider->gameObject() == &segment.gameObject()) p->dirty = impl_->restructure = true;
    }
}

void PhysicsWorld::add(RailVehicle& vehicle) {
    auto v = std::make_unique<VehicleEntry>();
    v->world = this;
    v->vehicle = &vehicle;
    v->serial = ++impl_->serials;
    vehicle.link_.entry = v.get();
    impl_->vehicles.push_back(std::move(v));
    impl_->restructure = true;
}

void PhysicsWorld::remove(RailVehicle& vehicle) {
    VehicleEntry* v = vehicle.link_.entry;
    if (!v) return;
    if (v->state == VehicleEntry::State::OnRails) impl_->derail(*v);
    vehicle.link_.entry = nullptr;
    eraseOwned(impl_->vehicles, v);
    impl_->restructure = true;
}

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

RigidBody* RaycastHit::rigidBody() const { return collider->attachedRigidBody(); }

GameObject& Collision::gameObject() const { return collider->gameObject(); }

RigidBody* Collision::rigidBody() const { return collider->attachedRigidBody(); }

}  // namespace engine

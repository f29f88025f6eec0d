/*
 * Ties a consist to the physics world. Enabling adds it to the PhysicsWorld system if the runtime
 * has one, and disabling or destroying it takes it out through its link entry. Without an entry
 * the queries answer false or null.
 */
#include "engine/physics/rail_vehicle.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_network.h"
#include "engine/physics/world_entries.h"

namespace engine {

RailVehicle::~RailVehicle() {
    if (link_.entry) link_.entry->world->remove(*this);
}

bool RailVehicle::isOnRails() const {
    return link_.entry && link_.entry->state == detail::VehicleEntry::State::OnRails;
}

const RailSegment* RailVehicle::segmentUnder(const RigidBody& body) const {
    if (!isOnRails()) return nullptr;
    const detail::SegmentEntry* s = link_.entry->consist.segmentUnder(body);
    return s ? s->segment : nullptr;
}

void RailVehicle::onEnable() {
    if (auto* world = runtime().system<PhysicsWorld>()) world->add(*this);
}

void RailVehicle::onDisable() {
    if (link_.entry) link_.entry->world->remove(*this);
}

}  // namespace engine

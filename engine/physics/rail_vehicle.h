#pragma once

#include "engine/core/component.h"
#include "engine/physics/world_link.h"

namespace engine {

class RailSegment;
class RigidBody;
namespace detail {
struct VehicleEntry;
}

// A consist: goes on the train's root object and, at the first physics step
// after it is enabled, puts every body under it on the track nearest to the
// root. Each body keeps the place along the track, the offset to the side
// and above the rail and the turn it had relative to the root, and follows
// the path the body ahead of it took. The bodies share one signed speed.
// The root itself stays where it is: what must travel with the train (a cab
// camera anchor, lights) goes under one of its bodies.
//
// Running off the end of open track derails it: its bodies become free
// bodies and stay so.
class RailVehicle : public Component {
public:
    ~RailVehicle() override;

    // Metres per second along the track; + is the root's forward when it was
    // put on the rails.
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond) { speed_ = metresPerSecond; }

    // Put on the rails and not derailed.
    bool isOnRails() const;
    // The segment carrying that body, or null when it is not on the rails.
    const RailSegment* segmentUnder(const RigidBody& body) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    float speed_ = 0;
    WorldLink<detail::VehicleEntry> link_;
};

}  // namespace engine

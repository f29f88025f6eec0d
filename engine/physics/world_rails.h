#pragma once

// The consists of the world and the track they run on: put on the track at
// the first step after they come, moved along it each step, stopped by what
// does not give way and derailed where open track ends.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/rail_network.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {

class WorldRails {
public:
    RailNetwork& network() { return network_; }
    const RailNetwork& network() const { return network_; }

    VehicleEntry& add(std::unique_ptr<VehicleEntry> entry);
    void erase(const VehicleEntry& entry);
    const std::vector<std::unique_ptr<VehicleEntry>>& vehicles() const { return vehicles_; }

    // Those waiting, with the bodies under them that are in the world.
    void placeWaiting();
    // One step along the track; true when one ran off open track. The
    // bodies of a derailed consist are free from the next rebuild on.
    bool advance(float dt, const Vec3& gravity);
    // A consist meeting a solid that does not give way (static, kinematic or
    // another consist) stops, backed out of it to where it just touches.
    // True when a consist was moved back.
    bool stopAtSolids(const std::vector<ContactRecord>& records, BulletScene& bullet);
    // Those running over the segment; true when there were any.
    bool derailOn(const SegmentEntry& segment);
    static void derail(VehicleEntry& vehicle);

private:
    void place(VehicleEntry& vehicle);
    // How far each consist is into what stops it, ahead and behind.
    void measureBlocks(const std::vector<ContactRecord>& records);
    // False when it was free to go on as it was.
    static bool stop(VehicleEntry& vehicle);

    RailNetwork network_;
    std::vector<std::unique_ptr<VehicleEntry>> vehicles_;
};

}  // namespace engine::detail

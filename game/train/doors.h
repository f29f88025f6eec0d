#pragma once

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace railhop {

// The four door leaves of one compartment: front and back, left and right.
struct Doors {
    engine::GameObject* _DoorLF = nullptr;
    engine::GameObject* _DoorLB = nullptr;
    engine::GameObject* _DoorRF = nullptr;
    engine::GameObject* _DoorRB = nullptr;

    void remapReferences(const engine::CloneMap& map);
};

}  // namespace railhop

#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A one-off spray of quads from the object's position (sparks, debris,
// smoke puffs). The burst leaves at the next simulation step, so an effect
// spawned and then placed starts where it was put. Particles live in world
// space: moving the object afterwards leaves them where they flew.
class ParticleBurst : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };

    int count = 40;
    float speed = 5.0f;     // metres per second at release; each particle 50..100 % of it
    float lifetime = 1.2f;  // seconds; each particle 60..100 % of it
    Color startColor{1.0f, 0.85f, 0.35f, 1};
    Color endColor{0.35f, 0.35f, 0.35f, 0};
    float startSize = 0.4f;  // metres
    float endSize = 0.1f;
    float gravity = 9.81f;  // metres per second squared, downwards
    std::string sprite;     // a TextureLibrary name; empty draws square quads
    bool playOnEnable = true;
    bool destroyWhenDone = false;  // the object goes once the last particle has died
    std::uint32_t seed = 1;

    void play() { pending_ = true; }
    void simulate(float dt);
    bool isPlaying() const { return pending_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void emit();

    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    bool seeded_ = false;
    bool pending_ = false;
};

}  // namespace engine

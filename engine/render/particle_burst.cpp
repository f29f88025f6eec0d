/*
 * Simulates a burst of particles on the CPU, stepped once per update. play only sets a flag; the
 * next simulate call emits from the position the object has by then and moves the new particles in
 * that same step. A new burst replaces whatever is still flying.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

void ParticleBurst::emit() {
    // Seeded once, so later bursts continue the random sequence and differ from the first.
    if (!seeded_) random_.seed(seed);
    seeded_ = true;
    pending_ = false;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vec3 origin = transform().position();
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        // Uniform over the sphere.
        const float z = unit(random_) * 2.0f - 1.0f;
        const float a = unit(random_) * 2.0f * std::numbers::pi_v<float>;
        // Equal slices of height cover equal areas of a sphere, so a uniform z gives no crowding
        // at the poles; z = 0.6 leaves a circle of radius 0.8.
        const float r = std::sqrt(1.0f - z * z);
        const Vec3 direction{r * std::cos(a), z, r * std::sin(a)};
        const float v = speed * (0.5f + 0.5f * unit(random_));
        particles_.push_back({origin, direction * v, 0.0f, lifetime * (0.6f + 0.4f * unit(random_))});
    }
}

void ParticleBurst::simulate(float dt) {
    if (pending_) emit();
    if (particles_.empty()) return;
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Reached only in the step that removes the last particle, since an empty list returns early
    // above.
    if (particles_.empty() && destroyWhenDone) runtime().destroy(gameObject());
}

Color ParticleBurst::colorOf(const Particle& p) const {
    return Color::lerp(startColor, endColor, math::clamp01(p.age / p.lifetime));
}

float ParticleBurst::sizeOf(const Particle& p) const {
    return math::lerpUnclamped(startSize, endSize, math::clamp01(p.age / p.lifetime));
}

void ParticleBurst::onEnable() {
    if (auto* s = runtime().system<RenderSystem>()) s->add(*this);
    if (playOnEnable) play();
}

void ParticleBurst::onDisable() {
    if (auto* s = runtime().system<RenderSystem>()) s->remove(*this);
}

void ParticleBurst::update() { simulate(runtime().time().deltaTime); }

}  // namespace engine

/*
 * Simulates square particles on the CPU and draws them as one mesh. Update and Simulate scale
 * their time by `simulationSpeed` and pass it to Advance, which cuts it into short steps; each
 * step moves and expires the existing particles, then emits new ones while the system plays.
 * DrawWith rebuilds the mesh from the living particles at each draw. Positions stay in object
 * space until the transform is applied there.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

namespace tarsk::engine {

void ParticleSystem::Play(bool withChildren) {
    ForEach(
        withChildren, +[](ParticleSystem& system) {
            // Calling this on a system that already plays does not restart its round. After a stop
            // the round begins at 0, while living particles and the fraction in `owed_` are kept.
            if (!system.playing_) system.time_ = 0;
            system.playing_ = true;
        });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(
        withChildren, +[](ParticleSystem& system) { system.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(
        withChildren, +[](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* system :
         withChildren ? Owner().GetComponentsInChildren<ParticleSystem>() : std::vector<ParticleSystem*>{this}) {
        // Restart also sets the system playing, so it emits during this advance. Without it a
        // stopped system only ages the particles it has.
        if (restart) system->Restart();
        system->Advance(seconds * system->simulationSpeed);
    }
}

void ParticleSystem::ForEach(bool withChildren, void (*step)(ParticleSystem&)) {
    if (!withChildren) return step(*this);
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) step(*system);
}

void ParticleSystem::Awake() {
    if (playOnAwake) playing_ = true;
}

void ParticleSystem::Update() {
    if (autoSimulate) Advance(Clock::Current().DeltaTime() * simulationSpeed);
}

void ParticleSystem::Restart() {
    particles_.clear();
    time_ = 0;
    owed_ = 0;
    playing_ = true;
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0) return;
    // Long steps are cut, so that a particle born in one still moves along the curve of its life.
    constexpr float kLongest = 1.0f / 30;
    while (seconds > 0) {
        const float step = std::min(seconds, kLongest);
        seconds -= step;
        for (Particle& particle : particles_) {
            if (forceRandomized) particle.force = DrawForce();
            // Velocity changes first and the position then uses the new value, so the order of
            // these two lines affects the path.
            particle.velocity += particle.force * step;
            particle.position += particle.velocity * step;
            particle.age += step;
        }
        // Expired particles go before emission, which frees their places under `maxParticles`
        // within the same step.
        std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

        // A stopped system keeps looping, so that its remaining particles use up the rest of the
        // time.
        if (!playing_) continue;
        time_ += step;
        if (emissionEnabled && emissionRate > 0) {
            // Carries fractions of a particle between steps: at a rate of 10, a step of 1/60 adds
            // about 0.17, so one is born roughly every sixth step.
            owed_ += emissionRate * step;
            for (; owed_ >= 1; owed_ -= 1) Emit();
        }
        if (time_ >= duration) {
            if (looping) {
                // Keeps the overshoot, so 5.01 in a round of 5 becomes 0.01. The lower bound
                // avoids a remainder by zero, which would give NaN.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
            } else {
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::Emit() {
    // At the limit the particle is dropped, yet Advance still takes it off `owed_`, so no burst
    // follows once there is room.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = Random::Current();
    // Degrees to radians. A turn of 0 gives the direction (0, 1), straight up, and a positive one
    // leans towards negative X.
    const float turn = random.Number(-spreadAngle, spreadAngle) * std::numbers::pi_v<float> / 180;
    Particle particle;
    particle.position = {random.Number(-shapeRadius, shapeRadius), 0, 0};
    particle.velocity = Vector3(-std::sin(turn), std::cos(turn), 0) * startSpeed;
    particle.force = DrawForce();
    // DrawWith divides by the lifetime, so it must not be zero.
    particle.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(particle);
}

// Sorts the two bounds on each axis, so `forceMin` may exceed `forceMax`.
Vector3 ParticleSystem::DrawForce() const {
    Random& random = Random::Current();
    return {random.Number(std::min(forceMin.x, forceMax.x), std::max(forceMin.x, forceMax.x)),
            random.Number(std::min(forceMin.y, forceMax.y), std::max(forceMin.y, forceMax.y)),
            random.Number(std::min(forceMin.z, forceMax.z), std::max(forceMin.z, forceMax.z))};
}

void ParticleSystem::DrawWith(const Material& material) {
    if (particles_.empty()) return;
    if (!mesh_) mesh_ = MakeAsset<Mesh>();
    Texture* texture = sprite && sprite->texture ? sprite->texture.Get() : material.MainTexture();
    Rect uv{0, 0, 1, 1};
    // A sprite rectangle of zero size leaves the uv at the whole texture. Otherwise it is scaled
    // by the texture's size: 64 to 128 on a width of 256 becomes 0.25 to 0.5.
    if (sprite && sprite->texture && sprite->rect.Size() != Vector2(0)) {
        const Vector2 whole = sprite->texture->Size();
        uv = Rect::Between(sprite->rect.Min() / whole, sprite->rect.Max() / whole);
    }
    std::vector<Vertex>& vertices = mesh_->EditVertices();
    vertices.clear();
    for (const Particle& particle : particles_) {
        const float life = particle.age / particle.lifetime;
        // Half the side, because the quad extends both ways from its middle. With a start size of
        // 0.1 and an end factor of 0.5, halfway through life this is 0.1 * 0.75 * 0.5 = 0.0375.
        const float half = startSize * Lerp(1.0f, endSize, life) * 0.5f;
        const Vector2 middle(particle.position);
        AppendQuad(vertices, Rect::Between(middle - Vector2(half), middle + Vector2(half)), uv,
                   Lerp(startColor, endColor, life).Packed());
    }
    Graphics::Current().Draw(*mesh_, material, GetTransform().LocalToWorld(), texture);
}

} // namespace tarsk::engine

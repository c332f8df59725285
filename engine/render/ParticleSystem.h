#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace tarsk::engine {

/// Square particles that it emits at a rate from its object's origin, pushes by a force over their lifetime and fades
/// from `startColor` to `endColor`. They live in the object's space. It simulates by the game's frame time times
/// `simulationSpeed`, or only by hand through `Simulate`.
class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vector3 position{0};
        Vector3 velocity{0};
        Vector3 force{0};
        float age = 0;
        float lifetime = 1;
    };

    void Play(bool withChildren = true);
    /// Emits no more; what is there lives out its life.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Advances by `seconds` of its own time (before `simulationSpeed`), also while stopped. With `restart` it
    /// begins again from nothing first.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return playing_; }
    /// Playing, or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }

    /// Seconds of one round of emission; after it a system that does not loop stops.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    /// Advances by itself each frame; otherwise only `Simulate` does.
    bool autoSimulate = true;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    /// At the end of its life a particle has this size, as a factor of its start size.
    float endSize = 1;
    Color startColor = kWhite;
    Color endColor = {1, 1, 1, 0};
    /// Particles start along the object's up axis, turned by up to this many degrees either way.
    float spreadAngle = 15;
    /// They start this far from the origin along the object's X axis, either way.
    float shapeRadius = 0;
    bool emissionEnabled = true;
    /// Particles per second.
    float emissionRate = 10;
    int maxParticles = 500;
    /// Each particle is pushed by a force between the two, in units per second squared; `forceRandomized` draws it
    /// again every step rather than once per particle.
    Vector3 forceMin{0};
    Vector3 forceMax{0};
    bool forceRandomized = false;
    float simulationSpeed = 1;
    /// None draws with the material's main texture.
    Handle<Sprite> sprite;

    static void Describe(auto& type) {
        type.Class("Engine.ParticleSystem", Extends<Renderer>);
        type.Field("duration", &ParticleSystem::duration);
        type.Field("looping", &ParticleSystem::looping);
        type.Field("playOnAwake", &ParticleSystem::playOnAwake);
        type.Field("autoSimulate", &ParticleSystem::autoSimulate);
        type.Field("startLifetime", &ParticleSystem::startLifetime);
        type.Field("startSpeed", &ParticleSystem::startSpeed);
        type.Field("startSize", &ParticleSystem::startSize);
        type.Field("endSize", &ParticleSystem::endSize);
        type.Field("startColor", &ParticleSystem::startColor);
        type.Field("endColor", &ParticleSystem::endColor);
        type.Field("spreadAngle", &ParticleSystem::spreadAngle);
        type.Field("shapeRadius", &ParticleSystem::shapeRadius);
        type.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
        type.Field("emissionRate", &ParticleSystem::emissionRate);
        type.Field("maxParticles", &ParticleSystem::maxParticles);
        type.Field("forceMin", &ParticleSystem::forceMin);
        type.Field("forceMax", &ParticleSystem::forceMax);
        type.Field("forceRandomized", &ParticleSystem::forceRandomized);
        type.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
        type.Field("sprite", &ParticleSystem::sprite);
        type.Property("isPlaying", &ParticleSystem::IsPlaying);
        type.Property("isAlive", &ParticleSystem::IsAlive);
        type.Property("particleCount", &ParticleSystem::ParticleCount);
        type.Property("time", &ParticleSystem::Time);
        type.Method("Play", &ParticleSystem::Play, Omittable{1});
        type.Method("Stop", &ParticleSystem::Stop, Omittable{1});
        type.Method("Clear", &ParticleSystem::Clear, Omittable{1});
        type.Method("Simulate", &ParticleSystem::Simulate, Omittable{2});
    }

private:
    void Awake() override;
    void Update() override;
    void DrawWith(const Material& material) override;

    /// This system and the ones below it, the inactive ones left out.
    void ForEach(bool withChildren, void (*step)(ParticleSystem&));
    void Advance(float seconds);
    void Emit();
    Vector3 DrawForce() const;
    void Restart();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float owed_ = 0;
    Handle<Mesh> mesh_;
};

} // namespace tarsk::engine

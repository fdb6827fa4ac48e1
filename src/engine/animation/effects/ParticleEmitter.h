#pragma once

#include "engine/animation/effects/Effect.h"
#include "engine/animation/effects/ParticleSettings.h"

namespace tov
{

class ParticleAttractor;

// One particle. Its position is in the emitter's space when it follows the emitter, else in the world.
struct Particle
{
    Vec3 position;
    Vec3 velocity; // In units of the effect.
    Vec3 travel;   // How fast its position really changed in the last frame, for its streak.
    Color color;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float tumblePhase = 0;
    float age = 0;
    float lifetime = 0;
};

// Throws out particles, in the world or under a canvas. Hiding it clears them, unless they are bound for an attractor.
//
//     particles::PlayOnce(tile, tile.Position(), particles::Puff(sand));
//     _glitter = particles::Add(chest, "Glitter", particles::Sparkle(gold, {2, 2, 0}));
class ParticleEmitter : public Effect
{
public:
    explicit ParticleEmitter(ParticleSettings settings = {}) : _settings(std::move(settings)) {}

    // Emits from the beginning, or goes on after Pause(). Particles already out stay.
    void Play();
    // Emits no more, and lets those already out live on.
    void Stop();
    void Pause() { _isPaused = true; }
    // Stops, and removes those already out.
    void Clear();
    // Throws out some at once, playing or not.
    void Emit(int count);
    // Ends the particles whose position in the world passes the test.
    void RemoveWhere(const std::function<bool(Vec3)>& test);

    bool IsPlaying() const { return _isEmitting && !_isPaused; }
    // Emitting, or some particle is still out.
    bool IsAlive() const { return _isEmitting || !_particles.empty(); }
    int Count() const { return static_cast<int>(_particles.size()); }

    void Paint(const EffectSurface& surface) const override;

    // May change at any time. Changes to the bursts count from the next Play().
    ParticleSettings _settings;
    // Where the particles fly to, if anywhere: an object in the same space, be that the world or a kind of canvas.
    Ref<ParticleAttractor> _attractor;
    bool _destroysObjectWhenDone = false;
    // It is no longer alive.
    Event<> Finished;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    friend class ParticleRunner;

    void Wake();
    void NoticeNewAttractor();
    void Advance(float seconds);
    void EmitDue(float seconds);
    void ScheduleBursts();
    void Spawn(int count);
    Particle NewParticle() const;
    void Move(float seconds);
    // How many particles are out, or promised by a burst.
    int Underway() const;
    Mat4 SpaceToWorld() const;

    std::vector<Particle> _particles;
    std::vector<ParticleBurst> _burstsToCome;
    LifeId _knownAttractor;
    float _time = 0;
    float _rateCarry = 0; // The part of a particle that the rate has earned so far.
    bool _isEmitting = false;
    bool _isPaused = false;
    bool _hasPlayed = false;
    bool _isAwake = false; // Known to the runner.
};

// Draws to its object the particles of the emitters that name it, and reports every one of them exactly once: when it
// arrives, or else as soon as it is clear that it never will, because it was cleared or over the limit, or its emitter
// is gone. Hidden objects make no difference. The emitter's lifetime setting does not apply.
class ParticleAttractor : public Component
{
public:
    // How long a particle flies freely, and how long it then takes to get here.
    float _delay = 0.3f;
    float _flightSeconds = 0.55f;
    Event<> Arrived;

protected:
    void OnDestroy() override;
};

} // namespace tov

namespace tov::particles
{

// An emitter on a new child.
ParticleEmitter& Add(Object& parent, std::string name, ParticleSettings settings);
// Plays on a new child at a position in the world, without looping, and destroys that child afterwards.
ParticleEmitter& PlayOnce(Object& parent, Vec3 position, ParticleSettings settings);

} // namespace tov::particles

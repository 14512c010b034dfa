#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/particle_presets.h"
#include "platform/render/renderer_component.h"

namespace fh {

/// A burst of short-lived particles at the object's position (hit puffs, sparkles, blood). The game moves the
/// effect and plays it again; particles live in an array sized once, so playing never allocates.
class ParticleSystem : public RendererComponent {
public:
    std::string preset;  // a name in assets/particles.json; its fields override the ones below
    int burstCount = 10;
    float lifetime = 0.5f;
    float speed = 2.f;
    float speedRandom = 0.5f;   // each particle's speed is reduced by up to this fraction
    float spread = 360.f;       // degrees of the emission cone around the object's up axis
    float gravity = 0.f;        // world units per second squared, downwards
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};
    float startSize = 0.2f;     // world units
    float endSize = 0.05f;
    std::string sprite;         // a frame or clip name (a clip plays over each particle's life); empty: squares
    bool looping = false;       // a new burst every lifetime until Stop
    bool playOnAwake = false;
    AUTHORED(ParticleSystem, preset, burstCount, lifetime, speed, speedRandom, spread, gravity, startColor, endColor,
             startSize, endSize, sprite, looping, playOnAwake, sortingLayerName, sortingOrder)

    /// Emits a burst at the current position (particles of an earlier burst live on).
    void Play();
    /// No more bursts; particles in flight fade out.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return alive_; }
    /// Slots in the particle array (for checks that playing does not reallocate).
    std::size_t capacity() const { return particles_.size(); }
    const void* storage() const { return particles_.data(); }

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 0;
        bool alive = false;
    };
    void ApplyPreset();
    void Emit();
    float Rand01();

    PooledVector<Particle> particles_;  // its room from the pool: a burst that comes again finds it
    std::string applied_;
    int alive_ = 0;
    bool playing_ = false;
    float sinceBurst_ = 0;
    std::uint32_t rng_ = 0;
};

}  // namespace fh

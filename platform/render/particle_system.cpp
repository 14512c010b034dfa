/*
 * Simulates and draws bursts of particles in a reused array of slots. Awake seeds the random
 * stream, applies the preset and sizes the array; Play fills free slots through Emit, Update ages
 * and moves them, and Draw turns the live ones in view into quads. alive_ must equal the number of
 * slots flagged alive, because Update and Draw skip their loops when it is zero.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_quad.h"

namespace fh {

namespace {
// Effects get their own random numbers: drawing effects must not shift the game's seeded sequence.
std::uint32_t g_seed = 0x9e3779b9u;
}  // namespace

// A xorshift step. The top 24 bits fit a float exactly, so the result runs from 0 to
// 16777215/16777216 and never reaches 1. A zero state would stay zero, hence the | 1u in Awake.
float ParticleSystem::Rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::ApplyPreset() {
    applied_ = preset;
    if (preset.empty()) return;
    // Filled by position, so the order must match ParticleLook's fields. Starting from the current
    // values lets fields the preset omits keep theirs.
    ParticleLook look{burstCount, lifetime, speed, speedRandom, spread, gravity, startColor, endColor,
                      startSize, endSize, sprite, looping};
    if (!ParticlePresets::Apply(preset, look)) {
        ReportOnce("ParticleSystem on '" + ObjectNameOf(this) + "': field preset names unknown preset '" + preset + "'");
        return;
    }
    burstCount = look.burstCount;
    lifetime = look.lifetime;
    speed = look.speed;
    speedRandom = look.speedRandom;
    spread = look.spread;
    gravity = look.gravity;
    startColor = look.startColor;
    endColor = look.endColor;
    startSize = look.startSize;
    endSize = look.endSize;
    sprite = look.sprite;
    looping = look.looping;
}

void ParticleSystem::Awake() {
    g_seed = g_seed * 1664525u + 1013904223u;
    rng_ = g_seed | 1u;
    // Comes before the resize so that the array is sized for the preset's burstCount.
    ApplyPreset();
    particles_.resize(static_cast<std::size_t>(std::max(burstCount, 1)));
    if (playOnAwake) Play();
}

void ParticleSystem::Emit() {
    if (particles_.size() < static_cast<std::size_t>(burstCount))
        particles_.resize(static_cast<std::size_t>(burstCount));  // only when the burst was made bigger
    const Vec3 origin = transform().position();
    const Vec3 up = transform().rotation() * Vec3{0, 1, 0};
    const float base = std::atan2(up.y, up.x);
    int emitted = 0;
    // Only dead slots are filled: with 10 slots, a burstCount of 10 and 4 particles still flying,
    // a new burst adds 6.
    for (Particle& p : particles_) {
        if (emitted >= burstCount) break;
        if (p.alive) continue;
        // With up at 90 degrees and a spread of 60, angles fall between 60 and 120. A speed of 2
        // with speedRandom 0.5 gives 1 to 2.
        float angle = base + (Rand01() - 0.5f) * spread * kDeg2Rad;
        float v = speed * (1.f - speedRandom * Rand01());
        p = {origin.xy(), {std::cos(angle) * v, std::sin(angle) * v}, 0.f, std::max(lifetime, 1e-3f), true};
        ++emitted;
        ++alive_;
    }
    sinceBurst_ = 0;
}

void ParticleSystem::Play() {
    if (applied_ != preset) ApplyPreset();
    playing_ = true;
    Emit();
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    for (Particle& p : particles_) p.alive = false;
    alive_ = 0;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (alive_ > 0) {
        for (Particle& p : particles_) {
            if (!p.alive) continue;
            p.age += dt;
            // Expiry is checked right after ageing, so Draw finds age below life and t below 1.
            if (p.age >= p.life) {
                p.alive = false;
                --alive_;
                continue;
            }
            p.vel.y -= gravity * dt;
            p.pos += p.vel * dt;
        }
    }
    if (!playing_) return;
    sinceBurst_ += dt;
    if (looping) {
        // The particles were aged above by the same dt, so the last burst has normally just freed
        // its slots when the next is due.
        if (sinceBurst_ >= lifetime) Emit();
    } else if (alive_ == 0) {
        playing_ = false;
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (alive_ == 0) return;
    const SpriteClip* clip = sprite.empty() ? nullptr : SpriteLibrary::FindClip(sprite);
    const SpriteFrame* still = (sprite.empty() || clip) ? nullptr : SpriteLibrary::FindFrame(sprite);
    if (!sprite.empty() && !clip && !still && !SpriteLibrary::Empty())
        ReportOnce("ParticleSystem on '" + ObjectNameOf(this) + "': field sprite names unknown frame or clip '" + sprite + "'");
    const DrawKey key = Key();
    for (const Particle& p : particles_) {
        if (!p.alive) continue;
        const float t = p.age / p.life;
        const float half = 0.5f * (startSize + (endSize - startSize) * t);
        if (!ctx.view.Sees(p.pos.x - half, p.pos.y - half, p.pos.x + half, p.pos.y + half)) continue;
        const SpriteFrame* f = still;
        // Four clip frames at t 0.6 give 2.4, so index 2; the min catches a product rounded up to
        // the frame count.
        if (clip) f = clip->frames[std::min(clip->frames.size() - 1, static_cast<std::size_t>(t * clip->frames.size()))];
        SDL_Texture* texture = nullptr;
        UvRect uv;
        if (f) {
            const TextureInfo* tex = ctx.textures ? ctx.textures->ForAtlas(f->atlas) : nullptr;
            if (!tex) continue;
            texture = tex->texture;
            uv = FrameUv(*f, *tex);
        }
        SDL_FPoint a = PixelPoint(ctx.view, p.pos.x - half, p.pos.y + half);
        SDL_FPoint b = PixelPoint(ctx.view, p.pos.x + half, p.pos.y - half);
        SDL_Vertex q[4];
        MakeRectQuad(q, a.x, a.y, b.x, b.y, ToSdlColor(LerpColor(startColor, endColor, t)), uv);
        ctx.list->AddQuad(key, texture, q);
    }
}

}  // namespace fh

/*
 * One process-wide state of four words feeds every draw: Seed fills it and NextU32 advances it.
 * The other functions only shape what NextU32 returns, so one extra or missing call shifts all
 * later results.
 */
#include "platform/core/random.h"

namespace fh {

namespace {
std::uint32_t g_s[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x1234567u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    g_s[0] = static_cast<std::uint32_t>(a);
    g_s[1] = static_cast<std::uint32_t>(a >> 32);
    g_s[2] = static_cast<std::uint32_t>(b);
    // The set bit keeps the state from being all zero, which NextU32 could never leave.
    g_s[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::NextU32() {
    std::uint32_t result = Rotl(g_s[1] * 5u, 7) * 9u;
    std::uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: no modulo bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for a span of 6 it is 4, so products with a low half of 0 to 3
        // are drawn again.
        std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xffffff); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z.
        Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

}  // namespace fh

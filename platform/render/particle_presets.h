#pragma once
// Named particle looks, kept as data in assets/particles.json:
//   { "hit": { "burstCount": 8, "lifetime": 0.35, "speed": 3, "gravity": 6, "startColor": [1,1,1,1], ... } }
// Any field of ParticleSystem's look may be given; fields left out keep the component's own value.
#include <string>

#include "platform/core/math.h"

namespace fh {

struct ParticleLook {
    int burstCount = 10;
    float lifetime = 0.5f;
    float speed = 2.f;
    float speedRandom = 0.5f;
    float spread = 360.f;
    float gravity = 0.f;
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};
    float startSize = 0.2f;
    float endSize = 0.05f;
    std::string sprite;
    bool looping = false;
};

class ParticlePresets {
public:
    /// The preset file; assets/particles.json unless set. Setting it drops what was loaded.
    static void SetFile(std::string path);
    /// Overwrites the fields the named preset gives; false when there is no such preset.
    static bool Apply(const std::string& name, ParticleLook& look);
};

}  // namespace fh

#pragma once
#include "platform/core/component.h"

namespace fh {

/// The chicken's egg: flies straight on the way the chicken faced, through walls and level objects, and is
/// gone 5 s after it was laid. The hero's own trigger handler reacts to its tag "ChickenBullet".
class ChickenBulletController : public Component {
public:
    AUTHORED(ChickenBulletController)

    static constexpr float kStepPerFrame = 0.1f;  // per frame, not per second
    static constexpr float kLifetime = 5.f;

    void Start() override;
    void Update() override;
};

}  // namespace fh

#pragma once
#include "platform/core/component.h"

namespace fh {

class GameDataController;
class GameObject;
class ParticleSystem;

/// One of the level's stars: rocks back and forth and, when the hero runs through it, counts towards the
/// level's stars, lights its mark on the screen and vanishes.
class StarItemController : public Component {
public:
    GameObject* starCollected = nullptr;    // the star's mark on the screen, shown once it is taken
    ParticleSystem* starParticle = nullptr; // played where the star was taken
    AUTHORED(StarItemController, starCollected, starParticle)

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    int Direction() const { return direction; }

    static constexpr float kFirstSwing = 0.3f;  // the first swing is half as long as the others
    static constexpr float kSwing = 0.6f;
    static constexpr float kTurnRate = 30.f;    // degrees per second

private:
    float timeDirection = 0.3f;
    int direction = 1;
    GameDataController* gameData = nullptr;
};

}  // namespace fh

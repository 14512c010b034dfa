#pragma once
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class GameObject;
class GameController;
class Collider2D;

/// A checkpoint: the hero's first touch raises its flag and moves the respawn point here. The one named
/// "Target" is the end flag: it raises its flag and wins the level a second later instead.
class CheckpointControl : public Component {
public:
    GameObject* flag = nullptr;  // shown and raised when reached
    float minY = 0.f;            // world heights the flag is held between
    float maxY = 0.f;
    AUTHORED(CheckpointControl, flag, minY, maxY)

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    bool IsTriggered() const { return isTriggered; }
    bool IsFlagMove() const { return isFlagMove; }

    static constexpr float kFlagSpeed = 5.f;  // units per second
    static constexpr float kWinDelay = 1.f;

private:
    /// The end flag's wait before the win.
    Sequence NextLevel();

    GameController* gameControl = nullptr;
    bool isFlagMove = false;
    bool isTriggered = false;
};

}  // namespace fh

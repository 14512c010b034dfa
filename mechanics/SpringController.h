#pragma once
#include "platform/core/component.h"

namespace fh {

class PlayerController;

/// A spring: squashes for three frames while the hero stands on it, then throws the hero up with a force of
/// 800 for one step. A jump pressed during the squash throws at once, so the hero's take-off never lifts it off
/// the spring before the throw; a jump pressed a little before landing also joins the throw (the big throw).
/// Left early, it stays squashed until NormalScale half a second later.
class SpringController : public Component {
public:
    AUTHORED(SpringController)
    INVOKABLE(SpringController, NormalScale)

    void Start() override;
    void Update() override;
    /// After the hero's frame update and its on-screen jump: a jump pressed during the squash throws now.
    void LateUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    /// Back to its full shape (1, 1, 1).
    void NormalScale();
    void Throw();

    bool IsSpring() const { return isSpring; }

    static constexpr float kThrowForce = 800.f;

private:
    bool isSpring = false;
    bool isSpringPlayer = false;  // raised only while the throw is applied
    double squashStart = 0;       // game time the hero landed on it
    PlayerController* player = nullptr;
};

}  // namespace fh

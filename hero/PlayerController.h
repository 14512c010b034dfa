#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/render/particle_system.h"

namespace fh {

class Rigidbody2D;
class CircleCollider2D;
class Collider2D;
class Animator;
class GameDataController;
class GameController;
class ObjectPooler;

/// The hero: running, jumping (one more jump in the air), the on-screen and keyboard controls, hits,
/// power-ups, death and respawn. Movement writes velocities; gravity and collisions are the physics'.
class PlayerController : public Component {
public:
    enum class State : int { normal = 1, bleed = 2, boot = 3 };

    bool autoRun = false;              // the level runs the hero right on its own
    LayerMask whatIsGround;            // layers the two check points count as ground
    GameObject* groundCheck = nullptr;   // first ground check point (under the feet)
    GameObject* groundCheck2 = nullptr;  // second check point, the cling point
    float groundCheckRadius = 0.1f;
    ParticleSystem* movingPlatform = nullptr;  // landing effect
    ParticleSystem* bloodParticle = nullptr;   // hit effect
    GameObject* bootStateAnim = nullptr;
    GameObject* magnetAnim = nullptr;  // shown while the magnet lasts
    AUTHORED(PlayerController, autoRun, whatIsGround, groundCheck, groundCheck2, groundCheckRadius, movingPlatform,
             bloodParticle, bootStateAnim, magnetAnim)
    INVOKABLE(PlayerController, UnMagnet, MoveLeftDown, MoveLeftUp, MoveRightDown, MoveRightUp, Jump, Fire)

    // Seen by the boot sprite and the enemies.
    bool isGround1 = false;  // the first check point touches ground
    bool isCling = false;    // the cling point touches ground while the first does not

    void Start() override;
    void Update() override;
    /// The on-screen controls, reached by button name, act after the hero's own frame update.
    void LateUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // On-screen controls. None of them tests isDead.
    void MoveLeftDown();
    void MoveLeftUp();
    void MoveRightDown();
    void MoveRightUp();
    void Jump();
    void Fire();

    /// A hit: +1 pushes the hero right, -1 left.
    void Bleed(int direction);
    void Die();
    /// The bounce after a stomp.
    void KillBoss();
    /// Grants the power-up named by the collected item's object name.
    void HasItem(const std::string& item);
    void PlayerRespawn();
    void UnMagnet();
    /// A spring throws the hero up with this force for one step. A jump pressed shortly before (from a little
    /// before landing on the spring, through its squash) or shortly after adds the take-off to the throw: the
    /// big throw, with a window a thumb on a phone can hit.
    void SpringThrow(float force);
    /// A jump was pressed (the Up arrow or the jump button) no more than this many seconds ago.
    bool JumpPressedWithin(float seconds) const;
    /// How long before a spring's throw, and how long after it, a jump press still counts for the big throw.
    static constexpr float kSpringJumpBefore = 0.25f;
    static constexpr float kSpringJumpAfter = 0.1f;

    /// The level is won: the hero stands where it is and no control moves, turns or fires it any more.
    void Win();
    bool IsWin() const { return isWin; }

    bool IsUnDying() const { return isUnDying; }
    bool IsMagnet() const { return isMagnet; }
    bool IsActive() const { return isActive; }
    bool IsBoot() const { return isBoot; }
    bool IsBleed() const { return isBleed; }
    bool IsDead() const { return isDead; }
    void SetIsDead(bool dead) { isDead = dead; }

    // Read access for the camera, the HUD and tests.
    float Speed() const { return speed; }
    float JumpForce() const { return jumpForce; }
    State StatePlayer() const { return statePlayer; }
    bool IsGround() const { return isGround; }
    bool IsJumpPending() const { return isJump; }
    bool IsDoubleJump() const { return isDoubleJump; }
    bool IsMoveLeft() const { return isMoveLeft; }
    bool IsMoveRight() const { return isMoveRight; }
    Rigidbody2D* Body() const { return playerRigid; }

    static constexpr float kRunSpeed = 5.f;
    static constexpr float kAutoRunSpeed = 6.f;
    static constexpr float kBootSpeed = 7.f;
    static constexpr float kJumpForce = 13.f;
    /// While the boot lasts the take-off is this fast (one more when clinging).
    static constexpr float kBootJumpForce = 15.f;

private:
    bool Touches(const GameObject* point) const;
    void FaceLeft();
    void FaceRight();
    void SetVelocity(Vec2 v);
    Vec2 Velocity() const;
    void Push(Vec2 force);
    void SetTint(Color c);
    void SetAnimBool(const char* param, bool value);
    /// Controls are ignored after a win and while the game stands paused (time scale 0).
    bool ControlsOff() const;
    /// A jump pressed just after a spring's throw that had none: adds the take-off to the throw. True when so.
    bool JumpOntoSpringThrow();

    Sequence StopRun();
    Sequence ChangeMovingPlatform();
    Sequence ChangeColor();
    Sequence ChangeState(State newState);
    Sequence Undying();
    Sequence StopFireCo();

    Rigidbody2D* playerRigid = nullptr;
    Animator* playerAnimator = nullptr;
    CircleCollider2D* playerCollider = nullptr;
    float speed = kRunSpeed;
    float jumpForce = kJumpForce;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    bool isJump = false;
    bool isGround = false;
    bool isDoubleJump = false;
    bool isMovingPlatform = false;
    bool isDead = false;
    bool isBleed = false;
    bool isBoot = false;
    bool isActive = false;
    bool isMagnet = false;
    bool isUnDying = false;
    bool isWin = false;  // from the win on, controls are the win panel's
    double jumpPressTime = -1e9;    // game time of the last jump press
    double springThrowTime = -1e9;  // game time of the last spring throw
    bool springThrowJumped = true;  // that throw has its take-off already
    float gravityScale = 1.f;  // the body's own, as the level gives it; a death makes it 3, a respawn gives it back
    GameDataController* gameData = nullptr;
    ObjectPooler* bulletPool = nullptr;  // on the object named "BulletPooler"
    GameController* gameControl = nullptr;
    State statePlayer = State::boot;
};

}  // namespace fh

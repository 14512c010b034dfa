/*
 * Turns key presses, on-screen buttons, contacts and collected items into velocities, pushes, tags
 * and animator flags for the hero. Update samples the ground first, then reads the keys, takes a
 * pending jump, writes the running speed and last works out the take-off speed the next frame will
 * use. LateUpdate feeds the on-screen buttons into the same move and jump flags, so the following
 * Update acts on them. Hits and power-ups set a state at once and start a timer that undoes it
 * later. Start has to run before the rest, because it looks up the body, animator, pool and
 * controllers.
 */
#include "hero/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "hero/BulletController.h"
#include "hero/ObjectPooler.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "menus/AudioController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/device.h"
#include "platform/core/tally.h"

namespace fh {

namespace {
AudioController* Audio() { return AudioController::Instance(); }

// How long the hero shows a hit, and how long it stays untouchable (tag "Bleed", layer 10) after it.
constexpr float kBleedSeconds = 0.4f;
// Counted from the end of the bleed, so the tag and layer come back 0.4 + 0.7 = 1.1 s after the
// hit.
constexpr float kUntouchableRestSeconds = 0.7f;
constexpr float kPowerUpSeconds = 10.f;
constexpr float kBlinkStep = 0.02f;
constexpr int kHeroLayer = 9;
constexpr int kHurtLayer = 10;
}  // namespace

// ------------------------------------------------------------------------------------------- start-up

void PlayerController::Start() {
    statePlayer = State::boot;
    isDoubleJump = true;
    playerRigid = GetComponent<Rigidbody2D>();
    playerAnimator = GetComponent<Animator>();
    playerCollider = GetComponent<CircleCollider2D>();
    if (playerRigid) gravityScale = playerRigid->gravityScale;
    // Pressed into a wall the hero keeps falling and jumping as in the open: no friction holds it to a wall.
    if (playerCollider) playerCollider->slidesOnWalls = true;
    if (GameObject* pooler = FindObject("BulletPooler")) bulletPool = pooler->GetComponent<ObjectPooler>();
    gameData = FindObjectOfType<GameDataController>();
    gameControl = FindObjectOfType<GameController>();
    isMovingPlatform = true;
    isDead = isBleed = isBoot = false;
    if (autoRun) {
        isMoveRight = true;
        speed = kAutoRunSpeed;
    }
    const std::string where = "PlayerController on '" + name() + "': ";
    if (!playerRigid) Debug::Log(where + "no Rigidbody2D on the hero");
    if (!playerCollider) Debug::Log(where + "no CircleCollider2D on the hero");
    if (!groundCheck) Debug::Log(where + "groundCheck is not set");
    if (!groundCheck2) Debug::Log(where + "groundCheck2 is not set");
    if (!gameControl) Debug::Log(where + "no GameController in the scene");
    if (!bulletPool) Debug::Log(where + "no ObjectPooler on an object named BulletPooler in the scene");
}

// ----------------------------------------------------------------------------------------- small helpers

bool PlayerController::Touches(const GameObject* point) const {
    return point && Physics2D::OverlapCircle(point->transform().position().xy(), groundCheckRadius, whatIsGround);
}

void PlayerController::FaceLeft() { transform().SetRotation(Quat::Euler(0, 180, 0)); }
void PlayerController::FaceRight() { transform().SetRotation(Quat::Identity()); }

Vec2 PlayerController::Velocity() const { return playerRigid ? playerRigid->velocity() : Vec2{}; }
void PlayerController::SetVelocity(Vec2 v) {
    if (playerRigid) playerRigid->SetVelocity(v);
}
void PlayerController::Push(Vec2 force) {
    if (playerRigid) playerRigid->AddForce(force);
}

void PlayerController::SetTint(Color c) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetColor(c);
}

void PlayerController::SetAnimBool(const char* param, bool value) {
    if (playerAnimator) playerAnimator->SetBool(param, value);
}

bool PlayerController::ControlsOff() const { return isWin || Time::timeScale() <= 0.f; }

// --------------------------------------------------------------------------------------- frame update

void PlayerController::Update() {
    // 1. Ground and cling.
    bool first = false, second = false;
    if (groundCheck && groundCheck2) {
        Physics2D::OverlapCircles(groundCheck->transform().position().xy(), groundCheck2->transform().position().xy(),
                                  groundCheckRadius, whatIsGround, first, second);
    } else {
        first = Touches(groundCheck);
        second = Touches(groundCheck2);
    }
    isGround1 = first;
    isGround = first || second;
    // Provisional: step 11 clears it again when the first point touches too, leaving it true only
    // for a hero held at the second point alone.
    isCling = second;

    // 2. Held arrows; the keyboard never clears the opposite move. After a win and while paused the keys
    // belong to the panels: nothing below moves, turns or fires the hero.
    const bool controls = !ControlsOff();
    if (!controls) {
    } else if (Input::GetKey(Key::Left) && !isDead) {
        isActive = true;
        isMoveLeft = true;
        FaceLeft();
    } else if (Input::GetKey(Key::Right) && !isDead) {
        isActive = true;
        isMoveRight = true;
        FaceRight();
    }

    // 3. Up Arrow: the sound plays even when no jump follows.
    if (controls && Input::GetKeyDown(Key::Up) && !isDead) {
        if (Audio()) Audio()->PlayerJump();
        isActive = true;
        jumpPressTime = Time::timeAsDouble();
        // Tried before the ground test, since a plain ground jump would replace the spring's
        // upward speed with jumpForce instead of adding to it.
        if (JumpOntoSpringThrow()) {
        } else if (isGround) {
            isJump = true;
        } else if (isDoubleJump) {
            SetVelocity({Velocity().x, jumpForce - 1.f});
            isDoubleJump = false;
        }
    }

    // 4. Space fires.
    if (controls && Input::GetKeyDown(Key::Space) && !isDead) {
        isActive = true;
        Fire();
    }

    // 5. Releases count even while dead.
    if (Input::GetKeyUp(Key::Left)) {
        isActive = false;
        isMoveLeft = false;
        StartCoroutine(StopRun());
    }
    if (Input::GetKeyUp(Key::Right)) {
        isActive = false;
        isMoveRight = false;
        StartCoroutine(StopRun());
    }

    // 6. A pending ground jump waits while the hero is dead.
    if (isJump && !isDead && !isWin) {
        // jumpForce still holds what step 11 computed in the previous frame, so a cling seen then
        // gives 14 here, or 16 with the boot.
        SetVelocity({Velocity().x, jumpForce});
        isJump = false;
    }

    // 7-8. Run; right is written last and wins.
    if (!isDead && !isWin && statePlayer != State::bleed) {
        // Running overwrites the horizontal speed every frame, so it pauses during State::bleed;
        // otherwise the knock-back from Bleed would vanish at once.
        if (isMoveLeft) SetVelocity({-speed, Velocity().y});
        if (isMoveRight) SetVelocity({speed, Velocity().y});
    }

    // 9. Any ground touch gives the air jump back.
    if (isGround) isDoubleJump = true;

    // 10. Landing effect: every airborne frame re-arms it 0.1 s later.
    if (!isGround1) {
        StartCoroutine(ChangeMovingPlatform());
    } else if (isMovingPlatform) {
        isMovingPlatform = false;
        if (movingPlatform) {
            movingPlatform->transform().SetPosition(transform().position());
            movingPlatform->Play();
        }
    }

    // 11. Take-off speed for the next jump.
    const float base = isBoot ? kBootJumpForce : kJumpForce;
    // Recomputed every frame from isBoot: 13 normally and 14 clinging, 15 and 16 with the boot.
    // Anything HasItem or ChangeState writes to jumpForce therefore lasts only until this step.
    if (isGround1) {
        isCling = false;
        jumpForce = base;
    } else {
        jumpForce = isCling ? base + 1.f : base;
    }

    // 12. Animation.
    if (playerAnimator) {
        playerAnimator->SetFloat("speed", std::fabs(Velocity().x));
        // The isJump parameter receives isGround, so it is true on the ground and false in the
        // air.
        playerAnimator->SetBool("isJump", isGround);
        playerAnimator->SetBool("isCling", isCling);
    }
}

void PlayerController::LateUpdate() {
    if (ControlsOff()) {
        // Let-goes still count, so a control held into the pause does not run on after it.
        if (Input::GetButtonUp("Left")) MoveLeftUp();
        if (Input::GetButtonUp("Right")) MoveRightUp();
        return;
    }
    if (Input::GetButtonDown("Left")) MoveLeftDown();
    if (Input::GetButtonUp("Left")) MoveLeftUp();
    if (Input::GetButtonDown("Right")) MoveRightDown();
    if (Input::GetButtonUp("Right")) MoveRightUp();
    if (Input::GetButtonDown("Jump")) Jump();
    if (Input::GetButtonDown("Fire")) Fire();
}

// Only the horizontal speed is cleared, so a jump or fall goes on. If a direction is held again by
// the time the wait ends, the next Update writes the running speed back.
Sequence PlayerController::StopRun() {
    co_await Wait(0.1f);
    SetVelocity({0.f, Velocity().y});
}

Sequence PlayerController::ChangeMovingPlatform() {
    co_await Wait(0.1f);
    isMovingPlatform = true;
}

// ----------------------------------------------------------------------------------- on-screen controls

void PlayerController::MoveLeftDown() {
    if (ControlsOff()) return;
    isActive = true;
    isMoveLeft = true;
    // The opposite flag must go: with both set, the run step writes right last and the hero would
    // face left while running right.
    isMoveRight = false;
    FaceLeft();
}

void PlayerController::MoveLeftUp() {
    isActive = false;
    isMoveLeft = false;
    StartCoroutine(StopRun());
}

void PlayerController::MoveRightDown() {
    if (ControlsOff()) return;
    isActive = true;
    isMoveLeft = false;
    isMoveRight = true;
    FaceRight();
}

void PlayerController::MoveRightUp() {
    isActive = false;
    isMoveRight = false;
    StartCoroutine(StopRun());
}

void PlayerController::Jump() {
    if (ControlsOff()) return;
    if ((isJump || isDoubleJump) && Audio()) Audio()->PlayerJump();
    isActive = true;
    jumpPressTime = Time::timeAsDouble();
    if (JumpOntoSpringThrow()) {
    } else if (isGround) {
        isJump = true;  // taken by the next frame update
    } else if (isDoubleJump) {
        SetVelocity({Velocity().x, jumpForce - 1.f});
        isDoubleJump = false;
    }
}

bool PlayerController::JumpPressedWithin(float seconds) const {
    // The small slack keeps a press exactly at the limit inside it despite rounding. Before the
    // first press jumpPressTime is -1e9, so the answer is false.
    return Time::timeAsDouble() - jumpPressTime <= seconds + 1e-6;
}

// A jump pressed at 10.0 s and a throw at 10.2 s are 0.2 s apart, within the 0.25 allowed, so the
// take-off is added right here. Without such a press springThrowJumped stays false, which leaves
// the throw open for JumpOntoSpringThrow during the next 0.1 s.
void PlayerController::SpringThrow(float force) {
    springThrowTime = Time::timeAsDouble();
    springThrowJumped = JumpPressedWithin(kSpringJumpBefore);
    if (springThrowJumped && !isDead) {
        // The take-off now, the throw on top of it in the next step; a jump still pending is this one.
        isJump = false;
        SetVelocity({Velocity().x, jumpForce});
    }
    Push({0, force});
}

bool PlayerController::JumpOntoSpringThrow() {
    // springThrowJumped allows one take-off per throw. It starts out true, so no press can join a
    // throw before a spring has fired.
    if (springThrowJumped || isDead || Time::timeAsDouble() - springThrowTime > kSpringJumpAfter + 1e-6) return false;
    springThrowJumped = true;
    // An applied throw shows as upward speed: at 10 the hero gets 10 + 13 = 23. While it is still
    // pending, a falling hero's y counts as 0, so 13 is set now and the physics step adds the
    // throw.
    isJump = false;
    // Whether the throw's step has run yet or not, the hero ends up with the take-off plus the throw.
    SetVelocity({Velocity().x, std::max(Velocity().y, 0.f) + jumpForce});
    return true;
}

void PlayerController::Fire() {
    if (ControlsOff()) return;  // no shot spent behind the pause or the win panel
    if (Audio()) Audio()->PlayerFire();
    isActive = true;
    SetAnimBool("isFire", true);
    StartCoroutine(StopFireCo());
    // Out of bullets the hero still shows the shot, but nothing flies.
    if (!gameData || gameData->_Bullet() <= 0) return;
    gameData->SubBullet(1);
    GameObject* shot = bulletPool ? bulletPool->getPoolObject() : nullptr;
    if (!shot) return;
    // Placed while still inactive, so the bullet does not appear where its last flight ended.
    // Activating it also marks it as taken, since getPoolObject hands out only inactive copies.
    shot->transform().SetPosition(transform().position() + Vec3{0, 0.5f, 0});
    shot->SetActive(true);
    if (auto* bullet = shot->GetComponent<BulletController>()) bullet->checkDirection(BulletController::FacingValue(this));
}

Sequence PlayerController::StopFireCo() {
    co_await Wait(0.2f);
    SetAnimBool("isFire", false);
}

// ------------------------------------------------------------------------------------ hits and death

void PlayerController::Bleed(int direction) {
    if (isDead) return;
    Tally::Add("hits");  // the run report's hits taken
    if (Audio()) Audio()->PlayerBleed();
    if (bloodParticle) {
        bloodParticle->transform().SetPosition(transform().position() + Vec3{0, 0.5f, 0});
        bloodParticle->Play();
    }
    isBleed = true;
    SetAnimBool("isBleed", true);
    StartCoroutine(ChangeColor());
    // The old speed is dropped first, so the knock-back is the same whether the hero was running,
    // falling or standing.
    SetVelocity({0, 0});
    Push({static_cast<float>(direction) * 350.f, 50.f});
    gameObject()->SetTag("Bleed");
    // Has to be set before ChangeState starts, because that coroutine picks its branch from
    // statePlayer and not from its argument.
    statePlayer = State::bleed;
    if (gameControl) gameControl->PlayerBleed();
    // The last hit point keeps the hero on its own layer: it is dying anyway.
    if (gameControl && gameControl->Blood() > 0) gameObject()->SetLayer(kHurtLayer);
    StartCoroutine(ChangeState(State::normal));
}

// Twenty red flashes: the waits add up to 0.02 + 20 x 0.02 + 19 x 0.02 = 0.8 s, and the last
// colour set is white, so the sprite ends untinted.
Sequence PlayerController::ChangeColor() {
    co_await Wait(kBlinkStep);
    for (int i = 1; i <= 20; ++i) {
        SetTint(Color::Red());
        co_await Wait(kBlinkStep);
        SetTint(Color::White());
        if (i < 20) co_await Wait(kBlinkStep);
    }
}

// The argument is the state to end in. A hit gives control back after 0.4 s, while the Bleed tag
// and the hurt layer stay for another 0.7 s.
Sequence PlayerController::ChangeState(State newState) {
    if (statePlayer == State::bleed) {
        co_await Wait(kBleedSeconds);
        isBleed = false;
        SetAnimBool("isBleed", false);
        statePlayer = newState;
        co_await Wait(kUntouchableRestSeconds);
        gameObject()->SetTag("Player");
        gameObject()->SetLayer(kHeroLayer);
    }
    if (statePlayer == State::boot) {
        co_await Wait(kPowerUpSeconds);
        // The boost hangs on isBoot and speed, not on the state: a hit meanwhile turns statePlayer
        // to bleed and then normal, yet the boot lasts until its own ten seconds are up.
        isBoot = false;
        statePlayer = newState;
        speed = kRunSpeed;
        jumpForce = kJumpForce;
    }
}

void PlayerController::Die() {
    Device::Vibrate();
    isDead = true;
    isBleed = true;
    SetAnimBool("isBleed", true);
    if (playerCollider) playerCollider->SetTrigger(true);  // falls through the level
    StartCoroutine(ChangeColor());
    SetVelocity({0, 0});
    Push({0, 300.f});
    if (playerRigid) playerRigid->SetGravityScale(3.f);
}

void PlayerController::KillBoss() {
    if (isDead) return;
    // Zeroed first, or the speed of the fall onto the boss would eat up part of the bounce.
    SetVelocity({0, 0});
    Push({0, 400.f});
}

void PlayerController::Win() {
    isWin = true;
    isMoveLeft = isMoveRight = isJump = false;
    SetVelocity({0, 0});
    if (playerRigid) playerRigid->SetKinematic(true);
}

// Takes back what Die changed on the body and collider. The position is not touched here, nor are
// speed and power-ups.
void PlayerController::PlayerRespawn() {
    statePlayer = State::normal;
    SetVelocity({0, 0});
    isDead = false;
    isBleed = false;
    if (playerCollider) playerCollider->SetTrigger(false);
    if (playerRigid) {
        playerRigid->SetKinematic(false);
        playerRigid->SetGravityScale(gravityScale);  // the death's heavier fall ends here: a full jump again
    }
    gameObject()->SetTag("Player");
    SetAnimBool("isBleed", false);
}

// ------------------------------------------------------------------------------------------ power-ups

void PlayerController::HasItem(const std::string& item) {
    // Names are compared whole, suffix included; only the magnet is accepted both with and without
    // it.
    if (item == "ItemBoot(Clone)") {
        isBoot = true;
        statePlayer = State::boot;
        StartCoroutine(ChangeState(State::normal));
        speed = kBootSpeed;
        jumpForce = kBootJumpForce;
    }
    if (item == "ItemMagnet(Clone)" || item == "ItemMagnet") {
        if (magnetAnim) magnetAnim->SetActive(true);
        isMagnet = true;
        // UnMagnet is called by name, so it has to stay in the header's INVOKABLE list.
        Invoke("UnMagnet", kPowerUpSeconds);
    }
    if (item == "ItemUnDying") {
        Debug::Log("Undying");
        isUnDying = true;
        StartCoroutine(Undying());
    }
}

void PlayerController::UnMagnet() {
    isMagnet = false;
    if (magnetAnim) magnetAnim->SetActive(false);
}

// Each of the 100 rounds shows four colours for 0.02 s. The last round skips its final wait, so
// with the opening one the total is 0.02 + 6 + 1.98 = 8 s.
Sequence PlayerController::Undying() {
    co_await Wait(kBlinkStep);
    for (int i = 1; i <= 100; ++i) {
        SetTint(Color::Green());
        co_await Wait(kBlinkStep);
        SetTint(Color::Blue());
        co_await Wait(kBlinkStep);
        SetTint(Color::Yellow());
        co_await Wait(kBlinkStep);
        SetTint(Color::White());
        if (i < 100) co_await Wait(kBlinkStep);
    }
    isUnDying = false;
}

// ------------------------------------------------------------------------------------------ contacts

void PlayerController::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* obj = other->gameObject();
    if (obj->CompareTag("Bridge")) {
        gameObject()->SetParent(obj);  // rides the platform
    } else if (obj->CompareTag("Game Over")) {
        if (gameControl && !gameControl->isGameOver) gameControl->GameOver();
    } else if (obj->CompareTag("ChickenBullet")) {
        Bleed(1);
        // The bullet is used up even when Bleed ignores the hit because the hero is already dead.
        Destroy(obj);
    }
}

void PlayerController::OnTriggerExit2D(Collider2D* other) {
    if (other && other->gameObject()->CompareTag("Bridge")) gameObject()->SetParent(nullptr);
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Ramie") && !isUnDying) Die();
}

}  // namespace fh

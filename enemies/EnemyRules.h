#pragma once
// The rules every enemy kind shares: finding the hero, the facing push, hurting the hero, the stomp test, the
// bullet hit, the "Huc" contact, the death sequence and walking between two bounds. A kind states how it
// differs in its own constant Rules row (see the kinds' headers) or in its own few lines, never by copying
// these.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace fh {

class Animator;
class Collider2D;
class Component;
class GameController;
class GameObject;
class PlayerController;

namespace enemy {

/// How a kind shows its death on its state machine.
enum class DieParam : unsigned char { Bool, Trigger, NotSet };
/// Which way a kind throws the hero when it hurts it.
enum class Push : unsigned char { Facing, Right };

/// The stomp test's rays: `count` rays straight up, `length` long, from `height` above the enemy, spread
/// `spread` apart (three rays: x - spread, x, x + spread). count 0: the kind cannot be stomped.
struct StompRays {
    int count = 3;
    float height = 1.f;
    float length = 0.05f;
    float spread = 0.5f;
    /// A hero that shows a hit (isBleed) is passed by.
    bool testsBleed = true;
};

/// One kind's row of the enemy tables: its death (parameter, collider, force, gravity, order) and its stomp.
struct Rules {
    DieParam dieParam = DieParam::Bool;
    /// The kind's own collider (circle or box) becomes a trigger when it dies.
    bool switchesCollider = true;
    /// The small hop, force (0, 50), when it dies.
    bool hop = true;
    float gravityScale = 3.f;
    /// The body is added (when missing) before the collider is switched.
    bool bodyBeforeCollider = false;
    StompRays stomp{};
    Push push = Push::Facing;
};

constexpr Vec2 kDeathHop{0.f, 50.f};
constexpr float kDestroyDelay = 1.5f;

// ---------------------------------------------------------------------------------- finding the hero

/// The scene's hero, searched once when an enemy starts; a missing one is logged against the enemy.
PlayerController* FindHero(const Component& enemy);
/// Logs once, naming the enemy and what it looked for, when `found` is false; returns found.
bool Require(const Component& enemy, bool found, std::string_view what);

// ---------------------------------------------------------------------------------- contacts

/// The game stands paused (time scale 0): the kinds that move a fixed step per frame hold still.
bool Paused();
bool IsHero(const GameObject* other);    ///< tagged "Player": the hero while it shows no hit
bool IsBullet(const GameObject* other);  ///< tagged "Bullet": a hero bullet
bool IsHuc(const GameObject* other);     ///< tagged "Huc": the solid level objects the walkers die on
bool IsWall(const GameObject* other);    ///< tagged "wall"

/// +1 only when the orientation's y is exactly -1 (after the 3rd, 7th, 11th ... half turn), else -1.
int FacingPush(const Transform& tf);
/// The kind's push: by facing, or always to the right.
int PushOf(const Rules& rules, const Transform& tf);

/// The undying hero kills the enemies that test for it instead of being hurt.
bool IsUndying(const PlayerController* hero);
/// Zeroes the hero's velocity, switches `becomesTrigger` (when given) to a trigger, then Bleed(push).
void HurtHero(PlayerController* hero, int push, Collider2D* becomesTrigger = nullptr);

/// The bullet hit: the bullet goes back to its pool, the enemy dies, the hit effect plays where it stood.
template <class DieFn>
void BulletHit(GameObject* bullet, GameController* gameControl, Transform& at, DieFn die);
/// Deactivates the bullet and plays the hit effect; BulletHit runs the kind's Die between the two.
void ReturnBullet(GameObject* bullet);
void ShowBulletHit(GameController* gameControl, Transform& at);

template <class DieFn>
void BulletHit(GameObject* bullet, GameController* gameControl, Transform& at, DieFn die) {
    ReturnBullet(bullet);
    die();
    ShowBulletHit(gameControl, at);
}

// ---------------------------------------------------------------------------------- the stomp test

/// True when one of the rays meets a collider on `mask` (one that holds a ray's start counts).
bool CastStompRays(Vec2 position, LayerMask mask, const StompRays& rays);
/// Whether a cast that met something kills the enemy: not while it dies, and not a hero showing a hit where
/// the kind tests that.
bool StompKills(bool isRaycast, bool isDie, const PlayerController* hero, const StompRays& rays);
/// The hero's bounce after a stomp (KillBoss).
void BounceHero(PlayerController* hero);

/// The whole stomp test: casts into isRaycast, and when it kills sets isDie, runs die and bounces the hero.
template <class DieFn>
bool StompTest(const Transform& tf, LayerMask mask, const StompRays& rays, PlayerController* hero, bool& isRaycast,
               bool& isDie, DieFn die);

// ---------------------------------------------------------------------------------- the death sequence

/// Every step of the death but the kind's own extras: kill sound and count, isDie and the "isDie" parameter,
/// the collider to a trigger, a body when there is none, the hop, the gravity scale, destruction 1.5 s later.
/// It does not look at isDie: a second call repeats every step, and the first destruction stands.
void DeathSequence(Component& enemy, const Rules& rules, bool* isDie, Animator* animator, Collider2D* collider);

// ---------------------------------------------------------------------------------- walking between bounds

/// x = Clamp(x, minX, maxX), world x; y and z stay.
void ClampX(Transform& tf, float minX, float maxX);
/// x >= maxX or x <= minX, both with equality.
bool AtBound(const Transform& tf, float minX, float maxX);
/// A half turn about the vertical axis, Euler(0, 180, 0), worked out once.
const Quat& HalfTurn();
/// Adds a half turn to the orientation (as Rotate(0, 180, 0) does) and negates direction.
void TurnAround(Transform& tf, int& direction);
/// Adds a half turn to the orientation, as Rotate(0, 180, 0) does.
void AddHalfTurn(Transform& tf);
/// Moves `speed` x dt forward (own -x: world left unturned, world right turned).
void WalkForward(Transform& tf, float speed);

/// The enemy's animation state machine: on its own object, or on the sprite child that carries the picture.
Animator* FindAnimator(const Component& enemy);

// ---------------------------------------------------------------------------------- template bodies

template <class DieFn>
bool StompTest(const Transform& tf, LayerMask mask, const StompRays& rays, PlayerController* hero, bool& isRaycast,
               bool& isDie, DieFn die) {
    isRaycast = CastStompRays(tf.position().xy(), mask, rays);
    if (!StompKills(isRaycast, isDie, hero, rays)) return false;
    isDie = true;
    die();
    BounceHero(hero);
    return true;
}

}  // namespace enemy
}  // namespace fh

#pragma once
// The rules the three bosses share: the knock-back on the hero, the bullet hit, the red blink, the death and
// the reward links that pay the coins, record the beaten boss and win the level. A boss states how it
// differs in its own constant Rules row (see the bosses' headers), never by copying these.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class Collider2D;
class Component;
class GameObject;
class PlayerController;
class SpriteRenderer;
class Template;
class Transform;

namespace boss {

/// One boss's row of the boss table.
struct Rules {
    int boss;                     ///< its number: every reward link records boss k as beaten
    int lastIndex;                ///< index of the last reward link (links 0..lastIndex)
    int coinsPerLink;             ///< coins added by each link
    bool hitsOnlyWhenNormal;      ///< bullets count only while the boss walks normally
    bool bleedDuringBlink;        ///< "isBleed" is set for the blink and cleared after it
    bool knocksOnCollisionAfterDeath;
    float deathForce;             ///< upward push of the dying boss, force mode
    bool colliderBecomesTrigger;  ///< the dead boss falls through the arena
    bool heroToProtectedLayer;    ///< the hero goes to layer 10 when the boss dies
    bool clearsAttack;            ///< "isAttack" is set false when the boss dies
    bool destroyedAtLastLink;     ///< the boss object goes with the last link

    constexpr int TotalCoins() const { return (lastIndex + 1) * coinsPerLink; }
    constexpr int FlyingCoins() const { return lastIndex / kCoinEvery + 1; }
    static constexpr int kCoinEvery = 10;  ///< a flying coin on links 0, 10, 20 ...
};

constexpr int kBlood = 10;
constexpr int kProtectedLayer = 10;
constexpr float kDeadGravityScale = 3.f;
constexpr float kBlinkStep = 0.02f;
constexpr int kBlinks = 5;
constexpr float kLinkWait = 0.001f;  // in practice: the next frame
constexpr const char* kRewardSortingLayer = "Control";
constexpr int kRewardSortingOrder = 5;

bool IsHero(const GameObject* other);    ///< tagged "Player"
bool IsBullet(const GameObject* other);  ///< tagged "Bullet"
bool IsWall(const GameObject* other);    ///< tagged "wall"

/// +1 only when the orientation's y is exactly -1, else -1: an unturned boss throws the hero left.
int KnockDirection(const Transform& boss);
/// Zeroes the hero's velocity and makes it bleed away from the boss.
void KnockBack(PlayerController* hero, const Transform& boss);

/// What every boss keeps for the shared rules: its blood, whether it is dead, the hero it knocks back and its
/// picture and state machine.
struct Fight {
    int blood = kBlood;
    bool isDie = false;
    PlayerController* player = nullptr;
    Animator* myAnimator = nullptr;
    SpriteRenderer* mySprite = nullptr;
};

/// Finds the fight's hero, state machine and picture (see FindHero, FindAnimator, FindSprite).
void FindParts(const Component& boss, Fight& fight);

/// Whether a bullet hurts: never a dead boss (a late bullet must not pay the reward twice), and some bosses
/// only while they walk normally.
bool Hurts(const Rules& rules, bool isDie, bool isNormal);
void ReturnBullet(GameObject* bullet);
void ShowBulletHit(Transform& boss);

/// The bullet hit: the bullet goes back to its pool, a hurting hit costs one blood and runs die at 0, and the
/// hit effect plays at the boss whatever happened. True when it hurt: the caller then starts the blink.
template <class DieFn>
bool BulletHit(GameObject* bullet, Transform& boss, const Rules& rules, int& blood, bool isDie, bool isNormal,
               DieFn die) {
    ReturnBullet(bullet);
    const bool hurts = Hurts(rules, isDie, isNormal);
    if (hurts && --blood <= 0) die();
    ShowBulletHit(boss);
    return hurts;
}

/// The hit blink: five red-white flashes 0.02 s apart; clears "isBleed" at the end when the boss sets it.
Sequence ChangeColor(SpriteRenderer* sprite, Animator* animator, bool clearsBleed);

/// Starts the blink after a hurting hit, with "isBleed" set for it when the row says so.
void Blink(Component& boss, const Rules& rules, const Fight& fight);

GameObject* ObjectOf(Collider2D* collider);  ///< null for no collider

/// A trigger contact with a boss: a bullet hits it and a hurting hit blinks it; the hero is knocked back.
/// isNormal: the boss walks normally (some bosses are hurt only then).
template <class Boss>
void Touched(Boss& boss, Fight& fight, Collider2D* other, bool isNormal) {
    GameObject* obj = ObjectOf(other);
    if (IsBullet(obj)) {
        if (BulletHit(obj, boss.transform(), Boss::kRules, fight.blood, fight.isDie, isNormal, [&boss] { boss.Die(); }))
            Blink(boss, Boss::kRules, fight);
    } else if (IsHero(obj)) {
        KnockBack(fight.player, boss.transform());
    }
}

/// A body contact with a boss: the hero is knocked back (by a dead boss only when the row says so).
void Collided(const Rules& rules, const Fight& fight, const GameObject* other, const Transform& boss);

/// The shared part of a death after the boss's own first steps: a body when there is none, the upward push,
/// the fall, the collider and the hero's layer as the row says.
void Fall(Component& boss, const Rules& rules, Collider2D* collider, PlayerController* hero);

/// A boss's death, once: the boss-kill sound, "isDie" (and "isAttack" cleared when the row says so), the fall,
/// and the reward links from link 0.
void Die(Component& boss, const Rules& rules, Fight& fight, Collider2D* collider, GameObject* coinBox,
         Template* coinItem);

/// One reward link i: records the boss, shows coinBox, waits a frame, pays, sends a flying coin every tenth
/// link, then starts link i + 1 on `owner`, or at the last link hides coinBox and wins the level.
Sequence NextLevel(Component* owner, const Rules& rules, int i, GameObject* coinBox, Template* coinItem);

/// The boss's picture and state machine: on its own object or on the child that carries the picture.
SpriteRenderer* FindSprite(const Component& boss);
Animator* FindAnimator(const Component& boss);
PlayerController* FindHero(const Component& boss);
/// Logs once, naming the boss and what is missing, when `found` is false; returns found. (A view: the check
/// runs as each enemy comes, and the text is only made into a line when something is missing.)
bool Require(const Component& boss, bool found, std::string_view what);

}  // namespace boss
}  // namespace fh

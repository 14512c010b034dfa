/*
 * Shared behaviour for the enemies: finding the hero, sorting contacts by tag, hurting the hero,
 * the stomp rays, dying and patrolling. An enemy passes in its own state, such as its transform,
 * isDie flag and direction, together with a Rules value that selects the variants; nothing about
 * an individual enemy is kept here. DeathSequence is the common end, whether a bullet, a stomp or
 * an undying hero caused it.
 */
#include "enemies/EnemyRules.h"

#include <algorithm>

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "menus/AudioController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace fh::enemy {

// ---------------------------------------------------------------------------------- finding the hero

// The message is a view, so a check that passes (every spawn asks) builds no string.
bool Require(const Component& enemy, bool found, std::string_view what) {
    if (!found)
        Debug::Log(std::string(enemy.ClassName()) + " on '" + enemy.name() + "': " + std::string(what));
    return found;
}

// The result may be null and the enemy carries on: IsUndying, HurtHero and BounceHero accept a
// null hero and do nothing or answer false.
PlayerController* FindHero(const Component& enemy) {
    PlayerController* hero = FindObjectOfType<PlayerController>();
    Require(enemy, hero != nullptr, "no PlayerController in the scene");
    return hero;
}

Animator* FindAnimator(const Component& enemy) {
    GameObject* obj = enemy.gameObject();
    if (Animator* a = obj->GetComponent<Animator>()) return a;
    return obj->GetComponentInChildren<Animator>(true);
}

// ---------------------------------------------------------------------------------- contacts

bool Paused() { return Time::timeScale() <= 0.f; }

bool IsHero(const GameObject* other) { return other && other->CompareTag("Player"); }
bool IsBullet(const GameObject* other) { return other && other->CompareTag("Bullet"); }
bool IsHuc(const GameObject* other) { return other && other->CompareTag("Huc"); }
bool IsWall(const GameObject* other) { return other && other->CompareTag("wall"); }

// Gives 1 for a push to the right and -1 for the left. Unturned, y is 0 and the result is -1; one
// added half turn makes y 1, still -1; the third makes it -1 and the result 1.
int FacingPush(const Transform& tf) {
    // Exact comparison on purpose: a turned-by-adding enemy only reaches y == -1 after its 3rd, 7th ... turn.
    return tf.rotation().y == -1.f ? 1 : -1;
}

int PushOf(const Rules& rules, const Transform& tf) { return rules.push == Push::Right ? 1 : FacingPush(tf); }

bool IsUndying(const PlayerController* hero) { return hero && hero->IsUnDying(); }

void HurtHero(PlayerController* hero, int push, Collider2D* becomesTrigger) {
    if (!hero) return;
    // The velocity is zeroed even for a dead hero, whose Bleed then does nothing.
    if (Rigidbody2D* body = hero->Body()) body->SetVelocity({0, 0});
    // The velocity reset and this switch come before Bleed, so the reset cannot cancel motion that
    // Bleed gives the hero.
    if (becomesTrigger) becomesTrigger->SetTrigger(true);
    hero->Bleed(push);
}

void ReturnBullet(GameObject* bullet) {
    // Switched off, not destroyed, so the bullet object can be used again.
    if (bullet) bullet->SetActive(false);
}

void ShowBulletHit(GameController* gameControl, Transform& at) {
    if (gameControl) gameControl->BulletGun(&at);
}

// ---------------------------------------------------------------------------------- the stomp test

bool CastStompRays(Vec2 position, LayerMask mask, const StompRays& rays) {
    // A count of 0 is how an enemy opts out of being stomped; 1 casts the middle ray alone and any
    // larger count casts three.
    if (rays.count <= 0) return false;
    const float y = position.y + rays.height;
    // Most of the time nothing of the mask is anywhere near: one look at the box around the rays says so.
    const float spread = rays.count == 1 ? 0.f : rays.spread;
    // The rays point up from y, so the box spans y to top. With height 0.65 and length 0.005, an
    // enemy at y = 2 is tested from 2.65 to 2.655. The cap keeps the box within the physics ray
    // limit for very long rays.
    const float top = y + std::min(rays.length, Physics2D::kMaxRayLength);
    if (!Physics2D::MayFindInBox({position.x - spread, y}, {position.x + spread, top}, mask)) return false;
    auto hits = [&](float x) { return static_cast<bool>(Physics2D::Raycast({x, y}, {0, 1}, rays.length, mask)); };
    if (rays.count == 1) return hits(position.x);
    // All three are cast, as the game always did; any one of them counts.
    const bool left = hits(position.x - rays.spread);
    const bool middle = hits(position.x);
    const bool right = hits(position.x + rays.spread);
    return left || middle || right;
}

// A hit counts once, since a dead enemy is refused. With testsBleed set, a bleeding hero does not
// kill either; a missing hero does not block the kill.
bool StompKills(bool isRaycast, bool isDie, const PlayerController* hero, const StompRays& rays) {
    if (!isRaycast || isDie) return false;
    if (rays.testsBleed && hero && hero->IsBleed()) return false;
    return true;
}

void BounceHero(PlayerController* hero) {
    if (hero) hero->KillBoss();
}

// ---------------------------------------------------------------------------------- the death sequence

namespace {
Rigidbody2D* EnsureBody(GameObject* obj) {
    if (Rigidbody2D* body = obj->GetComponent<Rigidbody2D>()) return body;
    return obj->AddComponent<Rigidbody2D>();
}
}  // namespace

// A null isDie, animator or collider skips its step. The flag is written but not read here, so a
// repeated call runs the steps again; callers have to do the testing.
void DeathSequence(Component& enemy, const Rules& rules, bool* isDie, Animator* animator, Collider2D* collider) {
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();

    if (isDie) *isDie = true;
    if (animator) {
        if (rules.dieParam == DieParam::Bool) animator->SetBool("isDie", true);
        else if (rules.dieParam == DieParam::Trigger) animator->SetTrigger("isDie");
    }

    GameObject* obj = enemy.gameObject();
    Rigidbody2D* body = nullptr;
    // Decides whether the body exists before or after the collider becomes a trigger. The second
    // EnsureBody runs only if this one did not, so a body is there for the hop and gravity below.
    if (rules.bodyBeforeCollider) body = EnsureBody(obj);
    if (rules.switchesCollider && collider) collider->SetTrigger(true);
    if (!body) body = EnsureBody(obj);

    if (rules.hop) body->AddForce(kDeathHop);
    body->SetGravityScale(rules.gravityScale);
    // Destruction is delayed, so the enemy's own Update and contact handlers can still run during
    // the fall; that is why many of them test isDie.
    Destroy(obj, kDestroyDelay);
}

// ---------------------------------------------------------------------------------- walking between bounds

void ClampX(Transform& tf, float minX, float maxX) {
    Vec3 p = tf.position();
    const float x = mathf::Clamp(p.x, minX, maxX);
    // The position is written only when it changes, so an enemy inside its bounds costs no
    // transform update.
    if (x != p.x) {
        p.x = x;
        tf.SetPosition(p);
    }
}

bool AtBound(const Transform& tf, float minX, float maxX) {
    const float x = tf.position().x;
    // The bounds themselves count: after ClampX sets 5.02 back to a maxX of 5, a strict comparison
    // would miss the turn.
    return x >= maxX || x <= minX;
}

const Quat& HalfTurn() {
    static const Quat half = Quat::Euler(0, 180, 0);
    return half;
}

// The turn is multiplied onto the current rotation, not set. Two turns restore the facing but
// leave the quaternion with its sign reversed, which FacingPush can see.
void AddHalfTurn(Transform& tf) { tf.SetLocalRotation(tf.localRotation() * HalfTurn()); }

void TurnAround(Transform& tf, int& direction) {
    direction = -direction;
    AddHalfTurn(tf);
}

// Forward is the enemy's own -x, so a half turn alone reverses the walk; speed is in units per
// second.
void WalkForward(Transform& tf, float speed) { tf.TranslateOwn({-speed * Time::deltaTime(), 0, 0}); }

}  // namespace fh::enemy

/*
 * Carries out the fight rules common to the bosses, with a constant Rules row deciding where they
 * differ. Contacts lead to a knock-back or to lost blood and a blink; the last blood leads to Die,
 * which marks the shared Fight state dead, drops the body and starts a chain of reward coroutines
 * on the boss. The last link of that chain wins the level. FindParts must fill the Fight before
 * contacts can knock the hero back or blink the sprite.
 */
#include "bosses/BossRules.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "level/StoreKeys.h"
#include "menus/AudioController.h"
#include "pickups/CoinItemController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace fh::boss {

bool IsHero(const GameObject* other) { return other && other->CompareTag("Player"); }
bool IsBullet(const GameObject* other) { return other && other->CompareTag("Bullet"); }
bool IsWall(const GameObject* other) { return other && other->CompareTag("wall"); }

int KnockDirection(const Transform& boss) {
    // Exact on purpose: turned by adding half turns, y is exactly -1 only after the 3rd, 7th ... turn.
    return boss.rotation().y == -1.f ? 1 : -1;
}

void KnockBack(PlayerController* hero, const Transform& boss) {
    if (!Alive(hero)) return;
    if (Rigidbody2D* body = hero->Body()) body->SetVelocity({0, 0});
    hero->Bleed(KnockDirection(boss));
}

// For the third boss in its special state hitsOnlyWhenNormal is true and isNormal false, so the
// bullet does nothing; a row with the flag false ignores isNormal.
bool Hurts(const Rules& rules, bool isDie, bool isNormal) { return !isDie && (isNormal || !rules.hitsOnlyWhenNormal); }

void ReturnBullet(GameObject* bullet) {
    if (bullet) bullet->SetActive(false);
}

void ShowBulletHit(Transform& boss) {
    if (GameController* game = GameController::Instance()) game->BulletGun(&boss);
}

// One wait leads in, five follow the reds and four the whites, so the blink takes at least 10 x
// 0.02 = 0.2 s. The last white needs no wait after it.
Sequence ChangeColor(SpriteRenderer* sprite, Animator* animator, bool clearsBleed) {
    co_await Wait(kBlinkStep);
    for (int n = 1; n <= kBlinks; ++n) {
        if (sprite) sprite->SetColor(Color::Red());
        co_await Wait(kBlinkStep);
        if (sprite) sprite->SetColor(Color::White());
        if (n < kBlinks) co_await Wait(kBlinkStep);
    }
    if (clearsBleed && animator) animator->SetBool("isBleed", false);
}

// The same row flag decides the set here and the clear at the end of ChangeColor, so a row without
// it leaves "isBleed" alone.
void Blink(Component& boss, const Rules& rules, const Fight& fight) {
    if (rules.bleedDuringBlink && fight.myAnimator) fight.myAnimator->SetBool("isBleed", true);
    boss.StartCoroutine(ChangeColor(fight.mySprite, fight.myAnimator, rules.bleedDuringBlink));
}

GameObject* ObjectOf(Collider2D* collider) { return collider ? collider->gameObject() : nullptr; }

// The object touched only decides by its tag; the hero that is knocked back is the one FindParts
// stored.
void Collided(const Rules& rules, const Fight& fight, const GameObject* other, const Transform& boss) {
    if (IsHero(other) && (!fight.isDie || rules.knocksOnCollisionAfterDeath)) KnockBack(fight.player, boss);
}

void Fall(Component& boss, const Rules& rules, Collider2D* collider, PlayerController* hero) {
    if (rules.colliderBecomesTrigger && collider) collider->SetTrigger(true);
    GameObject* obj = boss.gameObject();
    Rigidbody2D* body = obj->GetComponent<Rigidbody2D>();
    if (!body) body = obj->AddComponent<Rigidbody2D>();
    // A boss moved by code may carry a kinematic body; the dead one must fall.
    if (body->isKinematic()) body->SetKinematic(false);
    body->AddForce({0.f, rules.deathForce});
    body->SetGravityScale(kDeadGravityScale);
    if (rules.heroToProtectedLayer && Alive(hero)) hero->gameObject()->SetLayer(kProtectedLayer);
}

void Die(Component& boss, const Rules& rules, Fight& fight, Collider2D* collider, GameObject* coinBox,
         Template* coinItem) {
    if (fight.isDie) return;  // one reward per boss
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    // From here on Hurts refuses bullets, so a late hit takes no blood and cannot reach Die again.
    fight.isDie = true;
    if (fight.myAnimator) {
        fight.myAnimator->SetBool("isDie", true);
        if (rules.clearsAttack) fight.myAnimator->SetBool("isAttack", false);
    }
    Fall(boss, rules, collider, fight.player);
    // The coroutine keeps rules as a reference across its waits, so the row must outlive the whole
    // chain; the bosses pass their static kRules. The chain runs on the boss, which therefore has
    // to exist until the last link.
    boss.StartCoroutine(NextLevel(&boss, rules, 0, coinBox, coinItem));
}

namespace {
void SendFlyingCoin(Template* coinItem, GameObject* coinBox) {
    if (!coinItem || !coinBox) return;
    // Set on the template itself, so every later copy flies above the arena too.
    if (SpriteRenderer* sprite = coinItem->root()->GetComponentInChildren<SpriteRenderer>(true)) {
        sprite->sortingLayerName = kRewardSortingLayer;
        sprite->sortingOrder = kRewardSortingOrder;
    }
    GameObject* coin = Instantiate(coinItem, coinBox->transform().position(), Quat::Identity());
    if (CoinItemController* c = coin ? coin->GetComponentInChildren<CoinItemController>(true) : nullptr)
        c->SetIsCollected(true);
}
}  // namespace

Sequence NextLevel(Component* owner, const Rules& rules, int i, GameObject* coinBox, Template* coinItem) {
    // Each link writes the same value, and does so before its wait, so the record does not depend
    // on the chain reaching its end.
    keys::Boss.Set(rules.boss, 1);
    if (Alive(coinBox)) coinBox->SetActive(true);
    co_await Wait(kLinkWait);

    // Link 0 pays too: with lastIndex 100 and 3 coins per link, 101 links add 303 coins, while
    // coins fly on only 11 of them.
    if (GameDataController* data = GameDataController::Instance()) data->AddCoin(rules.coinsPerLink);
    // The wait may have outlived coinBox, so it is checked again; a null makes SendFlyingCoin
    // return at once.
    if (i % Rules::kCoinEvery == 0) SendFlyingCoin(coinItem, Alive(coinBox) ? coinBox : nullptr);

    if (i < rules.lastIndex) {
        owner->StartCoroutine(NextLevel(owner, rules, i + 1, coinBox, coinItem));
        co_return;
    }
    // Nothing after this step uses owner, so the boss can go before the box is hidden and the
    // level is won.
    if (rules.destroyedAtLastLink) Destroy(owner->gameObject());
    if (Alive(coinBox)) coinBox->SetActive(false);
    if (GameController* game = GameController::Instance()) game->WinGame();
}

SpriteRenderer* FindSprite(const Component& boss) {
    return boss.gameObject()->GetComponentInChildren<SpriteRenderer>(true);
}

Animator* FindAnimator(const Component& boss) { return boss.gameObject()->GetComponentInChildren<Animator>(true); }

bool Require(const Component& boss, bool found, std::string_view what) {
    if (!found) Debug::Log((std::string(boss.ClassName()) + " on '" + boss.name() + "': ").append(what));
    return found;
}

PlayerController* FindHero(const Component& boss) {
    PlayerController* hero = FindObjectOfType<PlayerController>();
    Require(boss, hero != nullptr, "no PlayerController in the scene");
    return hero;
}

// Blood and isDie are left as they are. Only a missing hero is logged; a missing animator or
// sprite stays null, and the shared rules test for that before each use.
void FindParts(const Component& boss, Fight& fight) {
    fight.player = FindHero(boss);
    fight.myAnimator = FindAnimator(boss);
    fight.mySprite = FindSprite(boss);
}

}  // namespace fh::boss

#include "enemies/AmazingMonster.h"

#include "enemies/EnemyRules.h"
#include "enemies/FlyerThrowerRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"

namespace fh {

void AmazingMonster::Start() { player = enemy::FindHero(*this); }

void AmazingMonster::Update() {
    if (!enemy::Paused()) transform().TranslateOwn({-speed, 0, 0});
}

void AmazingMonster::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (!enemy::IsHero(obj)) return;
    // No isDie: a falling one still hurts a hero whose undying has run out.
    if (enemy::IsUndying(player)) Die();
    else enemy::BleedRight(player);
}

void AmazingMonster::Die() {
    speed = 0;
    enemy::DeathSequence(*this, kRules, nullptr, nullptr, nullptr);
}

}  // namespace fh

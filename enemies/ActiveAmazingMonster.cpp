/*
 * Switches the referenced monster object on once something tagged as the hero enters the trigger;
 * a collider without an object or a monster no longer alive is ignored.
 */
#include "enemies/ActiveAmazingMonster.h"

#include "enemies/EnemyRules.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace fh {

void ActiveAmazingMonster::Start() {
    enemy::Require(*this, amazingMonster != nullptr, "no amazingMonster: the zone wakes nothing");
}

void ActiveAmazingMonster::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsHero(obj) && Alive(amazingMonster)) amazingMonster->SetActive(true);
}

}  // namespace fh

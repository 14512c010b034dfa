#include "level/CheckpointControl.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

void CheckpointControl::Start() {
    isFlagMove = false;
    if (flag) flag->SetActive(false);
    gameControl = FindObjectOfType<GameController>();
    const std::string where = "CheckpointControl on '" + name() + "': ";
    if (!flag) Debug::Log(where + "flag is not set");
    if (!gameControl) Debug::Log(where + "no GameController in the scene");
}

void CheckpointControl::Update() {
    if (!flag) return;
    // The clamp runs even while the flag is hidden and pulls back the last step's overshoot.
    Vec3 p = flag->transform().position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    flag->transform().SetPosition(p);
    if (isFlagMove) flag->transform().TranslateOwn({0, kFlagSpeed * Time::deltaTime(), 0});
    if (flag->transform().position().y >= maxY) isFlagMove = false;
}

namespace {
// A hero showing a hit (tag "Bleed") still finishes at the end flag: thrown through the flag while blinking it
// would pass it unseen and the level would not end. A dead hero falling through counts for nothing. Ordinary
// checkpoints count only the hero in its normal state.
bool HeroShowingAHit(GameObject* o) {
    if (!o->CompareTag("Bleed")) return false;
    const PlayerController* hero = o->GetComponent<PlayerController>();
    return hero && !hero->IsDead();
}
}  // namespace

void CheckpointControl::OnTriggerEnter2D(Collider2D* other) {
    if (!other || isTriggered) return;
    GameObject* o = other->gameObject();
    if (!o->CompareTag("Player") && !(name() == "Target" && HeroShowingAHit(o))) return;
    isTriggered = true;
    if (gameControl) gameControl->CheckPointUnlock();
    if (flag) flag->SetActive(true);
    isFlagMove = true;
    if (name() == "Target") {
        StartCoroutine(NextLevel());
    } else if (gameControl) {
        gameControl->currentCheckpoint = gameObject();  // the end flag never becomes the respawn point
    }
}

Sequence CheckpointControl::NextLevel() {
    co_await Wait(kWinDelay);
    if (gameControl) gameControl->WinGame();
}

}  // namespace fh

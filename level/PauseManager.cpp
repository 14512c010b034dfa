/*
 * Connects the pause panel to the level controller and the stored mute setting. With no
 * GameController the level buttons change nothing, while the sound button still works.
 */
#include "level/PauseManager.h"

#include "level/GameController.h"
#include "level/StoreKeys.h"
#include "menus/AudioController.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace fh {

void PauseManager::Start() {
    mute = keys::Mute.Get();
    if (soundOn) soundOn->SetActive(mute != 1);
    if (GameController* game = GameController::Instance()) game->SetLevelName(levelText);
}

void PauseManager::BackToMap() {
    if (GameController* game = GameController::Instance()) game->BackToMap();
}

void PauseManager::Replay() {
    Debug::Log("Replay");
    if (GameController* game = GameController::Instance()) game->Replay();
}

void PauseManager::Resume() {
    Debug::Log("Resume");
    if (GameController* game = GameController::Instance()) game->Resume();
}

void PauseManager::ChangeSound() {
    // Read afresh so a change made elsewhere since Start counts: a stored 1 makes isMute false,
    // and any other value makes it true.
    mute = keys::Mute.Get();
    isMute = mute != 1;
    if (AudioController* audio = AudioController::Instance())
        audio->Mute(isMute);
    else
        keys::Mute.Set(isMute ? 1 : 0);  // no music to silence, but the choice still holds
    if (soundOn) soundOn->SetActive(!isMute);
}

}  // namespace fh

#include "level/LoadingScreen.h"

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/time.h"

namespace fh {

void LoadingScreen::Start() {
    if (loadingText) loadingText->SetText(textList[index]);
}

void LoadingScreen::Update() {
    time += Time::deltaTime();
    if (time > 0.5f) {
        index = index + 1 > 2 ? 0 : index + 1;
        time = 0;
        if (loadingText) loadingText->SetText(textList[index]);
    }
}

void LoadingScreen::LoadLevel(const std::string& level) {
    requested = level;
    if (loadingScreen) loadingScreen->SetActive(true);
    StartCoroutine(LoadlevelProgress(level));
}

Sequence LoadingScreen::LoadlevelProgress(std::string level) {
    // The panel stays up a full second even when the scene is ready at once.
    co_await Wait(1.f);
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) {
        Debug::Log("LoadingScreen on '" + name() + "': no scene manager to load " + level);
        co_return;
    }
    // Held back until read, so the current scene stays on screen meanwhile.
    ao = scenes->LoadSceneAsync(level);
    ao->SetAllowSceneActivation(false);
    while (true) {
        if (ao->isDone()) {
            ao->SetAllowSceneActivation(true);
            // A scene that cannot be loaded leaves the current one in place: hand it back to the player
            // instead of leaving the loading panel up for ever.
            if (ao->failed() && loadingScreen) loadingScreen->SetActive(false);
            co_return;
        }
        if (ao->progress() == 0.9f) ao->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
}

}  // namespace fh

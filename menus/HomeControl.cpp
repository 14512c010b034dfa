/*
 * Wires the home screen's buttons to the services they need, looking each one up at the moment of
 * use and skipping the audio and ad calls when no controller exists.
 */
#include "menus/HomeControl.h"

#include "level/LoadingScreen.h"
#include "menus/AudioController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "services/AdsController.h"
#include "services/OnlineSettings.h"

namespace fh {

void HomeControl::Start() {
    Debug::Log("ShowBanner");
    if (AdsController::Instance) AdsController::Instance->showBnner();
    if (AudioController* audio = AudioController::Instance()) audio->MusicPlay(13);
}

// The click sounds before the load is requested; without a LoadingScreen the press only leaves a
// log line.
void HomeControl::PlayGame() {
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
    if (LoadingScreen* loading = FindObjectOfType<LoadingScreen>()) loading->LoadLevel("LevelManager");
    else Debug::Log("HomeControl on '" + name() + "': no LoadingScreen in the scene to load LevelManager");
}

void HomeControl::RateGame() { Device::OpenURL(OnlineSettings().storePageUrl); }

}  // namespace fh

/*
 * Passes ad requests from the game to the engine's AdService and logs what comes back. Ads() looks
 * the service up on each call, so without an engine or a service a request shows nothing. A
 * scene's controller takes over Instance in Awake and the listening in Start; OnDestroy hands
 * whichever of the two it still holds to the static Detached() controller, and the next Start
 * takes the listening back.
 */
#include "services/AdsController.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fh {

AdsController* AdsController::Instance = nullptr;

namespace {

AdService* Ads() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AdService>() : nullptr;
}

// Levels and the map keep calling Instance after the home screen is gone; this controller, in no scene,
// answers them then and keeps logging the service's events.
AdsController& Detached() {
    static AdsController detached;
    return detached;
}

}  // namespace

// The placement names are static, so each new controller, Detached() included, overwrites them for
// all; with no ad service they get the defaults of BuildSettings.
AdsController::AdsController() {
    const AdService* ads = Ads();
    const BuildSettings settings = ads ? ads->Settings() : BuildSettings{};
    gameId = settings.adGameId;
    interstitial = settings.interstitialPlacement;
    rewardedVedio = settings.rewardedPlacement;
    bannerI = settings.bannerPlacement;
}

void AdsController::Awake() { Instance = this; }

void AdsController::Start() {
    if (AdService* ads = Ads()) {
        ads->Initialize(gameId);
        // Detached() may be listening since an earlier scene ended; left in place, it would log
        // each event a second time.
        ads->RemoveListener(&Detached());
        ads->AddListener(this);
    }
}

void AdsController::OnDestroy() {
    AdService* ads = Ads();
    // A controller destroyed before its Start has not begun listening, and then there is nothing
    // to hand over.
    if (ads && ads->HasListener(this)) {
        ads->RemoveListener(this);
        ads->AddListener(&Detached());
    }
    if (Instance == this) Instance = &Detached();
}

void AdsController::ShowInterstitial() {
    AdService* ads = Ads();
    if (ads && ads->IsReady(interstitial)) ads->Show(interstitial);
}

void AdsController::ShowRewardedAd() {
    AdService* ads = Ads();
    if (ads && ads->IsReady(rewardedVedio))
        ads->Show(rewardedVedio);
    else
        Debug::Log("Rewarded ad is not ready");
}

void AdsController::showBnner() {
    AdService* ads = Ads();
    if (!ads || !ads->IsReady(bannerI)) {
        // The controller outside every scene has no object to run the retry on.
        if (gameObject()) StartCoroutine(RepeatShowBanner());
        return;
    }
    ads->SetBannerPosition(BannerPosition::BottomCenter);
    ads->ShowBanner(bannerI);
}

void AdsController::HideBanner() {
    if (AdService* ads = Ads()) ads->HideBanner();
}

// Each failed try starts a new wait through showBnner, so the tries come about a second apart
// while the banner is not ready.
Sequence AdsController::RepeatShowBanner() {
    co_await Wait(1.f);
    showBnner();
}

void AdsController::OnAdReady(const std::string&) { Debug::Log("ADS ARE REDY  ﺓﺰﻫﺎﺟ ﺕﺎﻧﻼﻋﻻﺍ"); }

void AdsController::OnAdError(const std::string& message) { Debug::Log("ERROR  ﺄﻄﺧ" + message); }

void AdsController::OnAdStarted(const std::string&) { Debug::Log("VIDEO STARTED ﻮﻳﺪﻴﻔﻟﺍ ﺃﺪﺑ "); }

void AdsController::OnAdFinished(const std::string& placementId, AdShowResult result) {
    if (result == AdShowResult::Completed && placementId == rewardedVedio)
        Debug::Log("PLAYER SHOULD BE REWARDED ﺐﻋﻼﻟﺍ ﺄﻓﺎﻜﻳ ﻥﺃ ﺐﺠﻳ");
}

}  // namespace fh

#include "services/AdsController.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

REGISTER_COMPONENT(AdsController)

AdsController* AdsController::Instance = nullptr;

namespace {

fh::AdService* Ads() {
    fh::Engine* e = fh::Engine::Current();
    return e ? e->GetSystem<fh::AdService>() : nullptr;
}

// Levels and the map keep calling Instance after the home screen is gone; this controller, in no scene,
// answers them then and keeps logging the service's events.
AdsController& Detached() {
    static AdsController detached;
    return detached;
}

}  // namespace

AdsController::AdsController() {
    const fh::AdService* ads = Ads();
    gameId = ads ? ads->Settings().adGameId : fh::BuildSettings{}.adGameId;
}

void AdsController::Awake() { Instance = this; }

void AdsController::Start() {
    if (fh::AdService* ads = Ads()) {
        ads->Initialize(gameId);
        ads->RemoveListener(&Detached());
        ads->AddListener(this);
    }
}

void AdsController::OnDestroy() {
    fh::AdService* ads = Ads();
    if (ads && ads->HasListener(this)) {
        ads->RemoveListener(this);
        ads->AddListener(&Detached());
    }
    if (Instance == this) Instance = &Detached();
}

void AdsController::ShowInterstitial() {
    fh::AdService* ads = Ads();
    if (ads && ads->IsReady(interstitial)) ads->Show(interstitial);
}

void AdsController::ShowRewardedAd() {
    fh::AdService* ads = Ads();
    if (ads && ads->IsReady(rewardedVedio))
        ads->Show(rewardedVedio);
    else
        fh::Debug::Log("Rewarded ad is not ready");
}

void AdsController::showBnner() {
    fh::AdService* ads = Ads();
    if (!ads || !ads->IsReady(bannerI)) {
        // The controller outside every scene has no object to run the retry on.
        if (gameObject()) StartCoroutine(RepeatShowBanner());
        return;
    }
    ads->SetBannerPosition(fh::BannerPosition::BottomCenter);
    ads->ShowBanner(bannerI);
}

void AdsController::HideBanner() {
    if (fh::AdService* ads = Ads()) ads->HideBanner();
}

fh::Sequence AdsController::RepeatShowBanner() {
    co_await fh::Wait(1.f);
    showBnner();
}

void AdsController::OnAdReady(const std::string&) { fh::Debug::Log("ADS ARE REDY  ﺓﺰﻫﺎﺟ ﺕﺎﻧﻼﻋﻻﺍ"); }

void AdsController::OnAdError(const std::string& message) { fh::Debug::Log("ERROR  ﺄﻄﺧ" + message); }

void AdsController::OnAdStarted(const std::string&) { fh::Debug::Log("VIDEO STARTED ﻮﻳﺪﻴﻔﻟﺍ ﺃﺪﺑ "); }

void AdsController::OnAdFinished(const std::string& placementId, fh::AdShowResult result) {
    if (result == fh::AdShowResult::Completed && placementId == "Rewarded_Android")
        fh::Debug::Log("PLAYER SHOULD BE REWARDED ﺐﻋﻼﻟﺍ ﺄﻓﺎﻜﻳ ﻥﺃ ﺐﺠﻳ");
}

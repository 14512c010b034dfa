#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/net/build_settings.h"
#include "platform/online/ad_service.h"

namespace fh {

/// Connects the game to the ad service: interstitial, rewarded video and the home screen's banner.
/// The service's events are only written to the debug log.
class AdsController : public Component, public AdListener {
    AUTHORED(AdsController)

public:
    /// Set when a controller's object is created. After that controller's scene has gone it stays usable:
    /// it then points at a controller outside every scene that still shows ads and logs their events.
    static AdsController* Instance;

    /// The ad service's id for this game, from the build settings.
    std::string gameId;

    /// The placements asked for: the build settings' names (read from the running ad service when a
    /// controller is made), "Interstitial_Android", "Rewarded_Android" and "Banner_Android" by default.
    static inline std::string interstitial = BuildSettings{}.interstitialPlacement;
    static inline std::string rewardedVedio = BuildSettings{}.rewardedPlacement;
    static inline std::string bannerI = BuildSettings{}.bannerPlacement;

    AdsController();

    void ShowInterstitial();
    void ShowRewardedAd();
    void showBnner();
    void HideBanner();

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& message) override;
    void OnAdStarted(const std::string& placementId) override;
    void OnAdFinished(const std::string& placementId, AdShowResult result) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Sequence RepeatShowBanner();
};

}  // namespace fh

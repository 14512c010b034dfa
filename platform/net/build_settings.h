#pragma once
#include <string>

#include "platform/net/web_request.h"

namespace fh {

/// The values that differ per build of the game, read from config/fernhop.json (or the file --config names).
/// The defaults here are the shipped file's values, so a missing or damaged file changes nothing. They name no
/// host outside this machine: the connectivity probe and the version document take their offline paths, and
/// the store pages open nothing. A release build passes config/release.json, which holds the public addresses.
struct BuildSettings {
    // ads
    std::string adGameId = "4817023";                        ///< the ad service's id for the game, 7 digits
    std::string interstitialPlacement = "Interstitial_Android";
    std::string rewardedPlacement = "Rewarded_Android";
    std::string bannerPlacement = "Banner_Android";
    double adLoadSeconds = 2.0;                              ///< how long the local ad service takes to get ready
    bool adsOffline = false;                                 ///< true: no placement ever becomes ready

    // leaderboards (18-character ids issued by the leaderboard service)
    std::string leaderboardLevelId = "CgkIq7fy3vAXEAIQAQ";   ///< level reached
    std::string leaderboardStarId = "CgkIq7fy3vAXEAIQAg";    ///< total stars

    // web
    std::string probeUrl;                                    ///< connectivity check; empty: offline
    std::string versionUrl;                                  ///< version document; empty until one is published
    std::string storePageUrl;     ///< home rate button, update button; empty opens nothing
    std::string shopRatePageUrl;  ///< shop's rate button; empty opens nothing
    WebLimits webLimits;                                     ///< every request the game makes

    bool operator==(const BuildSettings&) const = default;
};

/// Reads the settings file. Never fails: whatever is missing, malformed or of the wrong type keeps its
/// built-in default, and *problem (if given) receives one line per fault naming the file and field;
/// it is left empty when the file was read cleanly.
BuildSettings LoadBuildSettings(const std::string& path, std::string* problem);

/// config/fernhop.json next to the executable (an installed game), else the source tree's copy.
std::string DefaultBuildSettingsPath();

}  // namespace fh

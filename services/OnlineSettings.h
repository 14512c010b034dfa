#pragma once
#include "platform/net/build_settings.h"

namespace fh {

/// The build settings the online services were started with (the ad service's copy, else the leaderboard's),
/// or the defaults when neither runs: the addresses the menus open and fetch.
BuildSettings OnlineSettings();

}  // namespace fh

#include "services/LeaderboardController.h"

#include <memory>

#include "level/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/net/build_settings.h"
#include "platform/net/web_request.h"
#include "platform/online/social_service.h"

namespace fh {

LeaderboardController* LeaderboardController::instance = nullptr;
std::string LeaderboardController::LEADERBOARD_ID_LEVEL = BuildSettings{}.leaderboardLevelId;
std::string LeaderboardController::LEADERBOARD_ID_STAR = BuildSettings{}.leaderboardStarId;

namespace {

SocialService* Social() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<SocialService>() : nullptr;
}

// The submissions need no scene: after the controller's scene has gone, this one answers Instance.
LeaderboardController& Detached() {
    static LeaderboardController detached;
    return detached;
}

}  // namespace

void LeaderboardController::Awake() {
    instance = this;
    if (const SocialService* social = Social()) {
        LEADERBOARD_ID_LEVEL = social->Settings().leaderboardLevelId;
        LEADERBOARD_ID_STAR = social->Settings().leaderboardStarId;
    }
    StartCoroutine(checkInternetConnection([this](bool online) {
        if (online) Connect();
    }));
}

void LeaderboardController::OnDestroy() {
    if (instance == this) instance = &Detached();
}

Sequence LeaderboardController::checkInternetConnection(std::function<void(bool)> action) {
    const SocialService* social = Social();
    if (!social) {
        // No leaderboard service to sign in to: offline, and no probe leaves the machine for nothing.
        action(false);
        co_return;
    }
    const BuildSettings settings = social->Settings();
    std::shared_ptr<WebRequest> request = WebRequest::Get(settings.probeUrl, settings.webLimits);
    // Only a plain pointer in the awaited lambda: GCC 12 destroys a by-value capture of an awaited
    // temporary twice. The frame's shared_ptr keeps the request alive.
    WebRequest* probe = request.get();
    co_await WaitUntil([probe] { return probe->IsDone(); });
    // Any error text means offline, even when part of a page arrived.
    action(request->Error().empty());
}

void LeaderboardController::Connect() {
    SocialService* social = Social();
    if (!social) return;
    // The answer may come after this controller's scene has gone: go through Instance.
    social->Authenticate([](bool) {
        LeaderboardController* c = Instance();
        if (!c) return;
        c->submitStar(keys::StarsAchievement.Get());
        c->submitLevel(0);
    });
}

void LeaderboardController::submitLevel(int /*level*/) {
    if (SocialService* social = Social())
        social->ReportScore(keys::CurrentLevel.Get(), LEADERBOARD_ID_LEVEL, [](bool) {});
}

void LeaderboardController::submitStar(int star) {
    if (SocialService* social = Social()) social->ReportScore(star, LEADERBOARD_ID_STAR, [](bool) {});
}

void LeaderboardController::showLeaderBoardsUI() {
    submitStar(keys::StarsAchievement.Get());
    submitLevel(0);
    if (SocialService* social = Social()) social->ShowLeaderboardUI();
}

}  // namespace fh

#pragma once
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace fh {

/// Connects the game to the leaderboard service: the level reached and the total of stars. When created it
/// checks the connection; online, it signs the local player in and submits both scores.
class LeaderboardController : public Component {
    AUTHORED(LeaderboardController)

public:
    /// The controller set when it was created; null before any. Once its scene has gone it points at a
    /// controller outside every scene, so level scenes can still submit.
    static LeaderboardController* Instance() { return instance; }

    /// The two boards' ids, from the build settings (refreshed from the running service on creation).
    static std::string LEADERBOARD_ID_LEVEL;
    static std::string LEADERBOARD_ID_STAR;

    /// Reports the stored "CurrentLevel" (default 1); the argument is not used.
    void submitLevel(int level);
    void submitStar(int star);
    /// Submits both scores, then opens the leaderboard screen.
    void showLeaderBoardsUI();

    void Awake() override;
    void OnDestroy() override;

private:
    static LeaderboardController* instance;

    Sequence checkInternetConnection(std::function<void(bool)> action);
    void Connect();
};

}  // namespace fh

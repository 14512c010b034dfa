#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_text.h"

namespace fh {

/// The counters that outlive a level (coins, bullets, lifetime tallies) and the star result of this play.
/// Every change of coins or bullets is shown on the HUD and written through to the settings store.
class GameDataController : public Component {
public:
    UiText* txtBullet = nullptr;  // HUD bullet count
    UiText* txtCoin = nullptr;    // HUD coin count
    AUTHORED(GameDataController, txtBullet, txtCoin)

    /// The registered controller. With none registered it makes a "Game Data" object and hands back its
    /// controller, registered at once so a second call does not make a second one; its counters load when
    /// it starts, and with no texts it shows nothing and still stores every change.
    static GameDataController* Instance();

    int _Bullet() const { return bullet; }
    int _Coin() const { return coin; }
    int _StarInLevel() const { return starsInLevel; }

    void Start() override;
    void OnDestroy() override;

    void AddCoin(int coinAdd);
    void SubCoin(int coinSub);
    void AddBullet(int bulletAdd);
    void SubBullet(int bulletSub);
    void AddStarInLevel(int starAdd);
    void AddEnemyKill();
    /// Keeps the best star result of the level and grows the world and overall totals by the improvement.
    void SaveStar(int currentLevel);

    // Read access for the HUD, reports and tests.
    int CoinAchievement() const { return coinAchievement; }
    int EnemyKilled() const { return enemyKilled; }
    int TotalStars() const { return totalStars; }
    int World() const { return world; }

private:
    void UpdateData();

    static GameDataController* instance;
    int bullet = 0;
    int coin = 0;
    int starsInLevel = 0;
    int totalStars = 0;
    int world = 0;
    int coinAchievement = 0;
    int enemyKilled = 0;
};

}  // namespace fh

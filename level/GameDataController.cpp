#include "level/GameDataController.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/core/tally.h"
#include "services/LeaderboardController.h"

namespace fh {

GameDataController* GameDataController::instance = nullptr;

namespace {
void Show(UiText* text, int value) {
    if (text) text->SetText(std::to_string(value));
}
}  // namespace

GameDataController* GameDataController::Instance() {
    if (!instance && Engine::Current()) {
        GameObject* obj = Engine::Current()->CreateObject("Game Data");
        instance = obj->AddComponent<GameDataController>();
    }
    return instance;
}

void GameDataController::Start() {
    instance = this;
    bullet = Prefs::GetInt("Bullet", 0);
    coin = Prefs::GetInt("Coin", 0);
    coinAchievement = Prefs::GetInt("CoinAchievement", 0);
    enemyKilled = Prefs::GetInt("EnemyKilled", 0);
    Show(txtCoin, coin);
    Show(txtBullet, bullet);
}

void GameDataController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameDataController::UpdateData() {
    Show(txtCoin, coin);
    Show(txtBullet, bullet);
    Prefs::SetInt("Coin", coin);
    Prefs::SetInt("Bullet", bullet);
}

void GameDataController::AddCoin(int coinAdd) {
    Tally::Add("coins", coinAdd);  // the run report's figures
    coin += coinAdd;
    coinAchievement += coinAdd;
    Prefs::SetInt("CoinAchievement", coinAchievement);
    UpdateData();
}

void GameDataController::SubCoin(int coinSub) {
    coin -= coinSub;
    UpdateData();
}

void GameDataController::AddBullet(int bulletAdd) {
    bullet += bulletAdd;
    UpdateData();
}

void GameDataController::SubBullet(int bulletSub) {
    bullet -= bulletSub;
    UpdateData();
}

void GameDataController::AddStarInLevel(int starAdd) { starsInLevel += starAdd; }

void GameDataController::AddEnemyKill() {
    Tally::Add("kills");
    // Read back each time: another controller may have counted a kill since this one started.
    enemyKilled = Prefs::GetInt("EnemyKilled", 0) + 1;
    Prefs::SetInt("EnemyKilled", enemyKilled);
}

void GameDataController::SaveStar(int currentLevel) {
    const std::string levelKey = "StarLevel" + std::to_string(currentLevel);
    const int old = Prefs::GetInt(levelKey, 0);
    world = Prefs::GetInt("World", 1);
    const std::string worldKey = "TotalStars" + std::to_string(world);
    totalStars = Prefs::GetInt(worldKey, 0);
    int star = Prefs::GetInt("StarsAchievement", 0);
    if (starsInLevel > old) {
        Prefs::SetInt(levelKey, starsInLevel);
        totalStars += starsInLevel - old;
        Prefs::SetInt(worldKey, totalStars);
        star += starsInLevel - old;
        Prefs::SetInt("StarsAchievement", star);
    }
    // The overall total goes to the board even when this play did not improve it.
    if (LeaderboardController* board = LeaderboardController::Instance()) board->submitStar(star);
}

}  // namespace fh

/*
 * Holds the running counts in memory and mirrors them to the settings store, where the next
 * controller's Start picks them up. Coin and bullet changes share one path: adjust the field, then
 * UpdateData refreshes both texts and writes both keys. Stars take two stages, since
 * AddStarInLevel only accumulates in memory and SaveStar later compares that sum with the stored
 * best.
 */
#include "level/GameDataController.h"

#include <string>

#include "level/StoreKeys.h"
#include "platform/core/engine.h"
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
    // Without a running engine the result is null, so callers have to check it.
    if (!instance && Engine::Current()) {
        GameObject* obj = Engine::Current()->CreateObject("Game Data");
        instance = obj->AddComponent<GameDataController>();
    }
    return instance;
}

void GameDataController::Start() {
    instance = this;
    bullet = keys::Bullet.Get();
    coin = keys::Coin.Get();
    coinAchievement = keys::CoinAchievement.Get();
    enemyKilled = keys::EnemyKilled.Get();
    Show(txtCoin, coin);
    Show(txtBullet, bullet);
}

void GameDataController::OnDestroy() {
    // When a newer controller has already registered itself, destroying an older one must not
    // clear the newer one's registration.
    if (instance == this) instance = nullptr;
}

void GameDataController::UpdateData() {
    Show(txtCoin, coin);
    Show(txtBullet, bullet);
    keys::Coin.Set(coin);
    keys::Bullet.Set(bullet);
}

void GameDataController::AddCoin(int coinAdd) {
    Tally::Add("coins", coinAdd);  // the run report's figures
    coin += coinAdd;
    coinAchievement += coinAdd;
    keys::CoinAchievement.Set(coinAchievement);
    UpdateData();
}

void GameDataController::SubCoin(int coinSub) {
    // Spending leaves coinAchievement alone, so the lifetime figure keeps counting coins that are
    // gone.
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

void GameDataController::AddStarInLevel(int starAdd) {
    Tally::Add("stars", starAdd);
    starsInLevel += starAdd;
}

void GameDataController::AddEnemyKill() {
    Tally::Add("kills");
    // Read back each time: another controller may have counted a kill since this one started.
    enemyKilled = keys::EnemyKilled.Get() + 1;
    keys::EnemyKilled.Set(enemyKilled);
}

void GameDataController::SaveStar(int currentLevel) {
    const int old = keys::StarLevel.Get(currentLevel);
    world = keys::World.Get();
    totalStars = keys::TotalStars.Get(world);
    int star = keys::StarsAchievement.Get();
    if (starsInLevel > old) {
        keys::StarLevel.Set(currentLevel, starsInLevel);
        // Only the gain is added, so replays never count the same stars twice: a best of 1 raised
        // to 3 adds 2 to both totals, and a later result of 2 adds nothing.
        totalStars += starsInLevel - old;
        keys::TotalStars.Set(world, totalStars);
        star += starsInLevel - old;
        keys::StarsAchievement.Set(star);
    }
    // The overall total goes to the board even when this play did not improve it.
    if (LeaderboardController* board = LeaderboardController::Instance()) board->submitStar(star);
}

}  // namespace fh

/*
 * Checks which values a level takes from the Prefs store and which it writes back. Tests fill the
 * store, build the level and take one step, then compare getters, on-screen texts and stored keys.
 * Two tables drive the parameterised suites, one for reading keys and one for saving stars. The
 * coin tally builds on the value loaded at start while the kill count is read again on each kill,
 * so changing the store midway affects only the latter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class GameDataTest : public LevelTest {};

// Each stored key the level reads: what a fresh installation yields, and that the stored value is the one used.
struct KeyCase {
    const char* key;
    int defaultValue;
    // Has to differ from defaultValue; otherwise StoredValueIsUsed would pass even if the store
    // were ignored.
    int stored;
    std::function<int(LevelTest&)> read;
};

class StoredKeyTest : public LevelTest, public ::testing::WithParamInterface<KeyCase> {};

// stoi throws when the text does not begin with a number, so an empty label fails the test instead
// of counting as 0.
int TextNumber(UiText* t) { return std::stoi(t->text); }

// The Coin and Bullet rows return -999, which no row expects, when label and counter disagree. The
// World row cuts off the six characters of "World " and parses the rest, so "World 3" gives 3.
const KeyCase kKeys[] = {
    {"Coin", 0, 250, [](LevelTest& t) { return TextNumber(t.coinText) == t.data->_Coin() ? t.data->_Coin() : -999; }},
    {"Bullet", 0, 7, [](LevelTest& t) { return TextNumber(t.bulletText) == t.data->_Bullet() ? t.data->_Bullet() : -999; }},
    {"CoinAchievement", 0, 1234, [](LevelTest& t) { return t.data->CoinAchievement(); }},
    {"EnemyKilled", 0, 42, [](LevelTest& t) { return t.data->EnemyKilled(); }},
    {"World", 1, 3, [](LevelTest& t) { return std::stoi(t.game->World().substr(6)); }},
    {"CurrentLevel", 1, -2, [](LevelTest& t) { return t.game->CurrentLevel(); }},
    {"Mute", 0, 1, [](LevelTest& t) { return t.audio->MuteValue(); }},
};

TEST_P(StoredKeyTest, ReadsDefaultOnFreshInstallAndStoredValueOtherwise) {
    const KeyCase& c = GetParam();
    BuildLevel();
    Step();
    EXPECT_EQ(c.read(*this), c.defaultValue) << c.key << " on a fresh installation";
    EXPECT_FALSE(Prefs::HasKey(c.key)) << "starting a level must not write " << c.key;
}

TEST_P(StoredKeyTest, StoredValueIsUsed) {
    const KeyCase& c = GetParam();
    Prefs::SetInt(c.key, c.stored);
    BuildLevel();
    Step();
    EXPECT_EQ(c.read(*this), c.stored) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredKeyTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(GameDataTest, CoinAndBulletChangesAreShownAndStored) {
    Prefs::SetInt("Coin", 5);
    Prefs::SetInt("Bullet", 2);
    Prefs::SetInt("CoinAchievement", 10);
    BuildLevel();
    Step();

    // The lifetime tally grows from what was loaded at start, not from what the store holds now.
    Prefs::SetInt("CoinAchievement", 99);
    // The tally becomes 10 + 3 = 13 and overwrites the 99 in the store.
    data->AddCoin(3);
    EXPECT_EQ(data->_Coin(), 8);
    EXPECT_EQ(coinText->text, "8");
    EXPECT_EQ(Prefs::GetInt("Coin"), 8);
    EXPECT_EQ(Prefs::GetInt("CoinAchievement"), 13);

    data->SubBullet(1);
    data->AddBullet(4);
    EXPECT_EQ(bulletText->text, "5");
    EXPECT_EQ(Prefs::GetInt("Bullet"), 5);

    // No guard here: callers check the price first.
    data->SubCoin(100);
    EXPECT_EQ(coinText->text, "-92");
    EXPECT_EQ(Prefs::GetInt("Coin"), -92);
    EXPECT_EQ(Prefs::GetInt("CoinAchievement"), 13) << "spending is not a lifetime gain";

    data->AddStarInLevel(2);
    EXPECT_EQ(data->_StarInLevel(), 2);
    EXPECT_FALSE(Prefs::HasKey("StarsAchievement")) << "stars of this play are not stored until the level is won";
}

TEST_F(GameDataTest, KillIsCountedFromTheStoreEachTime) {
    Prefs::SetInt("EnemyKilled", 4);
    BuildLevel();
    Step();
    Prefs::SetInt("EnemyKilled", 10);  // another controller counted kills meanwhile
    // 10 + 1 gives 11; building on the 4 present at start would give 5 and lose the kills counted
    // in between.
    data->AddEnemyKill();
    EXPECT_EQ(Prefs::GetInt("EnemyKilled"), 11);
    EXPECT_EQ(data->EnemyKilled(), 11);
}

struct StarCase {
    const char* name;
    int world;
    int level;
    int storedBest;  // -1: never stored
    int collected;
    int expectBest;
    int expectWorldTotal;  // world total starts at 10
    int expectOverall;     // overall total starts at 20
};

class SaveStarTest : public LevelTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(SaveStarTest, LevelOnlyEverRaisesItsBestAndTotalsGrowByTheImprovement) {
    const StarCase& c = GetParam();
    Prefs::SetInt("World", c.world);
    Prefs::SetInt("TotalStars" + std::to_string(c.world), 10);
    Prefs::SetInt("StarsAchievement", 20);
    const std::string levelKey = "StarLevel" + std::to_string(c.level);
    // With -1 the key stays unset. The check below reads with a default of -1, so getting -1 back
    // means that nothing was stored.
    if (c.storedBest >= 0) Prefs::SetInt(levelKey, c.storedBest);
    BuildLevel();
    Step();
    data->AddStarInLevel(c.collected);
    data->SaveStar(c.level);
    EXPECT_EQ(Prefs::GetInt(levelKey, -1), c.expectBest);
    EXPECT_EQ(Prefs::GetInt("TotalStars" + std::to_string(c.world)), c.expectWorldTotal);
    EXPECT_EQ(Prefs::GetInt("StarsAchievement"), c.expectOverall);
    EXPECT_EQ(data->TotalStars(), c.expectWorldTotal);
    EXPECT_EQ(data->World(), c.world);
}

// Totals grow by the new best minus the old one: 3 - 1 = 2 takes 10 to 12 and 20 to 22. A missing
// best counts as 0, so a first result of 2 also adds 2, and a result below the best adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStarTest,
    ::testing::Values(StarCase{"ImproveOneToThree", 1, 7, 1, 3, 3, 12, 22},
                      StarCase{"FewerThanBestChangesNothing", 1, 7, 3, 2, 3, 10, 20},
                      StarCase{"FirstResultOfLevel", 2, 16, -1, 2, 2, 12, 22},
                      StarCase{"NothingCollectedStoresNothing", 1, 4, -1, 0, -1, 10, 20},
                      StarCase{"BossLevelUsesNegativeNumber", 3, -3, -1, 1, 1, 11, 21},
                      StarCase{"FourStarsAreStoredUncapped", 1, 9, 2, 4, 4, 12, 22}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, InstanceMakesOneGameDataObjectWhenNoneIsRegistered) {
    // No level is built here, so Instance has to create the object itself, with no labels
    // attached.
    Step();
    GameDataController* made = GameDataController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Game Data");
    EXPECT_EQ(GameDataController::Instance(), made) << "a second call must not make a second object";
    // Without texts it still stores every change.
    made->AddCoin(2);
    Step();
    EXPECT_EQ(Prefs::GetInt("Coin"), 2);
    EXPECT_EQ(made->_Coin(), 2);
}

}  // namespace
}  // namespace fh::test

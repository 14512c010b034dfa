// The reward every boss pays: one link a frame, coins per link, a flying coin every tenth link, the boss
// recorded as beaten and the level won at the last link, once.
#include <functional>

#include "tests/bosses/boss_fixture.h"

namespace fh::test {
namespace {

// Shoots each boss dead with ten bullets, then steps until the level is won and compares the
// coins, the flying copies and the frame count with the boss's row. The reward is paid over many
// frames, so the test interferes while payment is still running and goes on stepping after the win
// to show that nothing is paid twice. The later tests call Die directly and look at what a death
// changes: the coin template and its copies, the hero's layer, and the boss's own body and
// collider.
struct RewardCase {
    const char* name;
    int coins;        // paid in all
    int flying;       // coin copies sent to the counter
    int framesToWin;  // frames from the killing hit to the won level
    const char* key;
    bool bossDestroyed;
};

class RewardTest : public BossTest, public ::testing::WithParamInterface<RewardCase> {
protected:
    /// Builds the case's boss; returns how to shoot it and whether it is dead.
    void MakeBoss() {
        const std::string which = GetParam().name;
        // Any name other than "Boss1" and "Boss2" builds the third boss, so a new row needs its
        // own branch here.
        if (which == "Boss1") {
            Boss1* b = MakeStillBoss1();
            bossObject = b->gameObject();
            shoot = [this, b] { Shoot(b); };
            dead = [b] { return b->IsDie(); };
            again = [b] { b->Die(); };
        } else if (which == "Boss2") {
            Boss2* b = MakeBoss2();
            bossObject = b->gameObject();
            shoot = [this, b] { Shoot(b); };
            dead = [b] { return b->IsDie(); };
            again = [b] { b->Die(); };
        } else {
            Boss3* b = MakeBoss3();
            bossObject = b->gameObject();
            shoot = [this, b] { Shoot(b); };
            dead = [b] { return b->IsDie(); };
            again = [b] { b->Die(); };
        }
    }
    GameObject* bossObject = nullptr;
    // These hide the boss's class, so one test body serves every row. They are empty until
    // MakeBoss fills them, and calling an empty std::function throws std::bad_function_call.
    std::function<void()> shoot, again;
    std::function<bool()> dead;
};

TEST_P(RewardTest, KillingTheBossPaysItsRewardOnceAndWins) {
    const RewardCase& c = GetParam();
    MakeBoss();
    Step(2);
    // The payout is checked as a difference from this balance, so it must be read before the
    // killing shot.
    const int coinsBefore = data->_Coin();
    for (int i = 0; i < 9; ++i) shoot();
    EXPECT_FALSE(dead()) << "nine bullets must leave the boss alive";
    shoot();
    ASSERT_TRUE(dead()) << "the tenth bullet kills";
    EXPECT_EQ(Played("kill"), 1);
    EXPECT_EQ(store->GetInt(c.key, 0), 1) << "the first link records the beaten boss at once";
    EXPECT_TRUE(coinBox->activeSelf()) << "the coin box shows while the reward is paid";

    int frames = 0;
    // The cap of 400 lies above the longest row, 301 frames, so a reward chain that stalls fails
    // the test instead of hanging it.
    while (Wins() == 0 && frames < 400) {
        StepCounting();
        ++frames;
        if (frames == 3) {
            // Late bullets and a second death on the dead boss start nothing more.
            shoot();
            shoot();
            again();
        }
    }
    EXPECT_EQ(frames, c.framesToWin) << "one reward link a frame";
    EXPECT_EQ(data->_Coin() - coinsBefore, c.coins);
    EXPECT_EQ(static_cast<int>(flyingCoins.size()), c.flying);
    EXPECT_FALSE(coinBox->activeSelf()) << "the coin box hides at the last link";
    EXPECT_EQ(winGameMenu->activeSelf(), true);

    // Waits longer than a whole further reward would take, so a second chain started by the extra
    // shots or the extra death would show in the counts below.
    StepCounting(c.framesToWin + 20);
    EXPECT_EQ(Wins(), 1) << "the level is won once";
    EXPECT_EQ(data->_Coin() - coinsBefore, c.coins) << "no second payout";
    EXPECT_EQ(static_cast<int>(flyingCoins.size()), c.flying);
    EXPECT_EQ(Played("kill"), 1);
    EXPECT_EQ(bossObject->destroyed(), c.bossDestroyed);
}

// Boss1 and Boss3 both take 101 links: at 1 coin each that makes 101, at 3 coins 303. A flying
// coin at links 0, 10 and so on to 100 makes 11, and over Boss2's 301 links it makes 31.
INSTANTIATE_TEST_SUITE_P(EachBoss, RewardTest,
                         ::testing::Values(RewardCase{"Boss1", 101, 11, 101, "Boss1", true},
                                           RewardCase{"Boss2", 301, 31, 301, "Boss2", false},
                                           RewardCase{"Boss3", 303, 11, 101, "Boss3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, RewardCoinsFlyOnTheControlLayerAndAreAlreadyCounted) {
    Boss2* b = MakeBoss2();
    Step(2);
    b->Die();
    // Two frames reach the first flying coin but not the one ten links later.
    StepCounting(2);
    ASSERT_EQ(flyingCoins.size(), 1u);
    auto* sprite = coin->root()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sortingLayerName, "Control") << "set on the template, for every later copy";
    EXPECT_EQ(sprite->sortingOrder, 5);
    for (GameObject* o : engine->AllObjects())
        if (o->name() == "Coin(Clone)") {
            // The copy is for show: its coin is paid by the link, so it must already be marked as
            // collected.
            EXPECT_TRUE(o->GetComponent<CoinItemController>()->Collected());
            EXPECT_EQ(o->transform().position().x, coinBox->transform().position().x);
        }
}

TEST_F(BossTest, Boss1DeathLeavesTheHerosLayerAndFalls) {
    Boss1* b1 = MakeStillBoss1();
    Step(2);
    b1->Die();
    EXPECT_EQ(heroObject->layer(), kHeroLayer);
    ASSERT_NE(b1->GetComponent<Rigidbody2D>(), nullptr) << "the dead boss gets a body to fall with";
    EXPECT_EQ(b1->GetComponent<Rigidbody2D>()->gravityScale, 3.f);
    EXPECT_TRUE(animatorOf->GetBool("isDie"));
}

TEST_F(BossTest, Boss3DeathTurnsItsColliderIntoATriggerAndShieldsTheHero) {
    Boss3* b = MakeBoss3();
    Step(2);
    b->Die();
    EXPECT_TRUE(b->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(heroObject->layer(), kHurtLayer);
    EXPECT_EQ(b->GetComponent<Rigidbody2D>()->gravityScale, 3.f);
    const float y0 = b->transform().position().y;
    // Three frames are few enough to catch the rise before the gravity scale of 3 pulls the boss
    // back down.
    Step(3);
    EXPECT_GT(b->transform().position().y, y0) << "the push of 300 lifts the dead boss first";
}

}  // namespace
}  // namespace fh::test

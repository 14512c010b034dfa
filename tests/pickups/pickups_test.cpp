/*
 * Runs the pickups in a small live level and checks what the hero gets from them and how they
 * move. Each test starts from a hero settled on the ground, places pickups on or around him and
 * steps frames, then reads the outcome from the saved data, the store, the hero's state and the
 * sounds played. The flight and magnet tests work out the expected movement with the same
 * per-frame arithmetic, so a change to a speed or a reach has to be made here too. Tests that loop
 * over several setups clear the scene and call SetUp again for each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pickups/HudPoint.h"
#include "platform/core/time.h"
#include "tests/pickups/pickup_fixture.h"

namespace fh::test {
namespace {

// Signed turn about z in degrees. A pure z rotation by a stores sin(a/2) in z and cos(a/2) in w,
// so atan2 gives half the angle: for 9 degrees z is about 0.078 and w about 0.997, which gives
// 4.5, doubled to 9. It holds only for objects that turn about no other axis.
float ZAngle(const Transform& t) {
    const Quat q = t.rotation();
    return 2.f * std::atan2(q.z, q.w) * 180.f / 3.14159265f;
}

/// Moves its object every physics step, as the camera follow does (after the UI has been laid out).
class CameraMover : public Component {
public:
    Vec3 perStep;
    AUTHORED(CameraMover)
    void FixedUpdate() override { transform().Translate(perStep); }
};

class PickupsTest : public PickupTest {
protected:
    // The first step starts the components, and the hero must be at rest before a test measures
    // from his position. Sounds are cleared last, so the counts in a test leave out whatever the
    // setup played.
    void SetUp() override {
        BuildPickupLevel();
        Step();
        SettleOnGround();
        audioSystem->ClearPlayed();
    }
    // Worked out afresh on each call, because the point shifts with the camera; a value kept
    // across frames goes stale once the camera moves.
    Vec3 CoinTarget() const { return HudIconWorldPosition(coinIcon); }
};

// ------------------------------------------------------------------------------------------- HUD point

TEST_F(PickupsTest, HudIconPointIsUnderTheIconForWhereverTheCameraIsNow) {
    const Vec3 p = HudIconWorldPosition(coinIcon);
    const Vec3 seen = camera->WorldToScreenPoint(p);
    // The icon's centre: 60 px from the left edge, 40 px below the top of a 1280 x 720 screen (y up here).
    EXPECT_NEAR(seen.x, 60.f, 0.01f);
    EXPECT_NEAR(seen.y, 720.f - 40.f, 0.01f);

    // The camera follows the hero between layouts: the point moves with it at once, not a frame later.
    cameraObject->transform().SetPosition({31.f, -4.f, -10.f});
    // The camera began at x 0 and y 0, so its new position is also the distance the point must
    // have moved.
    const Vec3 q = HudIconWorldPosition(coinIcon);
    EXPECT_NEAR(q.x - p.x, 31.f, 1e-4f);
    EXPECT_NEAR(q.y - p.y, -4.f, 1e-4f);

    // Zooming (the camera's size changes in its frame update) moves the point too.
    camera->orthographicSize = 4.f;
    // Zooming changes the world point but not the pixel it lies under, so the check goes back
    // through the camera and expects the same 60 and 680 as before.
    const Vec3 zoomed = camera->WorldToScreenPoint(HudIconWorldPosition(coinIcon));
    EXPECT_NEAR(zoomed.x, 60.f, 0.01f);
    EXPECT_NEAR(zoomed.y, 680.f, 0.01f);

    // Off a canvas the icon is a world object: its own position.
    GameObject* worldIcon = Make("World icon", {3, 7, 0});
    // It has a UiRect but no canvas above it, so the anchors have no screen to refer to.
    worldIcon->AddComponent<UiRect>();
    EXPECT_EQ(HudIconWorldPosition(worldIcon), (Vec3{3, 7, 0}));
}

// ------------------------------------------------------------------------------------------- coin

TEST_F(PickupsTest, TouchedCoinCountsOnceThenFliesToTheIconWhileTheCameraMoves) {
    auto* coin = MakePickup<CoinItemController>("Coin", HeroCentre());
    GameObject* coinObject = coin->gameObject();
    auto* box = coinObject->GetComponent<BoxCollider2D>();
    // The touch is noticed in a physics step, so it may take a few frames to arrive.
    StepUntil([&] { return coin->Collected(); }, 10);
    ASSERT_TRUE(coin->Collected());
    EXPECT_FALSE(coin->IsMove());
    EXPECT_EQ(data->_Coin(), 1);
    EXPECT_EQ(data->CoinAchievement(), 1);
    EXPECT_EQ(Played("coin"), 1);
    EXPECT_NE(engine->Find("CoinSparkle(Clone)"), nullptr) << "a sparkle copy where the coin was taken";

    // The camera climbs during every physics step, after the HUD was laid out for the frame.
    cameraObject->AddComponent<CameraMover>()->perStep = {0.05f, 0.2f, 0};
    // The check inside the condition runs on every frame of the flight. Alive is tested first, so
    // the collider is not read once the coin has gone.
    const int frames = StepUntil([&] {
        EXPECT_TRUE(!Alive(coinObject) || box->isTrigger) << "a flying coin never turns solid over the hero";
        return !Alive(coinObject);
    }, 600);
    ASSERT_FALSE(Alive(coinObject)) << "the coin reaches the icon and goes";
    // It went on the frame it reached the icon as seen that frame, not where the icon was a step before.
    const Vec3 last = coinObject->transform().position();
    const Vec3 target = CoinTarget();
    EXPECT_GE(last.x, target.x - 0.4f) << frames;
    EXPECT_GE(last.y, target.y - 0.4f) << frames;
    EXPECT_EQ(data->_Coin(), 1) << "passing the hero again adds nothing";
    // The count is written to the store as well, not just held in memory.
    EXPECT_EQ(store->GetInt("Coin", 0), 1);
    EXPECT_EQ(Played("coin"), 1);
}

TEST_F(PickupsTest, CollectedCoinGainStartsAtOneAndAHalfAndGrowsByTenPerSecond) {
    // A boss coin: flagged before it starts, passing through the hero on its way.
    const Vec3 start = HeroCentre();
    auto* coin = MakePickup<CoinItemController>("Boss coin", start);
    // The flag sends the coin into flight without the counting and the sound that a touch brings,
    // which the zeros at the end confirm.
    coin->SetIsCollected(true);
    const float dt = static_cast<float>(frameDt);
    float speed = 1.5f;
    Vec3 at = start;
    for (int frame = 0; frame < 3; ++frame) {
        const Vec3 target = CoinTarget();
        // The speed grows before the move, and the move covers dt * speed of the distance left,
        // not a fixed length. With a frame of 1/50 s the first speed is 1.5 + 0.2 = 1.7, so the
        // coin covers 0.034 of the way.
        speed += dt * 10.f;
        const Vec3 expected = at + (target - at) * (dt * speed);
        Step();
        at = coin->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(coin->Speed(), speed, 1e-5f);
    }
    StepUntil([&] { return !Alive(coin->gameObject()); }, 300);
    EXPECT_FALSE(Alive(coin->gameObject()));
    EXPECT_EQ(data->_Coin(), 0) << "a boss coin is counted by the boss";
    EXPECT_EQ(data->CoinAchievement(), 0);
    EXPECT_EQ(Played("coin"), 0);
}

TEST_F(PickupsTest, FlightEndsOnceAtOrAboveAndRightOfTheIconLessFourTenths) {
    struct Case { Vec2 offset; bool goneFirstFrame; };
    // Both axes must pass, each against the icon's position less 0.4, after the frame's move. With
    // a frame of 1/50 s the move closes 3.4% of the gap: -0.4 becomes about -0.386 and passes,
    // while -0.5 becomes about -0.483 and does not.
    const Case cases[] = {
        {{-0.4f, -0.4f}, true},   // on the corner: one frame of flight closes in past it
        {{3.f, 3.f}, true},       // above and right of the icon
        {{0.f, -0.5f}, false},    // too low
        {{-0.5f, 0.f}, false},    // too far left
        {{-0.5f, 2.f}, false},    // high enough but left
    };
    std::vector<CoinItemController*> coins;
    const Vec3 target = CoinTarget();
    for (const Case& c : cases) {
        coins.push_back(MakePickup<CoinItemController>("Coin", target + Vec3{c.offset.x, c.offset.y, 0}));
        coins.back()->SetIsCollected(true);
    }
    Step();
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(!Alive(coins[i]->gameObject()), cases[i].goneFirstFrame)
            << "offset (" << cases[i].offset.x << ", " << cases[i].offset.y << ")";
}

TEST_F(PickupsTest, MagnetPullsOnlyCoinsWithinFiveUnitsOnBothAxes) {
    struct Case { Vec2 offset; bool pulled; };
    // The reach is a square, not a circle: the coin at (4.99, 4.99) is about 7.06 away and is
    // still pulled, while (5.01, 0) is nearer but fails on one axis.
    const Case cases[] = {
        // Just inside and just outside the reach (the hero resting on the ground bobs by a few thousandths).
        {{4.99f, 4.99f}, true}, {{-4.99f, -4.99f}, true}, {{2.f, -1.f}, true},
        {{5.01f, 0.f}, false}, {{0.f, 5.01f}, false}, {{-5.01f, 4.f}, false},
    };
    const Vec3 heroAt = heroObject->transform().position();
    std::vector<CoinItemController*> coins;
    for (const Case& c : cases) coins.push_back(MakePickup<CoinItemController>("Coin", heroAt + Vec3{c.offset.x, c.offset.y, 0}));
    auto* bullet = MakePickup<BulletItemControl>("Bullet", heroAt + Vec3{2.f, 1.5f, 0});
    Step();
    std::vector<Vec3> before;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const Vec3 p = coins[i]->transform().position();
        EXPECT_EQ(p, (heroAt + Vec3{cases[i].offset.x, cases[i].offset.y, 0})) << "no pull without the magnet";
        before.push_back(p);
    }

    // Grants the magnet directly by name, with no item to touch.
    hero->HasItem("ItemMagnet");
    // Read again just before the step, because the pull aims at where the hero is now, not where
    // he was when the coins were placed.
    const Vec3 heroNow = heroObject->transform().position();
    Step();
    // The speed is the starting 1.5, without the growth of a collected coin. With a frame of 1/50
    // s the gain is 0.18, so a coin 2 to the right of the hero moves 0.36 towards him.
    const float gain = static_cast<float>(frameDt) * 1.5f * 6.f;  // 9 times the offset per second
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const Vec3 moved = coins[i]->transform().position() - before[i];
        if (cases[i].pulled) {
            EXPECT_NEAR(moved.x, (heroNow.x - before[i].x) * gain, 1e-3f) << "offset " << cases[i].offset.x;
            EXPECT_NEAR(moved.y, (heroNow.y - before[i].y) * gain, 1e-3f) << "offset " << cases[i].offset.y;
        } else {
            EXPECT_EQ(moved, (Vec3{})) << "offset (" << cases[i].offset.x << ", " << cases[i].offset.y << ")";
        }
    }
    EXPECT_EQ(bullet->transform().position(), (heroAt + Vec3{2.f, 1.5f, 0})) << "bullet items are not pulled";
}

// ------------------------------------------------------------------------------------------- who may take them

TEST_F(PickupsTest, HeroTakesPickupsInEitherTagAndNothingElseDoes) {
    for (const std::string tag : {"Player", "Bleed", "Untagged"}) {
        engine->ClearScene();
        SetUp();
        heroObject->SetTag(tag);
        // A known starting value, so that one heart shows as a change from 2 to 3.
        game->SetBlood(2);
        const int coins0 = data->_Coin(), bullets0 = data->_Bullet();  // the store carries them between scenes
        const bool hero = tag != "Untagged";
        auto* coin = MakePickup<CoinItemController>("Coin", HeroCentre());
        auto* bullet = MakePickup<BulletItemControl>("Bullet", HeroCentre());
        // The coin and the bullet live on after the touch and are asked for their flags. The heart
        // is destroyed and the star is only switched off, so their objects are kept to check that.
        GameObject* heart = MakePickup<HearItemController>("Heart", HeroCentre())->gameObject();
        GameObject* star = MakePickup<StarItemController>("Star", HeroCentre())->gameObject();
        Step(3);
        EXPECT_EQ(coin->Collected(), hero) << tag;
        EXPECT_EQ(bullet->IsCollected(), hero) << tag;
        EXPECT_EQ(data->_Coin() - coins0, hero ? 1 : 0) << tag;
        EXPECT_EQ(data->_Bullet() - bullets0, hero ? 1 : 0) << tag;
        EXPECT_EQ(store->GetInt("Bullet", 0) - bullets0, hero ? 1 : 0) << tag;
        EXPECT_EQ(Played("bullet"), hero ? 1 : 0) << tag;
        EXPECT_EQ(game->Blood(), hero ? 3 : 2) << tag;
        EXPECT_EQ(Alive(heart), !hero) << tag;
        EXPECT_EQ(star->activeSelf(), !hero) << tag;
        EXPECT_EQ(data->_StarInLevel(), hero ? 1 : 0) << tag;
    }
}

// ------------------------------------------------------------------------------------------- star

TEST_F(PickupsTest, StarRocksNineDegreesEachWay) {
    auto* star = MakePickup<StarItemController>("Star", {6, 3, 0});
    float lo = 0, hi = 0, atFirstFlip = 0;
    const double t0 = Time::timeAsDouble();
    // The star turns at 30 degrees per second and reverses at about 0.3, 0.9, 1.5 and 2.1 s, so
    // 2.5 s takes in both ends of the swing twice.
    while (Time::timeAsDouble() - t0 < 2.5) {
        Step();
        const float a = ZAngle(star->transform());
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        // Zero means not yet recorded, so only the first reversal is kept. The reversal is seen on
        // a whole frame, hence the tolerance of one degree.
        if (star->Direction() == -1 && atFirstFlip == 0) atFirstFlip = a;
    }
    EXPECT_NEAR(atFirstFlip, 9.f, 1.f) << "+9 degrees over the first 0.3 s";
    EXPECT_NEAR(hi, 9.f, 1.f);
    EXPECT_NEAR(lo, -9.f, 1.f) << "then 18 degrees per 0.6 s swing";
}

TEST_F(PickupsTest, StarsCountOnlyThroughTriggersAndFourInALevelStoreFour) {
    ParticleSystem* effect = MakeEffect("Star effect");
    std::vector<GameObject*> marks;
    for (int i = 0; i < 4; ++i) {
        // The stars sit 0.1 apart so that all four overlap the hero together. They share one
        // effect, but each has its own mark.
        auto* star = MakePickup<StarItemController>("Star", HeroCentre() + Vec3{0, 0.1f * i, 0});
        star->starParticle = effect;
        marks.push_back(MakePanel("Star mark " + std::to_string(i)));
        star->starCollected = marks.back();
    }
    // A solid star beside the hero is bumped, not taken.
    auto* solid = MakePickup<StarItemController>("Solid star", HeroCentre() + Vec3{0.7f, 0, 0}, false);
    Step(5);
    EXPECT_EQ(data->_StarInLevel(), 4);
    EXPECT_EQ(Played("star"), 4);
    for (GameObject* m : marks) EXPECT_TRUE(m->activeSelf());
    // The effect may already have stopped emitting after five frames, so particles still in the
    // air count too.
    EXPECT_TRUE(effect->isPlaying() || effect->particleCount() > 0);
    EXPECT_TRUE(solid->gameObject()->activeSelf());

    data->SaveStar(7);
    EXPECT_EQ(store->GetInt("StarLevel7", 0), 4) << "nothing caps the stars of a level";
}

// ------------------------------------------------------------------------------------------- power-ups

TEST_F(PickupsTest, PowerUpItemHandsItsObjectNameToTheHero) {
    struct Case { const char* name; bool trigger; bool boot, magnet, undying; };
    // The names are matched in full: boots need the "(Clone)" ending, the undying item must not
    // have it, and the magnet works either way. An item with the wrong form is still used up but
    // grants nothing.
    const Case cases[] = {
        {"ItemBoot(Clone)", true, true, false, false},   {"ItemBoot", true, false, false, false},
        {"ItemMagnet", true, false, true, false},        {"ItemMagnet(Clone)", false, false, true, false},
        {"ItemUnDying", true, false, false, true},       {"ItemUnDying(Clone)", true, false, false, false},
    };
    for (const Case& c : cases) {
        engine->ClearScene();
        SetUp();
        // A solid item stands 0.7 to the side, where it meets the hero by collision instead of
        // overlap. Unlike a star, it is taken that way too.
        GameObject* item = MakePickup<ItemBootController>(c.name, HeroCentre() + Vec3{c.trigger ? 0.f : 0.7f, 0, 0},
                                                          c.trigger)->gameObject();
        StepUntil([&] { return !Alive(item); }, 10);
        EXPECT_FALSE(Alive(item)) << c.name << ": taken whatever it grants";
        EXPECT_EQ(hero->IsBoot(), c.boot) << c.name;
        EXPECT_EQ(hero->IsMagnet(), c.magnet) << c.name;
        EXPECT_EQ(hero->IsUnDying(), c.undying) << c.name;
    }
}

}  // namespace
}  // namespace fh::test

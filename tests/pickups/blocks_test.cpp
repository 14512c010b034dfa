/*
 * Checks how brick and question blocks break, what they throw out and what they do to a mushroom
 * patrolling nearby. Most tests place a block, send a tagged striker up into it from below or
 * break it directly, then step frames until it reports broken and inspect the pieces. A question
 * block also releases an item, which is followed until the hero takes it or it meets the ground.
 * SetUp builds a level for each test, and a test with several cases clears the scene and builds
 * again, so no body or sound carries over. The last test checks block names without a running
 * level.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/problems.h"
#include "tests/pickups/pickup_fixture.h"

namespace fh::test {
namespace {

// Length of one physics step in seconds, which turns a force on a mass of 1 into a speed: 100
// becomes 100 * 0.02 = 2.
constexpr float kStep = 0.02f;

class BlocksTest : public PickupTest {
protected:
    // The hero settles before the test begins, and the sounds made until then are dropped so that
    // Played counts from zero.
    void Build(const LevelOptions& options = {}) {
        BuildPickupLevel(options);
        Step();
        SettleOnGround();
        audioSystem->ClearPlayed();
    }
    void SetUp() override { Build(); }

    /// Each fragment's velocity one step after a burst with these forces (mass 1, gravity scale 2).
    void ExpectBurst(GameObject* const (&pieces)[4], const std::array<Vec2, 4>& forces) {
        // Valid only after exactly one physics step, because gravity adds to the vertical speed
        // with each further one. A force of (-100, 400) gives -2 sideways and 8 upward, less one
        // step of doubled gravity.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(Alive(pieces[i])) << "child" << i + 1;
            auto* body = pieces[i]->GetComponent<Rigidbody2D>();
            EXPECT_NEAR(body->velocity().x, forces[i].x * kStep, 1e-3f) << "child" << i + 1;
            EXPECT_NEAR(body->velocity().y, forces[i].y * kStep + 2.f * kWorldGravity.y * kStep, 1e-3f)
                << "child" << i + 1;
        }
    }
};

// ------------------------------------------------------------------------------------------- brick

TEST_F(BlocksTest, BrickMakesItsFragmentsUnderChildQuestionsAtItsPosition) {
    BrickController* brick = MakeBrick({4, 3, 0});
    Step();
    // Child counts from 1, and the pieces exist as soon as the brick has had its first frame, well
    // before any break.
    for (int i = 1; i <= 4; ++i) {
        GameObject* piece = brick->Child(i);
        ASSERT_NE(piece, nullptr) << "child" << i;
        EXPECT_EQ(piece->name(), "Fragment" + std::to_string(i) + "(Clone)") << "copies of fragment1..4 in order";
        EXPECT_EQ(piece->parent(), childQuestions);
        EXPECT_EQ(piece->transform().position(), (Vec3{4, 3, 0}));
    }
    Step(30);
    EXPECT_EQ(brick->Child(1)->transform().position(), (Vec3{4, 3, 0})) << "they wait until the break";
}

TEST_F(BlocksTest, BrickBreaksForTheHeroAndBulletsButNotTheHurtHero) {
    struct Case { const char* tag; bool trigger; bool kinematic; bool breaks; };
    const Case cases[] = {
        {"Player", false, false, true},  // the hero runs into it
        {"Bleed", false, false, false},  // the hero showing a hit
        {"Bullet", true, true, true},    // a hero bullet, kinematic and a trigger
        {"Player", true, false, false},  // a trigger tagged Player is not a collision
    };
    for (const Case& c : cases) {
        // SetUp has already built a level, so even the first case clears it before building its
        // own.
        engine->ClearScene();
        Build();
        BrickController* brick = MakeBrick({4, 3, 0});
        GameObject* striker = MakeStriker({4, 2.2f, 0}, c.tag, c.trigger);
        auto* body = striker->GetComponent<Rigidbody2D>();
        // Changed before the first step, so the striker moves as a bullet does from the start. The
        // field holds an int, hence the cast.
        if (c.kinematic) body->bodyType = static_cast<int>(BodyType2D::Kinematic);
        StepUntil([&] { return brick->IsBroken(); }, 30);
        EXPECT_EQ(brick->IsBroken(), c.breaks) << c.tag << (c.trigger ? " trigger" : " solid");
        // The count also catches a break that plays its sound twice.
        EXPECT_EQ(Played("brick_break"), c.breaks ? 1 : 0) << c.tag;
        if (c.kinematic) {
            Step(20);
            EXPECT_TRUE(striker->activeSelf()) << "the bullet is not stopped";
            // Still at full speed after the hit, so the brick took nothing from the bullet's
            // motion.
            EXPECT_NEAR(body->velocity().y, 4.f, 1e-4f);
            EXPECT_GT(striker->transform().position().y, 3.5f) << "it flies on through the gap";
        }
    }
}

TEST_F(BlocksTest, BrokenBrickLiftsOpensBurstsAndGoesOnItsTimetable) {
    BrickController* brick = MakeBrick({4, 3, 0});
    Step();
    GameObject* block = brick->gameObject();
    GameObject* visible = brick->brick;
    // Collected before the break, since the block that hands them out is gone 0.3 s later while
    // the pieces live on.
    GameObject* pieces[4] = {brick->Child(1), brick->Child(2), brick->Child(3), brick->Child(4)};
    const double t0 = Time::timeAsDouble();
    brick->DestroyBrick();
    brick->DestroyBrick();  // a second bullet in the last moments changes nothing
    // Checked with no frame in between: the lift from 3 to 4 and the change to a trigger happen
    // inside the call, and a second lift would give 5.
    EXPECT_EQ(block->transform().position(), (Vec3{4, 4, 0})) << "lifted by one unit, once";
    EXPECT_TRUE(block->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(Played("brick_break"), 1);
    // A frame is shorter than a physics step, so some frames run no step at all. Waiting for the
    // first sideways speed stops right after the one step that ExpectBurst needs.
    StepUntil([&] { return physics->stepCount() > 0 && pieces[0]->GetComponent<Rigidbody2D>()->velocity().x != 0.f; }, 3);
    EXPECT_FALSE(Alive(visible)) << "the visible part goes at once";
    ExpectBurst(pieces, {Vec2{-100, 400}, Vec2{100, 400}, Vec2{-100, 150}, Vec2{100, 150}});

    const int blockFrames = StepUntil([&] { return !Alive(block); }, 120);
    // The removal can only show at a frame's end, so the 0.3 s are allowed one and a half frames
    // of error.
    EXPECT_NEAR(Time::timeAsDouble() - t0, 0.3, 1.5 * frameDt) << blockFrames;
    for (GameObject* p : pieces) EXPECT_TRUE(Alive(p)) << "fragments outlive the block";
    // Waits for the last piece only; the loop after it then shows that the other three are gone as
    // well.
    StepUntil([&] { return !Alive(pieces[3]); }, 120);
    EXPECT_NEAR(Time::timeAsDouble() - t0, 1.0, 1.5 * frameDt);
    for (GameObject* p : pieces) EXPECT_FALSE(Alive(p));
}

TEST_F(BlocksTest, BrokenBlockCutsTheMushroomPatrolAtTheGap) {
    // Positions are relative to the lane: e is where the mushroom stands, minX and maxX are its
    // patrol range, and the want values are the range expected after the break.
    struct Case { const char* what; float e, minX, maxX; float wantMin, wantMax; };
    const float b = 10.f;
    // A mushroom at or left of the block keeps its left end, and its right end is pulled to half a
    // unit before the block: 15 becomes 10 - 0.5 = 9.5. One on the right has its left end moved to
    // 10.5. A range that only touches the block, or does not reach it, stays as it was.
    const Case cases[] = {
        {"standing exactly at the block counts as left", b, 2, 15, 2, b - 0.5f},
        {"left, range crossing", 6, 2, 15, 2, b - 0.5f},
        {"left, range ending at the block", 6, 2, b, 2, b},
        {"right, range crossing", 13, 5, 18, b + 0.5f, 18},
        {"right, range starting at the block", 13, b, 18, b, 18},
        {"right, range starting past the block", 13, 11, 18, 11, 18},
    };
    std::vector<MushroomController*> mushrooms;
    std::vector<BrickController*> bricks;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float lane = 100.f * static_cast<float>(i);  // each case on its own stretch, far from the rest
        auto* m = MakeWith<MushroomController>("Mushroom", {lane + cases[i].e, 20, 0});
        m->SetEnabled(false);  // parked on its mark: walking would carry it off before the break
        m->minX = lane + cases[i].minX;
        m->maxX = lane + cases[i].maxX;
        BrickController* brick = MakeBrick({lane + b, 20, 0});
        // The brick is told which mushroom to limit; it does not search for one.
        brick->musMonster = m->gameObject();
        mushrooms.push_back(m);
        bricks.push_back(brick);
    }
    // A destroyed enemy and a brick without one are left alone.
    auto* gone = MakeWith<MushroomController>("Gone mushroom", {b, 40, 0});
    gone->SetEnabled(false);
    gone->minX = 2;
    gone->maxX = 15;
    BrickController* late = MakeBrick({b, 40, 0});
    late->musMonster = gone->gameObject();
    BrickController* empty = MakeBrick({b, 60, 0});
    Step();
    Destroy(gone->gameObject());
    Step();

    for (BrickController* brick : bricks) brick->DestroyBrick();
    late->DestroyBrick();
    empty->DestroyBrick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float lane = 100.f * static_cast<float>(i);
        // The lane offset is taken off again, so every case compares with the numbers in its table
        // row.
        EXPECT_FLOAT_EQ(mushrooms[i]->MinX() - lane, cases[i].wantMin) << cases[i].what;
        EXPECT_FLOAT_EQ(mushrooms[i]->MaxX() - lane, cases[i].wantMax) << cases[i].what;
        EXPECT_EQ(mushrooms[i]->Direction(), -1) << "the heading is the walk's own";
    }
    EXPECT_FLOAT_EQ(gone->MaxX(), 15.f);
    EXPECT_TRUE(empty->IsBroken());
}

// ------------------------------------------------------------------------------------------- question block

TEST_F(BlocksTest, QuestionBlockBreaksOnlyForTheHeroInItsNormalState) {
    // Unlike a brick, this block ignores bullets, and the hero while tagged "Bleed" does not break
    // it either.
    struct Case { const char* tag; bool trigger; bool kinematic; bool breaks; };
    const Case cases[] = {
        {"Player", false, false, true},
        {"Bleed", false, false, false},
        {"Bullet", true, true, false},
    };
    for (const Case& c : cases) {
        engine->ClearScene();
        Build();
        QuestionController* q = MakeQuestion("Question", {4, 3, 0});
        GameObject* striker = MakeStriker({4, 2.2f, 0}, c.tag, c.trigger);
        if (c.kinematic) striker->GetComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType2D::Kinematic);
        StepUntil([&] { return q->IsBroken(); }, 30);
        EXPECT_EQ(q->IsBroken(), c.breaks) << c.tag;
        EXPECT_EQ(Played("question_break"), c.breaks ? 1 : 0) << c.tag;
        // Released stays null until the break, so it also tells whether an item came out.
        EXPECT_EQ(q->Released() != nullptr, c.breaks) << c.tag;
    }
}

TEST_F(BlocksTest, BrokenQuestionBlockReleasesAtItsOldPlaceAndBurstsLikeABrick) {
    auto* m = MakeWith<MushroomController>("Mushroom", {2, 0, 0});
    // Kept from walking, so it is still at 2, left of the block at 4, when the block breaks and
    // its range is cut.
    m->SetEnabled(false);
    m->minX = -5;
    m->maxX = 9;
    QuestionController* q = MakeQuestion("DestroyQuestion_Heart", {4, 3, 0});
    q->musMonster = m->gameObject();
    Step();
    // Read before the break, while the block still has its visible part and its pieces.
    GameObject* visible = q->question;
    GameObject* pieces[4] = {q->Child(1), q->Child(2), q->Child(3), q->Child(4)};
    GameObject* striker = MakeStriker({4, 2.2f, 0}, "Player");
    StepUntil([&] { return q->IsBroken(); }, 30);
    ASSERT_TRUE(q->IsBroken());
    // Taken out so that it cannot touch the item or the pieces while their first step is measured.
    striker->SetActive(false);
    GameObject* item = q->Released();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "Heart(Clone)");
    EXPECT_NEAR(item->transform().position().x, 4.f, 1e-4f);
    // The item appears at the old height of 3 while the block has already moved to 4, so the
    // release has to come before the lift or use the position saved from before it.
    EXPECT_NEAR(item->transform().position().y, 3.f, 0.05f) << "where the block was before it jumped";
    EXPECT_EQ(q->transform().position(), (Vec3{4, 4, 0}));
    EXPECT_TRUE(q->GetComponent<BoxCollider2D>()->isTrigger);
    // The patrol cut matches a brick's: the right end goes from 9 to 4 - 0.5 = 3.5.
    EXPECT_FLOAT_EQ(m->MaxX(), 3.5f);

    Step();
    auto* itemBody = item->GetComponent<Rigidbody2D>();
    ASSERT_NE(itemBody, nullptr) << "the item gets a body of its own";
    EXPECT_EQ(itemBody->type(), BodyType2D::Dynamic);
    EXPECT_TRUE(item->GetComponent<BoxCollider2D>()->isTrigger);
    // One step of the push gives 100 * 0.02 = 2 upward, less one step of doubled gravity.
    EXPECT_NEAR(itemBody->velocity().y, 100.f * kStep + 2.f * kWorldGravity.y * kStep, 1e-3f) << "push (0, 100), gravity x2";
    EXPECT_FALSE(Alive(visible));
    // The upper pair gets 300 here where a brick gives 400; the lower pair is the same.
    ExpectBurst(pieces, {Vec2{-100, 300}, Vec2{100, 300}, Vec2{-100, 150}, Vec2{100, 150}});
}

TEST_F(BlocksTest, BlockNameChoosesTheItemAndOtherNamesDrawCoinOrBulletEvenly) {
    // Blocks in a row, every fourth one a heart block; all break in the same step, in creation order.
    constexpr int kBlocks = 240;
    std::vector<QuestionController*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        // Blocks stand 2.5 apart, from -300 to 297.5, so each striker meets only its own block.
        const Vec3 at{-300.f + 2.5f * i, 6.f, 0};
        blocks.push_back(MakeQuestion(i % 4 == 3 ? "DestroyQuestion_Heart" : "Question Block", at));
    }
    Step();
    const std::uint64_t seed = 2024;
    Random::Seed(seed);
    // The draws are taken in advance and the seed set again, so the blocks should get the same
    // numbers in the order they break. Anything else drawing from Random in between would shift
    // the sequence.
    std::vector<int> draws;
    for (int i = 0; i < kBlocks; ++i) draws.push_back(Random::Range(0, 2));
    Random::Seed(seed);
    // Each striker starts the same distance below its block, so all the blocks break in one step
    // and waiting for the last one is enough.
    for (QuestionController* q : blocks) MakeStriker(q->transform().position() - Vec3{0, 0.72f, 0}, "Player");
    StepUntil([&] { return blocks.back()->IsBroken(); }, 30);

    int coins = 0, bullets = 0;
    for (int i = 0; i < kBlocks; ++i) {
        ASSERT_TRUE(blocks[i]->IsBroken()) << i;
        ASSERT_NE(blocks[i]->Released(), nullptr) << i;
        const std::string& got = blocks[i]->Released()->name();
        if (i % 4 == 3) {
            EXPECT_EQ(got, "Heart(Clone)") << "block " << i;
            continue;
        }
        // One draw per block, heart blocks included, so each block gets the draw of its turn.
        EXPECT_EQ(got, draws[i] == 1 ? "Coin(Clone)" : "Bullet(Clone)") << "block " << i;
        (got == "Coin(Clone)" ? coins : bullets)++;
    }
    // Every fourth of the 240 blocks gives a heart, which leaves 180 for coins and bullets.
    EXPECT_EQ(coins + bullets, 180);
    EXPECT_GT(coins, 60);  // 90 expected; 4 standard deviations is about 27
    EXPECT_GT(bullets, 60);
}

TEST_F(BlocksTest, ReleasedItemFallingOnTheHeroStaysATriggerAndIsTaken) {
    enum Item { kCoin, kBullet, kBoot, kMagnet, kHeart };
    struct Case { const char* block; Item item; };
    const Case cases[] = {{"Question", kCoin}, {"Question", kBullet}, {"DestroyQuestion_Boot", kBoot},
                          {"DestroyQuestion_Magnet", kMagnet}, {"DestroyQuestion_Heart", kHeart}};
    // Each item is tried with the hero in the normal state and in the hurt one, which have
    // different tags and collision layers.
    for (const bool hurt : {false, true}) {
        for (const Case& c : cases) {
            engine->ClearScene();
            Build();
            // Leaves room for the heart, which must raise the blood to 3.
            game->SetBlood(2);
            const int coins0 = data->_Coin(), bullets0 = data->_Bullet();
            QuestionController* q = MakeQuestion(c.block, {0, 2.6f, 0});
            if (c.item == kCoin) q->bulletItem = q->coinItem;  // the draw does not matter here
            if (c.item == kBullet) q->coinItem = q->bulletItem;
            Step();
            hero->Jump();  // head first into the block from below
            StepUntil([&] { return q->IsBroken(); }, 60);
            const std::string what = std::string(c.block) + (hurt ? ", hero hurt on layer 10" : ", hero on layer 9");
            ASSERT_TRUE(q->IsBroken()) << what;
            // Applied only after the break, because a hero tagged "Bleed" would not have broken
            // the block.
            if (hurt) {
                heroObject->SetTag("Bleed");
                heroObject->SetLayer(kHurtLayer);
            }
            GameObject* item = q->Released();
            ASSERT_NE(item, nullptr);
            auto* box = item->GetComponent<BoxCollider2D>();
            auto* coin = item->GetComponent<CoinItemController>();
            auto* bullet = item->GetComponent<BulletItemControl>();
            // A coin or bullet may be marked as collected while its object still exists; the other
            // items count as taken once they are gone. Alive is tested first, so the component
            // pointers are not read after the item has been destroyed.
            auto taken = [&] {
                return !Alive(item) || (coin && coin->Collected()) || (bullet && bullet->IsCollected());
            };
            StepUntil(taken, 120);
            ASSERT_TRUE(taken()) << what;
            // Watches a collected item for a few more frames, and stops once it is destroyed,
            // before box is used again.
            for (int i = 0; i < 5 && Alive(item); ++i) {
                EXPECT_TRUE(box->isTrigger) << what << ": the hero is not ground to rest on";
                Step();
            }
            switch (c.item) {
                // Compared with the count from before the break, so the stock the hero starts with
                // does not matter.
                case kCoin: EXPECT_EQ(data->_Coin() - coins0, 1) << what; break;
                case kBullet: EXPECT_EQ(data->_Bullet() - bullets0, 1) << what; break;
                case kBoot: EXPECT_TRUE(hero->IsBoot()) << what; break;
                case kMagnet: EXPECT_TRUE(hero->IsMagnet()) << what; break;
                case kHeart: EXPECT_EQ(game->Blood(), 3) << what; break;
            }
        }
    }
}

TEST_F(BlocksTest, ReleasedItemTouchingTheGroundFirstTurnsSolidAndRests) {
    struct Case { const char* block; const char* groundTag; bool rests; };
    const Case cases[] = {
        {"Question", "Untagged", true},
        {"DestroyQuestion_Boot", "Untagged", true},
        {"DestroyQuestion_Magnet", "Untagged", true},
        {"DestroyQuestion_Heart", "Untagged", false},  // a heart only stops on a wall
        {"DestroyQuestion_Heart", "wall", true},
    };
    for (const Case& c : cases) {
        engine->ClearScene();
        LevelOptions away;
        // The hero starts 12 units away, so the item reaches the ground without being taken.
        away.heroStart = {-12, 0, 0};
        Build(away);
        // The tag of the ground decides whether a heart stops, and it is set before the block
        // releases anything.
        ground->SetTag(c.groundTag);
        QuestionController* q = MakeQuestion(c.block, {0, 2.6f, 0});
        Step();
        GameObject* striker = MakeStriker({0, 1.8f, 0}, "Player");
        StepUntil([&] { return q->IsBroken(); }, 60);
        ASSERT_TRUE(q->IsBroken()) << c.block;
        // Removed, as it is tagged "Player" and would otherwise still be in the way of the falling
        // item.
        striker->SetActive(false);
        GameObject* item = q->Released();
        ASSERT_NE(item, nullptr);
        Step(90);  // 1.5 s: up a little, down onto the ground
        ASSERT_TRUE(Alive(item)) << c.block;
        const std::string what = std::string(c.block) + " on " + c.groundTag;
        // Solid means no longer a trigger. An item that stays a trigger does not rest on the
        // ground, which is why the other branch expects it below -1.
        EXPECT_EQ(!item->GetComponent<BoxCollider2D>()->isTrigger, c.rests) << what;
        if (c.rests) {
            EXPECT_NEAR(item->transform().position().y, 0.3f, 0.05f) << what << ": resting on the ground";
            EXPECT_NEAR(item->GetComponent<Rigidbody2D>()->velocity().y, 0.f, 0.05f) << what;
        } else {
            EXPECT_LT(item->transform().position().y, -1.f) << what << ": falls through";
        }
    }
}

// A block named almost like a power-up block would quietly give a coin or a bullet; loading refuses it instead.
TEST(QuestionBlockNamesTest, ANearMissOfAPowerUpNameIsAnErrorNamingTheObject) {
    // The refused names differ from a power-up name only in letter case or in the separators:
    // "Destroy-Question Magnet" is matched to "DestroyQuestion_Magnet". Plain "DestroyQuestion" is
    // accepted, because it names no power-up.
    struct Case {
        const char* name;
        bool block;          // the object is a question block
        const char* wanted;  // the power-up name the error offers, or nothing when the name is fine
    };
    const Case cases[] = {
        {"DestroyQuestion_Heart", true, nullptr},   {"DestroyQuestion_Boot", true, nullptr},
        {"Question Block", true, nullptr},          {"DestroyQuestion", true, nullptr},
        {"DestroyQuestion Heart", true, "DestroyQuestion_Heart"},
        {"destroyquestion_boot", true, "DestroyQuestion_Boot"},
        {"Destroy-Question Magnet", true, "DestroyQuestion_Magnet"},
        {"DestroyQuestion Heart", false, nullptr},  // not a block: its name chooses nothing
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<GameObject>> tree;
        tree.push_back(std::make_unique<GameObject>(c.name));
        // Without this component the object is not a question block, and even a near miss in its
        // name is accepted.
        if (c.block) tree.back()->AddComponent<QuestionController>();
        ProblemList problems;
        // The fault is reported twice, as a returned count and as an error in problems, and both
        // are checked.
        const int faults = CheckQuestionBlockNames(tree, "levels/LevelX.tmj", problems);
        if (!c.wanted) {
            EXPECT_EQ(faults, 0) << c.name;
            EXPECT_FALSE(problems.hasErrors()) << c.name;
            continue;
        }
        EXPECT_EQ(faults, 1) << c.name;
        ASSERT_EQ(problems.ErrorLines().size(), 1u) << c.name;
        const std::string line = problems.ErrorLines()[0];
        // The line starts its location with the level file, then gives the object's path and the
        // field, so the designer can find the object to rename.
        EXPECT_NE(line.find(std::string("levels/LevelX.tmj:/") + c.name + ":name: "), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("name it \"") + c.wanted + "\""), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace fh::test

#include "platform/render/particle_system.h"

#include "platform/render/assets.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

class ParticlesTest : public RenderTest {
protected:
    ParticlesTest() {
        dir.Write("particles.json", R"({"puff": {"burstCount": 5, "lifetime": 0.25, "speed": 0, "startSize": 1,
                                                "endSize": 1, "startColor": [0, 1, 0, 1], "endColor": [0, 1, 0, 1]},
                                       "broken": {"lifetime": "long", "colour": 1}})");
        ParticlePresets::SetFile(dir.File("particles.json"));
    }
    ~ParticlesTest() override { ParticlePresets::SetFile(""); }
};

TEST_F(ParticlesTest, BurstLivesItsLifetimeAndReplaysWhereMoved) {
    GameObject* o = Make("hit effect", {-4, 0, 0});
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->preset = "puff";
    fx->Awake();  // the preset applies when the component wakes; here it was set afterwards
    EXPECT_EQ(fx->burstCount, 5);
    EXPECT_FALSE(fx->isPlaying());
    const void* storage = fx->storage();

    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 5);
    Draw();
    EXPECT_EQ(PixelAtWorld(-4, 0), kGreen) << "particles are drawn where the effect played";
    Step(13);  // 0.25 s at 60 fps ends with the 15th frame (Draw stepped one)
    EXPECT_TRUE(fx->isPlaying());
    Step(1);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());

    // Moved and replayed: the new burst is at the new place; the array is the same one.
    o->transform().SetPosition({4, 0, 0});
    fx->Play();
    fx->Play();  // a second burst while the first flies: capped at the array, never reallocated
    EXPECT_EQ(fx->particleCount(), 5);
    Draw();
    EXPECT_EQ(PixelAtWorld(4, 0), kGreen);
    EXPECT_EQ(PixelAtWorld(-4, 0), kBlack);
    EXPECT_EQ(fx->storage(), storage);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 5) << "stopping lets the particles in flight fade out";
    fx->Clear();
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticlesTest, ParticlesMoveFallAndLoop) {
    auto* fx = Make("fountain")->AddComponent<ParticleSystem>();
    fx->burstCount = 20;
    fx->speed = 5;
    fx->speedRandom = 0;
    fx->spread = 0;  // straight up
    fx->gravity = 10;
    fx->lifetime = 2;
    fx->looping = true;
    fx->endColor = Color::White();
    fx->startSize = fx->endSize = 0.5f;
    fx->Awake();
    fx->Play();
    Step(30);  // 0.5 s: v = 5 - 10 t is 0 at the top, 1.25 up
    Draw();
    EXPECT_EQ(PixelAtWorld(0, 1.25f), kWhite);
    EXPECT_EQ(PixelAtWorld(0, 0.7f), kBlack);
    Step(150);  // past the lifetime: a looping effect has burst again
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 20);
}

TEST_F(ParticlesTest, PresetProblemsNameFileAndField) {
    auto* fx = Make("blood")->AddComponent<ParticleSystem>();
    fx->preset = "broken";
    fx->Awake();
    const std::string file = dir.File("particles.json");
    EXPECT_TRUE(Debug::Contains("particle presets " + file + ": preset 'broken' field \"lifetime\" must be a number"));
    EXPECT_TRUE(Debug::Contains("particle presets " + file +
                                ": preset 'broken' field \"colour\" must be one of the known fields (this one is unknown)"));
    EXPECT_FLOAT_EQ(fx->lifetime, 0.5f) << "a bad value keeps the component's own";
    fx->preset = "nothing";
    fx->Play();
    EXPECT_TRUE(Debug::Contains("ParticleSystem on 'blood': field preset names unknown preset 'nothing'"));
}

}  // namespace
}  // namespace fh::test

/*
 * Checks that script events reach the game on the frames they name, and that the run report holds
 * what happened. The replay system sets keys and buttons or clicks objects by name, a polling
 * system moves the input on, and a component notes the result each frame. The report test fills in
 * a record by hand, writes it with the engine's own state and parses the JSON again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/replay_system.h"
#include "platform/app/report.h"
#include "platform/input/input.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

// Polls input as the game's input system does, and records what each frame saw.
class InputSeen : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

class Recorder : public Component {
    AUTHORED(Recorder)
    INVOKABLE(Recorder, Click)
public:
    std::vector<std::string> seen;
    int clicks = 0;
    // The object has no UiButton: a script's click on the name "Next" ends up in this method.
    void Click() { ++clicks; }
    // Adds one entry per frame, even an empty one, so the index in `seen` is the frame number less
    // one.
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(Key::Space)) s += "jump-down ";
        if (Input::GetKey(Key::Right)) s += "right ";
        if (Input::GetButtonDown("Fire")) s += "fire-down ";
        seen.push_back(s);
    }
};

class ReplayTest : public SceneTest {
protected:
    ReplayTest() { Input::Reset(); }
    ~ReplayTest() override { Input::Reset(); }
    void Play(const std::string& script) {
        std::vector<ScriptEvent> ev;
        std::string err;
        // A fatal assertion in a helper leaves only the helper, so the test that called Play
        // carries on without the two systems.
        ASSERT_TRUE(ParseInputScript(script, "t.input", &ev, &err)) << err;
        engine->AddSystem(std::make_shared<ReplaySystem>(std::move(ev)));
        engine->AddSystem(std::make_shared<InputSeen>());
    }
};

TEST_F(ReplayTest, EventsLandOnTheFramesTheyName) {
    auto* r = MakeWith<Recorder>("Next");
    Play("2 press Right\n3 tap Space\n4 release Right\n4 tap Fire\n5 click Next\n");
    Step(5);
    ASSERT_EQ(r->seen.size(), 5u);
    EXPECT_EQ(r->seen[0], "");
    EXPECT_EQ(r->seen[1], "right ");
    // Right is still held from frame 2, so it is seen beside the tap.
    EXPECT_EQ(r->seen[2], "jump-down right ");
    EXPECT_EQ(r->seen[3], "fire-down ") << "a tap is held for its frame only";
    EXPECT_EQ(r->clicks, 1);
}

TEST_F(ReplayTest, ClickOnAMissingObjectIsLogged) {
    Play("1 click Nowhere\n");
    Step();
    // Fatal, because calling back() on an empty log is undefined.
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().text.find("Nowhere"), std::string::npos);
}

TEST_F(ReplayTest, ReportHoldsFramesLogStoreAndObjects) {
    GameObject* hero = Make("Hero", {1, 2, 0});
    hero->SetTag("Player");
    hero->SetLayer(9);
    hero->transform().Rotate(0, 180, 0);
    Step(3);
    Debug::Log("hello");
    RunReport rep;
    rep.frames = 3;
    rep.finalScene = "Demo";
    rep.sceneLoads = {{0, "Demo"}};
    rep.store = {{"Coin", 5}};
    std::string path = ::testing::TempDir() + "/fernhop_report.json";
    std::string err;
    // The frame count, scene loads and store come from `rep`; the log and the objects are taken
    // from the engine.
    ASSERT_TRUE(WriteRunReport(path, rep, *engine, &err)) << err;
    std::ifstream in(path);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 3);
    EXPECT_EQ(j["scene"], "Demo");
    EXPECT_EQ(j["log"].back()["text"], "hello");
    // Logged after three steps, so the line carries frame 3.
    EXPECT_EQ(j["log"].back()["frame"], 3);
    EXPECT_EQ(j["store"]["Coin"], 5);
    EXPECT_EQ(j["sceneLoads"][0]["scene"], "Demo");
    auto o = j["objects"][0];
    EXPECT_EQ(o["name"], "Hero");
    EXPECT_EQ(o["tag"], "Player");
    EXPECT_EQ(o["layer"], 9);
    EXPECT_EQ(o["position"][1], 2.0);
    // The rotation is a quaternion: half a turn about y has y = sin(90°) = 1.
    EXPECT_EQ(o["rotation"][1], 1.0);
}

}  // namespace
}  // namespace fh::test

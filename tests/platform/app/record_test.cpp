/*
 * Checks that a recorded run can be played back exactly. A script goes through the replay system
 * into the input state, a component notes what the game sees each frame, and the recorder writes
 * its own script from the same run. That recording is then played in a fresh engine, and both what
 * was seen and the text written must match the first run. Further tests cover which button clicks
 * are recorded and the option that names the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/input_script.h"
#include "platform/app/options.h"
#include "platform/app/recorder.h"
#include "platform/app/replay_system.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

// Moves the input state on by one frame, the part of the input system that these tests need
// without a window.
class InputPoll : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

// What the game sees of the keys and buttons each frame.
class Witness : public Component {
    AUTHORED(Witness)
public:
    std::vector<std::string> seen;
    // Writes three digits for each key and button: held, went down, went up. A key pressed this
    // frame reads 110 and one held from before reads 100, so a change that comes one frame late
    // makes the strings differ.
    void Update() override {
        std::ostringstream s;
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Space})
            s << Input::GetKey(k) << Input::GetKeyDown(k) << Input::GetKeyUp(k) << ' ';
        for (const char* b : {"Jump", "Fire", "Pause"}) s << Input::GetButton(b) << Input::GetButtonDown(b) << Input::GetButtonUp(b) << ' ';
        seen.push_back(s.str());
    }
};

class RecordTest : public SceneTest {
protected:
    RecordTest() { Input::Reset(); }
    ~RecordTest() override { Input::Reset(); }
    std::string path = ::testing::TempDir() + "/record_test.input";
    // The old engine is destroyed before the new one is made, so no system or object of the first
    // run takes part in the second.
    void ResetEngine() {
        engine.reset();
        Input::Reset();
        engine = std::make_unique<Engine>();
    }

    /// Plays a script with the recorder on; returns what the game saw, and the recording's text.
    std::vector<std::string> Play(const std::string& script, int frames, std::string* recorded) {
        std::vector<ScriptEvent> ev;
        std::string err;
        EXPECT_TRUE(ParseInputScript(script, "t.input", &ev, &err)) << err;
        // The replay is added before the poll, and the recorder after both, so it works on input
        // already updated for the frame.
        engine->AddSystem(std::make_shared<ReplaySystem>(std::move(ev)));
        engine->AddSystem(std::make_shared<InputPoll>());
        auto rec = std::make_shared<RecordSystem>(path, "Level1", 1);
        engine->AddSystem(rec);
        auto* w = MakeWith<Witness>("Witness");
        Step(frames);
        // Finish comes before the file is read back, and its frame count goes into the header.
        EXPECT_TRUE(rec->Finish(frames, &err)) << err;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        *recorded = text.str();
        // Returned as a copy, because the component is gone once ResetEngine destroys its engine.
        return w->seen;
    }
};

TEST_F(RecordTest, WhatWasPlayedIsWrittenSoThatPlayingItBackIsTheSameFrameForFrame) {
    // Held keys, a tap, a release and a new press before one frame, on-screen buttons.
    const std::string script = "2 press Right\n3 tap Up\n5 release Right\n5 press Right\n6 tap Jump\n7 press Fire\n"
                               "9 release Fire\n9 release Right\n10 tap Space\n11 tap Pause\n";
    std::string recorded;
    const auto first = Play(script, 14, &recorded);
    // The header lines begin with #, so the script parser skips them and the recording can be
    // played as it stands.
    EXPECT_EQ(recorded.rfind("# scene: Level1\n# frames: 14\n# seed: 1\n", 0), 0u) << recorded;
    // A release and a new press in one frame leave the key held at its end, so both events must be
    // written, in this order.
    EXPECT_NE(recorded.find("5 release Right\n5 press Right\n"), std::string::npos) << recorded;
    // A tap is written as a press and a release one frame later, which holds the button for the
    // same single frame.
    EXPECT_NE(recorded.find("6 press Jump\n7 release Jump\n"), std::string::npos) << recorded;

    // A fresh engine plays the recording back.
    ResetEngine();
    std::string again;
    const auto second = Play(recorded, 14, &again);
    EXPECT_EQ(second, first);
    EXPECT_EQ(again, recorded) << "recording a played-back recording writes the same file";
}

TEST_F(RecordTest, ClicksOfAFingerOrTheMouseAreWrittenByObjectNameAndClicksFromCodeAreNot) {
    auto rec = std::make_shared<RecordSystem>(path, "Home", 1);
    engine->AddSystem(rec);
    GameObject* play = Make("Play button");
    auto* button = play->AddComponent<UiButton>();
    GameObject* off = Make("Locked button");
    auto* locked = off->AddComponent<UiButton>();
    locked->interactable = false;
    // Three frames have run, so the click that follows belongs to frame 4, the next one to play.
    Step(3);
    button->PointerDown(1);
    button->PointerUp(1, true);
    button->Click();                // a replay or a key menu
    button->PointerDown(2);
    button->PointerUp(2, false);    // lifted off the button: no click
    locked->PointerDown(3);
    locked->PointerUp(3, true);
    EXPECT_EQ(rec->lines(), (std::vector<std::string>{"4 click Play button"}));
}

// The path is stored as given, and an option left without its value is refused with a message that
// names it.
TEST(RecordOption, NamesTheFileToWrite) {
    std::string err;
    auto o = ParseOptions({"--scene", "Level4", "--record", "replays/Level4.input"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->recordPath, "replays/Level4.input");
    EXPECT_FALSE(ParseOptions({"--record"}, &err));
    EXPECT_NE(err.find("--record"), std::string::npos) << err;
}

}  // namespace
}  // namespace fh::test

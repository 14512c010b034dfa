/*
 * Checks the two parsers that decide how a run goes: one turns command-line arguments into
 * options, the other turns script text into events sorted by frame. Both report failure by a false
 * result together with a message in `err`, and the tests check that the message points at the
 * fault. FrameLocked is then asked of parsed options, since it decides whether frames step by the
 * fixed time. The cases are mostly tables, and each failure prints the row it came from.
 */
#include <gtest/gtest.h>

#include "platform/app/input_script.h"
#include "platform/app/options.h"

namespace fh {
namespace {

TEST(RunOptions, ParsesEveryOption) {
    std::string err;
    auto o = ParseOptions({"--headless", "--scene", "Level1", "--frames", "120", "--frame-dt", "0.02", "--seed", "7",
                           "--store", "/tmp/s.db", "--input", "in.txt", "--report", "r.json", "--size", "1024x768"},
                          &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Level1");
    EXPECT_EQ(o->frames, 120);
    EXPECT_DOUBLE_EQ(o->frameDt, 0.02);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->storePath, "/tmp/s.db");
    // The single value "1024x768" is split at the x into two numbers.
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
}

// A script watched in a window must step as it does headless, or the hero runs further each frame on a slow
// screen and the replay loses its way; only free play in a window takes the real frame time.
TEST(RunOptions, ScriptsRecordedOrPlayedBackStepByTheFixedFrameTime) {
    struct Case {
        std::vector<std::string> args;
        bool locked;
    };
    // A headless run, a recording and a playback are locked, the last two even in a window. Just
    // the final row, a window with no script in either direction, is not.
    for (const Case& c : std::vector<Case>{{{"--headless", "--frames", "1"}, true},
                                           {{"--record", "out.input"}, true},
                                           {{"--input", "replays/Level1.input", "--frames", "60"}, true},
                                           {{"--scene", "Level1"}, false}}) {
        std::string err;
        auto o = ParseOptions(c.args, &err);
        ASSERT_TRUE(o) << err;
        EXPECT_EQ(FrameLocked(*o), c.locked) << c.args[0];
    }
}

TEST(RunOptions, RejectsBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The word expected in the message is usually the argument at fault. The row with --headless
    // alone differs: a headless run must be given a frame count, so the message has to name the
    // missing --frames. The last row shows that --frame-times is refused in a headless run, though
    // each option in it is well formed.
    for (const Case& c : std::vector<Case>{{{"--frames", "ten"}, "--frames"},
                                           {{"--frames"}, "--frames"},
                                           {{"--frame-dt", "0"}, "--frame-dt"},
                                           {{"--size", "100"}, "--size"},
                                           {{"--bogus"}, "--bogus"},
                                           {{"--headless"}, "--frames"},
                                           {{"--seed", "-1"}, "--seed"},
                                           {{"--headless", "--frames", "1", "--frame-times", "t.txt"}, "--frame-times"}}) {
        std::string err;
        EXPECT_FALSE(ParseOptions(c.args, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
    }
}

TEST(InputScript, ParsesEventsCommentsAndNamesWithSpaces) {
    std::vector<ScriptEvent> ev;
    std::string err;
    // The script lists frame 90 before frame 40, so the parsed order is 10, 30, 40, 90 and the
    // click moves from third to last. The blank line and the comments give no events, and the
    // trailing comment must not end up in the target "Space".
    ASSERT_TRUE(ParseInputScript("# walk and jump\n10 press Right\n\n30 tap Space  # jump\n90 click Next Button\n"
                                 "40 release Right\n",
                                 "walk.input", &ev, &err))
        << err;
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].frame, 10);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(ev[1].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(ev[1].target, "Space");
    EXPECT_EQ(ev[2].frame, 40) << "events are put in frame order";
    EXPECT_EQ(ev[3].target, "Next Button");
}

TEST(InputScript, ByteOrderMarkIsSkippedAndOnScreenButtonsAreKnown) {
    std::vector<ScriptEvent> ev;
    std::string err;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined up, the "10" would become part of \xBF.
    ASSERT_TRUE(ParseInputScript("\xEF\xBB\xBF" "10 press Right\n20 tap Jump\n30 tap Fire\n", "bom.input", &ev, &err))
        << err;
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].target, "Right");
    EXPECT_EQ(ev[1].target, "Jump");
}

TEST(InputScript, BadLineIsRejectedWithItsLineNumber) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (Case c : {Case{"10 press Right\nx press Left\n", "walk.input:2:"}, Case{"5 hop Space\n", "walk.input:1:"},
                   Case{"1 press\n", "walk.input:1:"}, Case{"0 press Left\n", "walk.input:1:"},
                   Case{"3 press Left\n\n# c\n-4 tap Up\n", "walk.input:4:"},
                   Case{"10 press right\n", "walk.input:1:"}, Case{"1 tap Up\n2 tap Bogus\n", "walk.input:2:"},
                   Case{"\xEF\xBB\xBF" "1 tap Up\n2 release \xEF\xBB\xBFUp\n", "walk.input:2:"}}) {
        std::vector<ScriptEvent> ev;
        std::string err;
        EXPECT_FALSE(ParseInputScript(c.text, "walk.input", &ev, &err)) << c.text;
        // A search limited to position 0 finds the text only if the message begins with it.
        EXPECT_EQ(err.rfind(c.where, 0), 0u) << err;
    }
}

}  // namespace
}  // namespace fh

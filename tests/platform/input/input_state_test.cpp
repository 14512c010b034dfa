// The per-frame edge rules, shared by keys, virtual buttons and pointers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace fh {
namespace {

// One input's flags as read in a single frame. Both edges are kept apart from held because one
// frame can report a release and a press together, as kRepress does.
struct Seen {
    bool held, pressed, released;
    bool operator==(const Seen&) const = default;
};

std::string Show(const Seen& s) {
    return std::string(s.held ? "held" : "-") + "/" + (s.pressed ? "pressed" : "-") + "/" +
           (s.released ? "released" : "-");
}

/// One feeder: how a test presses, releases and reads back one input.
struct Channel {
    const char* name;
    std::function<void(bool)> feed;
    std::function<Seen()> read;
};

// An id missing from the list reads as idle, so a finger that has left matches kIdle just as a key
// at rest does.
Seen ReadPointer(long long id) {
    for (const Pointer& p : Input::Pointers())
        if (p.id == id) return {p.down, p.pressed, p.released};
    return {false, false, false};
}

// The lambdas capture nothing because the state lives in Input itself, so a channel must feed the
// same key, button name or pointer id that it reads back.
std::vector<Channel> Channels() {
    return {
        {"key", [](bool d) { Input::SetKey(Key::Up, d); },
         [] { return Seen{Input::GetKey(Key::Up), Input::GetKeyDown(Key::Up), Input::GetKeyUp(Key::Up)}; }},
        {"button", [](bool d) { Input::SetButton("Jump", d); },
         [] { return Seen{Input::GetButton("Jump"), Input::GetButtonDown("Jump"), Input::GetButtonUp("Jump")}; }},
        {"finger",
         [](bool d) { d ? Input::PointerDown(7, {10, 20}) : Input::PointerUp(7, {10, 20}); },
         [] { return ReadPointer(7); }},
    };
}

// Each frame: what is fed before it ("D" down, "U" up), then what that frame must show.
struct Frame {
    // One character per event, fed in order ahead of a single BeginFrame; an empty string feeds
    // nothing and shows what the input does unaided.
    const char* feed;
    Seen expect;
};
struct Case {
    const char* name;
    std::vector<Frame> frames;
};

constexpr Seen kIdle{false, false, false};
constexpr Seen kPress{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kRelease{false, false, true};
constexpr Seen kRepress{true, true, true};  // released and pressed again within one frame

// A release that follows a press within one frame is held over. In "press again in the frame a tap
// shows", "DU" reads as kPress with a release still owed; the next "D" joins that release in one
// frame, giving kRepress, and since the last event was a press the third frame is kHeld.
const std::vector<Case> kCases = {
    {"hold then release", {{"D", kPress}, {"", kHeld}, {"", kHeld}, {"U", kRelease}, {"", kIdle}}},
    {"tap between frames shows one press, released next frame", {{"DU", kPress}, {"", kRelease}, {"", kIdle}}},
    {"two taps between frames are one press", {{"DUDU", kPress}, {"", kRelease}, {"", kIdle}}},
    {"repeated downs are one press", {{"DDD", kPress}, {"D", kHeld}, {"U", kRelease}}},
    {"release and re-press while held", {{"D", kPress}, {"UD", kRepress}, {"", kHeld}, {"U", kRelease}}},
    {"release, press, release while held", {{"D", kPress}, {"UDU", kRepress}, {"", kRelease}, {"", kIdle}}},
    {"press again in the frame a tap shows", {{"DU", kPress}, {"D", kRepress}, {"", kHeld}}},
    {"tap in the frame a tap shows", {{"DU", kPress}, {"DU", kRepress}, {"", kRelease}, {"", kIdle}}},
    {"a release of nothing is ignored", {{"U", kIdle}, {"D", kPress}}},
};

TEST(InputState, EdgeRulesHoldForKeysButtonsAndPointers) {
    for (const Channel& ch : Channels())
        for (const Case& c : kCases) {
            // Input's state outlives a case, and some cases end with the input still held, so
            // without this the leftovers would spoil the next case's first frame.
            Input::Reset();
            for (std::size_t f = 0; f < c.frames.size(); ++f) {
                for (const char* p = c.frames[f].feed; *p; ++p) ch.feed(*p == 'D');
                // Fed events become readable here, so the order must be feed, BeginFrame, read.
                Input::BeginFrame();
                const Seen got = ch.read();
                EXPECT_EQ(got, c.frames[f].expect) << ch.name << ", " << c.name << ", frame " << f + 1 << ": got "
                                                   << Show(got) << ", expected " << Show(c.frames[f].expect);
            }
        }
}

TEST(InputState, ChangesWaitForTheNextFrame) {
    Input::Reset();
    Input::BeginFrame();
    Input::SetKey(Key::Left, true);
    Input::PointerDown(1, {5, 5});
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::Pointers().empty());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    // No BeginFrame follows this release, so the key must go on reading as held.
    Input::SetKey(Key::Left, false);
    EXPECT_TRUE(Input::GetKey(Key::Left)) << "a release mid-frame must not change what this frame reads";
}

TEST(InputState, PointersKeepTheirOrderPositionAndLeaveAfterTheirReleaseFrame) {
    Input::Reset();
    Input::PointerDown(5, {100, 200});
    Input::PointerDown(kMousePointer, {1, 2});
    Input::BeginFrame();
    // Fatal, because the next lines index the list.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[0].id, 5);
    EXPECT_EQ(Input::Pointers()[1].id, kMousePointer);

    // Set on the current list, then expected to be gone after the next BeginFrame although the
    // finger stays down.
    Input::MutablePointers()[0].captured = true;
    Input::PointerMove(5, {110, 190});
    Input::PointerMove(99, {0, 0});  // never went down: ignored
    Input::PointerUp(kMousePointer, {3, 4});
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[0].position, (Vec2{110, 190}));
    EXPECT_FALSE(Input::Pointers()[0].captured) << "capture lasts one frame";
    EXPECT_TRUE(Input::Pointers()[1].released);
    EXPECT_EQ(Input::Pointers()[1].position, (Vec2{3, 4})) << "the release frame shows where the pointer let go";

    // The mouse has had its release frame, so it drops out now and finger 5, still down, moves on
    // alone.
    Input::BeginFrame();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, 5);
}

TEST(InputState, ReleaseAllLetsGoOfEverythingOnce) {
    Input::Reset();
    Input::SetKey(Key::Right, true);
    Input::SetButton("Fire", true);
    Input::PointerDown(3, {1, 1});
    // The three inputs must be held before ReleaseAll, or it would have nothing to let go of.
    Input::BeginFrame();
    Input::ReleaseAll();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].released);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Right));
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST(InputState, KeyNamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        // Starts at a value no pass expects, so a parser that returned true without writing the
        // key would be caught.
        Key k = Key::Count;
        ASSERT_TRUE(ParseKey(KeyName(static_cast<Key>(i)), &k)) << KeyName(static_cast<Key>(i));
        EXPECT_EQ(k, static_cast<Key>(i));
    }
    Key k = Key::Left;
    EXPECT_FALSE(ParseKey("Jump", &k));
    EXPECT_FALSE(ParseKey("left", &k)) << "names are exact";
}

}  // namespace
}  // namespace fh

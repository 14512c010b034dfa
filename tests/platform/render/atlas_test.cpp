/*
 * Checks the reading of sprite atlases at two levels: ParseAtlas turns one JSON text into frames
 * and clips and adds a message to errors for what it cannot use, and SpriteLibrary looks names up
 * across a folder of such files. The parser's tests need only strings, while the library's test
 * writes real files and reads the complaints from the Debug log.
 */
#include "platform/render/atlas.h"

#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

TEST(Atlas, ReadsFramesPivotsSlicesAndClips) {
    std::vector<std::string> errors;
    auto a = ParseAtlas(R"({"image": "hero.png", "pixelsPerUnit": 16,
        "frames": {"a": {"x": 1, "y": 2, "w": 3, "h": 4, "pivotX": 0.25, "pivotY": 0, "slice": [1, 2, 3, 4]},
                   "b": {"x": 0, "y": 0, "w": 8, "h": 8}},
        "clips": {"c": {"frames": ["b", "a"], "fps": 12, "loop": false}}})",
                        "sprites/hero.json", errors);
    ASSERT_TRUE(a);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(a->image, "sprites/hero.png") << "the image sits next to its JSON";
    EXPECT_FLOAT_EQ(a->pixelsPerUnit, 16);
    const SpriteFrame& f = a->frames.at("a");
    EXPECT_EQ((std::vector<int>{f.x, f.y, f.w, f.h}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(f.pivotX, 0.25f);
    EXPECT_FLOAT_EQ(f.pivotY, 0.f);
    EXPECT_TRUE(f.sliced);
    EXPECT_EQ(f.slice[3], 4);
    EXPECT_FLOAT_EQ(a->frames.at("b").pivotX, 0.5f) << "default pivot is the centre";
    const SpriteClip& c = a->clips.at("c");
    ASSERT_EQ(c.frames.size(), 2u);
    // The clip points at the frame held by the atlas rather than at a copy, so it is usable only
    // while the atlas's own frame lives. Order comes from the clip's list, b then a, which puts a
    // at index 1.
    EXPECT_EQ(c.frames[1], &f);
    EXPECT_FALSE(c.loop);
    EXPECT_FLOAT_EQ(c.fps, 12);
}

TEST(Atlas, BadEntriesAreNamedAndSkippedTheRestKept) {
    std::vector<std::string> errors;
    auto a = ParseAtlas(R"({"image": "x.png",
        "frames": {"ok": {"x": 0, "y": 0, "w": 4, "h": 4},
                   "nowidth": {"x": 0, "y": 0, "h": 4},
                   "negative": {"x": 0, "y": 0, "w": -4, "h": 4},
                   "badslice": {"x": 0, "y": 0, "w": 4, "h": 4, "slice": [1, 2]}},
        "clips": {"walk": {"frames": ["ok", "ghost"], "fps": 0}, "empty": {"frames": ["ghost"]}}})",
                        "x.json", errors);
    ASSERT_TRUE(a);
    // Messages must match whole, but their order is free.
    for (const char* want : {"atlas x.json: frame 'nowidth': field \"w\" missing or not a number",
                             "atlas x.json: frame 'negative': fields \"w\" and \"h\" must be positive and \"x\", \"y\" not negative",
                             "atlas x.json: frame 'badslice': field \"slice\" must be four non-negative numbers [l, t, r, b]",
                             "atlas x.json: clip 'walk': field \"fps\" must be a positive number; using 8",
                             "atlas x.json: clip 'walk': unknown frame \"ghost\"",
                             "atlas x.json: clip 'empty': no usable frames"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), want), errors.end()) << want;
    EXPECT_EQ(a->frames.count("ok"), 1u);
    EXPECT_EQ(a->frames.count("nowidth"), 0u);
    EXPECT_EQ(a->frames.count("badslice"), 1u) << "a bad slice leaves a plain frame";
    // walk asked for ok and ghost and keeps the one that exists; empty asked for ghost alone, and
    // with no frame left the whole clip is dropped.
    EXPECT_EQ(a->clips.at("walk").frames.size(), 1u);
    EXPECT_EQ(a->clips.count("empty"), 0u);

    // Emptied so that the comparison of the whole list sees only what the broken text adds.
    errors.clear();
    EXPECT_FALSE(ParseAtlas("{ not json", "broken.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"atlas broken.json: not valid JSON"});
}

TEST(SpriteLibraryTest, FindsAcrossTheFolderAndReportsClashes) {
    TempDir dir;
    WriteTestArt(dir);
    dir.Write("other.json", R"({"image": "test.png", "frames": {"t/white": {"x": 0, "y": 0, "w": 2, "h": 2},
                                                              "o/only": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    dir.Write("tileset.json", R"({"tilewidth": 32})");  // not an atlas: skipped quietly
    Debug::Clear();
    ResetReports();
    SpriteLibrary::SetDirectory(dir.path.string());
    ASSERT_NE(SpriteLibrary::FindFrame("o/only"), nullptr);
    EXPECT_EQ(SpriteLibrary::FindFrame("t/white")->w, 2) << "files load in name order: other.json first";
    EXPECT_NE(SpriteLibrary::FindClip("t/cycle"), nullptr);
    EXPECT_EQ(SpriteLibrary::FindFrame("missing"), nullptr);
    // One line in all: the clash is reported against the later file, while tileset.json and the
    // failed lookup of "missing" add nothing. ASSERT, because the next check indexes the list.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0].text, "atlas " + dir.File("test.json") + ": frame 't/white' already comes from " +
                                          dir.File("other.json"));
    // The library is static and dir goes at the end of the scope, so it must not be left pointing
    // there.
    SpriteLibrary::SetDirectory("");
}

}  // namespace
}  // namespace fh::test

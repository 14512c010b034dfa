// Files a designer's slip or a download could hand the loaders: each gives an error naming the file and
// what is wrong in it, and nothing crashes, aborts or runs away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/scene/level_rules.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/validator.h"
#include "tests/platform/scene/probe_components.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

namespace fs = std::filesystem;

/// A copy of the small test assets in a scratch folder, to break one file at a time.
class HostileInputTest : public ::testing::Test {
protected:
    // The test's name and the process id keep tests that run side by side out of each other's
    // folders. The folder is removed first because a run that was killed may have left one under
    // the same name.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("fh_hostile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        fs::remove_all(root_);
        fs::copy(SceneData(), root_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Creates missing folders and replaces a file that is already there. The stream is a
    // temporary, so the text is flushed and closed by the end of the statement, before a loader
    // opens the file.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::vector<std::string> Validate() { return ValidateAssets(root_).problems; }
    // One single line must hold all the parts, in any order. Parts spread over two lines don't
    // count, which is how a test proves that the file and its fault are named together.
    static bool Has(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return l.find(p) != std::string::npos; });
        });
    }
    // Each line is cut to 300 characters so that a failure stays readable even when a message
    // quotes a huge input.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "  " + l.substr(0, 300) + "\n";
        return out;
    }

    fs::path root_;
};

// n must not be negative: the cast would turn it into an enormous size to reserve.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

/// A map of the test assets' size with the given layers (JSON text).
std::string MapWith(const std::string& layers, const std::string& size = "\"width\":6, \"height\":4, \"tilewidth\":32, \"tileheight\":32") {
    // The layers text goes between the brackets as it stands, so the caller writes the commas
    // between layers. The size text replaces all four size fields together, not just one of them.
    return "{\"type\":\"map\", \"orientation\":\"orthogonal\", \"infinite\":false, " + size +
           ", \"tilesets\":[{\"firstgid\":1, \"source\":\"mini.tsj\"}], \"layers\":[" + layers + "]}";
}

TEST_F(HostileInputTest, NumberTooLargeForItsTypeIsAnErrorNamingFileAndField) {
    // 1e999 is well-formed JSON but lies beyond the largest double, about 1.8e308. Here it stands
    // in a float field, and below in a rule's count.
    Write("templates/Huge.json",
          R"({"root": {"components": [{"class": "ProbeControl", "speed": 1e999}]}})");
    Write("levels/rules.json", R"({"rules": [{"scenes": "numbered", "object": "Target", "count": 1e999}]})");
    // Both files are broken before the single validation, so this also shows that the first fault
    // doesn't hide the second.
    const auto problems = Validate();
    EXPECT_TRUE(Has(problems, {"templates/Huge.json", "1e999", "speed"})) << Joined(problems);
    EXPECT_TRUE(Has(problems, {"levels/rules.json", "1e999", "count"})) << Joined(problems);
}

TEST_F(HostileInputTest, DeepNestingIsRefusedWithAClearError) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::string expected;
    };
    const std::string group = R"({"type":"group", "name":"G", "layers":[)";
    // Two different limits are tried. Each group opens an object and an array, so 2,000 groups
    // make 4,000 levels of JSON and meet the general nesting limit. Forty groups make only about
    // 80 levels, which get past that limit and meet the one of 32 for group layers.
    const std::vector<Case> cases = {
        {"scene of 20,000 nested children", "scenes/Deep.json",
         R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", 20000) + Repeat("]}", 20000) + "]}",
         "nesting deeper than"},
        {"map of 2,000 nested groups", "levels/Groups2000.tmj", MapWith(Repeat(group, 2000) + Repeat("]}", 2000)),
         "nesting deeper than"},
        {"map of 4,000 nested groups", "levels/Groups4000.tmj", MapWith(Repeat(group, 4000) + Repeat("]}", 4000)),
         "nesting deeper than"},
        {"map of 40 nested groups", "levels/Groups40.tmj", MapWith(Repeat(group, 40) + Repeat("]}", 40)),
         "group layers nest deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.text);
        // Scenes and maps are both asked for by bare name: "levels/Groups40.tmj" is loaded as
        // "Groups40".
        const std::string stem = fs::path(c.file).stem().string();
        LoadedScene scene = SceneLoader(root_).LoadByName(stem);
        const auto errors = scene.problems.ErrorLines();
        EXPECT_TRUE(Has(errors, {c.file, c.expected})) << Joined(errors);
        // Removed so that the next case finds no broken file but its own.
        fs::remove(root_ / c.file);
    }
    // Eight groups are under both limits. Only messages about nesting are looked for here, so the
    // test says nothing about other errors.
    Write("levels/Groups8.tmj", MapWith(Repeat(group, 8) + Repeat("]}", 8)));
    const auto errors = SceneLoader(root_).LoadByName("Groups8").problems.ErrorLines();
    EXPECT_FALSE(Has(errors, {"nest"})) << "a few groups inside each other are fine:\n" << Joined(errors);
}

TEST_F(HostileInputTest, MapSizesBeyondReasonAreErrorsBeforeAnyArithmetic) {
    // The cases differ in where a plain int would give way. 1e10 doesn't fit at all, while
    // 2147483647 is the largest int and is still refused. 200000000 rows fit, but at 16 pixels
    // each they come to 3,200,000,000 pixels, more than an int holds. 100000 by 100000 gives
    // 10,000,000,000 cells from two harmless-looking numbers.
    const std::vector<std::pair<std::string, std::string>> sizes = {
        {"\"width\":1e10, \"height\":4, \"tilewidth\":32, \"tileheight\":32", "width is out of range"},
        {"\"width\":6, \"height\":2147483647, \"tilewidth\":32, \"tileheight\":2", "height is out of range"},
        {"\"width\":6, \"height\":200000000, \"tilewidth\":32, \"tileheight\":16", "is too large"},
        {"\"width\":100000, \"height\":100000, \"tilewidth\":32, \"tileheight\":32", "is too large"},
        {"\"width\":6, \"height\":4, \"tilewidth\":1e300, \"tileheight\":-1e300", "tilewidth is out of range"},
        {"\"width\":6, \"height\":4, \"tilewidth\":32, \"tileheight\":100000", "at most 4096 pixels"},
    };
    for (const auto& [size, expected] : sizes) {
        SCOPED_TRACE(size);
        // The same file is overwritten in each round, so only the current size is on disk when the
        // map is loaded.
        Write("levels/Huge.tmj", MapWith("", size));
        const auto errors = SceneLoader(root_).LoadByName("Huge").problems.ErrorLines();
        EXPECT_TRUE(Has(errors, {"levels/Huge.tmj", expected})) << Joined(errors);
    }
    // Tileset and tile numbers out of range are refused the same way, not cast.
    Write("levels/BadSet.tmj",
          R"({"type":"map", "width":2, "height":1, "tilewidth":32, "tileheight":32,
              "tilesets":[{"firstgid":1e10, "name":"t", "image":"mini.png", "tilewidth":32, "tileheight":32,
                           "columns":1e12, "tilecount":2147483647, "tiles":[{"id":1e20, "properties":[]}]}],
              "layers":[{"type":"tilelayer", "name":"L", "width":2, "height":1, "data":[1, 2]}]})");
    EXPECT_FALSE(SceneLoader(root_).LoadByName("BadSet").ok());
}

}  // namespace
}  // namespace fh::test

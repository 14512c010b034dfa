// The rules a finished level must meet, each shown failing on a copy of the shipped Level1 broken in one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/scene/validator.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadLevel1() {
    std::ifstream in(GameAssets() + "/levels/Level1.tmj");
    return json::parse(in);
}

json& ObjectNamed(json& map, const std::string& name) {
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (json& o : layer["objects"])
                if (o["name"] == name) return o;
    throw std::runtime_error("Level1 has no object named " + name);
}

void RemoveObjects(json& map, const std::function<bool(const json&)>& which) {
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup") {
            json kept = json::array();
            for (json& o : layer["objects"])
                if (!which(o)) kept.push_back(o);
            layer["objects"] = kept;
        }
}

// Moves a placed object's middle (a point, or a palette picture standing on its bottom-left corner) to a
// world position; Tiled's y counts down from the map's top.
void MoveTo(const json& map, json& o, double worldX, double worldY) {
    const double w = o.value("width", 0.0), h = o.value("height", 0.0);
    o["x"] = worldX * 32.0 - w / 2;
    o["y"] = (map["height"].get<double>() - worldY) * 32.0 + h / 2;
}

/// The world x of the middle of the first pit's zone, drawn as a rectangle in Tiled.
double PitX(const json& pit) { return (pit["x"].get<double>() + pit.value("width", 0.0) / 2) / 32.0; }

/// An assets folder that is the game's own except for its levels: the broken maps beside the real rule table
/// and tilesets.
class CompletenessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new fs::path(fs::temp_directory_path() / ("fernhop_completeness_" + std::to_string(::getpid())));
        fs::remove_all(*root);
        fs::create_directories(*root / "levels");
        for (const auto& entry : fs::directory_iterator(GameAssets()))
            if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), *root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(GameAssets() + "/levels"))
            if (entry.path().extension() != ".tmj") fs::create_symlink(entry.path(), *root / "levels" / entry.path().filename());

        auto write = [](const std::string& name, const std::function<void(json&)>& breakIt) {
            json map = ReadLevel1();
            breakIt(map);
            std::ofstream(*root / "levels" / (name + ".tmj")) << map.dump(1);
        };
        write("Level1", [](json&) {});
        write("Level2", [](json& m) {  // one star fewer
            bool removed = false;
            RemoveObjects(m, [&](const json& o) { return !removed && o["type"] == "Star" && (removed = true); });
        });
        write("Level3", [](json& m) { RemoveObjects(m, [](const json& o) { return o["type"] == "Checkpoint"; }); });
        write("Level4", [](json& m) {  // over the first pit
            const json& pit = ObjectNamed(m, "Pit");
            MoveTo(m, ObjectNamed(m, "StartPoint"), PitX(pit), 2.0);
        });
        write("Level5", [](json& m) { MoveTo(m, ObjectNamed(m, "StartPoint"), 2.0, 1.0); });   // in the ground
        write("Level6", [](json& m) { MoveTo(m, ObjectNamed(m, "Coin 24"), m["width"].get<double>() + 4.5, 2.6); });  // past the right edge
        write("Level7", [](json& m) { MoveTo(m, ObjectNamed(m, "Brick 2"), 12.5, 1.5); });     // sunk into the ground
        report = new ValidationReport(ValidateAssets(root->string()));
    }
    static void TearDownTestSuite() {
        delete report;
        fs::remove_all(*root);
        delete root;
    }
    static std::vector<std::string> LinesOf(const std::string& map) {
        std::vector<std::string> out;
        for (const auto& line : report->problems)
            if (line.find("/levels/" + map + ".tmj:") != std::string::npos) out.push_back(line);
        return out;
    }
    static bool Has(const std::string& map, const std::string& text) {
        const auto lines = LinesOf(map);
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static std::string All() {
        std::string out;
        for (const auto& line : report->problems) out += "  " + line + "\n";
        return out;
    }
    static fs::path* root;
    static ValidationReport* report;
};
fs::path* CompletenessTest::root = nullptr;
ValidationReport* CompletenessTest::report = nullptr;

TEST_F(CompletenessTest, TheShippedLevelIsComplete) { EXPECT_TRUE(LinesOf("Level1").empty()) << All(); }

TEST_F(CompletenessTest, EachBrokenLevelIsToldWhatIsWrongWithWhichObject) {
    // The expected texts name where the broken copies put things, read from the shipped map.
    json level1 = ReadLevel1();
    char buf[256];
    std::snprintf(buf, sizeof buf, ":/Map/Objects/StartPoint: has no solid ground below it (at %.2f, 2.00): the hero would fall",
                  PitX(ObjectNamed(level1, "Pit")));
    const std::string pitStart = buf;
    const double width = level1["width"].get<double>(), height = level1["height"].get<double>();
    std::snprintf(buf, sizeof buf, ":/Map/Objects/Coin 24: lies outside the map (at %.2f, 2.60; the map spans 0.00 to %.2f across, 0.00 to %.2f up)",
                  width + 4.5, width, height);
    const std::string outside = buf;
    std::string kept;  // the stars the copy keeps, in the map's order, as the rule lists them
    bool first = true;
    for (const json& layer : level1["layers"])
        if (layer["type"] == "objectgroup")
            for (const json& o : layer["objects"])
                if (o["type"] == "Star") {
                    if (!first) kept += (kept.empty() ? "" : ", ") + ("/Map/Objects/" + o["name"].get<std::string>());
                    first = false;
                }
    const std::string fewerStars = ":StarItemController: needs exactly 3 StarItemController, found 2: " + kept;
    struct Case {
        const char* map;
        const char* text;
    };
    for (const Case& c : {
             Case{"Level2", fewerStars.c_str()},
             Case{"Level3", ":CheckpointControl: needs at least 2 CheckpointControl, found 1: /Map/Objects/Target (the end flag and at least one checkpoint)"},
             Case{"Level4", pitStart.c_str()},
             Case{"Level5", ":/Map/Objects/StartPoint: starts inside the solid /Map/Ground"},
             Case{"Level6", outside.c_str()},
             Case{"Level7", ":/Map/Objects/Brick 2: solid, and placed inside the solid /Map/Ground"},
         }) {
        EXPECT_TRUE(Has(c.map, c.text)) << c.map << " should report: " << c.text << "\nproblems were:\n" << All();
        EXPECT_EQ(LinesOf(c.map).size(), 1u) << c.map << " breaks one rule only\n" << All();
    }
}

}  // namespace
}  // namespace fh::test

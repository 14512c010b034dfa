// The second boss's bee homes drop where the arena's map says: the shipped arena keeps the drop it always had,
// a map that sets the drop moves it, and a drop outside the map refuses the scene, naming file, object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/scene/validator.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/run_game.h"

namespace fh::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadArena() {
    std::ifstream in(GameAssets() + "/levels/LevelBoss2.tmj");
    return json::parse(in);
}

/// The arena with these float properties on its boss control.
json ArenaWith(const std::vector<std::pair<std::string, double>>& fields) {
    json map = ReadArena();
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (json& o : layer["objects"])
                if (o["type"] == "Boss2Control")
                    for (const auto& [name, value] : fields)
                        o["properties"].push_back({{"name", "Boss2Control." + name}, {"type", "float"}, {"value", value}});
    return map;
}

/// An assets folder that is the game's own but for its levels folder, which holds the given maps beside the
/// shipped tilesets and rule table.
class Boss2DropTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("fernhop_boss2_drop_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        for (const auto& entry : fs::directory_iterator(GameAssets()))
            if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(GameAssets() + "/levels"))
            if (entry.path().extension() != ".tmj") fs::create_symlink(entry.path(), root / "levels" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& name, const json& map) { std::ofstream(root / "levels" / (name + ".tmj")) << map.dump(1); }

    struct Home {
        bool active;
        double x, y;
    };
    /// The two bee homes at the end of a headless run of `frames` frames.
    std::vector<Home> HomesAt(const std::string& scene, int frames) {
        const json r = RunForReport({"--headless", "--scene", scene, "--frames", std::to_string(frames), "--seed", "1",
                                     "--assets", root.string()},
                                    (root / (scene + ".json")).string());
        std::vector<Home> homes;
        for (const json& o : r["objects"])
            if (o["name"] == "Bee home 1" || o["name"] == "Bee home 2")
                homes.push_back({o["active"].get<bool>(), o["position"][0].get<double>(), o["position"][1].get<double>()});
        return homes;
    }
    /// The bee homes in the frame of the first attack (about 4 s in), before they fall or push each other aside.
    std::vector<Home> HomesAtFirstDrop(const std::string& scene) {
        for (int frames = 230; frames <= 260; ++frames) {
            std::vector<Home> homes = HomesAt(scene, frames);
            if (homes.size() == 2 && homes[0].active) return homes;
        }
        ADD_FAILURE() << scene << ": no drop within frames 230 to 260";
        return {};
    }

    fs::path root;
};

TEST_F(Boss2DropTest, TheShippedArenaKeepsItsDropAndAMapThatSetsTheDropMovesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, double>> fields;
        double minX, maxX, posY;
    };
    for (const Case& c : {Case{"no fields: the drop the arena always had", {}, -7, 5.23, 14.5},
                          Case{"all three set", {{"minX", 8}, {"maxX", 9.5}, {"posY", 11}}, 8, 9.5, 11},
                          Case{"one spot", {{"minX", -3}, {"maxX", -3}}, -3, -3, 14.5}}) {
        Write("LevelBoss2", ArenaWith(c.fields));
        const auto homes = HomesAtFirstDrop("LevelBoss2");
        ASSERT_EQ(homes.size(), 2u) << c.what;
        for (const Home& h : homes) {
            EXPECT_TRUE(h.active) << c.what << ": both homes drop";
            EXPECT_GE(h.x, c.minX - 1e-4) << c.what;
            EXPECT_LE(h.x, c.maxX + 1e-4) << c.what;
            EXPECT_NEAR(h.y, c.posY, 1e-4) << c.what << ": from the drop height";
        }
    }
}

TEST_F(Boss2DropTest, ADropOutsideTheArenaIsAnErrorNamingFileObjectAndFieldAndRefusesTheScene) {
    // The arena's tile layers span x -16 to 16, y 0 to 17.
    struct Case {
        const char* map;
        std::vector<std::pair<std::string, double>> fields;
        const char* field;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"LevelBoss4", {{"minX", 3}, {"maxX", 1}}, "minX", "the drop range's left end (3) is right of maxX (1)"},
        {"LevelBoss5", {{"maxX", 40}}, "maxX", "the drop's right end 40 lies outside the map (x -16 to 16, y 0 to 17)"},
        {"LevelBoss6", {{"posY", -2}}, "posY", "the drop height -2 lies outside the map"},
        {"LevelBoss7", {{"minX", -20}}, "minX", "the drop's left end -20 lies outside the map"},
    };
    for (const Case& c : cases) Write(c.map, ArenaWith(c.fields));
    Write("LevelBoss2", ReadArena());
    const ValidationReport report = ValidateAssets(root);
    for (const Case& c : cases) {
        const std::string want = std::string("/levels/") + c.map + ".tmj:/Map/Objects/Boss control:Boss2Control." +
                                 c.field + ": " + c.message;
        int found = 0, ofMap = 0;
        for (const std::string& line : report.problems) {
            if (line.find(std::string("/levels/") + c.map + ".tmj:") != std::string::npos) ++ofMap;
            if (line.find(want) != std::string::npos) ++found;
        }
        EXPECT_EQ(found, 1) << c.map << ": wants ..." << want;
        EXPECT_EQ(ofMap, 1) << c.map << ": only the one fault";
    }
    for (const std::string& line : report.problems)
        EXPECT_EQ(line.find("/LevelBoss2.tmj:"), std::string::npos) << "the shipped arena is clean: " << line;

    EXPECT_EQ(RunFernhop({"--headless", "--scene", "LevelBoss5", "--frames", "30", "--assets", root.string()}), 3)
        << "a bad drop is bad data: the scene does not load";
}

}  // namespace
}  // namespace fh::test

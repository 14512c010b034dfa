/*
 * Runs the whole game through RunGame, as the command line would, and judges it by its exit
 * status, its report and the files it leaves. The demo scene's physics is compared with a hand
 * calculation. Other tests cover the status for each kind of fault, where the store is kept, and
 * when the game's start hook and its undo are called. Each test works with its own names in the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/demo_scene.h"
#include "platform/app/runner.h"
#include "platform/store/settings_store.h"

#include <filesystem>

namespace fh {
namespace {

// The same name gives the same path on a later run, so tests that depend on a fresh start clear it
// first.
std::string Temp(const std::string& name) { return ::testing::TempDir() + "/fernhop_runner_" + name; }

nlohmann::json RunDemo(int frames, const std::string& tag) {
    std::string report = Temp(tag + ".json");
    // A report left by an earlier run must go, or it would be parsed as this run's if the game
    // failed to write one.
    std::remove(report.c_str());
    int status = RunGame({"--headless", "--scene", "Demo", "--frames", std::to_string(frames), "--store",
                          Temp(tag + ".db"), "--report", report});
    EXPECT_EQ(status, 0);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
}

// The result refers into `report`, which therefore has to outlive it. For a missing name the test
// is marked failed and a static null is returned, so the reference itself stays valid.
const nlohmann::json& ObjectNamed(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objects"])
        if (o["name"] == name) return o;
    static const nlohmann::json none;
    ADD_FAILURE() << "no object " << name;
    return none;
}

TEST(Runner, DemoBodyFallsAsSemiImplicitEulerPredicts) {
    // 120 frames of 1/60 s hold 100 physics steps of 0.02 s. Box2D integrates v += g dt, then y += v dt.
    nlohmann::json r = RunDemo(120, "fall");
    double v = 0, y = kDemoDropHeight;
    // Velocity is updated first and the new value moves the body. Over 100 steps the drop is 9.81
    // * 0.0004 * 5050 = 19.816; moving before updating would give 4950 in place of 5050 and
    // 19.424, far outside the tolerance.
    for (int i = 0; i < 100; ++i) {
        v += -9.81 * 0.02;
        y += v * 0.02;
    }
    EXPECT_EQ(r["frames"], 120);
    EXPECT_EQ(r["scene"], "Demo");
    double got = ObjectNamed(r, "Body")["position"][1];
    EXPECT_NEAR(got, y, 1e-3) << "free fall after 100 steps (float body, double prediction)";
}

TEST(Runner, DemoBodyComesToRestOnTheGround) {
    nlohmann::json r = RunDemo(240, "rest");
    double got = ObjectNamed(r, "Body")["position"][1];
    // The reported position is the body's centre, so at rest it lies half a body above the ground.
    // The tolerance leaves room for the small overlap Box2D allows between touching shapes.
    EXPECT_NEAR(got, kDemoGroundTop + kDemoBodyHalf, 0.02);
}

TEST(Runner, ExitStatusNamesTheFault) {
    // Status 2 means the command line was refused, and 3 that a scene or an input script could not
    // be loaded.
    EXPECT_EQ(RunGame({"--frames", "x"}), 2);
    EXPECT_EQ(RunGame({"--version"}), 0);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "NoSuchScene", "--store", Temp("u.db")}), 3);
    std::string bad = Temp("bad.input");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game reads it. Its first line is valid; the second is the fault.
    std::ofstream(bad) << "1 press Right\nnonsense\n";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--input", bad, "--store", Temp("b.db")}), 3);
}

// The player's save is kept under XDG_DATA_HOME: a headless run without --store must leave it alone and leave
// no throwaway store behind in the temporary folder either.
TEST(Runner, HeadlessRunWithoutStoreUsesAThrowawayStore) {
    namespace fs = std::filesystem;
    // The process id keeps two test programs running at once out of each other's folders.
    const fs::path root = fs::path(::testing::TempDir()) / ("fernhop_throwaway_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "tmp");
    const std::string saved[] = {"XDG_DATA_HOME", "TMPDIR", "FERNHOP_STORE"};
    std::vector<std::pair<std::string, std::string>> before;
    // Values are copied into strings, since the pointer from getenv may not survive the setenv
    // calls below. A variable that was not set is not noted.
    for (const auto& name : saved)
        if (const char* v = std::getenv(name.c_str())) before.emplace_back(name, v);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
    ::unsetenv("FERNHOP_STORE");

    const std::string report = (root / "r.json").string();
    ASSERT_EQ(RunGame({"--headless", "--scene", "Demo", "--frames", "2", "--report", report}), 0);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_TRUE(r["store"].is_object()) << "the run still reports its store";
    EXPECT_FALSE(fs::exists(root / "data" / "fernhop")) << "the player's save was touched";
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the throwaway store is removed when the run ends";

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("TMPDIR");
    // The test's own values are removed first, so a variable that was unset before stays unset and
    // the others get their old value back.
    for (const auto& [name, value] : before) ::setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(root);
}

TEST(Runner, StoreNamingAFolderIsRefusedAndTheFolderLeftAlone) {
    namespace fs = std::filesystem;
    const fs::path folder = Temp("store_folder");
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "keep.txt") << "mine";
    // The folder is named first by the option and then by the environment variable; both ways must
    // be refused with status 2.
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "Demo", "--store", folder.string()}), 2);
    setenv("FERNHOP_STORE", folder.c_str(), 1);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "Demo"}), 2);
    unsetenv("FERNHOP_STORE");
    EXPECT_TRUE(fs::is_directory(folder));
    std::ifstream in(folder / "keep.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine");
    // Looks beside the folder as well: it must not have been set aside under a new name as a
    // damaged store.
    for (const auto& e : fs::directory_iterator(folder.parent_path()))
        EXPECT_EQ(e.path().filename().string().find("store_folder.corrupt"), std::string::npos) << e.path();
}

TEST(Runner, GameStartHookRunsBeforeTheSceneAndItsUndoWhenTheSceneFailsToLoad) {
    namespace fs = std::filesystem;
    const fs::path root = Temp("hook_assets");
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The file exists, so the scene is found and the hook runs, but its text does not parse and
    // the load fails.
    std::ofstream(root / "scenes" / "Broken.json") << "{ not a scene";
    std::vector<std::string> started;
    int undone = 0;
    GameHooks hooks;
    // The hook returns the function that undoes it. Both capture local variables by reference,
    // which holds because RunGame returns before those go out of scope.
    hooks.startScene = [&](const std::string& scene) -> GameHooks::Undo {
        started.push_back(scene);
        return [&] { ++undone; };
    };
    const std::string db = Temp("hook.db");
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "Broken", "--assets", root.string(), "--store", db}, hooks), 3);
    EXPECT_EQ(started, std::vector<std::string>{"Broken"});
    EXPECT_EQ(undone, 1);
    // A name with no scene behind it reaches no hook; the engine's own demo is not the game's to set up.
    started.clear();
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "Missing", "--assets", root.string(), "--store", db}, hooks), 3);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--scene", "Demo", "--store", db}, hooks), 0);
    EXPECT_TRUE(started.empty());
    // Still 1 from the first run: where no hook was called there is nothing to undo.
    EXPECT_EQ(undone, 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace fh

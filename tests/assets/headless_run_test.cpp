// Headless runs: a settings file that refuses every write, and the clocks the services run on.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_image.h>

#include "platform/app/store_notice.h"
#include "platform/store/settings_store.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/run_game.h"

namespace fh::test {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunStore, ProgressThatNeverReachesTheFileFailsTheRunAndSaysSo) {
    const std::string db = ::testing::TempDir() + "/fh_full_disk.db";
    std::remove(db.c_str());
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        store.SetInt("Coin", 5);
    }
    const std::string before = ReadBytes(db);
    int status = 0;
    std::string err;
    {
        FaultVfs vfs;
        vfs.Set(FaultVfs::Fault::DiskFull);
        ::testing::internal::CaptureStderr();
        status = RunFernhop({"--headless", "--scene", "Level1", "--frames", "30", "--store", db});
        err = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(status, 4) << "the run's last writes were lost: not a success";
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(ReadBytes(db) == before);

    // The same run with room on the disk saves the level start and succeeds.
    EXPECT_EQ(RunFernhop({"--headless", "--scene", "Level1", "--frames", "30", "--store", db}), 0);
    SettingsStore store;
    ASSERT_TRUE(store.Open(db));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
    EXPECT_EQ(store.GetInt("Coin"), 5);
}

// The notice strip along the top of the window while the progress cannot be saved; the sky otherwise.
TEST(RunStore, TheWindowSaysSoWhileProgressCannotBeSaved) {
    const std::string db = ::testing::TempDir() + "/fh_notice.db";
    const std::string shot = ::testing::TempDir() + "/fh_notice.png";
    auto topPixel = [&](bool diskFull) {
        std::remove(db.c_str());
        std::remove(shot.c_str());
        {
            SettingsStore store;
            EXPECT_TRUE(store.Open(db));
            store.SetInt("Coin", 5);
        }
        FaultVfs vfs;
        if (diskFull) vfs.Set(FaultVfs::Fault::DiskFull);
        ::testing::internal::CaptureStderr();
        RunFernhop({"--headless", "--scene", "Level1", "--frames", "10", "--store", db, "--screenshot", shot});
        ::testing::internal::GetCapturedStderr();
        SDL_Color c{};
        if (SDL_Surface* s = IMG_Load(shot.c_str())) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + 2 * rgba->pitch + 2 * 4;
            c = {px[0], px[1], px[2], px[3]};
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(s);
        } else {
            ADD_FAILURE() << "no screenshot at " << shot;
        }
        return c;
    };
    const SDL_Color strip = StoreNotice::kStripColor;
    const SDL_Color full = topPixel(true);
    EXPECT_EQ(std::tie(full.r, full.g, full.b), std::tie(strip.r, strip.g, strip.b));
    const SDL_Color fine = topPixel(false);
    EXPECT_NE(std::tie(fine.r, fine.g, fine.b), std::tie(strip.r, strip.g, strip.b));
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// The ad service's load time runs on frames x frame time in a headless run, however fast the machine.
TEST(HeadlessClock, HomeLogsTheAdsReadyLineAtTheSameFrameInEveryRun) {
    const std::string dir = ::testing::TempDir();
    std::string config;
    {
        std::ifstream in(std::string(FH_SOURCE_DIR) + "/config/fernhop.json");
        config.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // No web address: the run never waits on the network.
        const std::string probe = "\"probeUrl\":";
        const std::size_t at = config.find(probe);
        ASSERT_NE(at, std::string::npos);
        config.replace(at, config.find(',', at) - at, probe + " \"\"");
        std::ofstream(dir + "/fh_clock.json") << config;
    }
    const std::string ready = "ADS ARE REDY  \xef\xba\x93\xef\xba\xb0\xef\xbb\xab\xef\xba\x8e\xef\xba\x9f "
                              "\xef\xba\x95\xef\xba\x8e\xef\xbb\xa7\xef\xbb\xbc\xef\xbb\x8b\xef\xbb\xbb\xef\xba\x8d";
    std::vector<long long> frames;
    for (int run = 0; run < 5; ++run) {
        const std::string db = dir + "/fh_clock_" + std::to_string(run) + ".db";
        std::remove(db.c_str());
        const nlohmann::json r =
            RunForReport({"--headless", "--scene", "Home", "--frames", "600", "--config", dir + "/fh_clock.json",
                          "--store", db},
                         dir + "/fh_clock_" + std::to_string(run) + ".json");
        long long first = -1;
        for (const auto& line : r["log"])
            if (line["text"] == ready) {
                first = line["frame"].get<long long>();
                break;
            }
        frames.push_back(first);
    }
    // 2 s of load time at 60 frames a second: ready in the frame after the 120th.
    EXPECT_EQ(frames, (std::vector<long long>(5, 121)));
}

// A web request's latency maps to the game time it would take in a window: frames keep real time while
// the request is on its way. The probe goes to a port that takes the connection and never answers, so it
// fails after its half-second limit: about 30 frames in, on a fast machine or a slow one.
TEST(HeadlessClock, AWebRequestTakesItsRealTimeInFrames) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string probe = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/generate_204";

    nlohmann::json config;
    {
        std::ifstream in(std::string(FH_SOURCE_DIR) + "/config/fernhop.json");
        config = nlohmann::json::parse(in);
    }
    config["web"]["probeUrl"] = probe;
    config["web"]["versionUrl"] = "";
    config["web"]["connectTimeoutMs"] = 500;
    config["web"]["totalTimeoutMs"] = 500;
    const std::string dir = ::testing::TempDir();
    std::ofstream(dir + "/fh_slow.json") << config.dump();
    std::remove((dir + "/fh_slow.db").c_str());
    const nlohmann::json r = RunForReport({"--headless", "--scene", "Home", "--frames", "120", "--config",
                                           dir + "/fh_slow.json", "--store", dir + "/fh_slow.db"},
                                          dir + "/fh_slow_report.json");
    close(fd);
    long long failedAt = -1;
    for (const auto& line : r["log"])
        if (line["text"] == "k c\xc3\xb3 m?ng") failedAt = line["frame"].get<long long>();
    EXPECT_GE(failedAt, 15) << "the answer may not land sooner than its real time allows";
    EXPECT_LE(failedAt, 60);
}

// Starting a level from the command line: its number from the scene name, and nothing written for a level the
// game cannot load.
TEST(GameStart, LevelNumberComesFromTheSceneName) {
    const std::vector<std::tuple<std::string, std::optional<int>>> cases = {
        {"Level7", 7},           {"level45", 45},       {"LevelBoss2", -2}, {"LEVELBOSS3", -3},
        {"Level", std::nullopt}, {"Level7a", std::nullopt}, {"Home", std::nullopt}, {"LevelBoss-1", std::nullopt},
        {"Level99999999999", std::nullopt}};
    for (const auto& [scene, level] : cases) EXPECT_EQ(LevelNumberOfScene(scene), level) << scene;
}

TEST(GameStart, HelpSuggestsTheGamesScenesAndTheEngineItsDemo) {
    auto help = [](const GameHooks& hooks) {
        std::ostringstream out;
        std::streambuf* was = std::cout.rdbuf(out.rdbuf());
        const int status = RunGame({"--help"}, hooks);
        std::cout.rdbuf(was);
        EXPECT_EQ(status, 0);
        return out.str();
    };
    const std::string game = help(GameStartHooks());
    EXPECT_NE(game.find("--scene NAME           start in scene NAME (Home, LevelManager, Level1..Level45"),
              std::string::npos) << game;
    const std::string engine = help(GameHooks{});
    EXPECT_NE(engine.find("start in scene NAME (Demo)"), std::string::npos) << engine;
    EXPECT_EQ(engine.find("Home"), std::string::npos) << "the engine knows no game scene";
}

TEST(GameStart, LevelThatCannotBeLoadedWritesNothingToTheStore) {
    for (const char* scene : {"Level999", "LevelBoss77", "Level99999999999", "LevelBoss-1"}) {
        SCOPED_TRACE(scene);
        const std::string db = ::testing::TempDir() + "/fernhop_nolevel.db";
        std::remove(db.c_str());
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(db));
            store.SetInt("CurrentLevel", 4);
        }
        EXPECT_EQ(RunFernhop({"--headless", "--frames", "1", "--scene", scene, "--store", db}), 3);
        SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"CurrentLevel", 4}}));
    }
}


// A rewarded video nobody taps ends after its length in frames x frame time, and play goes on. The shop
// sells no video any more: the video is the continue panel's, after a fall past level 1's checkpoint.
TEST(HeadlessClock, ARewardedVideoEndsItselfAfterItsLength) {
    const std::string dir = ::testing::TempDir();
    // The first level played from Home past its checkpoint (replays/Level1.input to its fire sign), then into
    // the second pit with Right still held: the continue panel offers the video.
    std::ofstream(dir + "/fh_video.input")
        << "10 click Play Button\n100 click Level 1\n110 click Start Button\n180 press Right\n348 tap Up\n"
           "530 tap Up\n650 tap Up\n816 release Right\n826 tap Up\n886 tap Up\n930 press Right\n960 tap Up\n"
           "1032 tap Up\n1104 tap Up\n1174 tap Up\n1244 tap Up\n1392 release Right\n1396 tap Up\n1428 tap Up\n"
           "1442 press Right\n1810 tap Space\n1870 tap Space\n2200 click Video button\n";
    std::remove((dir + "/fh_video.db").c_str());
    const nlohmann::json r = RunForReport({"--headless", "--scene", "Home", "--frames", "2700", "--input",
                                           dir + "/fh_video.input", "--store", dir + "/fh_video.db"},
                                          dir + "/fh_video.json");
    bool started = false, rewarded = false;
    for (const auto& line : r["log"]) {
        const std::string text = line["text"];
        started = started || text.rfind("VIDEO STARTED", 0) == 0;
        rewarded = rewarded || text.rfind("PLAYER SHOULD BE REWARDED", 0) == 0;
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(rewarded) << "the video's 5 s are 300 frames of a headless run";
}

}  // namespace
}  // namespace fh::test

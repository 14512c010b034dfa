// Headless runs of a shipped level whose settings file refuses every write.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/runner.h"
#include "platform/store/settings_store.h"
#include "tests/support/fault_vfs.h"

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
        status = RunGame({"--headless", "--scene", "Level1", "--frames", "30", "--store", db});
        err = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(status, 4) << "the run's last writes were lost: not a success";
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(ReadBytes(db) == before);

    // The same run with room on the disk saves the level start and succeeds.
    EXPECT_EQ(RunGame({"--headless", "--scene", "Level1", "--frames", "30", "--store", db}), 0);
    SettingsStore store;
    ASSERT_TRUE(store.Open(db));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
    EXPECT_EQ(store.GetInt("Coin"), 5);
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
        const std::string report = dir + "/fh_clock_" + std::to_string(run) + ".json";
        const std::string db = dir + "/fh_clock_" + std::to_string(run) + ".db";
        std::remove(report.c_str());
        std::remove(db.c_str());
        ASSERT_EQ(RunGame({"--headless", "--scene", "Home", "--frames", "600", "--config", dir + "/fh_clock.json",
                           "--store", db, "--report", report}),
                  0);
        std::ifstream in(report);
        const nlohmann::json r = nlohmann::json::parse(in);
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

}  // namespace
}  // namespace fh::test

// Headless runs of a shipped level whose settings file refuses every write.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

#include "platform/store/settings_store.h"

#include "tests/platform/store/store_fixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace fh::test {
namespace {

constexpr int kKeys = 13;
constexpr int kRoundSpan = 1'000'000;  // each round's values start here times the round, so newer writes win

/// One completed write, sent child to parent; small enough that pipe writes never tear.
struct Report {
    std::int32_t key;
    std::int32_t value;
};

std::string KeyName(int index) { return "Key" + std::to_string(index); }

/// The child: frames of one to four writes, each frame ending with EndFrame or now and then Save,
/// and a report of every write once the call that makes it durable has returned.
[[noreturn]] void RunWriter(const std::string& path, int firstValue, unsigned seed, int fd) {
    SettingsStore store;
    if (!store.Open(path)) _exit(2);
    std::mt19937 rng(seed);
    std::vector<Report> frame;
    for (int i = 0; i < kRoundSpan - 8;) {
        frame.clear();
        for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n, ++i) {
            store.SetInt(KeyName(i % kKeys), firstValue + i);
            frame.push_back({i % kKeys, firstValue + i});
        }
        const unsigned how = rng() % 16;
        if (how == 0) {
            store.Save();
        } else {
            store.EndFrame();
            if (how == 1) store.Save();  // nothing pending: syncs earlier frames by a checkpoint
        }
        const auto bytes = static_cast<ssize_t>(frame.size() * sizeof(Report));
        if (write(fd, frame.data(), static_cast<size_t>(bytes)) != bytes) _exit(3);
    }
    _exit(0);
}

TEST_F(StoreTest, KilledWriterNeverLosesAReportedWriteNorCorruptsTheFile) {
    std::mt19937 rng(0xfe4a1u);
    std::map<int, int> lastReported;  // key index -> newest value reported durable
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    // At least 20 rounds; more while the time budget lasts.
    auto wantMore = [&] {
        return rounds < 20 || (rounds < 80 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3));
    };
    for (; wantMore(); ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        const int reportsBeforeKill = static_cast<int>(rng() % 200);
        const auto delay = std::chrono::microseconds(rng() % 1500);
        const unsigned childSeed = rng();

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path_, rounds * kRoundSpan, childSeed, fds[1]);
        }
        close(fds[1]);

        std::vector<Report> reports;
        auto readReports = [&](size_t atLeast) {
            Report buffer[64];
            while (reports.size() < atLeast) {
                const ssize_t got = read(fds[0], buffer, sizeof buffer);
                if (got <= 0) return;
                ASSERT_EQ(got % static_cast<ssize_t>(sizeof(Report)), 0);
                reports.insert(reports.end(), buffer, buffer + got / sizeof(Report));
            }
        };
        readReports(static_cast<size_t>(reportsBeforeKill));
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        readReports(SIZE_MAX);  // the rest, up to end of file
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;
        for (const Report& r : reports) lastReported[r.key] = std::max(lastReported[r.key], r.value);

        Debug::Clear();
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front().text;
        for (const auto& [key, value] : lastReported) {
            const int stored = store.GetInt(KeyName(key), -1);
            EXPECT_GE(stored, value) << KeyName(key) << " lost a write reported complete";
            EXPECT_EQ(stored % kRoundSpan % kKeys, key) << KeyName(key) << " holds a value never written to it";
        }
        std::string check;
        sqlite3_exec(
            store.Db(), "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "(null)";
                return 0;
            },
            &check, nullptr);
        EXPECT_EQ(check, "ok");
        if (HasFailure()) break;
    }
    EXPECT_FALSE(lastReported.empty());
}

}  // namespace
}  // namespace fh::test

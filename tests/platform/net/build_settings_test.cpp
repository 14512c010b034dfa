/*
 * Runs the settings loader on the shipped files and on altered copies, checking both the settings
 * it returns and the problem text it reports. Altered copies start from the shipped text, have
 * exact pieces swapped and are written to a temporary file for loading. A file that cannot be used
 * as a whole must give the built-in settings, while a bad field must fall back alone. Because the
 * swaps match literal text, reformatting the shipped JSON can fail these tests even when its
 * values are unchanged.
 */
#include "platform/net/build_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fh {
namespace {

// Returns the raw text, spacing included, because the replacements match it literally. If the file
// cannot be opened the result is empty, and the first replacement then fails the test.
std::string ShippedText() {
    std::ifstream in(FH_SOURCE_DIR "/config/fernhop.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Settings files written by a test, removed when it ends; the pid keeps parallel test runs apart.
class BuildSettingsTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. A test that reuses a name lists its path more than once;
    // removing a path that is already gone returns false and does not throw.
    void TearDown() override {
        for (const auto& path : written_) std::filesystem::remove(path);
    }
    // A repeated name overwrites the earlier file. The stream is a temporary, so it is flushed and
    // closed before the path is returned.
    std::string WriteSettings(const std::string& name, const std::string& text) {
        std::string path = ::testing::TempDir() + "fh_net_" + std::to_string(::getpid()) + "_" + name + ".json";
        std::ofstream(path, std::ios::binary) << text;
        written_.push_back(path);
        return path;
    }

private:
    std::vector<std::string> written_;
};

// text with one piece replaced; fails the test if the piece is not there.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first match and leaves later ones alone. A missing piece is a non-fatal
    // failure, and the text comes back unchanged.
    auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
    return text;
}

TEST_F(BuildSettingsTest, ShippedFileLoadsCleanlyAndEqualsTheBuiltIns) {
    std::string path = DefaultBuildSettingsPath();
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // Starts non-empty to show that a clean load clears the old message.
    std::string problem = "stale";
    BuildSettings s = LoadBuildSettings(path, &problem);
    EXPECT_EQ(problem, "");
    // The defaults in the code and the shipped file must stay equal, so a change to one needs the
    // same change in the other.
    EXPECT_TRUE(s == BuildSettings{}) << "built-in defaults differ from " << path;

    EXPECT_EQ(s.interstitialPlacement, "Interstitial_Android");
    EXPECT_EQ(s.rewardedPlacement, "Rewarded_Android");
    EXPECT_EQ(s.bannerPlacement, "Banner_Android");
    EXPECT_EQ(s.adGameId.size(), 7u);
    EXPECT_EQ(s.leaderboardLevelId.size(), 18u);
    EXPECT_EQ(s.leaderboardStarId.size(), 18u);
    EXPECT_NE(s.leaderboardLevelId, s.leaderboardStarId);
    EXPECT_EQ(s.versionUrl, "");
}

// Tests, replays and headless runs use these: a run of ours must never reach a host outside this machine.
TEST_F(BuildSettingsTest, DefaultSettingsNameNoOutsideHostAndTheReleaseFileHoldsThePublicOnes) {
    std::string problem;
    // An empty URL passes, since it names no host at all; one that is filled in must be loopback.
    for (const BuildSettings& s : {BuildSettings{}, LoadBuildSettings(DefaultBuildSettingsPath(), &problem)}) {
        for (const std::string* url : {&s.probeUrl, &s.versionUrl, &s.storePageUrl, &s.shopRatePageUrl})
            EXPECT_TRUE(url->empty() || IsLoopbackUrl(*url)) << *url;
    }
    EXPECT_EQ(problem, "");
    BuildSettings release = LoadBuildSettings(FH_SOURCE_DIR "/config/release.json", &problem);
    EXPECT_EQ(problem, "");
    // versionUrl is not in this list, so the release file's value for it goes unchecked here.
    // Searching with rfind from position 0 tests for a prefix.
    for (const std::string* url : {&release.probeUrl, &release.storePageUrl, &release.shopRatePageUrl})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    EXPECT_EQ(release.adGameId, BuildSettings{}.adGameId);
}

TEST_F(BuildSettingsTest, ValuesInTheFileOverrideTheBuiltIns) {
    // Both edits change a value to a valid one of the same type, so they must take effect without
    // a problem being reported.
    std::string text = Replaced(ShippedText(), "\"totalTimeoutMs\": 10000", "\"totalTimeoutMs\": 300");
    text = Replaced(text, "\"offline\": false", "\"offline\": true");
    std::string problem;
    BuildSettings s = LoadBuildSettings(WriteSettings("override", text), &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.webLimits.totalTimeoutMs, 300);
    EXPECT_TRUE(s.adsOffline);
}

TEST_F(BuildSettingsTest, UnreadableFileGivesTheBuiltInsAndNamesTheFile) {
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    };
    // The table is built at run time because some rows write their file as they are listed. The
    // array row is valid JSON and still gives the built-ins, as the top level has to be an object.
    const Case cases[] = {
        {"missing", ::testing::TempDir() + "fh_net_no_such_file.json", "not found"},
        {"folder", ::testing::TempDir(), "folder"},
        {"malformed", WriteSettings("malformed", "{\"ads\": {\"gameId\": \"4817023\",}}"), "not valid JSON"},
        {"empty", WriteSettings("empty", ""), "not valid JSON"},
        {"not an object", WriteSettings("array", "[1, 2]"), "one JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        BuildSettings s = LoadBuildSettings(c.path, &problem);
        // The message must hold the path as well as the reason, so the reader knows which file to
        // mend.
        EXPECT_TRUE(s == BuildSettings{});
        EXPECT_NE(problem.find(c.path), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
}

TEST_F(BuildSettingsTest, BadFieldIsNamedAndOnlyThatFieldFallsBack) {
    // Both from and to are raw JSON text, so a row can change a value, its type or the key itself,
    // or delete the entry.
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Type and range both count: a game id written as a number is refused although its digits
    // match, and so are a connect timeout of 0 and a redirect limit of 2.5. In the misspelt row
    // the message names the unknown key as written.
    const Case cases[] = {
        {"\"totalTimeoutMs\": 10000", "\"totalTimeoutMs\": \"fast\"", "\"web.totalTimeoutMs\""},
        {"\"connectTimeoutMs\": 5000", "\"connectTimeoutMs\": 0", "\"web.connectTimeoutMs\""},
        {"\"maxRedirects\": 5", "\"maxRedirects\": 2.5", "\"web.maxRedirects\""},
        {"\"maxRedirects\": 5", "\"maxRedirects\": -1", "\"web.maxRedirects\""},
        {"\"offline\": false", "\"offline\": \"no\"", "\"ads.offline\""},
        {"\"gameId\": \"4817023\"", "\"gameId\": 4817023", "\"ads.gameId\""},
        {"\"simulatedLoadSeconds\": 2.0", "\"simulatedLoadSeconds\": -1", "\"ads.simulatedLoadSeconds\""},
        {"\"probeUrl\": \"\"", "\"probeUrl\": null", "\"web.probeUrl\""},
        {"\"levelId\": \"CgkIq7fy3vAXEAIQAQ\",", "", "\"leaderboards.levelId\""},        // missing
        {"\"totalTimeoutMs\"", "\"totalTimeoutMS\"", "\"web.totalTimeoutMS\""},           // misspelt
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // A second, valid change shows the rest of the file is still read.
        std::string text = Replaced(ShippedText(), c.from, c.to);
        text = Replaced(text, "\"versionUrl\": \"\"", "\"versionUrl\": \"https://example.com/v.json\"");
        std::string path = WriteSettings("bad_field", text);

        std::string problem;
        BuildSettings s = LoadBuildSettings(path, &problem);
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
        EXPECT_EQ(s.versionUrl, "https://example.com/v.json");
        // The shipped values equal the built-ins, so the changed versionUrl is what proves that
        // the file was read; the comparison then shows that nothing else moved.
        BuildSettings expected;
        expected.versionUrl = s.versionUrl;
        EXPECT_TRUE(s == expected) << "a bad field must fall back to its built-in value";
    }
}

TEST_F(BuildSettingsTest, WrongTypedSectionIsNamedOnce) {
    // The two edits wrap the section's object in an array, which keeps the text valid JSON, so the
    // complaint comes from the type check and not the parser. The second edit relies on "web"
    // following directly after "leaderboards".
    std::string text = Replaced(ShippedText(), "\"leaderboards\": {", "\"leaderboards\": [{");
    std::string path = WriteSettings("bad_section", Replaced(text, "},\n  \"web\"", "}],\n  \"web\""));
    std::string problem;
    BuildSettings s = LoadBuildSettings(path, &problem);
    EXPECT_TRUE(s == BuildSettings{});
    EXPECT_NE(problem.find("\"leaderboards\" should be an object"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line for the section, not one per field: " << problem;
}

}  // namespace
}  // namespace fh

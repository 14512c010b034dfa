/*
 * Checks the notice that offers a newer game version, from the fetched document to the panel, the
 * ad banner and the stored skip number. A local HTTP server plays both the network probe and the
 * version document. A test sets the addresses, the document and any stored "skipvs", calls
 * StartHome to build the scene, then RunCheck to wait for the answers and the notice's delay.
 * Results are read from the panel, the banner, the log and the settings. Restart comes before each
 * further StartHome and stands for closing and reopening the game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "level/StoreKeys.h"
#include "menus/UpdatePopup.h"
#include "platform/services/device.h"
#include "platform/ui/ui_text.h"
#include "services/AdsController.h"
#include "tests/platform/net/test_http_server.h"
#include "tests/services/online_fixture.h"
#include "tests/support/settings_file.h"

namespace fh {
namespace {

// The two log lines, byte for byte.
const std::string kNoNetwork = "k c\xC3\xB3 m?ng";
// Logged when the probe answers but the version document cannot be fetched, or has no address.
const std::string kDeadLink = "link ch?t";
const std::string kStorePage = "https://store.example/fernhop";

// The name goes in raw, so the caller chooses its JSON type: "\"1.3\"" gives a string and "1.3" a
// number. Title and content get their quotes here and are not escaped.
std::string Doc(const std::string& name, const std::string& title = "New levels",
                const std::string& content = "World 4 is here") {
    return R"({"version": {"name": )" + name + R"(, "title": ")" + title + R"(", "content": ")" + content +
           R"(", "date": "2024-05-01"}})";
}

// The value of a key as another connection reads it from the settings file: what a save has made durable.
std::optional<int> FileValue(const std::string& dbPath, const std::string& key) {
    // A missing value stays empty, so it can be told from a stored 0.
    const auto value = test::FileNumber(dbPath, "SELECT value FROM settings WHERE key = ?1", key);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Reads "skipvs" from the file during its first frame update, before the frame's own commit.
class FileProbe : public Component {
    AUTHORED(FileProbe)
public:
    std::string dbPath;
    // Empty both when the key is absent and before the probe has run; looked tells the two apart.
    std::optional<int> seen;
    bool looked = false;
    void Update() override {
        // Only the first update reads, so later commits cannot change what was seen.
        if (!looked) seen = FileValue(dbPath, keys::SkipVersion.name);
        looked = true;
    }
};

class UpdatePopupTest : public test::OnlineTest {
protected:
    UpdatePopupTest() {
        // gameVersion is static and outlives the test. The replacement captures this fixture, so
        // the destructor must put the saved function back before the fixture is gone.
        savedVersion = UpdatePopup::gameVersion;
        // Reads running at the time of the call, so a test can change the version any time before
        // StartHome.
        UpdatePopup::gameVersion = [this] { return running; };
        Device::Reset();
        Device::SetUrlOpener([](const std::string&) { return true; });
        settings.adLoadSeconds = 0.1;
        settings.probeUrl = docs.Url("/generate_204");
        settings.versionUrl = docs.Url("/version.json");
        settings.storePageUrl = kStorePage;
        // An empty body is enough for the probe to count the network as present.
        docs.Serve("/generate_204", "");
    }
    ~UpdatePopupTest() override {
        UpdatePopup::gameVersion = savedVersion;
        Device::Reset();
    }

    /// The home screen: services, the ads controller with its banner up, the hidden notice panel, the popup.
    void StartHome() {
        // The banner has to be loaded and visible before the popup runs, or the later checks that
        // a notice hides it would prove nothing. The popup is made last and gets its title,
        // content and panel before the caller steps on.
        StartServices();
        adsControl = MakeWith<AdsController>("Ads");
        ASSERT_TRUE(StepUntilNetwork([&] { return ads->IsReady("Banner_Android"); }, 5));
        adsControl->showBnner();
        ASSERT_TRUE(ads->Banner().visible);
        panel = Make("Panel update");
        titleText = Make("Title", {}, panel)->AddComponent<UiText>();
        contentText = Make("Content", {}, panel)->AddComponent<UiText>();
        panel->SetActive(false);
        popup = MakeWith<UpdatePopup>("Update popup");
        popup->title = titleText;
        popup->content = contentText;
        popup->panelupdate = panel;
    }

    /// Steps until the check has had its answers, then past the notice's one-second wait.
    void RunCheck() {
        // A check ends in one of three ways: the document's text arrives in CheckStr, the probe
        // fails, or the document's address fails. The last two leave only their log line.
        ASSERT_TRUE(StepUntilNetwork([&] {
            return !popup->CheckStr().empty() || Debug::Contains(kNoNetwork) || Debug::Contains(kDeadLink);
        })) << "the check never finished";
        // A notice due after one second is up within 65 frames of the answer, as the timing test
        // below shows, so 70 leaves a few to spare.
        Step(70);
    }

    bool NoticeShown() const { return panel->activeSelf(); }

    // Counts log lines that start with the popup's own prefix and contain the given text. The
    // rfind at position 0 is a starts-with test, and the path in the prefix must match the object
    // name used in StartHome.
    int FaultLines(const std::string& part) const {
        int n = 0;
        for (const LogLine& line : Debug::Lines())
            if (line.text.rfind("UpdatePopup on '/Update popup': ", 0) == 0 && line.text.find(part) != std::string::npos)
                ++n;
        return n;
    }

    test::TestHttpServer docs;
    // Reads as 12, the number that the remote versions in these tests are compared with.
    std::string running = "1.2";
    std::function<std::string()> savedVersion;
    // These pointers own nothing. They are null until StartHome, which sets them anew after each
    // Restart.
    AdsController* adsControl = nullptr;
    GameObject* panel = nullptr;
    UiText* titleText = nullptr;
    UiText* contentText = nullptr;
    UpdatePopup* popup = nullptr;
};

// Spaces around the text are trimmed and a leading sign is allowed, but a space inside, a letter
// or a text with no digits gives no number. "0.1.0" becomes "010" and reads as decimal 10. The
// largest int is accepted and one more is refused rather than wrapped. Dropping the points also
// means that "1.10" (110) ranks above "2.1" (21).
TEST(UpdatePopupVersion, PointsAreDroppedAndTheRestReadAsAnInteger) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"1.0.5", 105},   {"2.1", 21},     {" 1.10 ", 110},   {"1.9.9", 199},  {"\t7\n", 7},
        {"+1.3", 13},     {"-1.2", -12},   {"1..2", 12},      {"0.1.0", 10},   {"2147.483.647", 2147483647},
        {"", std::nullopt},       {"  ", std::nullopt},     {".", std::nullopt},      {"v1.2", std::nullopt},
        {"1.2beta", std::nullopt}, {"1 .2", std::nullopt},  {"+-1", std::nullopt},    {"- 1", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdatePopup::GetNumbleOnStringVS(c.text), c.number) << "'" << c.text << "'";
}

TEST_F(UpdatePopupTest, FirstStartStoresTheRunningVersionAndSavesAtOnce) {
    StartHome();
    // Made after the popup, so its first update falls in the frame in which the popup starts.
    auto* probe = MakeWith<FileProbe>("Probe");
    probe->dbPath = dbPath;
    Step();
    ASSERT_TRUE(probe->looked);
    // The probe reads through a second connection, so seeing 12 proves a completed save and not
    // just a value held in memory.
    EXPECT_EQ(probe->seen, 12) << "on disk within the frame the popup started in";
    EXPECT_EQ(Prefs::GetInt("skipvs", -1), 12);
}

TEST_F(UpdatePopupTest, AnExistingSkipValueIsKeptAtStart) {
    // Stored before the popup starts; the running version, 12, must not replace it.
    Prefs::SetInt("skipvs", 5);
    StartHome();
    Step();
    EXPECT_EQ(Prefs::GetInt("skipvs", -1), 5);
}

// The remote number must exceed both the game's 12 and the stored skip number. "1.3" is 13, so it
// shows with 12 stored but not with 13 or 20. "1.1" is 11 and stays hidden even with 5 stored,
// because the game itself is newer.
TEST_F(UpdatePopupTest, NoticeShowsOnlyForAVersionNewerThanTheGameAndTheSkippedOne) {
    struct Case {
        const char* name;           // as written in the document
        std::optional<int> skipvs;  // stored before the start; none: a fresh install
        bool shown;
    };
    const Case cases[] = {
        {"\"1.3\"", std::nullopt, true}, {"\"1.3\"", 12, true},  {"\"1.3\"", 13, false},
        {"\"1.3\"", 20, false},          {"\"1.2\"", std::nullopt, false}, {"\"1.1\"", 5, false},
        {"1.3", std::nullopt, true},     // a JSON number reads through its text
        {"\"1.10\"", std::nullopt, true},  // 110: newer than 12 by this numbering
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name ") + c.name + ", skipvs " + (c.skipvs ? std::to_string(*c.skipvs) : "unset"));
        Restart();
        // Earlier cases leave a value behind, so it is deleted to make the unset rows a true fresh
        // install. The new value has to be in place before StartHome.
        Prefs::DeleteKey("skipvs");
        if (c.skipvs) Prefs::SetInt("skipvs", *c.skipvs);
        docs.Serve("/version.json", Doc(c.name));
        StartHome();
        RunCheck();
        EXPECT_EQ(NoticeShown(), c.shown);
        // Rows that expect no line follow rows that wrote one, so each case depends on starting
        // with a clean log.
        EXPECT_EQ(Debug::Contains("HideBanner"), c.shown);
        EXPECT_EQ(ads->Banner().visible, !c.shown);
        if (c.shown) {
            EXPECT_EQ(titleText->text, "New levels");
            EXPECT_EQ(contentText->text, "World 4 is here");
        } else {
            EXPECT_EQ(titleText->text, "") << "nothing is filled in when no notice is due";
        }
    }
}

TEST_F(UpdatePopupTest, NoticeAppearsOneSecondAfterTheAnswerAndHidesTheBanner) {
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    ASSERT_TRUE(StepUntilNetwork([&] { return !popup->CheckStr().empty(); }));
    EXPECT_EQ(popup->CheckStr(), Doc("\"1.3\""));
    // Counted from the answer, the notice is still hidden after 50 frames and up after 50 + 15 =
    // 65, which brackets its one second.
    Step(50);
    EXPECT_FALSE(NoticeShown()) << "still waiting out its second";
    EXPECT_TRUE(ads->Banner().visible);
    Step(15);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(ads->Banner().visible);
    EXPECT_TRUE(Debug::Contains("HideBanner"));
    EXPECT_EQ(docs.Requests("/version.json"), 1) << "nothing repeats the check while the scene runs";
}

TEST_F(UpdatePopupTest, NetworkFailuresWriteTheirLineAndShowNothing) {
    test::TestHttpServer web;
    struct Case {
        std::string probeUrl, versionUrl, line, otherLine;
    };
    // The first case fails at the probe, on a port where nothing listens. The other two pass the
    // probe and fail on the document.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/", docs.Url("/version.json"), kNoNetwork, kDeadLink},
        {web.Url("/hello"), web.Url("/missing"), kDeadLink, kNoNetwork},  // HTTP 404
        {web.Url("/hello"), "", kDeadLink, kNoNetwork},                   // no address configured yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probeUrl + " then '" + c.versionUrl + "'");
        Restart();
        settings.probeUrl = c.probeUrl;
        settings.versionUrl = c.versionUrl;
        // A version far above the game's is on offer, so a notice would appear if the popup
        // fetched it in spite of the failed probe.
        docs.Serve("/version.json", Doc("\"9.9\""));
        StartHome();
        RunCheck();
        EXPECT_TRUE(Debug::Contains(c.line));
        EXPECT_FALSE(Debug::Contains(c.otherLine));
        EXPECT_FALSE(NoticeShown());
        EXPECT_TRUE(ads->Banner().visible);
    }
    // Only the first case points at this server's document, and there the probe fails first, so a
    // single request would mean that the order of the two steps was broken.
    EXPECT_EQ(docs.Requests("/version.json"), 0) << "without a network the document is not asked for";
}

TEST_F(UpdatePopupTest, BadVersionDocumentShowsNothingAndSaysWhatIsWrong) {
    struct Case {
        std::string body, fault;
    };
    // Each body breaks one thing: the syntax, the outer object, a missing field, a name that is no
    // number, or a name of the wrong JSON type.
    const Case cases[] = {
        {"<html>update soon</html>", "is not JSON"},
        {R"({"name": "1.3", "title": "t", "content": "c"})", "no \"version\" object"},
        {R"({"version": "1.3"})", "no \"version\" object"},
        {R"({"version": {"title": "t", "content": "c"}})", "\"version\".\"name\""},
        {R"({"version": {"name": "1.3", "content": "c"}})", "\"version\".\"title\""},
        {R"({"version": {"name": "1.3", "title": "t"}})", "\"version\".\"content\""},
        {R"({"version": {"name": "one.three", "title": "t", "content": "c"}})", "'one.three' is not a version number"},
        {R"({"version": {"name": {"major": 1}, "title": "t", "content": "c"}})", "\"version\".\"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Restart();
        docs.Serve("/version.json", c.body);
        StartHome();
        RunCheck();
        EXPECT_FALSE(NoticeShown());
        EXPECT_FALSE(Debug::Contains("HideBanner"));
        EXPECT_EQ(FaultLines(c.fault), 1) << "one line naming the document and what is wrong";
        // The line must also carry the document's address, so a reader of the log knows which one
        // to correct.
        EXPECT_EQ(FaultLines(settings.versionUrl), 1);
    }
}

TEST_F(UpdatePopupTest, AFaultyDocumentAtAnAddressWithCredentialsNeverLogsThem) {
    const std::string url = docs.Url("/version.json");
    // Cuts the address just after "//" and puts a user part between the scheme and the host.
    settings.versionUrl = url.substr(0, url.find("//") + 2) + "player:s3cret@" + url.substr(url.find("//") + 2);
    Restart();
    docs.Serve("/version.json", "<html>update soon</html>");
    StartHome();
    RunCheck();
    // Reaching the JSON fault shows that the request itself still worked with the user part in the
    // address.
    EXPECT_EQ(FaultLines("is not JSON"), 1);
    EXPECT_EQ(FaultLines("***@"), 1);
    EXPECT_EQ(FaultLines("s3cret"), 0);
    EXPECT_EQ(FaultLines("player"), 0);
}

TEST_F(UpdatePopupTest, BadGameVersionTextStoresNothingAndShowsNothing) {
    running = "dev-build";
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    RunCheck();
    EXPECT_FALSE(Prefs::HasKey("skipvs"));
    EXPECT_FALSE(NoticeShown());
    // A lower bound, so reporting the text at start and again at the check also passes.
    EXPECT_GE(FaultLines("the game's version text 'dev-build'"), 1);
}

TEST_F(UpdatePopupTest, LaterClosesTheNoticeUntilTheNextStart) {
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    RunCheck();
    ASSERT_TRUE(NoticeShown());
    popup->OnClicLater();
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Debug::Contains("ShowBanner"));
    EXPECT_TRUE(ads->Banner().visible);
    // Later leaves the number stored at start, so 13 is still above 12 and the notice is due again
    // after a restart.
    EXPECT_EQ(Prefs::GetInt("skipvs", -1), 12);
    EXPECT_TRUE(Device::OpenedUrls().empty());

    Restart();
    StartHome();
    RunCheck();
    EXPECT_TRUE(NoticeShown()) << "the notice returns at the next start";
}

TEST_F(UpdatePopupTest, SkipStoresTheRemoteNumberAtOnceAndOnlyANewerVersionReturns) {
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    RunCheck();
    ASSERT_TRUE(NoticeShown());
    popup->OnClicSkipVs();
    // No frame is stepped between the click and this read, so the handler must save by itself.
    EXPECT_EQ(FileValue(dbPath, "skipvs"), 13) << "saved before any frame ends";
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Debug::Contains("ShowBanner"));
    EXPECT_TRUE(ads->Banner().visible);

    // The server still offers 1.3, and 13 is not above the stored 13. The 1.4 served further down
    // reads as 14 and passes.
    Restart();
    StartHome();
    RunCheck();
    EXPECT_FALSE(NoticeShown()) << "the skipped version is not offered again";

    Restart();
    docs.Serve("/version.json", Doc("\"1.4\""));
    StartHome();
    RunCheck();
    EXPECT_TRUE(NoticeShown()) << "a newer one is";
}

TEST_F(UpdatePopupTest, UpdateOpensTheStorePageAndClosesTheNotice) {
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    RunCheck();
    ASSERT_TRUE(NoticeShown());
    // The scene's button reaches the handler by name.
    Component::Method click = popup->FindMethod("OnClicUpDate");
    // A null here means that the handler is no longer registered under the name the scene uses, so
    // renaming it needs the scene changed too.
    ASSERT_NE(click, nullptr);
    click(popup);
    EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(ads->Banner().visible);
    // Going to the store does not count as skipping: the number from the start stays.
    EXPECT_EQ(Prefs::GetInt("skipvs", -1), 12);
}

TEST_F(UpdatePopupTest, PanelGoneBeforeTheNoticeIsDueKeepsTheBanner) {
    docs.Serve("/version.json", Doc("\"1.3\""));
    StartHome();
    ASSERT_TRUE(StepUntilNetwork([&] { return !popup->CheckStr().empty(); }));
    // Destroyed after the answer but within the one-second wait, so the popup has to look at the
    // panel again when the wait ends. The banner may be hidden only together with a notice.
    engine->Destroy(panel);
    Step(70);
    EXPECT_FALSE(Debug::Contains("HideBanner"));
    EXPECT_TRUE(ads->Banner().visible);
}

TEST_F(UpdatePopupTest, InstanceIsTheLastPopupCreated) {
    // No frame is stepped, so instance must be set when the component is created, and the newer
    // popup replaces the older one though both exist.
    auto* first = MakeWith<UpdatePopup>("First");
    EXPECT_EQ(UpdatePopup::instance, first);
    auto* second = MakeWith<UpdatePopup>("Second");
    EXPECT_EQ(UpdatePopup::instance, second);
}

}  // namespace
}  // namespace fh

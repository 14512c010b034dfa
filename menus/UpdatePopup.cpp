/*
 * Compares the running game's version with a fetched version document and, when the document is
 * newer, raises a notice the player can postpone, skip or follow to the store page. Start seeds
 * the stored skip number and launches GetDataInternet, which awaits a probe and then the document,
 * keeping its raw text in checkStr. Both version texts go through GetNumbleOnStringVS, so they
 * compare as plain integers. UpdateVs then shows the panel, and the three button handlers close it
 * before doing anything else. Skipping parses checkStr again, so it needs a document that was
 * fetched and reads correctly.
 */
#include "menus/UpdatePopup.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "level/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/build_settings.h"
#include "platform/net/json.h"
#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_text.h"
#include "services/AdsController.h"
#include "services/OnlineSettings.h"

namespace fh {

UpdatePopup* UpdatePopup::instance = nullptr;
std::function<std::string()> UpdatePopup::gameVersion = [] { return Device::Version(); };

namespace {

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Climbs to the root and puts each name in front, so "b" under "a" gives "/a/b"; a null object
// gives an empty string.
std::string Path(const GameObject* obj) {
    std::string path;
    for (const GameObject* o = obj; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

// A member read as text: strings as they are, numbers as written in the document.
bool MemberText(const JsonValue& v, std::string& out) {
    if (!v.IsString() && !v.IsNumber()) return false;
    out = v.AsText();
    return true;
}

}  // namespace

// Stops at the first fault, so *why names one problem only; why must not be null. The messages
// have no subject, since callers put the document's description in front of them.
std::optional<VersionDoc> ReadVersionDoc(const std::string& text, std::string* why) {
    std::string parseError;
    const JsonValue doc = Json::Parse(text, &parseError);
    if (doc.IsError()) {
        *why = "is not JSON (" + parseError + ")";
        return std::nullopt;
    }
    const JsonValue& version = doc["version"];
    if (!version.IsObject()) {
        *why = "has no \"version\" object";
        return std::nullopt;
    }
    VersionDoc out;
    std::string name;
    // Each key is paired with the place its text goes; name stays local because only the number
    // read from it is kept.
    const std::pair<const char*, std::string*> members[] = {{"name", &name}, {"title", &out.title}, {"content", &out.content}};
    for (const auto& [key, slot] : members) {
        if (!MemberText(version[key], *slot)) {
            *why = std::string("field \"version\".\"") + key + "\" is missing or not a text";
            return std::nullopt;
        }
    }
    const std::optional<int> number = UpdatePopup::GetNumbleOnStringVS(name);
    if (!number) {
        *why = "field \"version\".\"name\" '" + name + "' is not a version number";
        return std::nullopt;
    }
    out.number = *number;
    return out;
}


std::optional<int> UpdatePopup::GetNumbleOnStringVS(const std::string& nameVs) {
    std::string digits;
    digits.reserve(nameVs.size());
    for (char c : nameVs)
        if (c != '.') digits += c;
    // [begin, end) narrows to the text without outer white space: " 1.2 " has become " 12 " here
    // and leaves "12".
    std::size_t begin = 0, end = digits.size();
    while (begin < end && IsBlank(digits[begin])) ++begin;
    while (end > begin && IsBlank(digits[end - 1])) --end;
    // One sign at most; from_chars takes '-' but not '+'.
    if (begin < end && digits[begin] == '+' && ++begin < end && digits[begin] == '-') return std::nullopt;
    // Catches blank text, a lone "+" and a blank after the sign, as in "+ 5".
    if (begin == end || IsBlank(digits[begin])) return std::nullopt;
    int value = 0;
    const char* first = digits.data() + begin;
    const char* last = digits.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // ec reports text without digits or a value too large for int; the ptr test rejects leftovers,
    // since from_chars alone would read "12b" as 12.
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

void UpdatePopup::Awake() { instance = this; }

// A popup created later may already have taken the slot, and must keep it when this one goes.
void UpdatePopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UpdatePopup::Start() {
    // Without a stored number the running version becomes the skip mark: at "1.0.5" it is 105. A
    // number already stored is left alone, so a skip survives a restart.
    if (!keys::SkipVersion.Has()) {
        const std::string running = gameVersion();
        if (const std::optional<int> number = GetNumbleOnStringVS(running)) {
            keys::SkipVersion.Set(*number);
            Prefs::Save();
        } else {
            Fault("the game's version text '" + running + "' is not a version number");
        }
    }
    StartCoroutine(GetDataInternet());
}

Sequence UpdatePopup::GetDataInternet() {
    const BuildSettings settings = OnlineSettings();

    // The shared pointer lives in the coroutine's frame, which keeps the request alive while the
    // lambda polls it through the plain pointer.
    std::shared_ptr<WebRequest> probe = WebRequest::Get(settings.probeUrl, settings.webLimits);
    // Plain pointers only in the awaited lambdas (GCC 12 destroys awaited by-value captures twice).
    const WebRequest* probing = probe.get();
    co_await WaitUntil([probing] { return probing->IsDone(); });
    // Only the absence of an error counts here; the probe's answer is not read. On an error the
    // check ends without a notice.
    if (!probe->Error().empty()) {
        Debug::Log("k có m?ng");
        co_return;
    }

    std::shared_ptr<WebRequest> fetch = WebRequest::Get(settings.versionUrl, settings.webLimits);
    const WebRequest* fetching = fetch.get();
    co_await WaitUntil([fetching] { return fetching->IsDone(); });
    if (!fetch->Error().empty()) {
        Debug::Log("link ch?t");
        co_return;
    }

    // Kept before parsing, so OnClicSkipVs can read the same document later.
    checkStr = fetch->Text();
    std::string why;
    const std::optional<VersionDoc> doc = ReadVersionDoc(checkStr, &why);
    if (!doc) {
        Fault("version document " + UrlForLog(settings.versionUrl) + " " + why);
        co_return;
    }
    const std::string running = gameVersion();
    const std::optional<int> runningNumber = GetNumbleOnStringVS(running);
    if (!runningNumber) {
        Fault("the game's version text '" + running + "' is not a version number");
        co_return;
    }
    // Both tests must pass. Running 105 with skip mark 105 and document 110 shows the notice; once
    // 110 is skipped, 110 < 110 fails and it stays away until a document says 111 or more.
    if (*runningNumber < doc->number && keys::SkipVersion.Get() < doc->number) {
        if (title) title->SetText(doc->title);
        else Fault("field \"title\" is not set; the notice shows without its title");
        if (content) content->SetText(doc->content);
        else Fault("field \"content\" is not set; the notice shows without its body");
        StartCoroutine(UpdateVs());
    }
}

Sequence UpdatePopup::UpdateVs() {
    co_await Wait(1.f);
    // The panel may be unset, or destroyed during the wait; the banner is then left as it is.
    if (!Alive(panelupdate)) co_return;
    panelupdate->SetActive(true);
    Debug::Log("HideBanner");
    if (AdsController::Instance) AdsController::Instance->HideBanner();
}

// Asks for the banner back even when the panel is already gone.
void UpdatePopup::ClosePanel() {
    if (Alive(panelupdate)) panelupdate->SetActive(false);
    Debug::Log("ShowBanner");
    if (AdsController::Instance) AdsController::Instance->showBnner();
}

void UpdatePopup::OnClicLater() { ClosePanel(); }

void UpdatePopup::OnClicSkipVs() {
    ClosePanel();
    std::string why;
    const std::optional<VersionDoc> doc = ReadVersionDoc(checkStr, &why);
    if (!doc) {
        Fault("cannot skip: the last version document " + why);
        return;
    }
    // Stores the document's number, not the running one, so this version and lower ones stay quiet
    // on later starts.
    keys::SkipVersion.Set(doc->number);
    Prefs::Save();
}

void UpdatePopup::OnClicUpDate() {
    ClosePanel();
    Device::OpenURL(OnlineSettings().storePageUrl);
}

void UpdatePopup::Fault(const std::string& what) const {
    Debug::Log("UpdatePopup on '" + Path(gameObject()) + "': " + what);
}

}  // namespace fh

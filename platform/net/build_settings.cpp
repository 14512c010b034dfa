/*
 * Loads JSON settings over built-in defaults and collects faults as text lines instead of stopping
 * at the first. LoadBuildSettings reads the text, parses it and passes the tree to a
 * SettingsReader, which overwrites a field only when its value passes the checks. The reader also
 * remembers each name it was asked for, so the search for unknown names has to follow the last
 * Read. A fault in the whole file leaves the defaults untouched, while a fault in one field costs
 * only that field.
 */
#include "platform/net/build_settings.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/net/json.h"

namespace fh {
namespace {

// Numbers appear as AsText keeps them, so 1.50 in the file is reported as 1.50. Null and Error
// kinds both fall to the default case.
std::string Describe(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::String: return "\"" + v.AsString() + "\"";
        case JsonValue::Kind::Number:
        case JsonValue::Kind::Bool: return v.AsText();
        case JsonValue::Kind::Array: return "a list";
        case JsonValue::Kind::Object: return "an object";
        default: return "null";
    }
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Reads "section.key" fields into settings that already hold their defaults; each fault becomes one line.
class SettingsReader {
public:
    // Root, path and problem list are held by reference, so all three must outlive the reader.
    SettingsReader(const JsonValue& root, const std::string& path, std::vector<std::string>& problems)
        : root_(root), path_(path), problems_(problems) {}

    // The field's current value doubles as the default named in the message, so it must not be
    // cleared before the call.
    void Read(const char* section, const char* key, std::string& field) {
        const JsonValue* v = Find(section, key, Quote(field));
        if (!v) return;
        if (v->IsString())
            field = v->AsString();
        else
            Problem(section, key, "should be text", *v, Quote(field));
    }
    void Read(const char* section, const char* key, bool& field) {
        const JsonValue* v = Find(section, key, field ? "true" : "false");
        if (!v) return;
        if (v->IsBool())
            field = v->AsBool();
        else
            Problem(section, key, "should be true or false", *v, field ? "true" : "false");
    }
    void Read(const char* section, const char* key, double& field, double min) {
        // A stream prints 2.0 as "2", where std::to_string would give "2.000000".
        std::ostringstream def;
        def << field;
        const JsonValue* v = Find(section, key, def.str());
        if (!v) return;
        if (v->IsNumber() && v->AsNumber() >= min)
            field = v->AsNumber();
        else
            Problem(section, key, "should be a number of at least " + Number(min), *v, def.str());
    }
    void Read(const char* section, const char* key, long& field, long min) {
        const JsonValue* v = Find(section, key, std::to_string(field));
        if (!v) return;
        // The fallback lies just below the allowed range, so whatever AsInteger cannot convert
        // fails the next test. With min 1, 2.5 yields 0 and is reported, while 3000.0 has no
        // fraction and is taken as 3000.
        std::int64_t n = v->AsInteger(min - 1);
        // The upper bound also fits a 32-bit long, so the cast below cannot lose digits on
        // platforms where long is that small.
        if (v->IsNumber() && n >= min && n <= 1'000'000'000)
            field = static_cast<long>(n);
        else
            Problem(section, key, "should be a whole number from " + std::to_string(min) + " to 1000000000", *v,
                    std::to_string(field));
    }

    // Names keys nobody reads: a misspelt setting would otherwise silently keep its default.
    void ReportUnknown() {
        // Relies on known_ being complete: a name whose Read has not run yet would be listed as
        // unknown.
        for (const auto& section : root_.Keys()) {
            const JsonValue& s = root_[section];
            // An unknown section gets a single line and its keys are skipped.
            if (!known_.count(section)) {
                problems_.push_back(path_ + ": unknown setting " + Quote(section));
                continue;
            }
            // Find has already reported a known section that is not an object.
            if (!s.IsObject()) continue;
            for (const auto& key : s.Keys())
                if (!known_.count(section + "." + key))
                    problems_.push_back(path_ + ": unknown setting " + Quote(section + "." + key));
        }
    }

private:
    static std::string Number(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

    // Returns the value, or null once the reason has been added to problems_. The pointer refers
    // into the tree behind root_, so it lasts only as long as that tree.
    const JsonValue* Find(const std::string& section, const std::string& key, const std::string& def) {
        // Recorded before any check, so a name counts as known even when its value turns out to be
        // missing or of the wrong kind.
        known_.insert(section);
        known_.insert(section + "." + key);
        const JsonValue& s = root_[section];
        if (!s.IsObject()) {
            // insert().second is true only the first time, so a missing "web" section gives one
            // line rather than one for each of its eight fields.
            if (reportedSections_.insert(section).second)
                problems_.push_back(path_ + ": " + Quote(section) +
                                    (root_.Has(section) ? " should be an object, found " + Describe(s) : " is missing") +
                                    "; using built-in values for its settings");
            return nullptr;
        }
        // An explicit null counts as present here; the kind check in Read then reports it as
        // "found null".
        if (!s.Has(key)) {
            problems_.push_back(path_ + ": missing " + Quote(section + "." + key) + "; using " + def);
            return nullptr;
        }
        return &s[key];
    }
    void Problem(const std::string& section, const std::string& key, const std::string& want, const JsonValue& found,
                 const std::string& def) {
        problems_.push_back(path_ + ": " + Quote(section + "." + key) + " " + want + ", found " + Describe(found) +
                            "; using " + def);
    }

    const JsonValue& root_;
    const std::string& path_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
    std::set<std::string> reportedSections_;
};

// Fills text only on success and problem only on failure.
bool ReadFile(const std::string& path, std::string& text, std::string& problem) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // is also reported as not found.
    if (!std::filesystem::exists(path, ec)) {
        problem = path + ": settings file not found";
        return false;
    }
    if (std::filesystem::is_directory(path, ec)) {
        problem = path + ": is a folder, not a settings file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it passes the check below and is
    // reported by the JSON parser instead.
    buffer << in.rdbuf();
    if (!in || in.bad()) {
        problem = path + ": settings file cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace

BuildSettings LoadBuildSettings(const std::string& path, std::string* problem) {
    BuildSettings s;
    std::vector<std::string> problems;

    std::string text, fileProblem, parseError;
    JsonValue root;
    if (!ReadFile(path, text, fileProblem)) {
        problems.push_back(fileProblem + "; using built-in settings");
    } else if (root = Json::Parse(text, &parseError); root.IsError()) {
        problems.push_back(path + ": not valid JSON (" + parseError + "); using built-in settings");
    } else if (!root.IsObject()) {
        problems.push_back(path + ": should hold one JSON object, found " + Describe(root) +
                           "; using built-in settings");
    } else {
        SettingsReader r(root, path, problems);
        r.Read("ads", "gameId", s.adGameId);
        r.Read("ads", "interstitialPlacement", s.interstitialPlacement);
        r.Read("ads", "rewardedPlacement", s.rewardedPlacement);
        r.Read("ads", "bannerPlacement", s.bannerPlacement);
        r.Read("ads", "simulatedLoadSeconds", s.adLoadSeconds, 0.0);
        r.Read("ads", "offline", s.adsOffline);
        r.Read("leaderboards", "levelId", s.leaderboardLevelId);
        r.Read("leaderboards", "starId", s.leaderboardStarId);
        r.Read("web", "probeUrl", s.probeUrl);
        r.Read("web", "versionUrl", s.versionUrl);
        r.Read("web", "storePageUrl", s.storePageUrl);
        r.Read("web", "shopRatePageUrl", s.shopRatePageUrl);
        // The minimum of 1 keeps out 0, which curl takes as no total time limit and as its own
        // default connect timeout. For redirects 0 is a usable limit, so that minimum is lower.
        r.Read("web", "connectTimeoutMs", s.webLimits.connectTimeoutMs, 1);
        r.Read("web", "totalTimeoutMs", s.webLimits.totalTimeoutMs, 1);
        r.Read("web", "maxRedirects", s.webLimits.maxRedirects, 0);
        r.Read("web", "maxBodyBytes", s.webLimits.maxBodyBytes, 1);
        r.ReportUnknown();
    }

    if (problem) {
        // Cleared first, so an empty string afterwards means no faults. Newlines go only between
        // lines, with none at the end.
        problem->clear();
        for (const auto& line : problems) *problem += (problem->empty() ? "" : "\n") + line;
    }
    return s;
}

std::string DefaultBuildSettingsPath() {
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // working directory. Where it cannot be read, ec is set and the source tree's path is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = exe.parent_path() / "config" / "fernhop.json";
        if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
    }
    // Returned without checking that it exists; LoadBuildSettings reports a missing file and keeps
    // the defaults.
    return FH_SOURCE_DIR "/config/fernhop.json";
}

}  // namespace fh

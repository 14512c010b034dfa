/*
 * Parses the JSON text of an animation state machine into lists where transitions refer to states
 * and parameters by index, and keeps the results for reuse by name. Parsing goes parameters,
 * states, entry, transitions, because the last two look up names in the lists built before them. A
 * bad entry mostly costs that entry and a message, while a document without a usable state gives
 * null. Get goes from the requested name to a known entry, and on a miss through PathFor to a
 * second map keyed by path, which keeps failures as well as controllers.
 */
#include "platform/render/animator_controller.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/render/assets.h"

namespace fh {

namespace {
using Json = nlohmann::ordered_json;  // states keep their file order: the first one is the default entry

std::string Trim(const std::string& s) {
    // A string of blanks gives npos here and comes back empty. For " speed " b is 1 and e is 5, so
    // substr(1, 5) keeps "speed".
    auto b = s.find_first_not_of(" \t");
    auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

/// "speed > 0.01", "isJump", "!isJump".
bool ParseCondition(const std::string& text, const AnimatorController& c, AnimCondition& out, std::string& why) {
    // out is filled in step by step, so after a false return it may be half written and must be
    // discarded.
    std::string s = Trim(text);
    // An operator character anywhere makes the text a comparison. "speed > 0.01" has cmp 6, giving
    // "speed" and "0.01"; "speed >= 1" leaves "= 1", which std::stof rejects.
    auto cmp = s.find_first_of("<>");
    if (cmp != std::string::npos) {
        std::string name = Trim(s.substr(0, cmp));
        std::string num = Trim(s.substr(cmp + 1));
        out.param = c.ParamIndex(name);
        if (out.param < 0) return why = "unknown parameter '" + name + "'", false;
        if (c.params[out.param].kind != AnimParamKind::Float)
            return why = "'" + name + "' is not a float parameter, so it cannot be compared", false;
        try {
            std::size_t used = 0;
            out.value = std::stof(num, &used);
            // std::stof stops at the first character it cannot use: "0.5x" gives 0.5 with used 3
            // against a size of 4. The throw sends such leftovers to the same handler as text that
            // is no number.
            if (used != num.size()) throw std::invalid_argument(num);
        } catch (...) {
            return why = "'" + num + "' is not a number", false;
        }
        out.op = s[cmp] == '>' ? AnimCondition::Op::Greater : AnimCondition::Op::Less;
        return true;
    }
    bool negate = !s.empty() && s[0] == '!';
    std::string name = Trim(negate ? s.substr(1) : s);
    out.param = c.ParamIndex(name);
    if (out.param < 0) return why = "unknown parameter '" + name + "'", false;
    AnimParamKind kind = c.params[out.param].kind;
    if (kind == AnimParamKind::Float) return why = "float '" + name + "' needs a comparison (> or <)", false;
    if (negate && kind == AnimParamKind::Trigger) return why = "trigger '" + name + "' cannot be negated", false;
    out.op = negate ? AnimCondition::Op::IsFalse : AnimCondition::Op::IsTrue;
    return true;
}
}  // namespace

int AnimatorController::ParamIndex(const std::string& name) const {
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

// The position found here is stored in entry and in a transition's from and to, so reordering
// states after parsing would redirect them. Conditions depend on the order of params in the same
// way.
int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> ParseAnimatorController(const std::string& text, const std::string& file,
                                                            std::vector<std::string>& errors) {
    const std::string at = "animator controller " + file;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(at + ": not a valid JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->file = file;

    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_object()) errors.push_back(at + ": field \"parameters\" must be an object");
        else
            for (const auto& [name, kind] : doc["parameters"].items()) {
                std::string k = kind.is_string() ? kind.get<std::string>() : std::string();
                AnimParam p{name};
                if (k == "float") p.kind = AnimParamKind::Float;
                else if (k == "bool") p.kind = AnimParamKind::Bool;
                else if (k == "trigger") p.kind = AnimParamKind::Trigger;
                else {
                    // The parameter is left out, so a transition with a condition on it is dropped
                    // later too, with its own message.
                    errors.push_back(at + ": parameter '" + name + "' must be \"float\", \"bool\" or \"trigger\"");
                    continue;
                }
                c->params.push_back(p);
            }
    }

    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty()) {
        errors.push_back(at + ": field \"states\" missing or empty");
        return nullptr;
    }
    for (const auto& [name, j] : doc["states"].items()) {
        const std::string where = at + ": state '" + name + "'";
        AnimState s;
        s.name = name;
        // A skipped state takes no index: if the first of three is not an object, the second
        // becomes index 0 and so the default entry.
        if (!j.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        if (j.contains("clip")) {
            if (j["clip"].is_string()) s.clip = j["clip"].get<std::string>();
            else errors.push_back(where + ": field \"clip\" is not a string");
        }
        if (j.contains("frames")) {
            // The whole list is checked before a name is copied, so ["a/0", 5] leaves s.frames
            // empty and the state falls back to its clip, if it has one.
            bool ok = j["frames"].is_array() && !j["frames"].empty();
            for (const auto& f : j["frames"]) ok = ok && f.is_string();
            if (ok)
                for (const auto& f : j["frames"]) s.frames.push_back(f.get<std::string>());
            else errors.push_back(where + ": field \"frames\" must be a list of frame names");
        }
        // The state is still added after this message, so transitions that name it keep resolving.
        if (s.clip.empty() && s.frames.empty()) errors.push_back(where + ": needs a \"clip\" or \"frames\"");
        if (j.contains("fps")) {
            // A refused value leaves the default from AnimState, here 8. The speed field below has
            // no sign check: zero and negative numbers pass.
            if (j["fps"].is_number() && j["fps"].get<float>() > 0.f) s.fps = j["fps"].get<float>();
            else errors.push_back(where + ": field \"fps\" must be a positive number");
        }
        if (j.contains("loop")) {
            if (j["loop"].is_boolean()) s.loop = j["loop"].get<bool>();
            else errors.push_back(where + ": field \"loop\" must be true or false");
        }
        if (j.contains("speed")) {
            if (j["speed"].is_number()) s.speed = j["speed"].get<float>();
            else errors.push_back(where + ": field \"speed\" must be a number");
        }
        c->states.push_back(std::move(s));
    }
    // Empty when none of the entries was an object; their messages are already in errors. Past
    // this point states[0] exists, which the entry fallback relies on.
    if (c->states.empty()) return nullptr;

    if (doc.contains("entry")) {
        int e = doc["entry"].is_string() ? c->StateIndex(doc["entry"].get<std::string>()) : -1;
        if (e < 0) errors.push_back(at + ": field \"entry\" names no state; starting in '" + c->states[0].name + "'");
        else c->entry = e;
    }

    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) errors.push_back(at + ": field \"transitions\" must be a list");
        else {
            int index = 0;
            for (const auto& j : doc["transitions"]) {
                // The index also counts rejected entries, so the number in a message is the
                // zero-based place in the file's list.
                const std::string where = at + ": transition " + std::to_string(index++);
                if (!j.is_object()) {
                    errors.push_back(where + " is not an object");
                    continue;
                }
                AnimTransition t;
                std::string from = j.contains("from") && j["from"].is_string() ? j["from"].get<std::string>() : "";
                std::string to = j.contains("to") && j["to"].is_string() ? j["to"].get<std::string>() : "";
                // -1 means "any" but is also what StateIndex returns for an unknown name, so the
                // check below must look at the text too.
                t.from = from == "any" ? -1 : c->StateIndex(from);
                t.to = c->StateIndex(to);
                if (from != "any" && t.from < 0) {
                    errors.push_back(where + ": field \"from\" names unknown state '" + from + "'");
                    continue;
                }
                if (t.to < 0) {
                    errors.push_back(where + ": field \"to\" names unknown state '" + to + "'");
                    continue;
                }
                bool ok = true;
                if (j.contains("when")) {
                    const Json& when = j["when"];
                    if (!when.is_array()) {
                        errors.push_back(where + ": field \"when\" must be a list of conditions");
                        continue;
                    }
                    for (const auto& w : when) {
                        AnimCondition cond;
                        std::string why = "not a string";
                        if (!w.is_string() || !ParseCondition(w.get<std::string>(), *c, cond, why)) {
                            errors.push_back(where + ": condition " + w.dump() + ": " + why);
                            // The break leaves just the inner loop, so ok carries the rejection
                            // out. Keeping the transition without the failed condition would let
                            // it fire when it should not.
                            ok = false;
                            break;
                        }
                        t.conditions.push_back(cond);
                    }
                }
                if (!ok) continue;
                if (j.contains("exitTime")) {
                    const Json& e = j["exitTime"];
                    // true means one full clip length; false means no exit time, as if the field
                    // were left out. A negative number is refused rather than read as none.
                    if (e.is_boolean()) t.exitTime = e.get<bool>() ? 1.f : -1.f;
                    else if (e.is_number() && e.get<float>() >= 0.f) t.exitTime = e.get<float>();
                    else {
                        errors.push_back(where + ": field \"exitTime\" must be a number of clip lengths or true");
                        continue;
                    }
                }
                if (j.contains("canTransitionToSelf")) t.canTransitionToSelf = j["canTransitionToSelf"].is_boolean() &&
                                                                              j["canTransitionToSelf"].get<bool>();
                // An empty "when" list also ends up here without conditions: with exitTime 0.5 the
                // transition is kept, alone it is refused.
                if (t.conditions.empty() && t.exitTime < 0.f) {
                    errors.push_back(where + ": has neither conditions nor an exit time, so it would fire every frame");
                    continue;
                }
                c->transitions.push_back(std::move(t));
            }
        }
    }
    return c;
}

namespace {
// The outcome of one load, good or bad. error stays empty when there is a controller, even if the
// file had problems.
struct Cached {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
};
// Keyed by resolved path, so two names for one file share an entry. std::unordered_map keeps
// element addresses through a rehash, which lets ByName point at these entries; erasing one would
// leave its pointers dangling.
std::unordered_map<std::string, Cached>& Cache() {
    static std::unordered_map<std::string, Cached> cache;
    return cache;
}
// The entries by the name asked for, under the asset root they were looked up in: an animator that comes
// finds its controller without working out the file's path.
struct ByName {
    // Must be a copy: Assets::Root returns a reference to the live root, which would still compare
    // equal after SetRoot.
    std::string root;
    std::unordered_map<std::string, const Cached*> entries;
};
ByName& Names() {
    static ByName names;
    return names;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    // The size test comes first because s.size() - n is unsigned and would wrap for a string
    // shorter than the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
}  // namespace

std::string AnimatorControllers::PathFor(const std::string& name) {
    // "hero" becomes anim/hero.json, but "hero.json" is looked up directly under the root, and
    // "coin/spin" gets no extension added.
    if (name.find('/') != std::string::npos || EndsWith(name, ".json")) return Assets::Path(name);
    return Assets::Path("anim/" + name + ".json");
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Get(const std::string& name, std::string* error) {
    ByName& names = Names();
    // Under another root the same name can mean another file, so the name entries are dropped.
    // Cache can stay, as its keys are resolved paths.
    if (names.root != Assets::Root()) {
        names.entries.clear();
        names.root = Assets::Root();
    }
    if (auto known = names.entries.find(name); known != names.entries.end()) {
        if (error) *error = known->second->error;
        return known->second->controller;
    }
    const std::string path = PathFor(name);
    auto it = Cache().find(path);
    if (it == Cache().end()) {
        Cached entry;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // A failure is cached like a success, so a file that appears at this path later is not
            // picked up until Clear.
            entry.error = "animator controller " + path + ": file not found";
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            std::vector<std::string> errors;
            entry.controller = ParseAnimatorController(ss.str(), path, errors);
            // Problems inside a usable file are reported once here; the controller still runs without them.
            for (const auto& e : errors) ReportOnce(e);
            if (!entry.controller) entry.error = errors.empty() ? "animator controller " + path + ": unusable" : errors.back();
        }
        it = Cache().emplace(path, std::move(entry)).first;
    }
    names.entries.emplace(name, &it->second);
    if (error) *error = it->second.error;
    return it->second.controller;
}

void AnimatorControllers::Clear() {
    // These entries point into Cache, so they go first. An animator holding a shared_ptr keeps its
    // controller alive past this.
    Names().entries.clear();
    Cache().clear();
}

}  // namespace fh

#include "platform/scene/level_rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/core/registry.h"
#include "platform/scene/field_setter.h"
#include "platform/scene/json_file.h"
#include "platform/scene/layout_checks.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/scene_loader.h"

namespace fh {

using nlohmann::json;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// "level12" after the prefix "level": true when the rest is digits only.
bool Numbered(const std::string& lower, const std::string& prefix) {
    return lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(lower.begin() + static_cast<long>(prefix.size()), lower.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool FieldIsSet(const FieldInfo& f, Component* c) {
    void* slot = f.slot(c);
    if (f.isList) return f.listSize(slot) > 0;
    switch (f.type.kind) {
        case FieldKind::Object: return *static_cast<GameObject**>(slot) != nullptr;
        case FieldKind::ComponentRef: return f.type.getComponent(slot) != nullptr;
        case FieldKind::TemplateRef: return *static_cast<Template**>(slot) != nullptr;
        case FieldKind::String: return !static_cast<std::string*>(slot)->empty();
        default: return true;
    }
}

void Walk(const LoadedScene& scene, const std::function<void(GameObject*)>& fn) {
    for (const auto& o : scene.objects) fn(o.get());
}

std::string Bounds(const SceneRule& r) {
    if (r.max == r.min) return "exactly " + std::to_string(r.min);
    if (r.max < 0) return "at least " + std::to_string(r.min);
    return std::to_string(r.min) + " to " + std::to_string(r.max);
}

}  // namespace

std::vector<SceneRule> ReadSceneRules(const AssetRoot& root, const std::string& file, ProblemList& problems) {
    std::vector<SceneRule> out;
    json doc;
    if (!ReadJsonFile(root, file, doc, problems)) return out;
    const std::string shown = root.Display(file);
    if (!doc.is_object() || !doc.contains("rules") || !doc["rules"].is_array()) {
        problems.Error(shown, "", "", "a rule table holds {\"rules\": [...]}");
        return out;
    }
    int index = 0;
    for (const json& r : doc["rules"]) {
        const std::string at = "rules[" + std::to_string(index++) + "]";
        if (!r.is_object()) {
            problems.Error(shown, "", at, "expected a rule object");
            continue;
        }
        SceneRule rule;
        int subjects = 0;
        bool ok = true;
        for (auto it = r.begin(); it != r.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            auto text = [&](std::string& dst) {
                if (v.is_string() && !v.get<std::string>().empty()) dst = v.get<std::string>();
                else ok = false, problems.Error(shown, "", at + "." + k, "expected a non-empty string");
            };
            auto number = [&](int& dst) {
                if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 1000000) dst = v.get<int>();
                else ok = false, problems.Error(shown, "", at + "." + k, "expected a whole number, 0 or more");
            };
            if (k == "scenes") text(rule.scenes);
            else if (k == "class") text(rule.className), ++subjects;
            else if (k == "object") text(rule.objectName), subjects += r.contains("check") ? 0 : 1;
            else if (k == "check") text(rule.check), ++subjects;
            else if (k == "except") text(rule.exceptTag);
            else if (k == "field") text(rule.field), ++subjects;
            else if (k == "min") number(rule.min);
            else if (k == "max") number(rule.max);
            else if (k == "count") number(rule.min), rule.max = rule.min;
            else if (k == "why") text(rule.why);
            else ok = false, problems.Error(shown, "", at + "." + k, "unknown key");
        }
        if (subjects != 1) {
            problems.Error(shown, "", at, "a rule names one of \"class\", \"object\", \"field\" or \"check\"");
            continue;
        }
        if (!rule.check.empty() && !IsLayoutCheck(rule.check)) {
            problems.Error(shown, "", at + ".check",
                           "unknown check '" + rule.check + "' (start-on-ground, inside-map, no-solid-overlap)");
            continue;
        }
        if (rule.check == "start-on-ground" && rule.objectName.empty()) {
            problems.Error(shown, "", at + ".object", "start-on-ground names the start point's object");
            continue;
        }
        if (!rule.field.empty() && rule.field.find('.') == std::string::npos) {
            problems.Error(shown, "", at + ".field", "write the field as Class.field");
            continue;
        }
        if (ok) out.push_back(std::move(rule));
    }
    return out;
}

bool RuleApplies(const SceneRule& rule, const std::string& sceneName, bool isLevel) {
    const std::string s = Lower(rule.scenes), name = Lower(sceneName);
    if (s == "all") return true;
    if (s == "levels") return isLevel;
    if (s == "boss") return isLevel && Numbered(name, "levelboss");
    if (s == "numbered") return isLevel && Numbered(name, "level");
    return s == name;
}

void CheckSceneRules(const std::vector<SceneRule>& rules, const LoadedScene& scene, bool isLevel, const std::string& file,
                     ProblemList& problems) {
    for (const SceneRule& rule : rules) {
        if (!RuleApplies(rule, scene.name, isLevel)) continue;
        const std::string because = rule.why.empty() ? "" : " (" + rule.why + ")";
        if (!rule.check.empty()) {
            if (isLevel) RunLayoutCheck(rule.check, scene, rule.objectName, rule.exceptTag, file, because, problems);
            continue;
        }
        if (!rule.objectName.empty()) {
            int found = 0;
            Walk(scene, [&](GameObject* o) { found += o->name() == rule.objectName; });
            if (found < rule.min || (rule.max >= 0 && found > rule.max))
                problems.Error(file, rule.objectName, "",
                               "needs " + Bounds(rule) + " object(s) named '" + rule.objectName + "', found " +
                                   std::to_string(found) + because);
            continue;
        }
        const std::string cls = rule.className.empty() ? rule.field.substr(0, rule.field.find('.')) : rule.className;
        if (!ComponentRegistry::Has(cls)) {
            problems.Note("rules on " + cls + " skipped: no class " + cls + " is registered yet");
            continue;
        }
        if (!rule.className.empty()) {
            int found = 0;
            Walk(scene, [&](GameObject* o) {
                for (const auto& c : o->components()) found += cls == c->ClassName();
            });
            if (found < rule.min || (rule.max >= 0 && found > rule.max))
                problems.Error(file, "", cls, "needs " + Bounds(rule) + " " + cls + ", found " + std::to_string(found) + because);
            continue;
        }
        const std::string fieldName = rule.field.substr(rule.field.find('.') + 1);
        Walk(scene, [&](GameObject* o) {
            for (const auto& c : o->components()) {
                if (cls != c->ClassName()) continue;
                std::size_t f = FindField(*c, fieldName);
                if (f == kNoField) {
                    problems.Error(file, ObjectPath(o), rule.field, "rule names a field " + cls + " does not have");
                    continue;
                }
                if (!FieldIsSet(c->Fields()[f], c.get())) problems.Error(file, ObjectPath(o), rule.field, "must be set" + because);
            }
        });
    }
}

}  // namespace fh

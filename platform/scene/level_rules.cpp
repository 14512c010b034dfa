/*
 * Reads a table of rules about what scenes must contain and holds loaded scenes to them.
 * ReadSceneRules turns each JSON entry into a SceneRule and drops faulty entries with an error, so
 * CheckSceneRules can count on one subject per rule. CheckSceneRules then filters by scene with
 * RuleApplies and sends each remaining rule down one path: a layout check, the floor zone, a count
 * of objects or components, or a field that must be set. Collider and tile data are read through
 * field names, so those classes need not be included here.
 */
#include "platform/scene/level_rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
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
    // tolower is undefined for negative values, hence the cast to unsigned char before the call.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// "level12" after the prefix "level": true when the rest is digits only.
bool Numbered(const std::string& lower, const std::string& prefix) {
    // At least one character must follow the prefix, so "level" alone fails. "levelboss3" fails
    // for the prefix "level" because 'b' is no digit, which keeps boss levels out of the
    // "numbered" rules.
    return lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(lower.begin() + static_cast<long>(prefix.size()), lower.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only lists, references and strings can be unset. Numbers, bools and other kinds count as set
// whatever their value, since 0 or false may be intended.
bool FieldIsSet(const FieldInfo& f, Component* c) {
    void* slot = f.slot(c);
    // Only the length counts here; the elements are not looked at.
    if (f.isList) return f.listSize(slot) > 0;
    switch (f.type.kind) {
        case FieldKind::Object: return *static_cast<GameObject**>(slot) != nullptr;
        case FieldKind::ComponentRef: return f.type.getComponent(slot) != nullptr;
        case FieldKind::TemplateRef: return *static_cast<Template**>(slot) != nullptr;
        case FieldKind::String: return !static_cast<std::string*>(slot)->empty();
        default: return true;
    }
}

// Visits inactive objects too, so they count toward the rules.
void Walk(const LoadedScene& scene, const std::function<void(GameObject*)>& fn) {
    for (const auto& o : scene.objects) fn(o.get());
}

std::string Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 12 prints as "12", and keeps six significant digits.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Bounds(const SceneRule& r) {
    // Equality is tested first, so a count of 0 reads "exactly 0". The defaults 1 and -1 read "at
    // least 1", and 2 and 4 read "2 to 4".
    if (r.max == r.min) return "exactly " + std::to_string(r.min);
    if (r.max < 0) return "at least " + std::to_string(r.min);
    return std::to_string(r.min) + " to " + std::to_string(r.max);
}

template <typename T>
const T* FieldValue(const Component& c, std::string_view name, FieldKind kind) {
    const std::size_t f = FindField(c, name);
    // The kind must match before the untyped slot is cast to T, and a list slot holds no single
    // value. Callers treat null as "this component has no such field".
    if (f == kNoField || c.Fields()[f].isList || c.Fields()[f].type.kind != kind) return nullptr;
    // slot() takes a non-const component; the const_cast is sound as long as the value is only
    // read, which the const return type enforces.
    return static_cast<const T*>(c.Fields()[f].slot(const_cast<Component*>(&c)));
}

/// The world box of a box or circle collider as authored (no physics world needed); false for other shapes.
bool ColliderBox(const Component& c, float& x0, float& y0, float& x1, float& y1, bool& trigger) {
    const Vec2* offset = FieldValue<Vec2>(c, "offset", FieldKind::Vec2);
    const bool* isTrigger = FieldValue<bool>(c, "isTrigger", FieldKind::Bool);
    if (!offset || !isTrigger) return false;
    Vec2 half;
    // Comparing with a std::string compares the text of the class name, not addresses.
    if (const Vec2* size = c.ClassName() == std::string("BoxCollider2D") ? FieldValue<Vec2>(c, "size", FieldKind::Vec2) : nullptr)
        half = {size->x * 0.5f, size->y * 0.5f};
    else if (const float* r = c.ClassName() == std::string("CircleCollider2D") ? FieldValue<float>(c, "radius", FieldKind::Float) : nullptr)
        half = {*r, *r};
    else
        return false;
    const Transform& t = c.gameObject()->transform();
    const Vec3 p = t.position(), s = t.lossyScale();
    // The offset keeps the sign of the scale, so a mirrored object moves its box to the other
    // side, while the extents use the absolute scale to keep x0 below x1. At x 5 with offset 1,
    // scale -2 and half width 0.5 the centre is 3 and the box runs from 2 to 4.
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    const float cx = p.x + offset->x * s.x, cy = p.y + offset->y * s.y;
    x0 = cx - half.x * sx, x1 = cx + half.x * sx, y0 = cy - half.y * sy, y1 = cy + half.y * sy;
    // The flag is handed back instead of filtered on, because the ground search wants solid boxes
    // and the zone search wants triggers.
    trigger = *isTrigger;
    return true;
}

/// A numbered or boss level needs a zone under its whole width, so a hero falling anywhere (alive or dead,
/// a trigger by then) ends the play: the map's extent comes from its tile layers, its lowest ground from
/// their solid boxes.
void CheckFloorZone(const SceneRule& rule, const LoadedScene& scene, const std::string& file, const std::string& because,
                    ProblemList& problems) {
    const GameObject* map = scene.Find("/Map");
    float left = 0, right = 0, ground = 0;
    bool sized = false, grounded = false;
    auto underMap = [&](const GameObject* o) {
        for (const GameObject* p = o; p; p = p->parent())
            if (p == map) return true;
        return false;
    };
    // True for a tile layer and for anything below it, so colliders on child objects of a layer
    // still count as ground. The climb stops before the map itself.
    auto inTileLayer = [&](const GameObject* o) {
        for (const GameObject* p = o; p && p != map; p = p->parent())
            if (p->GetComponentByClass("Tilemap")) return true;
        return false;
    };
    // First pass: gathers the width of the map and the lowest bottom edge of its solid boxes.
    // Without a map object nothing is gathered and the check ends quietly below.
    Walk(scene, [&](GameObject* o) {
        if (!map || !underMap(o) || !inTileLayer(o)) return;
        if (const Component* tiles = o->GetComponentByClass("Tilemap")) {
            const int* w = FieldValue<int>(*tiles, "mapWidth", FieldKind::Int);
            const int* tw = FieldValue<int>(*tiles, "tileWidth", FieldKind::Int);
            const float* ppu = FieldValue<float>(*tiles, "pixelsPerUnit", FieldKind::Float);
            if (w && tw && ppu && *ppu > 0) {
                const float x0 = o->transform().position().x, x1 = x0 + static_cast<float>(*w * *tw) / *ppu;
                // The flag is set last because both conditionals need its old value. The first
                // layer replaces the zeros outright; otherwise a map from x 10 to 50 would seem to
                // begin at 0. Layers 0 to 40 and 10 to 60 together give 0 to 60.
                left = sized ? std::min(left, x0) : x0, right = sized ? std::max(right, x1) : x1, sized = true;
            }
        }
        for (const auto& c : o->components()) {
            float x0, y0, x1, y1;
            bool trigger;
            if (!ColliderBox(*c, x0, y0, x1, y1, trigger) || trigger) continue;
            ground = grounded ? std::min(ground, y0) : y0, grounded = true;
        }
    });
    if (!sized) return;  // a map without tile layers has no width to span
    constexpr float kSlack = 0.01f;
    bool found = false;
    // Second pass: the zone may sit anywhere in the scene, not just under the map.
    Walk(scene, [&](GameObject* o) {
        if (found || o->tag() != rule.floorZone) return;
        for (const auto& c : o->components()) {
            float x0, y0, x1, y1;
            bool trigger;
            if (!ColliderBox(*c, x0, y0, x1, y1, trigger) || !trigger) continue;
            // One collider must do it alone; two zones of half the width do not add up. For a map
            // from x 0 to 40 with lowest ground at -10, a trigger from -5 to 45 whose top is at
            // -10 passes, while one starting at x 1 fails. A map without solid tiles sets no limit
            // on height.
            if (x0 <= left + kSlack && x1 >= right - kSlack && (!grounded || y1 <= ground + kSlack)) found = true;
        }
    });
    if (!found)
        problems.Error(file, rule.floorZone, "",
                       "needs a trigger zone tagged '" + rule.floorZone + "' spanning the map's width (x " + Num(left) +
                           " to " + Num(right) + ") below its lowest ground (y " + Num(grounded ? ground : 0.f) + ")" +
                           because);
}

}  // namespace

// A file that cannot be read, or has no "rules" array, yields an empty list plus an error. Within
// a good table a faulty entry costs only itself.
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
        // The index advances before any test, so the number in a message matches the entry's
        // position in the file even after rejected ones.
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
                // The range test runs on long long so that the later conversion to int always
                // fits. A negative max is refused, so a rule asks for no upper bound by leaving
                // "max" out.
                if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 1000000) dst = v.get<int>();
                else ok = false, problems.Error(shown, "", at + "." + k, "expected a whole number, 0 or more");
            };
            // A subject is counted even when its value is bad, so an empty "class" gives one error
            // instead of a second about a missing subject. "object" next to "check" only names
            // what the check is about and adds nothing: check plus object counts 1, class plus
            // object counts 2 and is refused. "count" fills both bounds, so 3 means min 3 and max
            // 3.
            if (k == "scenes") text(rule.scenes);
            else if (k == "class") text(rule.className), ++subjects;
            else if (k == "object") text(rule.objectName), subjects += r.contains("check") ? 0 : 1;
            else if (k == "check") text(rule.check), ++subjects;
            else if (k == "except") text(rule.exceptTag);
            else if (k == "field") text(rule.field), ++subjects;
            else if (k == "floorZone") text(rule.floorZone), ++subjects;
            else if (k == "min") number(rule.min);
            else if (k == "max") number(rule.max);
            else if (k == "count") number(rule.min), rule.max = rule.min;
            else if (k == "why") text(rule.why);
            else ok = false, problems.Error(shown, "", at + "." + k, "unknown key");
        }
        if (subjects != 1) {
            problems.Error(shown, "", at, "a rule names one of \"class\", \"object\", \"field\", \"floorZone\" or \"check\"");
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
        // CheckSceneRules splits the text at its first dot into class and field, so the dot must
        // be there.
        if (!rule.field.empty() && rule.field.find('.') == std::string::npos) {
            problems.Error(shown, "", at + ".field", "write the field as Class.field");
            continue;
        }
        // Faults found while reading the keys were already reported; the entry is dropped only
        // here, so one run shows them all.
        if (ok) out.push_back(std::move(rule));
    }
    return out;
}

// Names compare without regard to case. The four keywords are tried before a scene name, and all
// but "all" demand a level: LevelBoss2 meets "levels" and "boss" but not "numbered". A plain scene
// name matches whether or not the scene is a level.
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
        // This branch must come before the object count: a check may carry an object name too, and
        // would otherwise be taken for a rule on how many such objects exist.
        if (!rule.check.empty()) {
            // Outside a level the rule is passed over without a message.
            if (isLevel) RunLayoutCheck(rule.check, scene, rule.objectName, rule.exceptTag, file, because, problems);
            continue;
        }
        if (!rule.floorZone.empty()) {
            CheckFloorZone(rule, scene, file, because, problems);
            continue;
        }
        if (!rule.objectName.empty()) {
            int found = 0;
            Walk(scene, [&](GameObject* o) { found += o->name() == rule.objectName; });
            // A negative max means unbounded, so the upper test applies only from 0 up; a max of 0
            // forbids the object altogether.
            if (found < rule.min || (rule.max >= 0 && found > rule.max))
                problems.Error(file, rule.objectName, "",
                               "needs " + Bounds(rule) + " object(s) named '" + rule.objectName + "', found " +
                                   std::to_string(found) + because);
            continue;
        }
        // For a field rule the class is the part before the dot: "Door.target" gives Door.
        const std::string cls = rule.className.empty() ? rule.field.substr(0, rule.field.find('.')) : rule.className;
        // Without this test a class not yet registered would fail each count rule with "found 0".
        if (!ComponentRegistry::Has(cls)) {
            problems.Note("rules on " + cls + " skipped: no class " + cls + " is registered yet");
            continue;
        }
        if (!rule.className.empty()) {
            int found = 0;
            std::string where;  // the objects found, so a designer sees which ones count
            Walk(scene, [&](GameObject* o) {
                for (const auto& c : o->components())
                    if (cls == c->ClassName()) {
                        ++found;
                        // Lists five paths and then "..." in place of the sixth; later ones add
                        // nothing, though found goes on counting. Eight matches give five paths,
                        // the dots and the number 8.
                        if (found <= 6) where += (where.empty() ? "" : ", ") + (found == 6 ? std::string("...") : ObjectPath(o));
                    }
            });
            if (found < rule.min || (rule.max >= 0 && found > rule.max))
                problems.Error(file, "", cls,
                               "needs " + Bounds(rule) + " " + cls + ", found " + std::to_string(found) +
                                   (where.empty() ? "" : ": " + where) + because);
            continue;
        }
        const std::string fieldName = rule.field.substr(rule.field.find('.') + 1);
        // The rule binds only components that exist, so a scene without the class passes; a class
        // rule is needed to demand one.
        Walk(scene, [&](GameObject* o) {
            for (const auto& c : o->components()) {
                if (cls != c->ClassName()) continue;
                std::size_t f = FindField(*c, fieldName);
                // A misspelt field name surfaces here, once for each component of the class.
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

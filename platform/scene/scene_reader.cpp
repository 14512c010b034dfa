/*
 * Builds GameObjects from the JSON of a scene or template file. The two entry functions parse the
 * file, check its outer shape and hand each object entry to a Reader, which makes the object,
 * fresh or as a template copy, applies its keys and recurses into "children". The Reader's src
 * goes along with each field value: it names the file for messages and holds the object where
 * relative paths start, so it changes while copies are read. Most faults are recorded in the build
 * and reading goes on, so one run can report several. Positions given as a path are queued, not
 * set here.
 */
#include "platform/scene/scene_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>

#include "platform/core/registry.h"
#include "platform/scene/field_setter.h"
#include "platform/scene/json_file.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/template_library.h"

namespace fh {

using nlohmann::json;

namespace {

bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// Lists the authored fields for an "unknown field" message, as in "speed, height"; a class without
// fields gives "none" rather than an empty list.
std::string FieldNames(const Component& c) {
    std::string out;
    for (const FieldInfo& f : c.Fields()) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out.empty() ? "none" : out;
}

class Reader {
public:
    // The second member of src, the file root, starts as null and stays null for plain first-level
    // objects of a scene file.
    Reader(SceneBuild& b, const std::string& file) : build(b), src{b.root.Display(file), nullptr} {}

    /// A plain object or a template copy, with its keys applied; null when it could not be made.
    GameObject* ReadObject(const json& o, GameObject* parent, const std::string& defaultName = "GameObject") {
        if (!o.is_object()) {
            build.Error(src.file, parent, "", "expected an object entry, got " + std::string(JsonTypeName(o)));
            return nullptr;
        }
        GameObject* obj = nullptr;
        auto tpl = o.find("template");
        if (tpl != o.end()) {
            if (!tpl->is_string()) {
                build.Error(src.file, parent, "template", "expected template name, got " + std::string(JsonTypeName(*tpl)));
                return nullptr;
            }
            std::string why;
            // ForCopy, not Get: a template whose file is still being read may be pointed at but
            // not copied, since the copy would have to contain itself.
            const Template* t = build.templates.ForCopy(tpl->get<std::string>(), build.problems, &why);
            if (!t) {
                // No object exists yet to report against, so the path in the message is put
                // together from the parent and the entry's own name, or the template's name if it
                // has none.
                std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : tpl->get<std::string>();
                build.problems.Error(src.file, ObjectPath(parent) + "/" + name, "template", why);
                return nullptr;
            }
            obj = build.CopyTemplate(*t, parent);
        } else {
            obj = build.NewObject(defaultName, parent);
        }
        // Holds only for the root of a template file, since nested entries come with a parent. The
        // file root must be set before ApplyKeys runs, because the fields read there take it from
        // src.
        if (isTemplateFile && !parent) {
            src.fileRoot = obj;
            obj->SetName(defaultName);  // a template's root is named after its file unless it says otherwise
        }
        // Inside a copy's entry, relative paths start at the copy: "Sprite" is the copy's own child.
        GameObject* outerRoot = src.fileRoot;
        // The switch lasts for this entry only. ApplyKeys reads the entry's components, overrides
        // and nested children with the copy as root; without the restore below, the siblings that
        // follow would resolve their relative paths inside this copy. A copy nested in a copy
        // saves and restores the outer one in the same way.
        if (tpl != o.end()) src.fileRoot = obj;
        ApplyKeys(o, obj, tpl != o.end());
        src.fileRoot = outerRoot;
        return obj;
    }

    // Must be set before ReadObject is called for the root entry.
    bool isTemplateFile = false;
    SceneBuild& build;
    ValueSource src;

private:
    // Shared by new objects, template copies and override targets. With copy set, component
    // entries first look for an existing component to change, and "overrides" is accepted. The
    // name comes before the loop because nlohmann::json iterates object keys in sorted order, not
    // file order: "children" and "components" would otherwise be read, and their faults reported,
    // under the old name.
    void ApplyKeys(const json& o, GameObject* obj, bool copy) {
        if (auto n = o.find("name"); n != o.end()) {
            if (n->is_string() && !n->get<std::string>().empty()) obj->SetName(n->get<std::string>());
            else build.Error(src.file, obj, "name", "expected a name, got " + std::string(JsonTypeName(*n)));
        }
        // Tests the name the object ends up with, so one that came from the default or from a
        // template is checked too.
        if (obj->name().find('/') != std::string::npos)
            build.Error(src.file, obj, "name", "an object name may not hold '/': paths use it between names");
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            // "name" was applied above and "template" was used by ReadObject; "comment" is free
            // text for the author of the file.
            if (OneOf(key, {"name", "template", "comment"})) continue;
            if (key == "tag") {
                if (v.is_string()) obj->SetTag(v.get<std::string>());
                else build.Error(src.file, obj, "tag", "expected string, got " + std::string(JsonTypeName(v)));
            } else if (key == "layer") {
                // The range is tested as long long before narrowing to int, so 4294967296 is
                // refused instead of wrapping round to layer 0.
                if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) obj->SetLayer(v.get<int>());
                else build.Error(src.file, obj, "layer", "expected a physics layer 0 to 31, got " + v.dump());
            } else if (key == "active") {
                if (v.is_boolean()) obj->SetActive(v.get<bool>());
                else build.Error(src.file, obj, "active", "expected bool, got " + std::string(JsonTypeName(v)));
            } else if (key == "position") {
                ReadPosition(v, obj);
            } else if (key == "rotation") {
                Quat q;
                std::string err;
                if (JsonToRotation(v, q, &err)) obj->transform().SetLocalRotation(q);
                else build.Error(src.file, obj, "rotation", err);
            } else if (key == "scale") {
                ReadScale(v, obj);
            } else if (key == "components") {
                ReadComponents(v, obj, copy);
            } else if (key == "children") {
                if (!v.is_array()) {
                    build.Error(src.file, obj, "children", "expected list, got " + std::string(JsonTypeName(v)));
                    continue;
                }
                // A child that cannot be made returns null and has reported its fault, so the
                // result is not needed and the next sibling is still read.
                for (const json& ch : v) ReadObject(ch, obj);
            } else if (key == "overrides" && copy) {
                ReadOverrides(v, obj);
            } else {
                build.Error(src.file, obj, key, key == "overrides" ? "only a template copy takes overrides" : "unknown key");
            }
        }
    }

    // Takes three forms: "Start" or {"at": "Start", "offset": [0, 1]} queue a placement, while a
    // plain vector such as [3, 4] sets the local position at once.
    void ReadPosition(const json& v, GameObject* obj) {
        // A path places the object where another one is, once the whole scene is built (the hero at the start).
        if (v.is_string() || (v.is_object() && v.contains("at"))) {
            PendingPlacement p;
            p.object = obj;
            // Copied now because src.fileRoot is put back when the current entry ends, long before
            // the placement is carried out.
            p.fileRoot = src.fileRoot;
            p.file = src.file;
            const json& at = v.is_string() ? v : v["at"];
            if (!at.is_string()) {
                build.Error(src.file, obj, "position", "expected an object path after \"at\"");
                return;
            }
            p.path = at.get<std::string>();
            if (v.is_object()) {
                for (auto it = v.begin(); it != v.end(); ++it)
                    if (it.key() != "at" && it.key() != "offset") build.Error(src.file, obj, "position." + it.key(), "unknown key");
                std::string err;
                if (v.contains("offset") && !JsonToVec3(v["offset"], p.offset, &err))
                    build.Error(src.file, obj, "position.offset", err);
            }
            // Reached even when an extra key or the offset was faulty: those are recorded as
            // errors, but the placement itself is still queued.
            build.AddPlacement(std::move(p));
            return;
        }
        Vec3 pos;
        std::string err;
        if (JsonToVec3(v, pos, &err)) obj->transform().SetLocalPosition(pos);
        else build.Error(src.file, obj, "position", err);
    }

    void ReadScale(const json& v, GameObject* obj) {
        float s = 1;
        if (v.is_number()) {
            s = v.get<float>();
            // A single number scales the two flat axes alike: 2 becomes (2, 2, 1).
            obj->transform().SetLocalScale({s, s, 1});
            return;
        }
        Vec3 sc;
        std::string err;
        if (!JsonToVec3(v, sc, &err)) {
            build.Error(src.file, obj, "scale", err);
            return;
        }
        // Whatever JsonToVec3 left in z is replaced by 1 when the file names no depth, so [2, 3]
        // becomes (2, 3, 1), and {"x": 2, "y": 3} gives the same.
        if (v.is_array() && v.size() == 2) sc.z = 1;  // a 2D scale leaves depth alone
        if (v.is_object() && !v.contains("z")) sc.z = 1;
        obj->transform().SetLocalScale(sc);
    }

    /// In a template copy, the k-th entry of a class sets the fields of the copy's k-th component of that
    /// class; entries beyond those the template has add components.
    void ReadComponents(const json& list, GameObject* obj, bool copy) {
        if (!list.is_array()) {
            build.Error(src.file, obj, "components", "expected list, got " + std::string(JsonTypeName(list)));
            return;
        }
        // For each class, the index its latest entry had. With entries A, B, A the first A stores
        // 0, B stores 0, and the second A raises its count to 1, so nth is 1 and it means the
        // second A component.
        std::vector<std::pair<std::string, int>> seen;
        for (const json& entry : list) {
            if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
                build.Error(src.file, obj, "components", "each component needs \"class\": \"ClassName\"");
                continue;
            }
            const std::string cls = entry["class"].get<std::string>();
            int nth = 0;
            for (auto& [name, count] : seen)
                if (name == cls) nth = ++count;
            // A class found in the list yields at least 1, so 0 here can only mean its first
            // entry.
            if (nth == 0) seen.emplace_back(cls, 0);
            Component* c = nullptr;
            if (copy) {
                int k = 0;
                // The && short-circuits, so k advances only on components of this class. For nth 1
                // the first match compares 0 and moves k to 1, and the second match is taken.
                // Components added by earlier entries of this list are in the object too, which
                // keeps the numbering in step.
                for (const auto& existing : obj->components())
                    if (cls == existing->ClassName() && k++ == nth) {
                        c = existing.get();
                        break;
                    }
            }
            if (!c) {
                auto made = ComponentRegistry::Create(cls);
                if (!made) {
                    build.Error(src.file, obj, cls, "unknown class (no component registered with this name)");
                    continue;
                }
                c = obj->AddComponent(std::move(made));
            }
            ReadFields(entry, c);
        }
    }

    // Fields the entry does not name are left alone, so a component of a copy keeps the template's
    // values for them.
    void ReadFields(const json& entry, Component* c) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || key == "comment") continue;
            if (key == "enabled") {
                if (it->is_boolean()) c->SetEnabled(it->get<bool>());
                else build.Error(src.file, c->gameObject(), std::string(c->ClassName()) + ".enabled",
                                 "expected bool, got " + std::string(JsonTypeName(*it)));
                continue;
            }
            std::size_t f = FindField(*c, key);
            if (f == kNoField) {
                build.Error(src.file, c->gameObject(), std::string(c->ClassName()) + "." + key,
                            "unknown field (authored fields: " + FieldNames(*c) + ")");
                continue;
            }
            SetFieldFromJson(build, src, c, f, *it);
        }
    }

    void ReadOverrides(const json& v, GameObject* copyRoot) {
        if (!v.is_object()) {
            build.Error(src.file, copyRoot, "overrides", "expected {\"Child/Path\": {...}}, got " + std::string(JsonTypeName(v)));
            return;
        }
        // Each path starts at the copy's children, so the copy's own name is not part of it. A
        // path that fits several objects is refused rather than applied to the first.
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::vector<GameObject*> first;
            for (Transform* ch : copyRoot->transform().children()) first.push_back(ch->gameObject());
            int matches = 0;
            GameObject* target = FollowPath(first, it.key(), &matches);
            if (!target || matches > 1) {
                build.Error(src.file, copyRoot, "overrides." + it.key(),
                            target ? "the path is ambiguous" : "the template has no child at this path");
                continue;
            }
            if (!it->is_object()) {
                build.Error(src.file, target, "overrides", "expected an object entry, got " + std::string(JsonTypeName(*it)));
                continue;
            }
            if (it->contains("template") || it->contains("overrides")) {
                build.Error(src.file, target, "overrides", "an override cannot change the template; place another copy");
                continue;
            }
            // Passing true makes component entries change the target's existing components instead
            // of adding a second set. src.fileRoot is still the copy's root here, so relative
            // paths in an override start at the copy and not at the overridden child.
            ApplyKeys(*it, target, true);
        }
    }
};

}  // namespace

bool ReadSceneFile(SceneBuild& build, const std::string& file) {
    json doc;
    // The problem list belongs to the whole build and may already hold errors of files read
    // earlier, so success is judged by whether the count grew.
    std::size_t before = build.problems.errorCount();
    if (!ReadJsonFile(build.root, file, doc, build.problems)) return false;
    Reader r(build, file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        build.Error(r.src.file, nullptr, "", "a scene file holds {\"objects\": [...]}");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") build.Error(r.src.file, nullptr, it.key(), "unknown key");
    // Objects read before or after a faulty entry stay in the build even though the function then
    // returns false.
    for (const json& o : doc["objects"]) r.ReadObject(o, nullptr);
    return build.problems.errorCount() == before;
}

// The name is passed to the Reader as the root's default name, which a "name" key in the file
// replaces.
GameObject* ReadTemplateFile(SceneBuild& build, const std::string& file, const std::string& name) {
    json doc;
    if (!ReadJsonFile(build.root, file, doc, build.problems)) return nullptr;
    Reader r(build, file);
    r.isTemplateFile = true;
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        build.Error(r.src.file, nullptr, "", "a template file holds {\"root\": {...}}");
        return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "root" && it.key() != "comment") build.Error(r.src.file, nullptr, it.key(), "unknown key");
    return r.ReadObject(doc["root"], nullptr, name);
}

}  // namespace fh

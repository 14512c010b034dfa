/*
 * Builds a tree of objects as plain data and connects it in two phases. First the objects are made
 * and owned in one flat list, while references and relative placements are only recorded, since
 * their targets may not exist yet. Resolve() then follows the recorded paths through the finished
 * tree, references before placements, and clears both lists. A path that leads nowhere or is
 * ambiguous becomes an entry in the shared problem list, and the work goes on with the next
 * record.
 */
#include "platform/scene/scene_build.h"

#include "platform/core/tree_copy.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/template.h"

namespace fh {

namespace {

// "/Level/Player#PlayerController" -> object part and class part. A class name is an identifier, so an
// object called "Coin #2" keeps its '#'.
void SplitClass(const std::string& path, std::string& objectPart, std::string& classPart) {
    std::size_t hash = path.rfind('#');
    objectPart = path;
    classPart.clear();
    if (hash == std::string::npos || hash + 1 >= path.size()) return;
    for (std::size_t i = hash + 1; i < path.size(); ++i) {
        char ch = path[i];
        bool ident = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
        if (!ident) return;
    }
    // For "#BoxCollider2D" the object part comes out empty, which Locate() takes as the object
    // holding the field.
    objectPart = path.substr(0, hash);
    classPart = path.substr(hash + 1);
}

std::vector<GameObject*> ChildrenOf(const GameObject* obj) {
    std::vector<GameObject*> out;
    for (Transform* ch : obj->transform().children()) out.push_back(ch->gameObject());
    return out;
}

}  // namespace

std::string ObjectPath(const GameObject* obj) {
    if (!obj) return {};
    std::vector<const GameObject*> chain;
    // The walk goes up from obj, so the chain is read backwards below to put the topmost name
    // first.
    for (const GameObject* o = obj; o; o = o->parent()) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += "/" + (*it)->name();
    return out;
}

// Goes down one level per name, through the first match each time. With two objects "A" at the
// top, "A/B" looks for "B" only under the first and reports 2 in *matches, even if "B" is unique
// there. The count is also filled in when a step finds nothing and the result is null.
GameObject* FollowPath(const std::vector<GameObject*>& first, std::string_view path, int* matches) {
    if (matches) *matches = 0;
    std::vector<GameObject*> level = first;
    GameObject* cur = nullptr;
    int worst = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        GameObject* found = nullptr;
        int count = 0;
        for (GameObject* o : level)
            if (o->name() == part) {
                if (!found) found = o;
                ++count;
            }
        worst = std::max(worst, count);
        if (!found) {
            if (matches) *matches = worst;
            return nullptr;
        }
        cur = found;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
        level = ChildrenOf(cur);
    }
    if (matches) *matches = worst;
    return cur;
}

SceneBuild::SceneBuild(const AssetRoot& root_, TemplateLibrary& templates_, ProblemList& problems_)
    : root(root_), templates(templates_), problems(problems_) {}

GameObject* SceneBuild::NewObject(const std::string& name, GameObject* parent) {
    // The list owns the object through a pointer, so the raw pointer handed out stays good while
    // the list grows. The parent has to be made first, which puts it ahead of its children.
    objects.push_back(std::make_unique<GameObject>(name));
    GameObject* obj = objects.back().get();
    if (parent) obj->SetParent(parent, false);
    return obj;
}

std::vector<GameObject*> SceneBuild::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

// Each copied object is made through NewObject(), so this build owns the copy. A template without
// a root gives null.
GameObject* SceneBuild::CopyTemplate(const Template& tpl, GameObject* parent) {
    if (!tpl.root()) return nullptr;
    // A placed template keeps the template's own name (no "(Clone)"): designers and the game find it by it.
    return CopyTree(tpl.root(), parent, tpl.root()->name(),
                    [this](const std::string& name, GameObject* p) { return NewObject(name, p); });
}

void SceneBuild::AddReference(PendingReference ref) { refs_.push_back(std::move(ref)); }

void SceneBuild::DropReferences(const Component* c, std::size_t field, long element) {
    // kAllElements (-2) drops the records of the field and of its elements alike; -1 drops just
    // the one for the field itself, and 2 just the one for element 2.
    std::erase_if(refs_, [&](const PendingReference& r) {
        return r.component == c && r.field == field && (element == kAllElements || r.element == element);
    });
}

void SceneBuild::Error(const std::string& file, const GameObject* obj, const std::string& field, std::string message) {
    problems.Error(file, ObjectPath(obj), field, std::move(message));
}

std::string SceneBuild::FieldLabel(const Component* c, std::size_t field, long element) {
    std::string out = std::string(c->ClassName()) + "." + c->Fields()[field].name;
    if (element >= 0) out += "[" + std::to_string(element) + "]";
    return out;
}

// The start of the path decides where the search begins: empty means the holder, "." the file's
// root, "/A" the top of the whole build even inside a template, and "A" or "./A" the children of
// the file's root, or the top of the build when there is none. A failed search records its error
// here, so callers just skip the record.
GameObject* SceneBuild::Locate(const std::string& objectPart, GameObject* holder, GameObject* fileRoot,
                               const std::string& file, const GameObject* errObj, const std::string& errField) {
    if (objectPart.empty()) return holder;
    if (objectPart == ".") {
        if (!fileRoot) Error(file, errObj, errField, "'.' names the root of a template or of a template copy; there is none here");
        return fileRoot;
    }
    std::vector<GameObject*> first;
    std::string_view rest = objectPart;
    if (rest.front() == '/') {
        rest.remove_prefix(1);
        first = Roots();
    } else {
        if (rest.substr(0, 2) == "./") rest.remove_prefix(2);
        first = fileRoot ? ChildrenOf(fileRoot) : Roots();
    }
    int matches = 0;
    GameObject* found = rest.empty() ? nullptr : FollowPath(first, rest, &matches);
    if (!found) {
        Error(file, errObj, errField, "no object at '" + objectPart + "'");
        return nullptr;
    }
    if (matches > 1) {
        Error(file, errObj, errField, "'" + objectPart + "' is ambiguous: " + std::to_string(matches) + " objects share a name on the way");
        return nullptr;
    }
    return found;
}

void SceneBuild::ResolveOne(const PendingReference& r) {
    Component* c = r.component;
    const FieldInfo& f = c->Fields()[r.field];
    const std::string label = FieldLabel(c, r.field, r.element);
    GameObject* holder = c->gameObject();
    void* slot = f.slot(c);
    if (r.element >= 0) {
        if (!f.isList || static_cast<std::size_t>(r.element) >= f.listSize(slot)) return;  // list was replaced
        slot = f.listAt(slot, static_cast<std::size_t>(r.element));
    }
    std::string objectPart, classPart;
    SplitClass(r.path, objectPart, classPart);
    // A target known in advance skips the path search, but a class named in the path still picks
    // the component below.
    GameObject* target = r.target ? r.target : Locate(objectPart, holder, r.fileRoot, r.file, holder, label);
    if (!target) return;

    if (f.type.kind == FieldKind::Object) {
        if (!classPart.empty()) {
            Error(r.file, holder, label, "an object reference takes no '#" + classPart + "'; the field holds an object");
            return;
        }
        *static_cast<GameObject**>(slot) = target;
        return;
    }
    // A component reference: the named class, or the first component the field can hold.
    const char* wanted = f.type.componentClass ? f.type.componentClass : "?";
    // Without a class name, the first component that setComponent() accepts wins. With one, the
    // first component of exactly that class decides: if the field refuses it, the search ends with
    // an error.
    for (const auto& comp : target->components()) {
        if (!classPart.empty() && classPart != comp->ClassName()) continue;
        if (f.type.setComponent(slot, comp.get())) return;
        if (!classPart.empty()) {
            Error(r.file, holder, label, "expected " + std::string(wanted) + ", got " + classPart + " at '" + r.path + "'");
            return;
        }
    }
    const std::string cls = classPart.empty() ? std::string(wanted) : classPart;
    Error(r.file, holder, label, "no " + cls + " on " + ObjectPath(target));
}

void SceneBuild::Resolve() {
    for (const PendingReference& r : refs_) ResolveOne(r);
    refs_.clear();
    for (const PendingPlacement& p : placements_) {
        std::string objectPart, classPart;
        SplitClass(p.path, objectPart, classPart);
        GameObject* target = Locate(objectPart, p.object, p.fileRoot, p.file, p.object, "position");
        if (!target) continue;
        // Only x and y come from the target: at (3, 4, 7) with offset (0, 1, -2) the object lands
        // on (3, 5, -2). Placements run in recorded order, so one aimed at an object placed
        // earlier sees its new position.
        Vec3 at = target->transform().position();
        p.object->transform().SetPosition(Vec3{at.x, at.y, 0.f} + p.offset);
    }
    placements_.clear();
}

}  // namespace fh

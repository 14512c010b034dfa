#pragma once
// A scene or template being built as data. Objects made here are not in the engine yet: nothing awakes until
// the finished tree is adopted, so fields and references can be set in any order first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"

namespace fh {

class Template;
class TemplateLibrary;

/// "/Level/HUD/Coin icon": the names from the top of the tree down to obj.
std::string ObjectPath(const GameObject* obj);

/// Follows "A/B/C" from a set of first-level objects, one child name per step. *matches receives the largest
/// number of same-named siblings seen on the way (more than 1: the path is ambiguous).
GameObject* FollowPath(const std::vector<GameObject*>& first, std::string_view path, int* matches);

/// A field that names another object or component, set once the whole tree exists.
struct PendingReference {
    Component* component = nullptr;
    std::size_t field = 0;           ///< index into component->Fields()
    long element = -1;               ///< list element, or -1 for the field itself
    std::string path;                ///< as written: "/Level/Player#PlayerController", "#BoxCollider2D", "."
    GameObject* target = nullptr;    ///< known already (a Tiled object id); path is then only for messages
    GameObject* fileRoot = nullptr;  ///< root of the template file the value was written in; null in a scene
    std::string file;                ///< display name of that file
};

/// An object put at another object's world position once the tree is complete.
struct PendingPlacement {
    GameObject* object = nullptr;
    std::string path;
    Vec3 offset;
    GameObject* fileRoot = nullptr;
    std::string file;
};

class SceneBuild {
public:
    SceneBuild(const AssetRoot& root, TemplateLibrary& templates, ProblemList& problems);
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    const AssetRoot& root;
    TemplateLibrary& templates;
    ProblemList& problems;
    /// Every object made, parents before their children; first-level objects in file order.
    std::vector<std::unique_ptr<GameObject>> objects;

    GameObject* NewObject(const std::string& name, GameObject* parent);
    /// A data copy of the template's tree under parent; references inside the tree point into the copy.
    GameObject* CopyTemplate(const Template& tpl, GameObject* parent);
    std::vector<GameObject*> Roots() const;

    void AddReference(PendingReference ref);
    void AddPlacement(PendingPlacement p) { placements_.push_back(std::move(p)); }
    /// Forgets what was recorded for a field (or one list element) that is being set again.
    void DropReferences(const Component* c, std::size_t field, long element = kAllElements);
    static constexpr long kAllElements = -2;
    void Error(const std::string& file, const GameObject* obj, const std::string& field, std::string message);
    /// Points every recorded reference at its target and places the placed objects; faults become errors.
    void Resolve();

    /// "PlayerController.speed", "ChildList.items[2]".
    static std::string FieldLabel(const Component* c, std::size_t field, long element = -1);

private:
    GameObject* Locate(const std::string& objectPart, GameObject* holder, GameObject* fileRoot, const std::string& file,
                       const GameObject* errObj, const std::string& errField);
    void ResolveOne(const PendingReference& r);

    std::vector<PendingReference> refs_;
    std::vector<PendingPlacement> placements_;
};

}  // namespace fh

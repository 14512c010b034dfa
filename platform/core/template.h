#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace fh {

/// A template: an object tree kept as data. Spawning copies it into the scene; the tree itself never runs,
/// and a change made to it holds for every later copy.
class Template {
public:
    explicit Template(std::string name);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return name_; }
    GameObject* root() const { return root_; }
    /// Adds an object to the tree, under parent (the root when null).
    GameObject* CreateChild(const std::string& name, GameObject* parent = nullptr);
    /// Takes ownership of a whole tree built elsewhere (the scene loader); root must be the first object.
    void Adopt(std::vector<std::unique_ptr<GameObject>> objects);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    std::string name_;
    GameObject* root_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace fh

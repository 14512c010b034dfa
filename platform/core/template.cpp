/*
 * Owns an object tree as a flat list with the root first.
 */
#include "platform/core/template.h"

namespace fh {

Template::Template(std::string name) : name_(std::move(name)) {
    objects_.push_back(std::make_unique<GameObject>(name_));
    root_ = objects_.front().get();
}

Template::~Template() {
    // Children first, so no object outlives the transform it points to.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Template::CreateChild(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(name));
    GameObject* obj = objects_.back().get();
    obj->SetParent(parent ? parent : root_, false);
    return obj;
}

// The old tree is emptied from the back before the assignment, which would otherwise leave the
// order of destruction to the vector. An empty list leaves the root null.
void Template::Adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    while (!objects_.empty()) objects_.pop_back();
    objects_ = std::move(objects);
    root_ = objects_.empty() ? nullptr : objects_.front().get();
}

}  // namespace fh

#pragma once
#include <functional>
#include <string>

namespace fh {

class GameObject;

/// Makes one new object, not yet live, under `parent` (null for none).
using MakeObject = std::function<GameObject*(const std::string& name, GameObject* parent)>;

/// Copies an object tree as data: every object's name, tag, layer, active flag and local transform, every
/// component with its authored fields, and references into the tree pointed at the copies (references out of
/// it stay). Nothing awakes: the caller brings the copy to life. Returns the copy of `src`, named `rootName`.
GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make);

}  // namespace fh

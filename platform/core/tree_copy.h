#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/pool.h"

namespace fh {

class GameObject;

/// Makes one new object, not yet live, under `parent` (null for none).
using MakeObject = std::function<GameObject*(const std::string& name, GameObject* parent)>;

/// The lists a copy works in, kept by whoever copies often so a copy takes no memory of its own.
struct TreeCopyScratch {
    PooledVector<const GameObject*> order;  // the source tree, parents first
    PooledVector<std::size_t> parents;       // index in `order` of each one's parent (none for the root)
    PooledVector<GameObject*> copies;        // the copy of each of `order`
    PooledVector<std::pair<const GameObject*, std::size_t>> byAddress;  // `order` sorted, to look up
};

/// Copies an object tree as data: every object's name, tag, layer, active flag and local transform, every
/// component with its authored fields, and references into the tree pointed at the copies (references out of
/// it stay). Nothing awakes: the caller brings the copy to life. Returns the copy of `src`, named `rootName`.
GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make);
GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make,
                     TreeCopyScratch& scratch);

}  // namespace fh

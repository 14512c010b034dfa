#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class Template;

/// Hands out inactive copies of one template (the hero's bullets) instead of spawning per shot. Copies are
/// made up front, the pool grows when every copy is in flight, and no copy is ever destroyed.
class ObjectPooler : public Component {
public:
    Template* poolObject = nullptr;  // the bullet template
    int poolAmount = 5;              // copies made when the pool starts; always 5
    AUTHORED(ObjectPooler, poolObject, poolAmount)

    void Start() override;

    /// The first inactive copy in creation order; a new copy when all are active. Null only without a template.
    GameObject* getPoolObject();

    /// The pool's copies in creation order.
    const std::vector<GameObject*>& ListPools() const { return listPools; }

    static constexpr int kPoolAmount = 5;

private:
    GameObject* AddCopy();

    std::vector<GameObject*> listPools;
    bool reportedNoTemplate = false;
};

}  // namespace fh

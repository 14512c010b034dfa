/*
 * Keeps a list of template copies and lends out whichever are inactive; a borrower activates its
 * copy, and deactivating it is what makes it available again.
 */
#include "hero/ObjectPooler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fh {

void ObjectPooler::Start() {
    poolAmount = kPoolAmount;
    listPools.clear();
    // Room for the usual handful in flight, so early growth does not reallocate either.
    listPools.reserve(static_cast<std::size_t>(poolAmount) * 2);
    for (int i = 0; i < poolAmount; ++i) AddCopy();
}

GameObject* ObjectPooler::AddCopy() {
    if (!poolObject) {
        if (!reportedNoTemplate)
            Debug::Log("ObjectPooler on '" + name() + "': poolObject is not set, no bullet can be handed out");
        reportedNoTemplate = true;
        return nullptr;
    }
    GameObject* copy = Engine::Current()->Instantiate(poolObject);
    copy->SetActive(false);
    listPools.push_back(copy);
    return copy;
}

GameObject* ObjectPooler::getPoolObject() {
    // The copy comes back still inactive and unmarked, so two calls without an activation in
    // between return the same one.
    for (GameObject* copy : listPools)
        if (Alive(copy) && !copy->activeInHierarchy()) return copy;
    return AddCopy();
}

}  // namespace fh

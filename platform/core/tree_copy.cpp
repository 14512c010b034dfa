/*
 * Clones an object tree in three passes over a flat list that puts parents first. The first pass
 * makes the objects, the second gives each its components with field values copied as they are,
 * and the third turns references that still point into the source towards the matching copies. One
 * index names both a source object in `order` and its copy in `copies`, and `byAddress` leads from
 * a source pointer back to that index. References wait for the last pass because one may point at
 * an object or component further down the list.
 */
#include "platform/core/tree_copy.h"

#include <algorithm>

#include "platform/core/object.h"

namespace fh {

namespace {
constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// Records `obj`, then each child's subtree in turn. A root with children A and B, where A has a
// child C, gives the order root, A, C, B and the parents none, 0, 1, 0.
void Preorder(const GameObject* obj, std::size_t parent, TreeCopyScratch& s) {
    const std::size_t self = s.order.size();
    s.order.push_back(obj);
    s.parents.push_back(parent);
    for (Transform* ch : obj->transform().children()) Preorder(ch->gameObject(), self, s);
}
}  // namespace

GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make) {
    TreeCopyScratch scratch;
    return CopyTree(src, parent, rootName, make, scratch);
}

GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make,
                     TreeCopyScratch& scratch) {
    auto& order = scratch.order;
    auto& copies = scratch.copies;
    auto& byAddress = scratch.byAddress;
    // A reused scratch still holds the last copy's entries, and the indices below must start from
    // 0.
    order.clear();
    scratch.parents.clear();
    copies.clear();
    byAddress.clear();
    Preorder(src, kNoParent, scratch);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const GameObject* s = order[i];
        const std::size_t up = scratch.parents[i];
        // A parent has a lower index than its children, so copies[up] is already filled in here.
        GameObject* d = make(i == 0 ? rootName : s->name(), up == kNoParent ? parent : copies[up]);
        d->SetTag(s->tag());
        d->SetLayer(s->layer());
        d->SetActive(s->activeSelf());
        d->transform().SetLocalPosition(s->transform().localPosition());
        d->transform().SetLocalRotation(s->transform().localRotation());
        d->transform().SetLocalScale(s->transform().localScale());
        copies.push_back(d);
        byAddress.emplace_back(s, i);
    }
    // Pairs compare by address first, which is the order the binary search in copyOf needs.
    std::sort(byAddress.begin(), byAddress.end());
    // The copy of an object of the source tree, or null for one outside it.
    auto copyOf = [&](const GameObject* o) -> GameObject* {
        auto it = std::lower_bound(byAddress.begin(), byAddress.end(), o,
                                   [](const auto& entry, const GameObject* key) { return entry.first < key; });
        // The search stops at the first address not below `o`, which may belong to another object,
        // hence the equality test.
        return it != byAddress.end() && it->first == o ? copies[it->second] : nullptr;
    };
    // Every component with its authored fields first, so references can then be pointed at the copies.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const GameObject* s = order[i];
        copies[i]->ReserveComponents(s->components().size());
        for (const auto& sc : s->components()) {
            auto dc = sc->NewInstance();
            for (const FieldInfo& f : sc->Fields()) f.copy(f.slot(dc.get()), f.slot(const_cast<Component*>(sc.get())));
            dc->SetEnabled(sc->enabled());
            copies[i]->AddComponent(std::move(dc));
        }
    }
    // Finds a component's twin by its position in the owner's list: the source's third component
    // maps to the copy's third. This relies on the pass above having added them in source order to
    // objects that had none. Null and components outside the tree come back unchanged.
    auto remapComponent = [&](Component* c) -> Component* {
        GameObject* copy = c ? copyOf(c->gameObject()) : nullptr;
        if (!copy) return c;
        const auto& srcList = c->gameObject()->components();
        for (std::size_t i = 0; i < srcList.size(); ++i)
            if (srcList[i].get() == c) return copy->components()[i].get();
        return nullptr;
    };
    for (GameObject* d : copies) {
        for (const auto& dc : d->components()) {
            for (const FieldInfo& f : dc->Fields()) {
                const FieldKind k = f.type.kind;
                if (k != FieldKind::Object && k != FieldKind::ComponentRef) continue;
                auto fix = [&](void* slot) {
                    if (k == FieldKind::Object) {
                        auto** p = static_cast<GameObject**>(slot);
                        if (GameObject* copy = copyOf(*p)) *p = copy;
                    } else {
                        f.type.setComponent(slot, remapComponent(f.type.getComponent(slot)));
                    }
                };
                void* slot = f.slot(dc.get());
                if (f.isList) {
                    for (std::size_t i = 0, n = f.listSize(slot); i < n; ++i) fix(f.listAt(slot, i));
                } else {
                    fix(slot);
                }
            }
        }
    }
    return copies.front();
}

}  // namespace fh

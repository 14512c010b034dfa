#include "platform/core/tree_copy.h"

#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace fh {

namespace {
void Preorder(const GameObject* obj, std::vector<const GameObject*>& out) {
    out.push_back(obj);
    for (Transform* ch : obj->transform().children()) Preorder(ch->gameObject(), out);
}
}  // namespace

GameObject* CopyTree(const GameObject* src, GameObject* parent, const std::string& rootName, const MakeObject& make) {
    std::vector<const GameObject*> order;
    Preorder(src, order);
    std::unordered_map<const GameObject*, GameObject*> map;
    for (const GameObject* s : order) {
        GameObject* d = make(s == src ? rootName : s->name(), s == src ? parent : map.at(s->parent()));
        d->SetTag(s->tag());
        d->SetLayer(s->layer());
        d->SetActive(s->activeSelf());
        d->transform().SetLocalPosition(s->transform().localPosition());
        d->transform().SetLocalRotation(s->transform().localRotation());
        d->transform().SetLocalScale(s->transform().localScale());
        map[s] = d;
    }
    // Every component with its authored fields first, so references can then be pointed at the copies.
    for (const GameObject* s : order) {
        for (const auto& sc : s->components()) {
            auto dc = sc->NewInstance();
            for (const FieldInfo& f : sc->Fields()) f.copy(f.slot(dc.get()), f.slot(const_cast<Component*>(sc.get())));
            dc->SetEnabled(sc->enabled());
            map[s]->AddComponent(std::move(dc));
        }
    }
    auto remapComponent = [&](Component* c) -> Component* {
        auto it = c ? map.find(c->gameObject()) : map.end();
        if (it == map.end()) return c;
        const auto& srcList = c->gameObject()->components();
        for (std::size_t i = 0; i < srcList.size(); ++i)
            if (srcList[i].get() == c) return it->second->components()[i].get();
        return nullptr;
    };
    for (const GameObject* s : order) {
        for (const auto& dc : map[s]->components()) {
            for (const FieldInfo& f : dc->Fields()) {
                const FieldKind k = f.type.kind;
                if (k != FieldKind::Object && k != FieldKind::ComponentRef) continue;
                auto fix = [&](void* slot) {
                    if (k == FieldKind::Object) {
                        auto** p = static_cast<GameObject**>(slot);
                        auto it = map.find(*p);
                        if (it != map.end()) *p = it->second;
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
    return map.at(src);
}

}  // namespace fh

/*
 * Local values are the ones stored; world values are a cache derived from them. A world setter
 * converts its value into the parent's space, then MarkMoved flags the subtree as stale, and the
 * next world read brings the parents up to date before this transform.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace fh {

namespace {
// A zero scale has no inverse; returning 0 keeps infinities out of the results.
float SafeInv(float s) { return s != 0.f ? 1.f / s : 0.f; }
}  // namespace

void Transform::Refresh() const {
    if (!stale_) return;
    if (parent_) {
        parent_->Refresh();
        // Scale, then turn, then move: under an unrotated parent at x = 10 with scale 2, local x =
        // 3 lands at 16.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkMoved();
}

void Transform::SetRotation(Quat q) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    MarkMoved();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().Inverse() * (world - position());
    return {v.x * SafeInv(s.x), v.y * SafeInv(s.y), v.z * SafeInv(s.z)};
}

void Transform::AddWatcher(TransformWatcher* w) {
    w->nextWatcher_ = watchers_;
    watchers_ = w;
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    // Walks the links rather than the watchers, so the head is unlinked like any other; a watcher
    // not in the list changes nothing.
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == w) {
            *at = w->nextWatcher_;
            w->nextWatcher_ = nullptr;
            return;
        }
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    reparents_.fetch_add(1, std::memory_order_relaxed);
    // The world pose must be read before parent_ changes, as it depends on the old chain.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // MarkMoved stops at a stale transform, so the flag is cleared to make it reach the children.
    stale_ = false;  // the whole subtree now stands under another parent
    MarkMoved();
    if (owner_) owner_->RefreshActive();
    if (Engine* e = owner_ ? owner_->engine() : nullptr) e->StartsMayRun();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives a local 3.
        localScale_ = {scale.x * SafeInv(ps.x), scale.y * SafeInv(ps.y), scale.z * SafeInv(ps.z)};
        MarkMoved();
    }
}

}  // namespace fh

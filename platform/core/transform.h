#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/pool.h"

namespace fh {

class GameObject;
class Transform;

/// Told whenever the world pose of a watched transform may have changed: it or a parent moved, turned,
/// scaled or was re-parented, or its object changed layer. The physics world keeps its list of what to
/// bring up to date so, instead of looking at every body and collider each step.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

/// Position, rotation and scale of an object, local to its parent. World values are worked out when
/// first asked for after a change here or above, and kept.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; MarkMoved(); }
    void SetLocalRotation(Quat q) { localRotation_ = q; MarkMoved(); }
    void SetLocalScale(Vec3 s) { localScale_ = s; MarkMoved(); }

    Vec3 position() const {
        if (!parent_) return localPosition_;
        if (stale_) Refresh();
        return worldPosition_;
    }
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (stale_) Refresh();
        return worldRotation_;
    }
    /// Product of the scales up the parent chain (signs kept: a mirrored parent mirrors its children).
    Vec3 lossyScale() const {
        if (!parent_) return localScale_;
        if (stale_) Refresh();
        return worldScale_;
    }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);

    /// Moves by v in world axes.
    void Translate(Vec3 v) { SetPosition(position() + v); }
    /// Moves by v in the object's own axes: the offset is turned by the object's rotation, not scaled.
    void TranslateOwn(Vec3 v) { SetPosition(position() + rotation() * v); }
    /// rotation = rotation x Euler(x, y, z) (turns about the object's own axes).
    void Rotate(float xDeg, float yDeg, float zDeg) {
        localRotation_ = localRotation_ * Quat::Euler(xDeg, yDeg, zDeg);
        MarkMoved();
    }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Counts moves of this transform or a parent: a count taken when the pose was read is still the count
    /// only while the world pose stays as read.
    std::uint64_t moves() const { return moves_; }

    Transform* parent() const { return parent_; }
    const PooledVector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
    /// Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;
    /// Counts re-parentings of any transform: a laid-out UI tree notices an object moved into or out of it.
    static std::uint64_t reparents() { return reparents_.load(std::memory_order_relaxed); }

    /// A watcher stays until removed; remove it before it goes away.
    void AddWatcher(TransformWatcher* w);
    void RemoveWatcher(TransformWatcher* w);
    void NotifyWatchers() {
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
    }

private:
    friend class GameObject;
    friend class Engine;
    /// The world values of this transform and everything below it are out of date.
    void MarkMoved() {
        ++moves_;
        if (watchers_) NotifyWatchers();
        // A stale transform's children are stale already: each counted a move when it went stale, and has
        // not been read since (reading a child refreshes it), and told its watchers when it went stale.
        if (stale_) return;
        stale_ = true;
        for (Transform* ch : children_) ch->MarkMoved();
    }
    /// Brings the cached world values up to date, parents first (the same products as worked out each call).
    void Refresh() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    PooledVector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool stale_ = true;
    std::uint64_t moves_ = 0;
    TransformWatcher* watchers_ = nullptr;
    inline static std::atomic<std::uint64_t> reparents_{0};  // scenes are also built off the main thread
};

}  // namespace fh

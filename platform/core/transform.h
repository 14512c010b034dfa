#pragma once
#include <vector>

#include "platform/core/math.h"

namespace fh {

class GameObject;

/// Position, rotation and scale of an object, local to its parent. World values are derived on demand.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    Quat rotation() const;
    /// Product of the scales up the parent chain (signs kept: a mirrored parent mirrors its children).
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);

    /// Moves by v in world axes.
    void Translate(Vec3 v) { SetPosition(position() + v); }
    /// Moves by v in the object's own axes: the offset is turned by the object's rotation, not scaled.
    void TranslateOwn(Vec3 v) { SetPosition(position() + rotation() * v); }
    /// rotation = rotation x Euler(x, y, z) (turns about the object's own axes).
    void Rotate(float xDeg, float yDeg, float zDeg) { localRotation_ = localRotation_ * Quat::Euler(xDeg, yDeg, zDeg); }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
    /// Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace fh

#pragma once
#include <array>

#include "platform/core/component.h"

namespace fh {

class GameObject;
class Template;

/// A plain brick. The hero running into it (or a hero bullet) breaks it: a sound, four fragments that fly apart
/// and fall, and the brick is gone. A mushroom patrolling across it turns before the gap.
class BrickController : public Component {
public:
    Template* fragment1 = nullptr;  // fragment templates, each with a body that waits until the break
    Template* fragment2 = nullptr;
    Template* fragment3 = nullptr;
    Template* fragment4 = nullptr;
    GameObject* brick = nullptr;       // the visible part, gone the moment it breaks
    GameObject* musMonster = nullptr;  // the mushroom whose walk crosses the brick; may be empty
    AUTHORED(BrickController, fragment1, fragment2, fragment3, fragment4, brick, musMonster)

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    /// Breaks the brick; a broken brick does not break again while it lingers.
    void DestroyBrick();

    /// Fragment copy 1 to 4, made when the brick starts.
    GameObject* Child(int i) const;
    GameObject* ListChilds() const { return listChilds; }
    bool IsBroken() const { return isBroken; }

private:
    void KillMushroom();

    std::array<GameObject*, 4> children{};  // the fragment copies, child 1 to 4
    GameObject* listChilds = nullptr;  // the shared "ChildQuestions" object
    bool isBroken = false;
};

}  // namespace fh

#pragma once
// Small components the scene tests author in their data files.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/template.h"

namespace fh::test {

class ProbeMark;

/// One authored field of every kind.
class ProbeControl : public Component {
public:
    int count = 0;
    float speed = 0;
    bool isOn = false;
    std::string label;
    Vec2 offset;
    Vec3 point;
    Color tint;
    LayerMask mask;
    GameObject* target = nullptr;
    ProbeMark* mark = nullptr;
    Template* spawn = nullptr;
    std::vector<int> numbers;
    std::vector<GameObject*> targets;
    std::vector<Vec2> path;
    AUTHORED(ProbeControl, count, speed, isOn, label, offset, point, tint, mask, target, mark, spawn, numbers, targets, path)
};

/// Writes its lifecycle to a shared journal ("Awake Hero", "Start Hero", ...) so tests can see the order.
class ProbeMark : public Component {
public:
    float weight = 1;
    AUTHORED(ProbeMark, weight)

    void Awake() override { Journal().push_back("Awake " + name()); }
    void Start() override { Journal().push_back("Start " + name()); }
    void Update() override {
        if (!updated_) Journal().push_back("Update " + name());
        updated_ = true;
    }
    void OnDestroy() override { Journal().push_back("Destroy " + name()); }
    static std::vector<std::string>& Journal();

private:
    bool updated_ = false;
};

}  // namespace fh::test

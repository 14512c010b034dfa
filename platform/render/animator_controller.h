#pragma once
// Animation state machines as data, one file per kind of object in assets/anim/<name>.json:
//   { "parameters": { "speed": "float", "isJump": "bool", "isDie": "trigger" },
//     "entry": "idle",                                   (default: the first state)
//     "states": { "idle": { "clip": "hero/idle" },
//                 "fire": { "clip": "hero/fire", "speed": 1.5 },
//                 "blink": { "frames": ["a/0", "a/1"], "fps": 8, "loop": false } },
//     "transitions": [ { "from": "idle", "to": "run", "when": ["speed > 0.01"] },
//                      { "from": "any", "to": "hit", "when": ["isBleed"] },
//                      { "from": "hit", "to": "idle", "when": ["!isBleed"] },
//                      { "from": "fire", "to": "idle", "exitTime": 1 } ] }
// A condition is "p > x", "p < x", "p" (bool true or trigger set) or "!p" (bool false). "any" transitions are
// tried first, then the current state's, in file order; the first whose conditions all hold is taken, and the
// triggers it tested are used up. exitTime (in clip lengths) holds a transition back until the clip has played
// that far; "canTransitionToSelf": true lets an "any" transition restart the state it is already in.
#include <memory>
#include <string>
#include <vector>

namespace fh {

enum class AnimParamKind { Float, Bool, Trigger };

struct AnimParam {
    std::string name;
    AnimParamKind kind = AnimParamKind::Bool;
};

struct AnimCondition {
    enum class Op { Greater, Less, IsTrue, IsFalse };
    int param = 0;
    Op op = Op::IsTrue;
    float value = 0;
};

struct AnimState {
    std::string name;
    std::string clip;                 // an atlas clip; empty when frames are listed here
    std::vector<std::string> frames;  // inline frames (override the clip)
    float fps = 8.f;
    bool loop = true;
    float speed = 1.f;
};

struct AnimTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    float exitTime = -1.f;  // < 0: none
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string file;
    std::vector<AnimParam> params;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int entry = 0;

    int ParamIndex(const std::string& name) const;
    int StateIndex(const std::string& name) const;
};

/// Reads a controller; problems go to errors, each naming the file and the state, transition or field.
/// Null when nothing usable is left (no states).
std::shared_ptr<AnimatorController> ParseAnimatorController(const std::string& text, const std::string& file,
                                                            std::vector<std::string>& errors);

class AnimatorControllers {
public:
    /// The file a controller name stands for: "hero" is assets/anim/hero.json; a name with a '/' or ending in
    /// ".json" is a path (relative to the asset root unless absolute).
    static std::string PathFor(const std::string& name);
    /// Loaded once per name and shared; null with the reason in *error when the file is missing or unusable.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name, std::string* error);
    static void Clear();
};

}  // namespace fh

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animator_controller.h"

namespace fh {

class SpriteRenderer;
struct SpriteFrame;

/// Plays the state machine named by `controller` and shows the current state's frames on the object's
/// SpriteRenderer. Game code sets parameters by name every frame; names the controller does not declare are
/// ignored. Transitions are decided after every frame update (so a parameter set in any Update counts that frame),
/// and the clock is scaled game time: a paused game holds its poses.
class Animator : public Component {
public:
    std::string controller;  // "hero" = assets/anim/hero.json; or a clip name ("coin/spin") to just play it
    AUTHORED(Animator, controller)

    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    /// Jumps to a state now (time 0); false for an unknown state.
    bool Play(const std::string& state);
    /// The current state's name; empty without a controller.
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    /// Time in the current state in clip lengths (1 = played once).
    float normalizedTime() const;
    int frameIndex() const { return frameIndex_; }
    /// Frame name shown now; empty when the state's clip is unknown.
    const std::string& currentFrame() const;
    /// Playback rate multiplier.
    float speed = 1.f;
    /// Loads another controller and starts at its entry state.
    bool SetController(const std::string& name);
    bool hasController() const { return ctrl_ != nullptr; }

    void Awake() override;
    void LateUpdate() override;

private:
    // A state's frame names, pointing into the controller (frames listed there) or the sprite library (a
    // clip's), which outlive it until the library changes: an object that comes copies none of them.
    struct ResolvedState {
        PooledVector<const std::string*> names;
        float fps = 8.f;
        bool loop = true;
        bool resolved = false;
    };
    void Load();
    void Enter(int state);
    bool Holds(const AnimTransition& t) const;
    void Take(const AnimTransition& t);
    void Store(int param, float value);
    ResolvedState& Resolve(int state);
    void Show();
    /// The part of Show for a frame count or state that moved on: kept out of line, so the common frame that
    /// shows the same picture again stays a few instructions.
    [[gnu::noinline]] void ShowFrame(ResolvedState& r, int frames, int count);

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string loaded_;
    PooledVector<float> values_;
    PooledVector<ResolvedState> resolved_;
    // Per state: a transition tried from it waits for an exit time, so the clock alone can make it hold.
    PooledVector<unsigned char> timed_;
    // A parameter or the state changed since the transitions were last tried; until then none of them that
    // waits for no exit time can hold, since none held then.
    bool changed_ = true;
    unsigned generation_ = 0;
    int state_ = -1;
    float time_ = 0;
    int frameIndex_ = 0;
    int shown_ = -1;
    int shownState_ = -1;
    int countedFrames_ = 0;   // frames played (time x fps) when frameIndex_ was worked out, in countedState_
    int countedState_ = -1;
    SpriteRenderer* sprite_ = nullptr;
};

}  // namespace fh

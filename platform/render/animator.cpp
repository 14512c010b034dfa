#include "platform/render/animator.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace fh {

namespace {
const std::string kEmpty;

// static_cast<int>(std::floor(v)), without the library call for the frame counts every animator works out
// every frame (a truncation, one down for negatives); out of range and NaN take the library's way.
int FloorToInt(float v) {
    if (!(v > -2147483648.f && v < 2147483648.f)) return static_cast<int>(std::floor(v));
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

// The controller name as loaded against the field, which code may have set since: byte words, not a call.
bool SameText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t u, v;
        std::memcpy(&u, x + i, 8);
        std::memcpy(&v, y + i, 8);
        if (u != v) return false;
    }
    for (; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}
}

void Animator::Awake() { Load(); }

bool Animator::SetController(const std::string& name) {
    controller = name;
    Load();
    return ctrl_ != nullptr;
}

void Animator::Load() {
    loaded_ = controller;
    ctrl_.reset();
    state_ = -1;
    values_.clear();
    resolved_.clear();
    timed_.clear();
    changed_ = true;
    if (controller.empty()) return;
    ctrl_ = AnimatorControllers::Get(controller, nullptr);
    if (!ctrl_ && SpriteLibrary::FindClip(controller)) {
        // A plain looping thing (a coin, a saw) names its clip directly instead of a controller file. Every
        // animator playing that clip shares one.
        static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> singles;
        auto& single = singles[controller];
        if (!single) {
            auto made = std::make_shared<AnimatorController>();
            made->file = controller;
            made->states.push_back(AnimState{"play", controller});
            single = std::move(made);
        }
        ctrl_ = single;
    }
    if (!ctrl_) {
        std::string error;
        AnimatorControllers::Get(controller, &error);
        ReportOnce("Animator on '" + ObjectNameOf(this) + "': field controller '" + controller + "': " + error);
        return;
    }
    values_.assign(ctrl_->params.size(), 0.f);
    resolved_.assign(ctrl_->states.size(), ResolvedState{});
    timed_.assign(ctrl_->states.size(), 0);
    for (const AnimTransition& t : ctrl_->transitions)
        if (t.exitTime >= 0.f) {
            if (t.from < 0) timed_.assign(timed_.size(), 1);
            else timed_[t.from] = 1;
        }
    // Every state's frames are looked up now, as the object comes, rather than the first time play enters it.
    generation_ = SpriteLibrary::Generation();
    for (int s = 0; s < static_cast<int>(resolved_.size()); ++s) Resolve(s);
    Enter(ctrl_->entry);
}

void Animator::SetFloat(const std::string& n, float value) {
    if (!ctrl_) return;
    int i = ctrl_->ParamIndex(n);
    if (i >= 0 && ctrl_->params[i].kind == AnimParamKind::Float) Store(i, value);
}

void Animator::SetBool(const std::string& n, bool value) {
    if (!ctrl_) return;
    int i = ctrl_->ParamIndex(n);
    // A kind that fires "isDie" as a trigger and one that sets it as a bool may share a controller.
    if (i >= 0 && ctrl_->params[i].kind != AnimParamKind::Float) Store(i, value ? 1.f : 0.f);
}

void Animator::SetTrigger(const std::string& n) {
    if (!ctrl_) return;
    int i = ctrl_->ParamIndex(n);
    if (i >= 0 && ctrl_->params[i].kind != AnimParamKind::Float) Store(i, 1.f);
}

void Animator::ResetTrigger(const std::string& n) {
    if (!ctrl_) return;
    int i = ctrl_->ParamIndex(n);
    if (i >= 0 && ctrl_->params[i].kind == AnimParamKind::Trigger) Store(i, 0.f);
}

void Animator::Store(int i, float value) {
    // A value set again as it was changes no transition's answer (a NaN counts as a change).
    if (!(values_[i] == value)) changed_ = true;
    values_[i] = value;
}

float Animator::GetFloat(const std::string& n) const {
    int i = ctrl_ ? ctrl_->ParamIndex(n) : -1;
    return i >= 0 && ctrl_->params[i].kind == AnimParamKind::Float ? values_[i] : 0.f;
}

bool Animator::GetBool(const std::string& n) const {
    int i = ctrl_ ? ctrl_->ParamIndex(n) : -1;
    return i >= 0 && ctrl_->params[i].kind != AnimParamKind::Float && values_[i] != 0.f;
}

bool Animator::Play(const std::string& state) {
    int s = ctrl_ ? ctrl_->StateIndex(state) : -1;
    if (s < 0) return false;
    Enter(s);
    return true;
}

const std::string& Animator::currentState() const {
    return ctrl_ && state_ >= 0 ? ctrl_->states[state_].name : kEmpty;
}

const std::string& Animator::currentFrame() const {
    if (!ctrl_ || state_ < 0) return kEmpty;
    const auto at = static_cast<std::size_t>(frameIndex_);
    if (generation_ != SpriteLibrary::Generation()) {
        // The library changed since the frames were looked up (a clip's names may be gone): ask it again.
        const AnimState& st = ctrl_->states[state_];
        if (!st.frames.empty()) return at < st.frames.size() ? st.frames[at] : kEmpty;
        const SpriteClip* clip = SpriteLibrary::FindClip(st.clip);
        return clip && at < clip->frames.size() ? clip->frames[at]->name : kEmpty;
    }
    const ResolvedState& r = resolved_[state_];
    return at < r.names.size() ? *r.names[at] : kEmpty;
}

Animator::ResolvedState& Animator::Resolve(int s) {
    if (generation_ != SpriteLibrary::Generation()) {
        for (auto& r : resolved_) r.resolved = false;
        generation_ = SpriteLibrary::Generation();
        countedState_ = -1;
    }
    ResolvedState& r = resolved_[s];
    if (r.resolved) return r;
    r = ResolvedState{};
    r.resolved = true;
    const AnimState& st = ctrl_->states[s];
    r.fps = st.fps;
    r.loop = st.loop;
    const bool quiet = SpriteLibrary::Empty();  // no art built: the state machine still runs, silently
    if (!st.frames.empty()) {
        for (const auto& f : st.frames) {
            r.names.push_back(&f);
            if (!SpriteLibrary::FindFrame(f) && !quiet)
                ReportOnce("animator controller " + ctrl_->file + ": state '" + st.name + "' names unknown frame '" + f + "'");
        }
    } else if (const SpriteClip* clip = SpriteLibrary::FindClip(st.clip)) {
        for (const SpriteFrame* f : clip->frames) r.names.push_back(&f->name);
        r.loop = clip->loop;
        r.fps = clip->fps;
    } else if (!quiet) {
        ReportOnce("animator controller " + ctrl_->file + ": state '" + st.name + "' names unknown clip '" + st.clip + "'");
    }
    return r;
}

void Animator::Enter(int s) {
    changed_ = true;
    state_ = s;
    time_ = 0;
    frameIndex_ = 0;
    shown_ = -1;
    countedState_ = -1;
    Show();
}

float Animator::normalizedTime() const {
    if (!ctrl_ || state_ < 0) return 0.f;
    const ResolvedState& r = resolved_[state_];
    const std::size_t n = r.names.empty() ? 1 : r.names.size();
    return time_ * r.fps / static_cast<float>(n);
}

bool Animator::Holds(const AnimTransition& t) const {
    if (t.exitTime >= 0.f && normalizedTime() + 1e-5f < t.exitTime) return false;
    for (const AnimCondition& c : t.conditions) {
        const float v = values_[c.param];
        switch (c.op) {
            case AnimCondition::Op::Greater: if (!(v > c.value)) return false; break;
            case AnimCondition::Op::Less: if (!(v < c.value)) return false; break;
            case AnimCondition::Op::IsTrue: if (v == 0.f) return false; break;
            case AnimCondition::Op::IsFalse: if (v != 0.f) return false; break;
        }
    }
    return true;
}

void Animator::Take(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions)
        if (ctrl_->params[c.param].kind == AnimParamKind::Trigger) values_[c.param] = 0.f;
    Enter(t.to);
}

void Animator::LateUpdate() {
    if (!SameText(loaded_, controller)) Load();
    if (!ctrl_ || state_ < 0) return;
    // One transition per frame: "any" transitions first, then the current state's own. With no parameter
    // and no state changed since they were last tried, only one that waits for an exit time can hold now.
    bool moved = false;
    const bool look = changed_ || timed_[state_];
    changed_ = false;  // taking a transition enters a state, which marks a change again
    if (look)
        for (const AnimTransition& t : ctrl_->transitions)
            if (t.from < 0 && (t.to != state_ || t.canTransitionToSelf) && Holds(t)) {
                Take(t);
                moved = true;
                break;
            }
    if (look && !moved)
        for (const AnimTransition& t : ctrl_->transitions)
            if (t.from == state_ && Holds(t)) {
                Take(t);
                moved = true;
                break;
            }
    if (!moved) time_ += Time::deltaTime() * speed * ctrl_->states[state_].speed;
    Show();
}

void Animator::Show() {
    // Every animator shows its frame every frame: the state's frames as looked up stand until the atlases change.
    ResolvedState& r = generation_ == SpriteLibrary::Generation() && resolved_[state_].resolved ? resolved_[state_]
                                                                                                  : Resolve(state_);
    const int n = static_cast<int>(r.names.size());
    if (n == 0) return;
    int i = FloorToInt(time_ * r.fps + 1e-4f);
    if (i < 0) i = 0;
    // Most frames go on showing the same picture: as many frames played in the same state show the same one.
    if (i == countedFrames_ && state_ == countedState_ && frameIndex_ == shown_ && shownState_ == state_) return;
    ShowFrame(r, i, n);
}

void Animator::ShowFrame(ResolvedState& r, int i, int n) {
    if (i != countedFrames_ || state_ != countedState_) {
        countedFrames_ = i;
        countedState_ = state_;
        // A clip that does not loop holds its last frame.
        frameIndex_ = r.loop ? i % n : (i < n ? i : n - 1);
    }
    if (frameIndex_ == shown_ && shownState_ == state_) return;
    if (!sprite_ || sprite_->destroyed()) sprite_ = GetComponent<SpriteRenderer>();
    if (!sprite_) return;
    sprite_->SetSprite(*r.names[frameIndex_]);
    shown_ = frameIndex_;
    shownState_ = state_;
}

}  // namespace fh

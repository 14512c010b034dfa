/*
 * Gives components access to their object and passes sequence and timed-call requests to its
 * engine. Turning a component on or off runs OnEnable and OnDisable in strict alternation, tracked
 * by a flag. The plain accessors need an attached object, while the engine requests check for one
 * first.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fh {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(const std::string& t) const { return object_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an object that is not live or not active, only the flag changes and no hook runs.
    if (!object_ || !object_->live() || destroyed_ || !object_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // The flag is set before the hook, so a component that disables itself inside OnEnable
        // still gets its OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

SequenceId Component::StartCoroutine(Sequence seq) {
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e || destroyed_ || !object_->activeInHierarchy()) {
        // As in any component engine, an inactive object cannot run a sequence.
        Debug::Log("Coroutine couldn't be started because the game object '" + (object_ ? object_->name() : std::string("?")) +
                   "' is inactive!");
        // Zero tells the caller that no sequence was started.
        return 0;
    }
    return e->StartSequence(this, std::move(seq));
}

void Component::StopCoroutine(SequenceId id) {
    if (object_ && object_->engine()) object_->engine()->StopSequence(id);
}

void Component::Invoke(const std::string& method, float t) {
    if (object_ && object_->engine()) object_->engine()->Invoke(this, method, t);
}

bool Component::IsInvoking(const std::string& method) const {
    return object_ && object_->engine() && object_->engine()->IsInvoking(this, method);
}

}  // namespace fh

#include "platform/store/prefs.h"

namespace fh {

namespace {
// An engine with no settings file keeps its values in memory, for that engine alone.
struct MemoryStore {
    SettingsStore store;  // never opened
};
}  // namespace

SettingsStore& Prefs::Store() {
    if (Engine* e = Engine::Current())
        if (auto* sys = e->GetSystem<PrefsSystem>()) return sys->store();
    return CurrentState<MemoryStore>().store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::Save() { Store().Save(); }

}  // namespace fh

#pragma once
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

namespace fh {

/// The game's settings store as the engine serves it: one open store, committed at the end of every frame.
class PrefsSystem : public EngineSystem {
public:
    explicit PrefsSystem(std::shared_ptr<SettingsStore> store) : store_(std::move(store)) {}
    void EndFrame() override { store_->EndFrame(); }
    SettingsStore& store() { return *store_; }

private:
    std::shared_ptr<SettingsStore> store_;
};

/// Game code's access to the settings store of the current engine (named 32-bit integers).
class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
    /// The store in use: the engine's, or a process-wide in-memory one when the engine has none.
    static SettingsStore& Store();
};

}  // namespace fh

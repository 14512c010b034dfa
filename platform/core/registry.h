#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace fh {

/// Component classes by name, so scene and template files can create them.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static bool Register(const char* name, Factory factory);
    /// A new component of the named class, or null for an unknown name.
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    /// Registers class T under `name`; registering a name again replaces its factory.
    template <class T>
    static void Add(const char* name) {
        Register(name, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
};

}  // namespace fh

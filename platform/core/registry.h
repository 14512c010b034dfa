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
};

}  // namespace fh

/// Registers a component class by its name; put it in the class's .cpp file.
#define REGISTER_COMPONENT(Class)                                                                        \
    namespace {                                                                                          \
    [[maybe_unused]] const bool fh_registered_##Class = ::fh::ComponentRegistry::Register(               \
        #Class, []() -> std::unique_ptr<::fh::Component> { return std::make_unique<Class>(); });         \
    }

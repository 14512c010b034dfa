/*
 * Keeps component factories in one table ordered by name, so Names returns them sorted.
 */
#include "platform/core/registry.h"

#include <map>

namespace fh {

namespace {
// Built on the first call, so Register works from static initialisers of other files in whatever
// order those run.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const char* name, Factory factory) {
    Table()[name] = factory;
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Table()) out.push_back(name);
    return out;
}

}  // namespace fh

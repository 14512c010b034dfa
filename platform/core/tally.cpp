#include "platform/core/tally.h"

#include "platform/core/time.h"

namespace fh {

namespace {
std::map<std::string, TallyEntry>& Entries() {
    static std::map<std::string, TallyEntry> entries;
    return entries;
}
}  // namespace

void Tally::Add(const std::string& name, long long n) {
    auto [it, fresh] = Entries().try_emplace(name);
    const std::int64_t frame = Time::frameCount();
    if (fresh) it->second.firstFrame = frame;
    it->second.lastFrame = frame;
    it->second.count += n;
}

long long Tally::Count(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? 0 : it->second.count;
}

const std::map<std::string, TallyEntry>& Tally::All() { return Entries(); }

void Tally::Clear() { Entries().clear(); }

}  // namespace fh

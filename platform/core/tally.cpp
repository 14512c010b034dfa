#include "platform/core/tally.h"

#include "platform/core/spare_entries.h"
#include "platform/core/time.h"

namespace fh {

namespace {
using Entries_ = std::map<std::string, TallyEntry>;
Entries_& Entries() {
    static Entries_ entries;
    return entries;
}
// The entries of cleared runs, kept with the room of their names for the counts of the next run.
SpareEntries<Entries_>& Spares() {
    static SpareEntries<Entries_> spares(static_cast<std::size_t>(-1));
    return spares;
}
}  // namespace

void Tally::Add(const std::string& name, long long n) {
    Entries_& entries = Entries();
    auto [it, fresh] = Spares().EntryFor(entries, name);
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

void Tally::Clear() {
    Entries_& entries = Entries();
    Spares().ClearKeeping(entries);
}

}  // namespace fh

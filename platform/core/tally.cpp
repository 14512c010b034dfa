#include "platform/core/tally.h"

#include <vector>

#include "platform/core/time.h"

namespace fh {

namespace {
using Entries_ = std::map<std::string, TallyEntry>;
Entries_& Entries() {
    static Entries_ entries;
    return entries;
}
// The entries of cleared runs, kept with the room of their names for the counts of the next run.
std::vector<Entries_::node_type>& Spares() {
    static std::vector<Entries_::node_type> spares;
    return spares;
}
}  // namespace

void Tally::Add(const std::string& name, long long n) {
    Entries_& entries = Entries();
    auto it = entries.find(name);
    const bool fresh = it == entries.end();
    if (fresh && !Spares().empty()) {
        Entries_::node_type node = std::move(Spares().back());
        Spares().pop_back();
        node.key() = name;
        node.mapped() = TallyEntry{};
        it = entries.insert(std::move(node)).position;
    } else if (fresh) {
        it = entries.try_emplace(name).first;
    }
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
    while (!entries.empty()) Spares().push_back(entries.extract(entries.begin()));
}

}  // namespace fh

#pragma once
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace fh {

/// Entries taken out of a map, kept with the room of their keys for the keys a map of that kind gets later:
/// a count or a setting first written again in a level played again takes no memory. Keeps at most `most`;
/// safe from any thread.
template <class Map> class SpareEntries {
public:
    explicit SpareEntries(std::size_t most) : most_(most) {}

    /// The entry for key, made if missing (from a spare when there is one) with its value reset; as
    /// try_emplace, whether it was made.
    std::pair<typename Map::iterator, bool> EntryFor(Map& map, const typename Map::key_type& key) {
        if (auto it = map.find(key); it != map.end()) return {it, false};
        typename Map::node_type node;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!spares_.empty()) {
                node = std::move(spares_.back());
                spares_.pop_back();
            }
        }
        if (node.empty()) return map.try_emplace(key);
        node.key() = key;
        node.mapped() = typename Map::mapped_type{};
        return {map.insert(std::move(node)).position, true};
    }
    /// Keeps an entry taken out of a map (an empty node is ignored).
    void Keep(typename Map::node_type node) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!node.empty() && spares_.size() < most_) spares_.push_back(std::move(node));
    }
    /// Empties the map, keeping its entries.
    void ClearKeeping(Map& map) {
        while (!map.empty()) Keep(map.extract(map.begin()));
    }

private:
    std::size_t most_;
    std::mutex lock_;
    std::vector<typename Map::node_type> spares_;
};

}  // namespace fh

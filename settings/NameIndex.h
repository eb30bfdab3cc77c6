#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace settings {

// Maps names, compared without regard to letter case, to the position of their first
// occurrence. A profile may hold a million keys, so this is one flat open-addressing
// table of small slots rather than a node and a string per key; the names stay with
// their owner, which hands them out by position (`nameAt`) for the rare comparison that
// a matching hash calls for.
class NameIndex {
public:
    using NameAt = std::function<std::string_view(std::size_t position)>;

    // Records `position` for `name` unless a name equal to it is already recorded; true
    // when it was recorded.
    bool Insert(std::string_view name, std::size_t position, const NameAt& nameAt);
    std::optional<std::size_t> Find(std::string_view name, const NameAt& nameAt) const;

private:
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

    struct Slot {
        std::size_t hash = 0;
        std::size_t position = kEmpty;
    };

    // The slot holding a name equal to `folded`, or the empty slot where it belongs.
    std::size_t Probe(std::string_view folded, std::size_t hash, const NameAt& nameAt) const;
    void Grow();

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t used_ = 0;
};

}  // namespace settings

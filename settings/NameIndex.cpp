/*
 * Keeps folded-name hashes in a linear-probing table and compares names only when two hashes
 * match. Insert grows the table if needed, then lets Probe pick the slot; Find takes the same
 * path, so both must fold and hash a name alike.
 */
#include "settings/NameIndex.h"

#include <string>

#include "platform/system/CaseFolding.h"

namespace settings {

std::size_t NameIndex::Probe(std::string_view folded, std::size_t hash, const NameAt& nameAt) const
{
    const std::size_t mask = slots_.size() - 1;
    // The mask wraps the index at the table's end, and since at least half the slots are empty,
    // the walk ends.
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (slot.position == kEmpty || (slot.hash == hash && FoldCase(nameAt(slot.position)) == folded)) {
            return index;
        }
    }
}

void NameIndex::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    // The hashes are kept, so growing never looks at the names again.
    for (const Slot& slot : old) {
        if (slot.position == kEmpty) {
            continue;
        }
        std::size_t index = slot.hash & mask;
        while (slots_[index].position != kEmpty) {
            index = (index + 1) & mask;
        }
        slots_[index] = slot;
    }
}

bool NameIndex::Insert(std::string_view name, std::size_t position, const NameAt& nameAt)
{
    // Eight names half fill 16 slots; a ninth gives 18 > 16, so the table doubles before the
    // probe.
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::string folded = FoldCase(name);
    const std::size_t hash = std::hash<std::string_view>{}(folded);
    // nameAt is asked only about recorded positions, so a caller may append the new name after
    // Insert returns.
    Slot& slot = slots_[Probe(folded, hash, nameAt)];
    if (slot.position != kEmpty) {
        return false;
    }
    slot = Slot{hash, position};
    ++used_;
    return true;
}

std::optional<std::size_t> NameIndex::Find(std::string_view name, const NameAt& nameAt) const
{
    // Without slots the mask would wrap around and Probe would index an empty vector.
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::string folded = FoldCase(name);
    const Slot& slot = slots_[Probe(folded, std::hash<std::string_view>{}(folded), nameAt)];
    if (slot.position == kEmpty) {
        return std::nullopt;
    }
    return slot.position;
}

}  // namespace settings

/*
 * Charges simulated reads of a medium in seconds, seeks and bytes. A byte range is widened to
 * whole sectors and split into the runs not yet cached, and each run is priced by where the head
 * stands. The cached runs and the head carry over from call to call, so the order of the reads
 * changes what they cost.
 */
#include "bench/coldmedium/DriveModel.h"

#include <algorithm>

std::optional<DriveProfile> DriveProfileNamed(std::string_view name)
{
    if (name == "dvd")
        return DriveProfile{"DVD", 0.100, 10e6};
    if (name == "usb")
        return DriveProfile{"USB 2", 0.001, 20e6};
    if (name == "instant")
        return DriveProfile{"instant", 0, 0};
    return std::nullopt;
}

// The run that starts at or before `sector` is the only one that can cover it. With sectors 10 and
// 11 cached and an end of 13, sector 9 gives {9, 10} and sector 10 gives {12, 13}; {end, end}
// means nothing is left to read.
std::pair<std::uint64_t, std::uint64_t> DriveModel::NextUncached(std::uint64_t sector, std::uint64_t end) const
{
    auto run = cached_.upper_bound(sector);
    if (run != cached_.begin()) {
        const auto before = std::prev(run);
        if (before->second > sector)
            sector = before->second;
    }
    // Runs never touch, so the one after the skipped run starts past the end of it.
    while (run != cached_.end() && run->first <= sector) {
        sector = std::max(sector, run->second);
        ++run;
    }
    if (sector >= end)
        return {end, end};
    return {sector, run == cached_.end() ? end : std::min(end, run->first)};
}

// Merges the runs that overlap or touch the new one into it, which keeps the stored runs apart as
// NextUncached expects.
void DriveModel::Remember(std::uint64_t first, std::uint64_t end)
{
    auto run = cached_.lower_bound(first);
    if (run != cached_.begin() && std::prev(run)->second >= first)
        --run;
    while (run != cached_.end() && run->first <= end) {
        first = std::min(first, run->first);
        end = std::max(end, run->second);
        run = cached_.erase(run);
    }
    cached_.emplace(first, end);
}

DriveModel::Cost DriveModel::Read(std::uint64_t offset, std::uint64_t length)
{
    Cost cost;
    if (length == 0)
        return cost;
    const std::uint64_t end = (offset + length + kSectorBytes - 1) / kSectorBytes;
    for (std::uint64_t sector = offset / kSectorBytes; sector < end;) {
        const auto [first, last] = NextUncached(sector, end);
        if (first >= end)
            break;
        std::uint64_t bytes = (last - first) * kSectorBytes;
        if (first != head_) {
            // Zero when the run lies behind the head, which rules out reading through and leaves
            // the seek.
            const std::uint64_t gap = first > head_ ? (first - head_) * kSectorBytes : 0;
            const bool readThrough = profile_.bytesPerSecond > 0 && gap > 0 &&
                                     static_cast<double>(gap) / profile_.bytesPerSecond < profile_.seekSeconds;
            if (readThrough) {
                bytes += gap;
            } else {
                cost.seconds += profile_.seekSeconds;
                ++cost.seeks;
            }
        }
        if (profile_.bytesPerSecond > 0)
            cost.seconds += static_cast<double>(bytes) / profile_.bytesPerSecond;
        cost.bytes += bytes;
        Remember(first, last);
        head_ = last;
        sector = last;
    }
    return cost;
}

void DriveModel::Preload(std::uint64_t offset, std::uint64_t length)
{
    if (length == 0)
        return;
    const std::uint64_t first = offset / kSectorBytes;
    const std::uint64_t end = (offset + length + kSectorBytes - 1) / kSectorBytes;
    Remember(first, end);
    // The head moves even if these sectors were cached already.
    head_ = end;
}

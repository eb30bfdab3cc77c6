/*
 * Keeps objects in a fixed number of slots, along with a running total of their decoded pixel
 * bytes. Put and Remove change slot and total together, which keeps the two in step.
 */
#include "platform/codecs/metafile/GdiObjectTable.h"

#include <algorithm>

#include "platform/codecs/metafile/MetafileDib.h"

namespace codecs {

bool GdiObjectTable::Put(std::size_t index, GdiObject object)
{
    if (index >= slots_.size())
        return false;
    // The old object's bytes are released before the new one is measured against the limit; if
    // that is refused, the slot stays empty.
    Remove(index);
    std::size_t bytes = DecodedBytes(object);
    if (bytes > kMaxMetafileBitmapBytes - decodedBytes_)
        return false;
    decodedBytes_ += bytes;
    slots_[index] = std::move(object);
    return true;
}

bool GdiObjectTable::Add(GdiObject object)
{
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const auto& slot) { return !slot; });
    if (free == slots_.end())
        return false;
    return Put(static_cast<std::size_t>(free - slots_.begin()), std::move(object));
}

const GdiObject* GdiObjectTable::Find(std::size_t index) const
{
    if (index >= slots_.size() || !slots_[index])
        return nullptr;
    // The pointer refers into the slot, so it must not be used after that slot is replaced or
    // removed.
    return &*slots_[index];
}

void GdiObjectTable::Remove(std::size_t index)
{
    if (index >= slots_.size() || !slots_[index])
        return;
    decodedBytes_ -= DecodedBytes(*slots_[index]);
    slots_[index].reset();
}

}  // namespace codecs

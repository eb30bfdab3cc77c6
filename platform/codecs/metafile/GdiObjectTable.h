#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/codecs/metafile/GdiObjects.h"

namespace codecs {

// The metafile's table of created objects. Its size comes from the file's header; every
// index from a record is checked against it, and the decoded pattern bitmaps it holds stay
// within the decoding limit however many brushes a file creates.
class GdiObjectTable {
public:
    explicit GdiObjectTable(std::size_t size) : slots_(size) {}

    // EMF names the slot; false when it is outside the table or the budget is spent.
    bool Put(std::size_t index, GdiObject object);
    // WMF takes the lowest free slot; false when none is free.
    bool Add(GdiObject object);
    const GdiObject* Find(std::size_t index) const;
    void Remove(std::size_t index);

private:
    std::vector<std::optional<GdiObject>> slots_;
    std::size_t decodedBytes_ = 0;
};

class GdiCanvas;

// What playing one metafile holds, whichever of the two formats it is in: the device
// context drawn on and the objects the records made.
struct MetafilePlayback {
    GdiCanvas& canvas;
    GdiObjectTable objects;
};

}  // namespace codecs

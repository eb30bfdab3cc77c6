#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/metafile/GdiGeometry.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

class GdiCanvas;

// The two halves DecodeDib takes: the header with its masks and colour table, and the bits.
struct DibParts {
    std::span<const std::byte> info;
    std::span<const std::byte> bits;
};

// A metafile's bitmaps are stretched onto the picture, so each is decoded whole; together
// the ones a playback holds at a time (pattern brushes, the bitmap of the record being
// played) may take this much, which bounds what a metafile costs beyond its visible part.
inline constexpr std::size_t kMaxMetafileBitmapBytes = std::size_t{64} << 20;

// Windows metafiles store a bitmap packed: header, colour table and bits in one run, the
// lengths of the first two following from the header.
std::optional<DibParts> SplitPackedDib(std::span<const std::byte> dib);

// Decodes the bitmap of a blit record, counting the decoding against the canvas's budget.
// Nothing when it does not decode or is larger than kMaxMetafileBitmapBytes.
std::optional<Image> DecodeRecordBitmap(const DibParts& parts, GdiCanvas& canvas);

// The bitmap rectangles of StretchDIBits-style records count y from the bottom row of a
// bottom-up bitmap; this turns one into the top-down rectangle of the decoded image.
Rect SourceRectFromBottom(const DibParts& parts, int imageHeight, Rect source);

}  // namespace codecs

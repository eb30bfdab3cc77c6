/*
 * Prepares the bitmaps embedded in metafile records for drawing. SplitPackedDib cuts a packed
 * bitmap into header part and bits, the form DecodeRecordBitmap decodes and charges to the canvas.
 * SourceRectFromBottom reads the row order from the same header part to flip a source rectangle.
 */
#include "platform/codecs/metafile/MetafileDib.h"

#include "platform/system/ByteReader.h"
#include "platform/codecs/dib/Dib.h"
#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

bool BottomUp(std::span<const std::byte> info)
{
    ByteReader reader(info);
    if (reader.U32() == kCoreHeaderSize)
        return true;
    // Passes over the width to reach the signed height, which is negative for top-down rows.
    reader.Skip(4);
    return reader.I32() > 0;
}

}  // namespace

std::optional<DibParts> SplitPackedDib(std::span<const std::byte> dib)
{
    ByteReader reader(dib);
    std::uint32_t headerSize = reader.U32();
    std::uint64_t bitsPerPixel = 0;
    std::uint64_t colours = 0;
    std::uint64_t entrySize = 4;
    std::uint64_t masks = 0;
    if (headerSize == kCoreHeaderSize) {
        reader.Skip(6);
        bitsPerPixel = reader.U16();
        entrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        reader.Skip(10);
        bitsPerPixel = reader.U16();
        std::uint32_t compression = reader.U32();
        reader.Skip(12);
        colours = reader.U32();
        // Only a 40-byte header has its masks following it; longer headers already count theirs in
        // their size.
        if (headerSize == kInfoHeaderSize)
            masks = compression == kBitFields ? 12 : compression == kAlphaBitFields ? 16 : 0;
    } else {
        return std::nullopt;
    }
    // A count of zero means a full table: 4 bits per pixel give 16 entries.
    if (colours == 0 && bitsPerPixel <= 8)
        colours = std::uint64_t{1} << bitsPerPixel;
    // In 64 bits a huge colour count can't wrap around and pass the check below. A 40-byte header
    // with 256 colours gives 40 + 1024 = 1064 bytes.
    std::uint64_t infoSize = headerSize + masks + colours * entrySize;
    if (reader.Failed() || infoSize > dib.size())
        return std::nullopt;
    auto split = static_cast<std::size_t>(infoSize);
    return DibParts{dib.first(split), dib.subspan(split)};
}

std::optional<Image> DecodeRecordBitmap(const DibParts& parts, GdiCanvas& canvas)
{
    const auto format = ReadDibFormat(parts.info);
    // Checked from the header alone, before any pixels are decoded; at 4 bytes per pixel, 4096 by
    // 4096 just fits.
    if (!format || std::uint64_t{4} * static_cast<std::uint64_t>(format->width) * static_cast<std::uint64_t>(format->height) > kMaxMetafileBitmapBytes)
        return std::nullopt;
    auto decoded = DecodeDib(parts.info, parts.bits, WholePicture);
    if (!decoded)
        return std::nullopt;
    canvas.ChargeDecoded(decoded->image);
    return std::move(decoded->image);
}

Rect SourceRectFromBottom(const DibParts& parts, int imageHeight, Rect source)
{
    if (!BottomUp(parts.info))
        return source;
    // For an image 100 rows high, a source from 10 to 30 becomes 70 to 90.
    return {source.left, imageHeight - source.bottom, source.right, imageHeight - source.top};
}

}  // namespace codecs

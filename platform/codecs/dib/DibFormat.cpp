#include "platform/codecs/dib/DibFormat.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/system/ByteReader.h"

namespace codecs {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The colour-space types of a V5 header that name an ICC profile: "LINK" and "MBED".
constexpr std::uint32_t kProfileLinked = 0x4C494E4B;
constexpr std::uint32_t kProfileEmbedded = 0x4D424544;

bool KnownHeaderSize(std::uint32_t size)
{
    // 40: BITMAPINFOHEADER; 52 and 56 add the colour masks inside the header; 108 (V4) and
    // 124 (V5) add colour space data this program draws without.
    return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

std::optional<DibCompression> CompressionFromField(std::uint32_t field)
{
    switch (field) {
    case 0: return DibCompression::Rgb;
    case 1: return DibCompression::Rle8;
    case 2: return DibCompression::Rle4;
    case 3: return DibCompression::Bitfields;
    default: return std::nullopt;  // JPEG or PNG inside a bitmap, and anything newer
    }
}

bool BitCountFits(DibCompression compression, int bitsPerPixel, bool core)
{
    switch (compression) {
    case DibCompression::Rgb:
        if (core)
            return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24;
        return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16
            || bitsPerPixel == 24 || bitsPerPixel == 32;
    case DibCompression::Rle8: return bitsPerPixel == 8;
    case DibCompression::Rle4: return bitsPerPixel == 4;
    case DibCompression::Bitfields: return bitsPerPixel == 16 || bitsPerPixel == 32;
    }
    return false;
}

DibMasks DefaultMasks(int bitsPerPixel)
{
    // Uncompressed 16-bit pixels are 5-5-5 with the top bit unused; 32-bit pixels are
    // blue, green, red and a fourth byte that only icons treat as alpha.
    if (bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

}  // namespace

std::uint64_t DibRowBytes(int width, int bitsPerPixel)
{
    const auto bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
    return (bits + 31) / 32 * 4;
}

Decoded<DibFormat> ReadDibFormat(std::span<const std::byte> info)
{
    ByteReader reader(info);
    const std::uint32_t headerSize = reader.U32();
    const bool core = headerSize == kCoreHeaderSize;
    if (reader.Failed())
        return Failure{"the bitmap header is missing"};
    if (!core && !KnownHeaderSize(headerSize))
        return Failure{"bitmap header size " + std::to_string(headerSize) + " is none that Windows writes"};

    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compressionField = 0;
    std::uint32_t coloursUsed = 0;
    DibMasks headerMasks;
    std::uint32_t colourSpace = 0;
    if (core) {
        // The core header's sizes are unsigned 16-bit: such bitmaps are always bottom-up.
        width = reader.U16();
        height = reader.U16();
        reader.Skip(2);  // planes
        bitsPerPixel = reader.U16();
    } else {
        width = reader.I32();
        height = reader.I32();
        reader.Skip(2);  // planes
        bitsPerPixel = reader.U16();
        compressionField = reader.U32();
        reader.Skip(12);  // image size, resolution
        coloursUsed = reader.U32();
        reader.Skip(4);  // important colours
        if (headerSize >= 52) {
            headerMasks.red = reader.U32();
            headerMasks.green = reader.U32();
            headerMasks.blue = reader.U32();
        }
        if (headerSize >= 56)
            headerMasks.alpha = reader.U32();
        if (headerSize >= 108)
            colourSpace = reader.U32();
        reader.Seek(headerSize);
    }
    if (reader.Failed())
        return Failure{"the bitmap header is cut short"};

    const auto compression = CompressionFromField(compressionField);
    if (!compression)
        return Failure{"compression " + std::to_string(compressionField) + " is not one the menu reads"};
    if (!BitCountFits(*compression, bitsPerPixel, core))
        return Failure{std::to_string(bitsPerPixel) + " bits a pixel do not fit the bitmap's compression"};
    // INT32_MIN has no positive row count; it lies far beyond every size limit anyway.
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min())
        return Failure{"the bitmap is " + std::to_string(width) + " x " + std::to_string(height) + " pixels"};
    const bool topDown = height < 0;
    // Compressed rows run from the bottom by definition; a top-down RLE bitmap is invalid.
    if (topDown && (*compression == DibCompression::Rle8 || *compression == DibCompression::Rle4))
        return Failure{"a run-length coded bitmap is stored top-down"};

    DibFormat format;
    format.width = static_cast<int>(width);
    format.height = static_cast<int>(topDown ? -height : height);
    format.topDown = topDown;
    format.bitsPerPixel = bitsPerPixel;
    format.compression = *compression;
    format.masks = DefaultMasks(bitsPerPixel);
    format.colourProfile = colourSpace == kProfileLinked || colourSpace == kProfileEmbedded;

    if (*compression == DibCompression::Bitfields) {
        if (headerSize == kInfoHeaderSize) {
            // A plain 40-byte header keeps its three masks right after it.
            format.masks = {reader.U32(), reader.U32(), reader.U32(), 0};
            if (reader.Failed())
                return Failure{"the colour masks are cut short"};
        } else {
            format.masks = headerMasks;
        }
    }

    // The colour table: 2^bits entries unless the header counts fewer; 16-, 24- and 32-bit
    // bitmaps may carry a table too, which only has to be stepped over.
    const std::uint64_t indexedColours = bitsPerPixel <= 8 ? std::uint64_t{1} << bitsPerPixel : 0;
    const std::uint64_t declaredColours = core || coloursUsed == 0 ? indexedColours : coloursUsed;
    const std::uint64_t entryBytes = core ? 3 : 4;
    format.infoSize = reader.Position() + declaredColours * entryBytes;

    const std::uint64_t presentColours = std::min<std::uint64_t>(
        {declaredColours, indexedColours, reader.Remaining() / entryBytes});
    format.palette.reserve(presentColours);
    for (std::uint64_t entry = 0; entry < presentColours; ++entry) {
        const std::uint32_t blue = reader.U8();
        const std::uint32_t green = reader.U8();
        const std::uint32_t red = reader.U8();
        if (!core)
            reader.Skip(1);
        format.palette.push_back(red << 16 | green << 8 | blue);
    }
    return format;
}

}  // namespace codecs

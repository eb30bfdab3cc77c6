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

// What a header says, before it is checked.
struct HeaderFields {
    bool core = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    DibMasks masks;  // the masks inside a 52-byte or longer header
    std::uint32_t colourSpace = 0;
};

// The 12-byte core header: its sizes are unsigned 16-bit, so such bitmaps are always
// bottom-up, uncompressed and without a colour count.
HeaderFields ReadCoreHeader(ByteReader& reader)
{
    HeaderFields fields;
    fields.core = true;
    fields.width = reader.U16();
    fields.height = reader.U16();
    reader.Skip(2);  // planes
    fields.bitsPerPixel = reader.U16();
    return fields;
}

// The 40-byte header and the ones that extend it: 52 and 56 bytes add the colour masks, V4
// and V5 colour space data this program draws without, except for noting a profile.
HeaderFields ReadInfoHeader(ByteReader& reader, std::uint32_t size)
{
    HeaderFields fields;
    fields.width = reader.I32();
    fields.height = reader.I32();
    reader.Skip(2);  // planes
    fields.bitsPerPixel = reader.U16();
    fields.compression = reader.U32();
    reader.Skip(12);  // image size, resolution
    fields.coloursUsed = reader.U32();
    reader.Skip(4);  // important colours
    if (size >= 52) {
        fields.masks.red = reader.U32();
        fields.masks.green = reader.U32();
        fields.masks.blue = reader.U32();
    }
    if (size >= 56)
        fields.masks.alpha = reader.U32();
    if (size >= 108)
        fields.colourSpace = reader.U32();
    reader.Seek(size);
    return fields;
}

// The format the fields describe, or why they describe none.
Decoded<DibFormat> CheckedFormat(const HeaderFields& fields)
{
    const auto compression = CompressionFromField(fields.compression);
    if (!compression)
        return Failure{"compression " + std::to_string(fields.compression) + " is not one the menu reads"};
    if (!BitCountFits(*compression, fields.bitsPerPixel, fields.core))
        return Failure{std::to_string(fields.bitsPerPixel) + " bits a pixel do not fit the bitmap's compression"};
    // INT32_MIN has no positive row count; it lies far beyond every size limit anyway.
    if (fields.width <= 0 || fields.height == 0 || fields.height == std::numeric_limits<std::int32_t>::min())
        return Failure{"the bitmap is " + std::to_string(fields.width) + " x " + std::to_string(fields.height) + " pixels"};
    const bool topDown = fields.height < 0;
    // Compressed rows run from the bottom by definition; a top-down RLE bitmap is invalid.
    if (topDown && (*compression == DibCompression::Rle8 || *compression == DibCompression::Rle4))
        return Failure{"a run-length coded bitmap is stored top-down"};

    DibFormat format;
    format.width = static_cast<int>(fields.width);
    format.height = static_cast<int>(topDown ? -fields.height : fields.height);
    format.topDown = topDown;
    format.bitsPerPixel = fields.bitsPerPixel;
    format.compression = *compression;
    format.masks = DefaultMasks(fields.bitsPerPixel);
    format.colourProfile = fields.colourSpace == kProfileLinked || fields.colourSpace == kProfileEmbedded;
    return format;
}

// The colour table: 2^bits entries unless the header counts fewer; 16-, 24- and 32-bit
// bitmaps may carry a table too, which only has to be stepped over. Sets where the pixel
// data follows and reads the entries `reader` holds.
void ReadColourTable(ByteReader& reader, const HeaderFields& fields, DibFormat& format)
{
    const std::uint64_t indexedColours = fields.bitsPerPixel <= 8 ? std::uint64_t{1} << fields.bitsPerPixel : 0;
    const std::uint64_t declaredColours = fields.core || fields.coloursUsed == 0 ? indexedColours : fields.coloursUsed;
    const std::uint64_t entryBytes = fields.core ? 3 : 4;
    format.infoSize = reader.Position() + declaredColours * entryBytes;

    const std::uint64_t presentColours = std::min<std::uint64_t>(
        {declaredColours, indexedColours, reader.Remaining() / entryBytes});
    format.palette.reserve(presentColours);
    for (std::uint64_t entry = 0; entry < presentColours; ++entry) {
        const std::uint32_t blue = reader.U8();
        const std::uint32_t green = reader.U8();
        const std::uint32_t red = reader.U8();
        if (!fields.core)
            reader.Skip(1);
        format.palette.push_back(red << 16 | green << 8 | blue);
    }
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
    if (reader.Failed())
        return Failure{"the bitmap header is missing"};
    if (headerSize != kCoreHeaderSize && !KnownHeaderSize(headerSize))
        return Failure{"bitmap header size " + std::to_string(headerSize) + " is none that Windows writes"};
    const HeaderFields fields = headerSize == kCoreHeaderSize ? ReadCoreHeader(reader) : ReadInfoHeader(reader, headerSize);
    if (reader.Failed())
        return Failure{"the bitmap header is cut short"};

    auto format = CheckedFormat(fields);
    if (!format)
        return format;
    if (format->compression == DibCompression::Bitfields) {
        if (headerSize == kInfoHeaderSize) {
            // A plain 40-byte header keeps its three masks right after it.
            format->masks = {reader.U32(), reader.U32(), reader.U32(), 0};
            if (reader.Failed())
                return Failure{"the colour masks are cut short"};
        } else {
            format->masks = fields.masks;
        }
    }
    ReadColourTable(reader, fields, *format);
    return format;
}

}  // namespace codecs

/*
 * Assembles BMP and ICO files in memory from header fields, palettes and pixel rows. DibInfo
 * produces the header and palette that both formats share; BmpFile puts a file header before it,
 * while IconBitmap adds a mask after the colour bits and IcoFile gathers such bitmaps behind a
 * directory. Rows24, Bmp24, SolidBmp and SolidIcon build on these for simple pictures. Field
 * values are written largely as given, so a test can also describe inconsistent files.
 */
#include "tests/support/pictures/BmpWriter.h"

#include "tests/support/bytes/ByteWriter.h"

namespace bmptest {

Bytes ToBytes(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes DibInfo(const DibFields& fields)
{
    ByteWriter info;
    info.U32(fields.headerSize);
    // The 12-byte core header has 16-bit sizes and no compression, masks or colour count.
    if (fields.headerSize == 12) {
        info.U16(static_cast<std::uint16_t>(fields.width)).U16(static_cast<std::uint16_t>(fields.height));
        info.U16(1).U16(static_cast<std::uint16_t>(fields.bitsPerPixel));
    } else {
        info.I32(fields.width).I32(fields.height).U16(1).U16(static_cast<std::uint16_t>(fields.bitsPerPixel));
        info.U32(fields.compression);
        info.U32(0);                // image size
        info.U32(2835).U32(2835);  // 72 dpi
        info.U32(fields.coloursUsed).U32(0);
        // A 40-byte header with compression 3 (bit fields) is followed by three masks outside its
        // stated size; from 52 bytes on the masks belong to the header, with alpha as a fourth
        // from 56.
        const bool masksAfter = fields.headerSize == 40 && fields.compression == 3;
        std::size_t maskCount = masksAfter ? 3 : fields.headerSize >= 56 ? 4 : fields.headerSize >= 52 ? 3 : 0;
        for (std::size_t i = 0; i < maskCount; ++i)
            info.U32(i < fields.masks.size() ? fields.masks[i] : 0);
        // The rest of a V4 or V5 header (colour space, gamma, intent, profile) stays zero.
        const std::size_t headerEnd = masksAfter ? 52 : fields.headerSize;
        // The fields so far take 40 bytes plus the masks, so a 124-byte header gets 124 - 56 = 68
        // zeros. A size other than 12 must be at least 40, or this unsigned difference wraps.
        info.Zeros(headerEnd - info.Bytes().size());
    }
    for (std::uint32_t colour : fields.palette) {
        // Palette entries run blue, green, red, with a fourth zero byte except after a core
        // header.
        info.U8(colour & 0xFF).U8(colour >> 8 & 0xFF).U8(colour >> 16 & 0xFF);
        if (fields.headerSize != 12)
            info.U8(0);
    }
    return info.Bytes();
}

Bytes BmpFile(const DibFields& fields, const Bytes& bits, std::size_t gap)
{
    const Bytes info = DibInfo(fields);
    // The file header takes 14 bytes, so a 40-byte header without palette or gap puts the bits at
    // 54.
    const std::size_t bitsOffset = 14 + info.size() + gap;
    ByteWriter file;
    file.Ansi("BM").U32(static_cast<std::uint32_t>(bitsOffset + bits.size())).U32(0);
    file.U32(static_cast<std::uint32_t>(bitsOffset)).Raw(info);
    Bytes bytes = file.Bytes();
    // The gap is filled with 0xEE, so a reader that ignores the offset field picks up visibly
    // wrong pixels.
    bytes.resize(bitsOffset, std::byte{0xEE});
    Append(bytes, bits);
    return bytes;
}

Bytes Rows24(int width, int height, const PixelColour& colour)
{
    ByteWriter bits;
    // Rows end on a multiple of four bytes: width 5 has 15 bytes and needs 1 more; width 4 has 12,
    // and the outer remainder turns 4 into 0.
    const std::size_t padding = (4 - static_cast<std::size_t>(width) * 3 % 4) % 4;
    // A positive height means the bottom row is stored first, while `colour` still counts y from
    // the top.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = colour(x, y);
            bits.U8(rgb & 0xFF).U8(rgb >> 8 & 0xFF).U8(rgb >> 16 & 0xFF);
        }
        bits.Zeros(padding);
    }
    return bits.Bytes();
}

Bytes Bmp24(int width, int height, const PixelColour& colour)
{
    return BmpFile({.width = width, .height = height, .bitsPerPixel = 24}, Rows24(width, height, colour));
}

Bytes SolidBmp(int width, int height, std::uint32_t rgb)
{
    return Bmp24(width, height, [rgb](int, int) { return rgb; });
}

Bytes IconBitmap(DibFields fields, const Bytes& colourBits, const Bytes& maskBits)
{
    // An icon's header counts colour rows and mask rows together, so a 16-pixel icon states 32.
    // `fields` is a copy, so the caller's height stays.
    fields.height *= 2;
    Bytes bytes = DibInfo(fields);
    Append(bytes, colourBits);
    Append(bytes, maskBits);
    return bytes;
}

Bytes IcoFile(const std::vector<IconEntry>& entries, std::uint32_t type)
{
    ByteWriter file;
    file.U16(0).U16(static_cast<std::uint16_t>(type)).U16(static_cast<std::uint16_t>(entries.size()));
    // Data follows the 6-byte header and 16 bytes per entry: with two entries the first image
    // starts at 38.
    std::size_t offset = 6 + 16 * entries.size();
    for (const auto& entry : entries) {
        // The directory has one byte per side, and 256 is written as 0, its meaning in the format.
        file.U8(entry.width & 0xFF).U8(entry.height & 0xFF).U8(static_cast<std::uint8_t>(entry.colourCount)).U8(0);
        file.U16(1).U16(static_cast<std::uint16_t>(entry.bitCount));
        file.U32(static_cast<std::uint32_t>(entry.data.size())).U32(static_cast<std::uint32_t>(offset));
        offset += entry.data.size();
    }
    // The same order as above, on which the offsets depend.
    for (const auto& entry : entries)
        file.Raw(entry.data);
    return file.Bytes();
}

IconEntry SolidIcon(int size, int depth, std::uint32_t colour)
{
    DibFields fields{.width = size, .height = size, .bitsPerPixel = depth};
    // Rows round up to whole 32-bit words: 17 pixels at 24 bits take 51 bytes, stored as 52. The
    // mask has one bit a pixel.
    const std::size_t colourRow = (static_cast<std::size_t>(size) * depth + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(size) + 31) / 32 * 4;
    Bytes colourBits;
    for (int y = 0; y < size; ++y) {
        ByteWriter row;
        for (int x = 0; x < size && depth >= 24; ++x) {
            row.U8(colour & 0xFF).U8(colour >> 8 & 0xFF).U8(colour >> 16 & 0xFF);
            if (depth == 32)
                row.U8(0xFF);
        }
        row.Zeros(colourRow - row.Bytes().size());
        Append(colourBits, row.Bytes());
    }
    // At these depths the rows above are all zeros, so every pixel is index 0, the single palette
    // colour.
    if (depth <= 8) {
        fields.coloursUsed = 1;
        fields.palette = {colour};
    }
    // Zero mask bits leave every pixel of the icon visible.
    return {size, size, depth, IconBitmap(fields, colourBits, Bytes(maskRow * size, std::byte{0}))};
}

}  // namespace bmptest

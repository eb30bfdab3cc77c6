#pragma once

// Writes tiny BMP and ICO files from parameters, so each test states only what it is about.
// The pixel bits themselves are given by the tests as commented byte arrays.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bmptest {

using Bytes = std::vector<std::byte>;

inline Bytes ToBytes(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

inline void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

inline void Put16(Bytes& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::byte>(value & 0xFF));
    bytes.push_back(static_cast<std::byte>(value >> 8 & 0xFF));
}

inline void Put32(Bytes& bytes, std::uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

inline void Poke32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::byte>(value >> (8 * i) & 0xFF);
}

struct DibFields {
    std::uint32_t headerSize = 40;  // 12, 40, 52, 56, 108 or 124
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative for top-down rows
    int bitsPerPixel = 24;
    std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bitfields
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> palette = {};  // 0xRRGGBB, written as the colour table
    // Red, green, blue, alpha. A 40-byte header with bitfields gets the first three after
    // it; a larger header holds them inside.
    std::vector<std::uint32_t> masks = {};
};

// The info block: header, masks, colour table.
inline Bytes DibInfo(const DibFields& fields)
{
    Bytes bytes;
    Put32(bytes, fields.headerSize);
    if (fields.headerSize == 12) {
        Put16(bytes, static_cast<std::uint32_t>(fields.width));
        Put16(bytes, static_cast<std::uint32_t>(fields.height));
        Put16(bytes, 1);
        Put16(bytes, static_cast<std::uint32_t>(fields.bitsPerPixel));
    } else {
        Put32(bytes, static_cast<std::uint32_t>(fields.width));
        Put32(bytes, static_cast<std::uint32_t>(fields.height));
        Put16(bytes, 1);
        Put16(bytes, static_cast<std::uint32_t>(fields.bitsPerPixel));
        Put32(bytes, fields.compression);
        Put32(bytes, 0);     // image size
        Put32(bytes, 2835);  // 72 dpi
        Put32(bytes, 2835);
        Put32(bytes, fields.coloursUsed);
        Put32(bytes, 0);
        const bool masksAfter = fields.headerSize == 40 && fields.compression == 3;
        std::size_t maskCount = masksAfter ? 3 : fields.headerSize >= 56 ? 4 : fields.headerSize >= 52 ? 3 : 0;
        for (std::size_t i = 0; i < maskCount; ++i)
            Put32(bytes, i < fields.masks.size() ? fields.masks[i] : 0);
        // The rest of a V4 or V5 header (colour space, gamma, intent, profile) stays zero.
        const std::size_t headerEnd = masksAfter ? 52 : fields.headerSize;
        bytes.resize(headerEnd, std::byte{0});
    }
    for (std::uint32_t colour : fields.palette) {
        bytes.push_back(static_cast<std::byte>(colour & 0xFF));
        bytes.push_back(static_cast<std::byte>(colour >> 8 & 0xFF));
        bytes.push_back(static_cast<std::byte>(colour >> 16 & 0xFF));
        if (fields.headerSize != 12)
            bytes.push_back(std::byte{0});
    }
    return bytes;
}

// A BMP file: file header, info block, `gap` bytes of filler, then `bits`; the file
// header's pixel-data offset points at the bits.
inline Bytes BmpFile(const DibFields& fields, const Bytes& bits, std::size_t gap = 0)
{
    const Bytes info = DibInfo(fields);
    const std::size_t bitsOffset = 14 + info.size() + gap;
    Bytes bytes = ToBytes({'B', 'M'});
    Put32(bytes, static_cast<std::uint32_t>(bitsOffset + bits.size()));
    Put32(bytes, 0);
    Put32(bytes, static_cast<std::uint32_t>(bitsOffset));
    Append(bytes, info);
    bytes.resize(bitsOffset, std::byte{0xEE});
    Append(bytes, bits);
    return bytes;
}

// A bitmap-coded icon image: `fields` gives the real size; the header declares twice the
// height, and the colour bits and the AND mask bits follow the colour table.
inline Bytes IconBitmap(DibFields fields, const Bytes& colourBits, const Bytes& maskBits)
{
    fields.height *= 2;
    Bytes bytes = DibInfo(fields);
    Append(bytes, colourBits);
    Append(bytes, maskBits);
    return bytes;
}

struct IconEntry {
    int width = 32;  // as the directory states them; 256 is written as 0
    int height = 32;
    int bitCount = 32;
    Bytes data;
    int colourCount = 0;
};

inline Bytes IcoFile(const std::vector<IconEntry>& entries, std::uint32_t type = 1)
{
    Bytes bytes;
    Put16(bytes, 0);
    Put16(bytes, type);
    Put16(bytes, static_cast<std::uint32_t>(entries.size()));
    std::size_t offset = 6 + 16 * entries.size();
    for (const auto& entry : entries) {
        bytes.push_back(static_cast<std::byte>(entry.width & 0xFF));
        bytes.push_back(static_cast<std::byte>(entry.height & 0xFF));
        bytes.push_back(static_cast<std::byte>(entry.colourCount));
        bytes.push_back(std::byte{0});
        Put16(bytes, 1);
        Put16(bytes, static_cast<std::uint32_t>(entry.bitCount));
        Put32(bytes, static_cast<std::uint32_t>(entry.data.size()));
        Put32(bytes, static_cast<std::uint32_t>(offset));
        offset += entry.data.size();
    }
    for (const auto& entry : entries)
        Append(bytes, entry.data);
    return bytes;
}

// A bitmap-coded icon image of one colour (0xRRGGBB), fully opaque by its mask, stored
// with `depth` bits per pixel: indexed depths through a one-colour table.
inline IconEntry SolidIcon(int size, int depth, std::uint32_t colour)
{
    DibFields fields{.width = size, .height = size, .bitsPerPixel = depth};
    const std::size_t colourRow = (static_cast<std::size_t>(size) * depth + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(size) + 31) / 32 * 4;
    Bytes colourBits;
    for (int y = 0; y < size; ++y) {
        Bytes row;
        for (int x = 0; x < size && depth >= 24; ++x) {
            row.push_back(static_cast<std::byte>(colour & 0xFF));
            row.push_back(static_cast<std::byte>(colour >> 8 & 0xFF));
            row.push_back(static_cast<std::byte>(colour >> 16 & 0xFF));
            if (depth == 32)
                row.push_back(std::byte{0xFF});
        }
        row.resize(colourRow, std::byte{0});
        Append(colourBits, row);
    }
    if (depth <= 8) {
        fields.coloursUsed = 1;
        fields.palette = {colour};
    }
    return {size, size, depth, IconBitmap(fields, colourBits, Bytes(maskRow * size, std::byte{0}))};
}

}  // namespace bmptest

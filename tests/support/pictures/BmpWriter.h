#pragma once

// Writes tiny BMP and ICO files from parameters, so each test states only what it is about.
// The pixel bits themselves are given by the tests as commented byte arrays, or drawn by a
// function of the pixel's place.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace bmptest {

using Bytes = std::vector<std::byte>;

Bytes ToBytes(std::initializer_list<int> values);
void Append(Bytes& bytes, const Bytes& more);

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
Bytes DibInfo(const DibFields& fields);

// A BMP file: file header, info block, `gap` bytes of filler, then `bits`; the file
// header's pixel-data offset points at the bits.
Bytes BmpFile(const DibFields& fields, const Bytes& bits, std::size_t gap = 0);

// The colour of the pixel (x, y), counted from the top left, as 0xRRGGBB.
using PixelColour = std::function<std::uint32_t(int x, int y)>;

// The pixel bits of a 24-bit bottom-up bitmap: blue, green, red, rows padded to 4 bytes.
Bytes Rows24(int width, int height, const PixelColour& colour);
// A whole 24-bit bottom-up BMP file.
Bytes Bmp24(int width, int height, const PixelColour& colour);
// A 24-bit BMP file of one colour.
Bytes SolidBmp(int width, int height, std::uint32_t rgb);

// A bitmap-coded icon image: `fields` gives the real size; the header declares twice the
// height, and the colour bits and the AND mask bits follow the colour table.
Bytes IconBitmap(DibFields fields, const Bytes& colourBits, const Bytes& maskBits);

struct IconEntry {
    int width = 32;  // as the directory states them; 256 is written as 0
    int height = 32;
    int bitCount = 32;
    Bytes data;
    int colourCount = 0;
};

Bytes IcoFile(const std::vector<IconEntry>& entries, std::uint32_t type = 1);

// A bitmap-coded icon image of one colour (0xRRGGBB), fully opaque by its mask, stored
// with `depth` bits per pixel: indexed depths through a one-colour table.
IconEntry SolidIcon(int size, int depth, std::uint32_t colour);

}  // namespace bmptest

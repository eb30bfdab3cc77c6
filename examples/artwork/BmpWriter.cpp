/*
 * Builds a complete bitmap file in memory, headers first and then the pixel rows, and writes it
 * out in one go. Both writers start from the same header builder and row-size rule, so the sizes
 * stated in the headers agree with the rows they append. They differ in how a row is packed: three
 * bytes per pixel, or two pixels per byte.
 */
#include "examples/artwork/BmpWriter.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace sampleart {
namespace {

// Stores the low byte first whatever the host's byte order; higher bits of the value are dropped.
// 3780 is 0x0EC4 and becomes C4 0E.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Rows of a bitmap are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel)
{
    // Adding 31 before the division rounds up. Five pixels at 24 bits are 120 bits: 151 / 32 gives
    // 4 words, so 16 bytes for 15 bytes of colour.
    return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32 * 4;
}

// The file header and a BITMAPINFOHEADER, followed by the palette; the pixel rows come next.
std::vector<std::uint8_t> Headers(int width, int height, int bitsPerPixel, std::span<const Rgb> palette)
{
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(palette.size()) * 4;
    // With 16 palette entries this is 14 + 40 + 64 = 118; without a palette it is 54.
    const std::uint32_t pixelOffset = 14 + 40 + paletteBytes;
    const std::uint32_t imageBytes = RowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, pixelOffset + imageBytes);
    PutU32(out, 0);
    PutU32(out, pixelOffset);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height)); // Positive: the rows are stored bottom-up.
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(bitsPerPixel));
    PutU32(out, 0); // BI_RGB
    PutU32(out, imageBytes);
    PutU32(out, 3780); // 96 pixels per inch, in pixels per metre.
    PutU32(out, 3780);
    PutU32(out, static_cast<std::uint32_t>(palette.size()));
    PutU32(out, 0);
    for (const Rgb& colour : palette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode matters: a text-mode stream may expand bytes that look like line ends and shift
    // all that follows. If opening fails, the write does nothing and the result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}

bool WriteBmp24(const std::string& path, const Picture& picture)
{
    std::vector<std::uint8_t> out = Headers(picture.width, picture.height, 24, {});
    const std::uint32_t padding = RowBytes(picture.width, 24) - static_cast<std::uint32_t>(picture.width) * 3;
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& colour = picture.At(x, y);
            out.push_back(colour.blue);
            out.push_back(colour.green);
            out.push_back(colour.red);
        }
        out.insert(out.end(), padding, 0);
    }
    return WriteFile(path, out);
}

bool WriteBmp4(const std::string& path, int width, int height, std::span<const std::uint8_t> indexes,
               std::span<const Rgb> palette)
{
    std::vector<std::uint8_t> out = Headers(width, height, 4, palette);
    const std::uint32_t rowBytes = RowBytes(width, 4);
    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros supplies the padding, and the unused low nibble when the width is
        // odd, and lets the loop merge nibbles with OR. Pixels 4 and 5 with indexes 3 and 10 make
        // byte 2 equal to 0x3A. Indexes must stay below 16, or an odd pixel would spill into its
        // neighbour.
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            // The first pixel of each pair sits in the high nibble.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return WriteFile(path, out);
}

}

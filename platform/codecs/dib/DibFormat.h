#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/codecs/image/Decoded.h"

namespace codecs {

enum class DibCompression { Rgb, Rle8, Rle4, Bitfields };

// Where the channels sit in a 16- or 32-bit pixel. A zero mask means the pixels carry no
// such channel.
struct DibMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// What the info block of a device-independent bitmap says about its pixel data. The size is
// the one the header declares; the size limits are checked when pixels are decoded, since an
// icon entry declares twice its real height.
struct DibFormat {
    int width = 0;
    int height = 0;  // the number of rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    DibCompression compression = DibCompression::Rgb;
    DibMasks masks;  // how 16- and 32-bit pixels are read, defaults filled in
    // Colours as 0x00RRGGBB, at most 2^bitsPerPixel of them; an index past the end is black.
    std::vector<std::uint32_t> palette;
    // Where the pixel data follows the info block when nothing else says so: header, masks
    // and the whole colour table as declared, even where the block itself ends earlier.
    std::uint64_t infoSize = 0;
    // A V5 header that links or embeds an ICC colour profile, which is not applied.
    bool colourProfile = false;
};

// Reads the header (12-byte core, 40-byte, 52/56-byte, V4 or V5), the colour masks and the
// colour table. Fails on a header cut short, an unknown header size or compression, a bit
// count that does not fit the compression, a zero or negative width, a zero height and a
// top-down RLE bitmap. The colour table is taken as far as `info` holds it.
Decoded<DibFormat> ReadDibFormat(std::span<const std::byte> info);

// Bytes of one row of pixel data: rows are padded to whole 32-bit words.
std::uint64_t DibRowBytes(int width, int bitsPerPixel);

}  // namespace codecs

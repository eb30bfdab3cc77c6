#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/codecs/image/Decoded.h"

namespace codecs {

// Hostile files may claim any size; nothing larger than this is ever allocated for.
inline constexpr int kMaxDimension = 32768;
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{256} << 20;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The pixels of a picture, or of the part of it that can ever be seen. A picture keeps its
// full size for placement even when only a region of it was decoded.
struct Image {
    int width = 0;   // the picture's full size in pixels
    int height = 0;
    PixelRect region;  // what `pixels` covers, in picture coordinates
    // region.width * region.height pixels, row by row, in cairo's CAIRO_FORMAT_ARGB32
    // (premultiplied alpha, native byte order).
    std::vector<std::uint32_t> pixels;
    // True when some pixel is not fully opaque (icon masks, metafile backgrounds).
    bool hasAlpha = false;
    // What of the file the pixels do not show as its writer drew it, one short sentence each
    // (a colour profile not applied, records drawn approximately); the lint reports them.
    std::vector<std::string> notes;
};

// A decoded picture of width × height whose `pixels` cover `region` of it.
inline Image PartOfPicture(int width, int height, PixelRect region, std::vector<std::uint32_t> pixels, bool hasAlpha)
{
    Image image;
    image.width = width;
    image.height = height;
    image.region = region;
    image.pixels = std::move(pixels);
    image.hasAlpha = hasAlpha;
    return image;
}

// The note of a picture whose file carries a colour profile: the menu shows colours as
// stored, as the desktops these files were made for did.
inline constexpr const char* kColourProfileNote = "its colour profile is not applied: the colours are shown as stored";

// Why width × height pixels of 4 bytes are not decoded: a size that is not positive or
// exceeds the limits above. Nothing when they are within them.
std::optional<Failure> SizeLimitFailure(std::int64_t width, std::int64_t height);

}  // namespace codecs

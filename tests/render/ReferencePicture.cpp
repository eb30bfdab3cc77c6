/*
 * Loads PNG references and measures how far a drawn raster lies from one, either pixel for pixel
 * or with slack at the edges. ReadReferencePng keeps the picture in two forms, premultiplied in
 * `pixels` and as stored in `straight`; CompareExactly picks between them by `opaque`, while
 * MatchStructurally reads only the premultiplied form. Both rest on LargestDifference, which
 * compares channels cut out by bit shift. CompareExactly indexes the reference with the drawn
 * picture's coordinates, so the sizes must be known to match before it is called.
 */
#include "tests/render/ReferencePicture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// For 0xFF102030 against 0x00122030 this gives 2 without alpha (0x10 against 0x12) and 255 with
// it.
int LargestDifference(std::uint32_t a, std::uint32_t b, bool withAlpha)
{
    int largest = 0;
    for (int shift : {0, 8, 16, 24}) {
        if (shift == 24 && !withAlpha)
            continue;
        largest = std::max(largest, std::abs(int(Channel(a, shift)) - int(Channel(b, shift))));
    }
    return largest;
}

// A premultiplied pixel put on white.
std::uint32_t OnWhite(std::uint32_t pixel)
{
    // The colour is already scaled by alpha, so white only adds its uncovered share: 0x80400000
    // leaves 127 uncovered and becomes 0xFFBF7F7F. The cap at 255 keeps a colour larger than its
    // alpha from carrying into the next channel.
    const std::uint32_t uncovered = 255 - Channel(pixel, 24);
    std::uint32_t result = 0xFF000000u;
    for (int shift : {0, 8, 16})
        result |= std::min<std::uint32_t>(255, Channel(pixel, shift) + uncovered) << shift;
    return result;
}

}  // namespace

ReferencePng ReadReferencePng(const std::string& path)
{
    ReferencePng reference;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return reference;
    image.format = PNG_FORMAT_BGRA;  // one little-endian 0xAARRGGBB word a pixel
    std::vector<std::uint32_t> straight(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 means rows packed without padding, which is how `straight` is sized and
    // later indexed.
    if (!png_image_finish_read(&image, nullptr, straight.data(), 0, nullptr)) {
        png_image_free(&image);
        return reference;
    }
    // The size is set only once decoding has succeeded, so a file damaged midway gives an empty
    // raster, not a size without pixels.
    reference.width = static_cast<int>(image.width);
    reference.height = static_cast<int>(image.height);
    reference.pixels.reserve(straight.size());
    for (std::uint32_t pixel : straight) {
        const std::uint32_t alpha = Channel(pixel, 24);
        std::uint32_t premultiplied = alpha << 24;
        // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 13055 / 255 = 51, where
        // plain division would give 50.
        for (int shift : {0, 8, 16})
            premultiplied |= ((Channel(pixel, shift) * alpha + 127) / 255) << shift;
        reference.pixels.push_back(premultiplied);
    }
    reference.straight = std::move(straight);
    return reference;
}

int BmpBitsPerPixel(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[30] = {};
    // All 30 bytes must be there, as the later of the two depth fields ends at byte 29; a shorter
    // file gives 0.
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M')
        return 0;
    // The core header of OS/2 keeps its fields in 16 bits, so its depth comes earlier.
    const int at = header[14] == 12 ? 24 : 28;
    return header[at] | header[at + 1] << 8;
}

PixelDifference CompareExactly(const Raster& drawn, const ReferencePng& reference, bool opaque)
{
    PixelDifference difference;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const std::uint32_t pixel = drawn.At(x, y);
            const std::size_t index = static_cast<std::size_t>(y) * reference.width + x;
            // PNG writers may drop the colour under a fully transparent pixel, which a
            // bitmap stores and shows.
            const bool colourKept = Channel(reference.straight[index], 24) != 0;
            // Three cases: with alpha, against the premultiplied pixels; opaque, against the
            // stored colour; opaque where the reference's alpha is 0, no comparison at all.
            const int differs = !opaque    ? LargestDifference(pixel, reference.pixels[index], true)
                                : colourKept ? LargestDifference(pixel, reference.straight[index], false)
                                             : 0;
            // Strictly greater, so `where` stays at the first pixel in row order with the largest
            // difference, and stays empty when nothing differs.
            if (differs > difference.largest) {
                difference.largest = differs;
                difference.where = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
            difference.seeThrough += Channel(pixel, 24) != 255;
        }
    }
    return difference;
}

StructuralMatch MatchStructurally(const Raster& drawn, const ReferencePng& reference, int tolerance)
{
    const auto referenceAt = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= reference.width || y >= reference.height)
            return 0;  // beyond the reference: untouched background
        return reference.At(x, y);
    };
    StructuralMatch match;
    int agreeing = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const std::uint32_t pixel = drawn.At(x, y);
            bool agrees = false;
            bool untouched = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint32_t near = referenceAt(x + dx, y + dy);
                    // On white, a transparent pixel and an opaque white one are equal, so stray
                    // white paint can agree here; `paintedOutside` still counts it by its alpha.
                    agrees = agrees || LargestDifference(OnWhite(pixel), OnWhite(near), false) <= tolerance;
                    untouched = untouched && Channel(near, 24) == 0;
                }
            }
            agreeing += agrees;
            match.paintedOutside += untouched && Channel(pixel, 24) != 0;
        }
    }
    // An empty picture counts as no agreement, which also avoids dividing by zero.
    match.agreeing = drawn.pixels.empty() ? 0 : double(agreeing) / double(drawn.pixels.size());
    return match;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Fixture JPEGs for the decoder's tests, fuzz seeds and benchmark, written by libjpeg's own
// compressor so that every file is one a real encoder could have made.
namespace codecs::test {

// Samples to encode, row by row: 1 per pixel (grey), 3 (red, green, blue) or 4 (inks).
struct Samples {
    int width = 0;
    int height = 0;
    int components = 3;
    std::vector<std::uint8_t> values;
};

struct JpegOptions {
    int quality = 90;
    bool progressive = false;
    // Progressive with every bit of every coefficient in a scan of its own (704 scans for a
    // greyscale picture), the most scans a valid file can have.
    bool scanPerBit = false;
    // Horizontal and vertical sampling of luminance: 2 halves the chroma resolution both
    // ways (libjpeg's default), 1 keeps it whole.
    int lumaSampling = 2;
    // Four-component pictures: stored as YCCK instead of CMYK, and with or without the Adobe
    // marker that tells a decoder which of the two it is and that the inks are inverted.
    bool ycck = false;
    bool adobeMarker = true;
};

std::vector<std::byte> EncodeJpeg(const Samples& samples, const JpegOptions& options = {});

// `components` samples per pixel, each pixel's from `colour(x, y)`.
Samples MakeSamples(int width, int height, int components,
                    const std::function<std::vector<std::uint8_t>(int x, int y)>& colour);

// Where the frame header (its 0xFF 0xCn marker) starts.
std::size_t FrameHeaderOffset(const std::vector<std::byte>& file);

// Where the entropy-coded data of the first scan starts.
std::size_t ScanDataOffset(const std::vector<std::byte>& file);

// Rewrites the size in the frame header, for files that claim more than they hold.
void SetClaimedSize(std::vector<std::byte>& file, int width, int height);

// The largest difference between the red, green and blue of two ARGB32 pixels.
int ChannelDistance(std::uint32_t first, std::uint32_t second);

// An opaque ARGB32 pixel.
constexpr std::uint32_t Argb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace codecs::test

/*
 * Encodes raw samples into JPEG files with libjpeg and finds or changes fields in the finished
 * bytes. MakeSamples fills the input, EncodeJpeg compresses it row by row into memory, and the
 * offset functions then walk the file's marker segments so that SetClaimedSize, or a test, can
 * alter a chosen place. The walk covers only the segments before the entropy-coded data, which
 * carries no lengths to follow.
 */
#include "tests/support/jpeg/JpegFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace codecs::test {
namespace {

// The highest point transform libjpeg's compressor accepts for 8-bit samples.
constexpr int kDeepestBit = 10;

// DC of all components first, then each AC coefficient of each component alone, its top
// bits first and then one refinement scan per remaining bit.
std::vector<jpeg_scan_info> ScanPerBitScript(int components)
{
    std::vector<jpeg_scan_info> script;
    // `first` and `last` bound the coefficients in zigzag order; `high` is the bit position
    // reached by the scan before (0 for a first scan) and `low` the one this scan reaches.
    const auto add = [&](std::vector<int> indexes, int first, int last, int high, int low) {
        jpeg_scan_info scan{};
        scan.comps_in_scan = static_cast<int>(indexes.size());
        std::copy(indexes.begin(), indexes.end(), scan.component_index);
        scan.Ss = first;
        scan.Se = last;
        scan.Ah = high;
        scan.Al = low;
        script.push_back(scan);
    };
    std::vector<int> all(static_cast<std::size_t>(components));
    for (int c = 0; c < components; ++c)
        all[static_cast<std::size_t>(c)] = c;
    add(all, 0, 0, 0, kDeepestBit);
    // Each refinement lowers the position by one, from 10 to 9 down to 1 to 0, so DC takes 11
    // scans in all.
    for (int bit = kDeepestBit; bit > 0; --bit)
        add(all, 0, 0, bit, bit - 1);
    for (int c = 0; c < components; ++c) {
        // Progressive JPEG allows only one component in an AC scan, hence the loop over
        // components. One component gives 11 + 63 * 11 = 704 scans, three give 11 + 3 * 693 =
        // 2090.
        for (int coefficient = 1; coefficient < DCTSIZE2; ++coefficient) {
            add({c}, coefficient, coefficient, 0, kDeepestBit);
            for (int bit = kDeepestBit; bit > 0; --bit)
                add({c}, coefficient, coefficient, bit, bit - 1);
        }
    }
    return script;
}

J_COLOR_SPACE InputSpace(int components)
{
    switch (components) {
    case 1: return JCS_GRAYSCALE;
    case 3: return JCS_RGB;
    case 4: return JCS_CMYK;
    default: throw std::invalid_argument("samples must have 1, 3 or 4 components");
    }
}

}  // namespace

// A fixture libjpeg refuses to write is a fault of the test; libjpeg's default error handler
// reports it and ends the run.
std::vector<std::byte> EncodeJpeg(const Samples& samples, const JpegOptions& options)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed; it belongs
    // to this function, which frees it below.
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(samples.width);
    info.image_height = static_cast<JDIMENSION>(samples.height);
    info.input_components = samples.components;
    info.in_color_space = InputSpace(samples.components);
    // The defaults depend on the input colour space, so that is set before; the settings below
    // override them and must come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // Component 0 is luminance here, as RGB input is stored as YCbCr by default. The chroma
    // factors stay 1, so a luminance factor of 2 gives chroma half the resolution.
    if (samples.components == 3) {
        info.comp_info[0].h_samp_factor = options.lumaSampling;
        info.comp_info[0].v_samp_factor = options.lumaSampling;
    }
    if (samples.components == 4) {
        jpeg_set_colorspace(&info, options.ycck ? JCS_YCCK : JCS_CMYK);
        // jpeg_set_colorspace sets this flag itself, so the option has to be applied after it.
        info.write_Adobe_marker = options.adobeMarker ? TRUE : FALSE;
    }
    // `info` keeps only a pointer to the script, so the vector must live until compression ends.
    // `scanPerBit` takes precedence over `progressive`.
    std::vector<jpeg_scan_info> script;
    if (options.scanPerBit) {
        script = ScanPerBitScript(samples.components);
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&info);
    }

    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(samples.width) * static_cast<std::size_t>(samples.components);
    std::vector<JSAMPLE> row(stride);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Each row is copied because
    // libjpeg takes non-const row pointers.
    while (info.next_scanline < info.image_height) {
        std::memcpy(row.data(), samples.values.data() + info.next_scanline * stride, stride);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last bytes and stores the final buffer and size, so neither may be
    // read earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<std::byte> file(size);
    std::memcpy(file.data(), buffer, size);
    std::free(buffer);
    return file;
}

Samples MakeSamples(int width, int height, int components,
                    const std::function<std::vector<std::uint8_t>(int x, int y)>& colour)
{
    Samples samples{width, height, components, {}};
    samples.values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                           static_cast<std::size_t>(components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // `colour` must return exactly `components` values, as EncodeJpeg finds each row by
            // that count.
            const auto pixel = colour(x, y);
            samples.values.insert(samples.values.end(), pixel.begin(), pixel.end());
        }
    }
    return samples;
}

namespace {

std::size_t SegmentLength(const std::vector<std::byte>& file, std::size_t at)
{
    // The big-endian length counts its own two bytes but not the marker's: 00 10 means 16, and the
    // next segment starts 18 bytes on.
    return static_cast<std::size_t>(file.at(at + 2)) << 8 | static_cast<std::size_t>(file.at(at + 3));
}

// Walks the marker segments of the header to the first one `wanted` names.
std::size_t FindSegment(const std::vector<std::byte>& file, bool (*wanted)(unsigned marker))
{
    // The first two bytes are the start-of-image marker, which has no length.
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (wanted(static_cast<unsigned>(file[at + 1])))
            return at;
        at += 2 + SegmentLength(file, at);
    }
    throw std::invalid_argument("no such segment in the file");
}

}  // namespace

std::size_t FrameHeaderOffset(const std::vector<std::byte>& file)
{
    return FindSegment(file, [](unsigned marker) {
        // Frame headers use 0xC0 to 0xCF except these three, which mark Huffman tables, a reserved
        // extension and arithmetic coding conditions.
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    });
}

std::size_t ScanDataOffset(const std::vector<std::byte>& file)
{
    const std::size_t scan = FindSegment(file, [](unsigned marker) { return marker == 0xDA; });
    return scan + 2 + SegmentLength(file, scan);
}

// The frame header's height and width follow its length and sample precision, big-endian.
void SetClaimedSize(std::vector<std::byte>& file, int width, int height)
{
    const std::size_t frame = FrameHeaderOffset(file);
    const auto put = [&](std::size_t offset, int value) {
        file.at(offset) = static_cast<std::byte>(value >> 8);
        file.at(offset + 1) = static_cast<std::byte>(value & 0xFF);
    };
    // Offset 4 from the marker holds the precision, so height is at 5 and width at 7; a height of
    // 300 is written as 01 2C.
    put(frame + 5, height);
    put(frame + 7, width);
}

int ChannelDistance(std::uint32_t first, std::uint32_t second)
{
    int distance = 0;
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(first >> shift & 0xFF);
        const int b = static_cast<int>(second >> shift & 0xFF);
        distance = std::max(distance, std::abs(a - b));
    }
    return distance;
}

}  // namespace codecs::test

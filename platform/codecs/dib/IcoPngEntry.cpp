#include "platform/codecs/dib/IcoPngEntry.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/ByteReader.h"
#include "platform/codecs/image/Premultiply.h"

namespace codecs {

namespace {

constexpr std::array<std::byte, 8> kPngSignature = {
    std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'},
    std::byte{'\r'}, std::byte{'\n'}, std::byte{0x1A}, std::byte{'\n'}};

// No chunk this decoder reads (header, palette, transparency) is near this size; the image
// data is streamed, whatever its size, and is not bound by it.
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;
// Chunks of text, colour profiles, suggested palettes and metadata are never shown: they are
// stepped over unread, whatever length they claim, rather than held in memory.
constexpr png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0tIME\0pHYs\0hIST\0sBIT\0oFFs\0pCAL\0sCAL\0sTER\0";

// libpng's own words for what it refused, kept for the reason of the failure.
using PngMessage = std::array<char, 96>;

// libpng reports errors by calling back and never returning; the jump lands in the
// setjmp of whichever PngDecoder step was running.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto& kept = *static_cast<PngMessage*>(png_get_error_ptr(png));
    std::strncpy(kept.data(), message ? message : "", kept.size() - 1);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void ReadFromEntry(png_structp png, png_bytep out, png_size_t count)
{
    auto& reader = *static_cast<ByteReader*>(png_get_io_ptr(png));
    const auto bytes = reader.Bytes(count);
    if (reader.Failed())
        png_error(png, "entry ends early");
    std::memcpy(out, bytes.data(), bytes.size());
}

// Owns libpng's structures. The steps that may fail are methods whose frames hold nothing
// with a destructor, so a longjmp out of libpng skips no cleanup; everything allocated
// lives in the caller.
class PngDecoder {
public:
    explicit PngDecoder(ByteReader& reader)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &message_, OnPngError, IgnorePngWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
        if (png_)
            png_set_read_fn(png_, &reader, ReadFromEntry);
    }
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // Reads up to the image data and asks for 8-bit pixels with alpha, laid out as cairo's
    // native-endian 32-bit words. libpng itself refuses sizes above the limits.
    bool ReadHeader()
    {
        if (!png_ || !info_ || setjmp(png_jmpbuf(png_)))
            return false;
        png_set_user_limits(png_, kMaxDimension, kMaxDimension);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, (sizeof kUnusedChunks - 1) / 5);
        png_read_info(png_, info_);
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        if constexpr (std::endian::native == std::endian::little)
            png_set_bgr(png_);
        else
            png_set_swap_alpha(png_);
        passes_ = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        return true;
    }

    // What libpng said of the step that failed.
    Failure Refused() const { return Failure{std::string("the PNG image is damaged: ") + message_.data()}; }

    int Width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
    int Height() const { return static_cast<int>(png_get_image_height(png_, info_)); }
    bool RowsAreWords() const { return png_get_rowbytes(png_, info_) == static_cast<std::size_t>(Width()) * 4; }

    // Decodes rows 0 to region.y + region.height - 1 (all of them, in every pass, when the
    // image is interlaced) through the one full-width `scratch` row, and keeps the region's
    // columns of its rows in `pixels`. An interlaced pass writes only its own pixels into the
    // row it is given, so each kept row goes back into the scratch row before its next pass.
    bool ReadRegion(const PixelRect& region, std::span<std::uint32_t> scratch, std::span<std::uint32_t> pixels)
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        const int rows = passes_ > 1 ? Height() : region.y + region.height;
        const auto columns = scratch.subspan(static_cast<std::size_t>(region.x), static_cast<std::size_t>(region.width));
        for (int pass = 0; pass < passes_; ++pass) {
            for (int y = 0; y < rows; ++y) {
                const bool kept = y >= region.y && y < region.y + region.height;
                const auto row = kept ? pixels.subspan(static_cast<std::size_t>(y - region.y) * columns.size(), columns.size())
                                      : std::span<std::uint32_t>{};
                std::copy(row.begin(), row.end(), columns.begin());
                png_read_row(png_, reinterpret_cast<png_bytep>(scratch.data()), nullptr);
                if (kept)
                    std::copy(columns.begin(), columns.end(), row.begin());
            }
        }
        // The chunks after the image data are not read: the picture is complete here.
        return true;
    }

private:
    PngMessage message_{};
    png_structp png_;
    png_infop info_;
    int passes_ = 1;
};

}  // namespace

bool IsPngData(std::span<const std::byte> data)
{
    ByteReader reader(data);
    const auto start = reader.Bytes(kPngSignature.size());
    return !reader.Failed() && std::ranges::equal(start, kPngSignature);
}

Decoded<Image> DecodeIcoPngEntry(std::span<const std::byte> data, const VisiblePart& visible)
{
    ByteReader reader(data);
    PngDecoder decoder(reader);
    if (!decoder.ReadHeader())
        return decoder.Refused();
    const int width = decoder.Width();
    const int height = decoder.Height();
    if (auto failure = SizeLimitFailure(width, height))
        return *failure;
    if (!decoder.RowsAreWords())
        return Failure{"the PNG image's rows do not widen to 8-bit colour with alpha"};

    const PixelRect region = VisibleRegion(visible, width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height));
    if (!pixels.empty()) {
        std::vector<std::uint32_t> scratch(static_cast<std::size_t>(width));
        if (!decoder.ReadRegion(region, scratch, pixels))
            return decoder.Refused();
    }
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), Premultiply);
    return PartOfPicture(width, height, region, std::move(pixels), true);
}

}  // namespace codecs

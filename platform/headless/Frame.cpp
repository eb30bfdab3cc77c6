/*
 * Gives a cairo surface a single owner and turns it into an RGB PNG. Destruction and move
 * assignment release the surface held, and a moved-from frame holds null, which WritePng answers
 * with false. Writing goes row by row: each row is unpacked into one reused buffer and handed to
 * libpng.
 */
#include "platform/headless/Frame.h"

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Frame::~Frame()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

Frame& Frame::operator=(Frame&& other) noexcept
{
    // Without this test a self-move would destroy the surface and leave the frame empty.
    if (this != &other) {
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = other.surface_;
        other.surface_ = nullptr;
    }
    return *this;
}

bool Frame::WritePng(const std::string& path) const
{
    cairo_surface_t* frame = surface_;
    if (!frame)
        return false;
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(frame);
    if (cairo_image_surface_get_format(frame) != CAIRO_FORMAT_RGB24)
        return false;
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file || !data)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp, so a jump back skips no destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // libpng reports a failure by jumping back here; nothing above needs unwinding but the
    // structures, which are freed below either way.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    // Sub stores each byte's difference from the pixel to its left, which is cheap and turns flat
    // areas into zeros.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // RGB24 packs a pixel in a native 32-bit word, so 0x00336699 gives the bytes 33, 66,
            // 99 on either byte order.
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(pixels[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The closer ignores fclose's result, so buffered data is forced out here, where a full disk
    // can still be reported.
    return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

/*
 * Compresses a picture to a JPEG file with libjpeg, feeding it one row at a time. The library
 * requires its calls in this order, and the file has to stay open until compression finishes.
 */
#include "examples/artwork/JpegWriter.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace sampleart {

bool WriteJpeg(const std::string& path, const Picture& picture, int quality)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;

    // The default error handler ends the process on a fatal error, which is acceptable for a
    // build-time generator whose only inputs are its own pictures.
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, as creation can already
    // report errors.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(picture.width);
    compressor.image_height = static_cast<JDIMENSION>(picture.height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite a quality
    // set earlier.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);

    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width) * 3);
    while (compressor.next_scanline < compressor.image_height) {
        const int y = static_cast<int>(compressor.next_scanline);
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& colour = picture.At(x, y);
            row[static_cast<std::size_t>(x) * 3] = colour.red;
            row[static_cast<std::size_t>(x) * 3 + 1] = colour.green;
            row[static_cast<std::size_t>(x) * 3 + 2] = colour.blue;
        }
        JSAMPROW rows[] = {row.data()};
        // This call advances next_scanline, which is what moves the loop on.
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    const bool written = std::ferror(file) == 0;
    // Closing comes first in the condition so that the file is closed even after a write error.
    return std::fclose(file) == 0 && written;
}

}

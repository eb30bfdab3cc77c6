#pragma once

#include <span>
#include <string>

#include "examples/artwork/Picture.h"

namespace sampleart {

// Writes an uncompressed (BI_RGB) 24-bit bottom-up bitmap. Returns false when the file
// can't be written.
bool WriteBmp24(const std::string& path, const Picture& picture);

// Writes an uncompressed 4-bit bottom-up bitmap: `indexes` holds one palette index per
// pixel, top row first, and `palette` at most 16 colours.
bool WriteBmp4(const std::string& path, int width, int height, std::span<const std::uint8_t> indexes,
               std::span<const Rgb> palette);

}

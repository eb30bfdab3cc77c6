#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// Decodes a JPEG file through libjpeg: baseline or progressive, greyscale, colour, CMYK or
// YCCK. Only the visible part is decoded, so a 24-megapixel backdrop costs about as much as
// the 600x400 of it that is seen; the result keeps the picture's full size, and its region
// is the visible part clipped to the picture (empty when nothing of it can be seen, in
// which case only the header is read and checked). Fails, with libjpeg's own message, when
// libjpeg rejects the file, or when the picture is larger than the limits of Image.h. Decoder warnings are ignored: a
// file that ends early decodes with libjpeg's grey fill where its data is missing.
Decoded<Image> DecodeJpeg(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs

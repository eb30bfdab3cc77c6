#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// Plays an enhanced metafile (EMF, recognised by its EMR_HEADER record with the " EMF"
// signature) or a placeable Windows metafile (one beginning with the placeable header, key
// 0x9AC6CDD7) onto a transparent surface of the metafile's pixel size, so that only what it
// paints is opaque. The content decides the kind, whatever the file's extension; a Windows
// metafile without the placeable header is refused, since nothing in it says how large it is.
// Only the visible part is painted and kept, so playing costs what is shown of the picture.
Decoded<Image> RenderMetafile(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs

#pragma once

#include <cairo.h>

#include "platform/codecs/metafile/GdiGeometry.h"
#include "platform/codecs/metafile/GdiObjects.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

// Picture coordinates handed to cairo stay within this range: far beyond any picture, yet
// well inside cairo's 24.8 fixed-point numbers. Not-a-number becomes 0.
inline constexpr double kCoordinateLimit = 1 << 22;
double ClampCoordinate(double value);
Point ClampPoint(Point point);

void SetSourceColor(cairo_t* cairo, ColorRef color);
// An opaque premultiplied ARGB32 pixel of `color`.
std::uint32_t OpaquePixel(ColorRef color);

// A cairo surface holding a copy of `image`'s pixels (null when cairo fails).
cairo_surface_t* CreateSurface(const Image& image);

}  // namespace codecs

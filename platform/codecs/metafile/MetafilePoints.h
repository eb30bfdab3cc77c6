#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/GdiGeometry.h"

namespace codecs {

// Point arrays come as pairs of 16-bit (POINTS) or 32-bit (POINTL) signed integers.
enum class PointWidth { Short, Long };

// Reads `count` points. A count that the remaining bytes can't hold fails the reader before
// anything is allocated, so a lying count costs nothing.
std::vector<Point> ReadPoints(ByteReader& reader, std::uint64_t count, PointWidth width);

}  // namespace codecs

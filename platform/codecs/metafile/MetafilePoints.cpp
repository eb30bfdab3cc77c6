/*
 * Reads a run of 16-bit or 32-bit coordinate pairs, checking the count against the bytes left
 * before allocating.
 */
#include "platform/codecs/metafile/MetafilePoints.h"

namespace codecs {

std::vector<Point> ReadPoints(ByteReader& reader, std::uint64_t count, PointWidth width)
{
    std::uint64_t bytesEach = width == PointWidth::Short ? 4 : 8;
    // Dividing avoids the overflow that count * bytesEach could have.
    if (count > reader.Remaining() / bytesEach) {
        reader.Fail();
        return {};
    }
    std::vector<Point> points(static_cast<std::size_t>(count));
    for (Point& point : points) {
        // Braced initialisers run left to right, so x is read before y.
        if (width == PointWidth::Short)
            point = {double(reader.I16()), double(reader.I16())};
        else
            point = {double(reader.I32()), double(reader.I32())};
    }
    return points;
}

}  // namespace codecs

/*
 * Reads signed 16-bit coordinates into the points and rectangles that the record players share.
 */
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

Point ReadWmfPoint(ByteReader& record)
{
    // Must be read before x, which follows it.
    double y = record.I16();
    return {double(record.I16()), y};
}

Rect ReadWmfRect(ByteReader& record)
{
    Rect rect;
    for (double* field : {&rect.bottom, &rect.right, &rect.top, &rect.left})
        *field = record.I16();
    return rect;
}

}  // namespace codecs

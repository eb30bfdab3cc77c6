#include <cstring>

#include "platform/codecs/metafile/EmfRecords.h"

namespace codecs {

Point ReadEmfPoint(ByteReader& record)
{
    double x = record.I32();
    return {x, double(record.I32())};
}

Rect ReadEmfRect(ByteReader& record)
{
    Rect rect;
    for (double* field : {&rect.left, &rect.top, &rect.right, &rect.bottom})
        *field = record.I32();
    return rect;
}

// The menu a medium carries is built with g++ 10, which has no std::bit_cast.
double ReadEmfFloat(ByteReader& record)
{
    const std::uint32_t bits = record.U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace codecs

#include <bit>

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

double ReadEmfFloat(ByteReader& record) { return std::bit_cast<float>(record.U32()); }

}  // namespace codecs

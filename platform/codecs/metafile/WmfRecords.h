#pragma once

#include <cstdint>

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/GdiCanvas.h"
#include "platform/codecs/metafile/GdiGeometry.h"
#include "platform/codecs/metafile/GdiObjectTable.h"

namespace codecs {

// Each plays the record functions of its subject and returns false for any other. `record`
// covers the whole record, its 6-byte size and function included, and stands after them.
// Reading past the record's end fails `record`.
bool PlayWmfStateRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback);
bool PlayWmfDrawingRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback);
bool PlayWmfObjectRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback);
bool PlayWmfTextRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback);
bool PlayWmfBitmapRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback);

// Windows metafiles store the parameters of a call in reverse: a point as y, x, a rectangle
// as bottom, right, top, left.
Point ReadWmfPoint(ByteReader& record);
Rect ReadWmfRect(ByteReader& record);

}  // namespace codecs

#pragma once

#include <cstdint>

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/GdiCanvas.h"
#include "platform/codecs/metafile/GdiObjectTable.h"
#include "platform/codecs/metafile/GdiGeometry.h"

namespace codecs {

// Each plays the record types of its subject and returns false for any other type. `record`
// covers the whole record, type and size included, so that the offsets inside it count from
// its start; it stands after those 8 bytes. Reading past the record's end fails `record`.
bool PlayEmfStateRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback);
bool PlayEmfDrawingRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback);
bool PlayEmfObjectRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback);
bool PlayEmfTextRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback);
bool PlayEmfBitmapRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback);

// POINTL: x and y as 32-bit integers.
Point ReadEmfPoint(ByteReader& record);
// RECTL: left, top, right, bottom as 32-bit integers.
Rect ReadEmfRect(ByteReader& record);
// An IEEE single, as the transforms and scales of EMF records are stored.
double ReadEmfFloat(ByteReader& record);

}  // namespace codecs

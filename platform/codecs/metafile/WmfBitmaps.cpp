#include "platform/codecs/metafile/MetafileDib.h"
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

enum : std::uint16_t {
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kSetDibToDevice = 0x0D33,
    kStretchDib = 0x0F43,
};

constexpr std::uint16_t kDibRgbColors = 0;

Rect Box(Point origin, Point size) { return {origin.x, origin.y, origin.x + size.x, origin.y + size.y}; }

void Draw(ByteReader& record, GdiCanvas& canvas, Rect source, Rect destination, std::uint32_t rop, bool sourceFromBottom)
{
    auto parts = SplitPackedDib(record.Bytes(record.Remaining()));
    if (!parts)
        return;
    auto bitmap = DecodeRecordBitmap(*parts, canvas);
    if (!bitmap)
        return;
    if (sourceFromBottom)
        source = SourceRectFromBottom(*parts, bitmap->height, source);
    canvas.DrawBitmap(*bitmap, source, destination, rop);
}

// The blits from a device context come with or without a bitmap; the high byte of the
// function gives the size of the form without one, whose last fields are the destination.
void PlayBlit(std::uint16_t function, std::size_t recordSize, ByteReader& record, GdiCanvas& canvas)
{
    std::uint32_t rop = record.U32();
    bool withBitmap = recordSize > 2 * (static_cast<std::size_t>(function >> 8) + 3);
    if (!withBitmap) {
        ByteReader destination = record.Sub(recordSize - 8, 8);
        Point size = ReadWmfPoint(destination);
        Point origin = ReadWmfPoint(destination);
        if (destination.Failed())
            return record.Fail();
        canvas.FillRaster(Box(origin, size), rop);
        return;
    }
    Point sourceSize;
    if (function == kDibStretchBlt)
        sourceSize = ReadWmfPoint(record);
    Point sourceOrigin = ReadWmfPoint(record);
    Point size = ReadWmfPoint(record);
    Point origin = ReadWmfPoint(record);
    if (function == kDibBitBlt)
        sourceSize = size;
    if (!record.Failed())
        Draw(record, canvas, Box(sourceOrigin, sourceSize), Box(origin, size), rop, false);
}

// META_STRETCHDIB: raster operation, colour usage, source size and origin, destination size
// and origin, bitmap. META_SETDIBTODEV: colour usage, scan lines, source origin, size,
// destination origin, bitmap.
void PlayDibits(std::uint16_t function, ByteReader& record, GdiCanvas& canvas)
{
    std::uint32_t rop = GdiCanvas::kSourceCopy;
    if (function == kStretchDib)
        rop = record.U32();
    std::uint16_t usage = record.U16();
    Point sourceSize;
    Point sourceOrigin;
    Point size;
    if (function == kStretchDib) {
        sourceSize = ReadWmfPoint(record);
        sourceOrigin = ReadWmfPoint(record);
        size = ReadWmfPoint(record);
    } else {
        record.Skip(4);  // the scan lines the bits hold
        sourceOrigin = ReadWmfPoint(record);
        size = sourceSize = ReadWmfPoint(record);
    }
    Point origin = ReadWmfPoint(record);
    if (!record.Failed() && usage == kDibRgbColors)
        Draw(record, canvas, Box(sourceOrigin, sourceSize), Box(origin, size), rop, true);
}

}  // namespace

bool PlayWmfBitmapRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    switch (function) {
    case kDibBitBlt:
    case kDibStretchBlt: PlayBlit(function, record.Size(), record, playback.canvas); break;
    case kSetDibToDevice:
    case kStretchDib: PlayDibits(function, record, playback.canvas); break;
    default: return false;
    }
    return true;
}

}  // namespace codecs

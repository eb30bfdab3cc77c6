/*
 * Plays the EMF records that copy a bitmap, or a plain raster operation, onto the canvas. Two
 * readers bring the differing record layouts into one Blit, and Play then draws from that alone,
 * going back to the record only for the bitmap's bytes. The readers do not check for a short
 * record themselves: Play tests the record once, after all fields are read and before anything is
 * drawn.
 */
#include "platform/codecs/metafile/EmfRecords.h"
#include "platform/codecs/metafile/MetafileDib.h"

namespace codecs {

namespace {

enum : std::uint32_t {
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDibitsToDevice = 80,
    kStretchDibits = 81,
};

constexpr std::uint32_t kDibRgbColors = 0;

struct Blit {
    Rect destination;  // logical
    Rect source;       // bitmap pixels
    // Stays at source copy for kSetDibitsToDevice, whose record carries no raster operation.
    std::uint32_t rop = GdiCanvas::kSourceCopy;
    std::uint32_t usage = kDibRgbColors;
    std::uint32_t infoOffset = 0, infoSize = 0, bitsOffset = 0, bitsSize = 0;
    // Set when the record counts source rows from the bitmap's bottom; Play then converts the
    // rectangle.
    bool sourceFromBottom = false;
};

// Sizes become edges without being put in order: x = 10 with width -4 gives 10 to 6, so a negative
// size stays visible as swapped edges.
Rect Box(double x, double y, double width, double height) { return {x, y, x + width, y + height}; }

void ReadBitmapLocation(ByteReader& record, Blit& blit)
{
    blit.infoOffset = record.U32();
    blit.infoSize = record.U32();
    blit.bitsOffset = record.U32();
    blit.bitsSize = record.U32();
}

// EMR_BITBLT and EMR_STRETCHBLT: the destination, the raster operation, the source origin
// with its transform and background colour, the bitmap, and (stretched only) the source size.
Blit ReadBlt(ByteReader& record, bool stretched)
{
    Blit blit;
    record.Skip(16);
    Point origin = ReadEmfPoint(record);
    Point size = ReadEmfPoint(record);
    blit.destination = Box(origin.x, origin.y, size.x, size.y);
    blit.rop = record.U32();
    Point sourceOrigin = ReadEmfPoint(record);
    // 24 bytes of transform and 4 of background colour; neither is applied here.
    record.Skip(28);
    blit.usage = record.U32();
    ReadBitmapLocation(record, blit);
    // The unstretched record has no source size, so the destination's size serves for both.
    Point sourceSize = stretched ? ReadEmfPoint(record) : size;
    blit.source = Box(sourceOrigin.x, sourceOrigin.y, sourceSize.x, sourceSize.y);
    return blit;
}

// EMR_STRETCHDIBITS and EMR_SETDIBITSTODEVICE: destination origin, source rectangle, the
// bitmap, its colour usage, then a raster operation and destination size (stretched) or
// the scan lines (set), whose destination is as large as the source.
Blit ReadDibits(ByteReader& record, bool stretched)
{
    Blit blit;
    blit.sourceFromBottom = true;
    record.Skip(16);
    Point origin = ReadEmfPoint(record);
    Point sourceOrigin = ReadEmfPoint(record);
    Point sourceSize = ReadEmfPoint(record);
    blit.source = Box(sourceOrigin.x, sourceOrigin.y, sourceSize.x, sourceSize.y);
    ReadBitmapLocation(record, blit);
    blit.usage = record.U32();
    Point size = sourceSize;
    if (stretched) {
        blit.rop = record.U32();
        size = ReadEmfPoint(record);
    }
    blit.destination = Box(origin.x, origin.y, size.x, size.y);
    return blit;
}

void Play(const Blit& blit, ByteReader& record, GdiCanvas& canvas)
{
    if (record.Failed())
        return;
    // A record without a bitmap header is a fill of the destination by the raster operation alone,
    // so this comes before any bitmap check.
    if (blit.infoSize == 0)
        return canvas.FillRaster(blit.destination, blit.rop);
    ByteReader info = record.Sub(blit.infoOffset, blit.infoSize);
    ByteReader bits = record.Sub(blit.bitsOffset, blit.bitsSize);
    if (info.Failed() || bits.Failed())
        return record.Fail();
    // Other colour usages are passed over without drawing, and the record is not marked as failed.
    if (blit.usage != kDibRgbColors)
        return;
    DibParts parts{info.Bytes(blit.infoSize), bits.Bytes(blit.bitsSize)};
    auto bitmap = DecodeRecordBitmap(parts, canvas);
    if (!bitmap)
        return;
    // Flipping needs the bitmap's height, so it has to wait until decoding has succeeded.
    Rect source = blit.sourceFromBottom ? SourceRectFromBottom(parts, bitmap->height, blit.source) : blit.source;
    canvas.DrawBitmap(*bitmap, source, blit.destination, blit.rop);
}

}  // namespace

// True means the type belongs here, even when the record failed or drew nothing; false leaves the
// record unread.
bool PlayEmfBitmapRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    switch (type) {
    case kBitBlt: Play(ReadBlt(record, false), record, playback.canvas); break;
    case kStretchBlt: Play(ReadBlt(record, true), record, playback.canvas); break;
    case kSetDibitsToDevice: Play(ReadDibits(record, false), record, playback.canvas); break;
    case kStretchDibits: Play(ReadDibits(record, true), record, playback.canvas); break;
    default: return false;
    }
    return true;
}

}  // namespace codecs

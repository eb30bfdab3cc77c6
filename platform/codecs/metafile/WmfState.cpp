/*
 * Plays the records that set how and where later records draw. Many write straight into the
 * canvas's current GdiState or its mapping; saving, restoring, the mix mode, the current position
 * and clipping go through canvas methods. The order of records counts, since offsets and scalings
 * build on the values set before them.
 */
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

enum : std::uint16_t {
    kSaveDc = 0x001E,
    kSetBackgroundMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetMix = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSetTextAlign = 0x012E,
    kSetBackgroundColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrigin = 0x020B,
    kSetWindowExtent = 0x020C,
    kSetViewportOrigin = 0x020D,
    kSetViewportExtent = 0x020E,
    kOffsetWindowOrigin = 0x020F,
    kOffsetViewportOrigin = 0x0211,
    kMoveTo = 0x0214,
    kScaleWindowExtent = 0x0410,
    kScaleViewportExtent = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
};

Point Offset(Point origin, Point by) { return {origin.x + by.x, origin.y + by.y}; }

}  // namespace

bool PlayWmfStateRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    GdiCanvas& canvas = playback.canvas;
    // These references are taken afresh for each record, and no case uses them after a save or
    // restore.
    GdiState& state = canvas.State();
    GdiMapping& mapping = state.mapping;
    switch (function) {
    case kSaveDc: canvas.Save(); break;
    // Signed, because GDI counts a negative number back from the current state: -1 is the one
    // saved last.
    case kRestoreDc: canvas.Restore(record.I16()); break;
    // 2 is GDI's OPAQUE; any other value, TRANSPARENT (1) included, turns the background off.
    case kSetBackgroundMode: state.opaqueBackground = record.U16() == 2; break;
    case kSetMapMode: mapping.SetMode(record.U16()); break;
    // 2 is GDI's WINDING; any other value, ALTERNATE (1) included, gives the even-odd fill.
    case kSetPolyFillMode: state.windingFill = record.U16() == 2; break;
    case kSetMix: canvas.SetMix(record.U16()); break;
    case kSetTextAlign: state.textAlign = record.U16(); break;
    case kSetBackgroundColor: state.backgroundColor = record.U32(); break;
    case kSetTextColor: state.textColor = record.U32(); break;
    case kSetWindowOrigin: mapping.windowOrigin = ReadWmfPoint(record); break;
    case kSetWindowExtent: mapping.SetWindowExtent(ReadWmfPoint(record)); break;
    case kSetViewportOrigin: mapping.viewportOrigin = ReadWmfPoint(record); break;
    case kSetViewportExtent: mapping.SetViewportExtent(ReadWmfPoint(record)); break;
    // Moves the origin rather than replacing it: 100, 50 offset by -10, 5 becomes 90, 55.
    case kOffsetWindowOrigin: mapping.windowOrigin = Offset(mapping.windowOrigin, ReadWmfPoint(record)); break;
    case kOffsetViewportOrigin: mapping.viewportOrigin = Offset(mapping.viewportOrigin, ReadWmfPoint(record)); break;
    case kScaleWindowExtent:
    case kScaleViewportExtent: {
        // The reversed order puts y before x and each denominator before its numerator; the calls
        // below take x first, numerator first.
        double yDenominator = record.I16();
        double yNumerator = record.I16();
        double xDenominator = record.I16();
        double xNumerator = record.I16();
        if (function == kScaleWindowExtent)
            mapping.ScaleWindowExtent(xNumerator, xDenominator, yNumerator, yDenominator);
        else
            mapping.ScaleViewportExtent(xNumerator, xDenominator, yNumerator, yDenominator);
        break;
    }
    case kMoveTo: canvas.MoveTo(ReadWmfPoint(record)); break;
    case kExcludeClipRect: canvas.ExcludeClip(ReadWmfRect(record)); break;
    case kIntersectClipRect: canvas.IntersectClip(ReadWmfRect(record)); break;
    default: return false;
    }
    // True says that the function was known, not that the record was whole; PlayWmf checks
    // `record` for that.
    return true;
}

}  // namespace codecs

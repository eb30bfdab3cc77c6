/*
 * Plays the records that draw lines, shapes and raster fills. PlayWmfDrawingRecord picks a case by
 * function number, reads the parameters in the file's reversed order and passes them to the
 * canvas. The polygon helpers look at the reader before they draw; the other cases draw at once,
 * and PlayWmf finds a short record afterwards through `record`.
 */
#include <algorithm>
#include <numeric>

#include "platform/codecs/metafile/MetafilePoints.h"
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

enum : std::uint16_t {
    kLineTo = 0x0213,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
};

// Counts are unsigned 16-bit words, however the writers declared them.
void PlayPolygon(std::uint16_t function, ByteReader& record, GdiCanvas& canvas)
{
    // The count is read while the arguments are evaluated, so the reader already stands at the
    // first point when ReadPoints starts.
    std::vector<Point> points = ReadPoints(record, record.U16(), PointWidth::Short);
    if (record.Failed())
        return;
    if (function == kPolyline) {
        canvas.Polyline(points, false);
        return;
    }
    // A single polygon goes out as a set of one, closed by the last argument.
    std::uint32_t counts[] = {static_cast<std::uint32_t>(points.size())};
    canvas.PolyPolygon(points, counts, true);
}

// The number of polygons, each one's point count, then all the points.
void PlayPolyPolygon(ByteReader& record, GdiCanvas& canvas)
{
    std::uint16_t polygons = record.U16();
    // Capped by the bytes left: a record that claims 100 polygons with 20 bytes to go makes room
    // for 10 counts.
    std::vector<std::uint32_t> counts(std::min<std::size_t>(polygons, record.Remaining() / 2));
    for (std::uint32_t& count : counts)
        count = record.U16();
    std::uint64_t total = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    std::vector<Point> points = ReadPoints(record, total, PointWidth::Short);
    // A capped list means that the record could not hold all its counts, so it fails even if the
    // points were read.
    if (counts.size() != polygons)
        record.Fail();
    if (!record.Failed())
        canvas.PolyPolygon(points, counts, true);
}

}  // namespace

bool PlayWmfDrawingRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    GdiCanvas& canvas = playback.canvas;
    switch (function) {
    case kLineTo: canvas.LineTo(ReadWmfPoint(record)); break;
    case kPolygon:
    case kPolyline: PlayPolygon(function, record, canvas); break;
    case kPolyPolygon: PlayPolyPolygon(record, canvas); break;
    case kEllipse: canvas.Ellipse(ReadWmfRect(record)); break;
    case kRectangle: canvas.Rectangle(ReadWmfRect(record)); break;
    case kRoundRect: {
        double height = record.I16();
        double width = record.I16();
        canvas.RoundRect(ReadWmfRect(record), {width, height});
        break;
    }
    case kArc: case kPie: case kChord: {
        // The end comes before the start in the record; the canvas takes them the other way round.
        Point end = ReadWmfPoint(record);
        Point start = ReadWmfPoint(record);
        Rect rect = ReadWmfRect(record);
        auto shape = function == kArc ? GdiCanvas::ArcShape::Open : function == kPie ? GdiCanvas::ArcShape::Pie : GdiCanvas::ArcShape::Chord;
        canvas.Arc(rect, start, end, shape);
        break;
    }
    case kSetPixel: {
        // Read in a statement of its own, since C++ does not fix the order in which a call's
        // arguments are evaluated.
        ColorRef color = record.U32();
        canvas.SetPixel(ReadWmfPoint(record), color);
        break;
    }
    case kPatBlt: {
        std::uint32_t rop = record.U32();
        Point size = ReadWmfPoint(record);
        Point origin = ReadWmfPoint(record);
        // Origin 10, 20 and size 30, 40 give the corners 10, 20 and 40, 60.
        canvas.FillRaster({origin.x, origin.y, origin.x + size.x, origin.y + size.y}, rop);
        break;
    }
    // Nothing has been read from `record` here, so PlayRecord can offer it untouched to the next
    // group.
    default: return false;
    }
    return true;
}

}  // namespace codecs

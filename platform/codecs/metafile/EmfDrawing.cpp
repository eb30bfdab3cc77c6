/*
 * Plays the EMF records that draw lines, curves, shapes and paths, turning each into a call on the
 * canvas. The type picks the layout: point lists go through two helpers that serve both the 32-bit
 * and the 16-bit forms, while shapes of fixed size are read in place. Fields are taken from the
 * record strictly in order, so the sequence of reads is the record's layout. The path records read
 * nothing and act only on what the canvas holds.
 */
#include <numeric>

#include "platform/codecs/metafile/EmfRecords.h"
#include "platform/codecs/metafile/MetafilePoints.h"

namespace codecs {

namespace {

enum : std::uint32_t {
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetPixel = 15,
    kAngleArc = 41,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kLineTo = 54,
    kArcTo = 55,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kAbortPath = 68,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
};

// rclBounds, a count and the points: every single-figure point record.
void PlayPoints(std::uint32_t kind, ByteReader& record, GdiCanvas& canvas, PointWidth width)
{
    record.Skip(16);
    // The count is read as an argument, so the reader already stands at the first point when
    // ReadPoints starts.
    std::vector<Point> points = ReadPoints(record, record.U32(), width);
    // A list that could not be read in full draws nothing, not even the points that were there.
    if (record.Failed())
        return;
    switch (kind) {
    case kPolyBezier: canvas.PolyBezier(points, false); break;
    case kPolyBezierTo: canvas.PolyBezier(points, true); break;
    case kPolyline: canvas.Polyline(points, false); break;
    case kPolylineTo: canvas.Polyline(points, true); break;
    case kPolygon: {
        // A single polygon is drawn as a set of one figure that owns all the points.
        std::uint32_t counts[] = {static_cast<std::uint32_t>(points.size())};
        canvas.PolyPolygon(points, counts, true);
        break;
    }
    default: break;
    }
}

// rclBounds, the number of figures, the number of points, each figure's count, the points.
void PlayPolyPoints(bool closed, ByteReader& record, GdiCanvas& canvas, PointWidth width)
{
    record.Skip(16);
    std::uint32_t figures = record.U32();
    std::uint32_t total = record.U32();
    // Each figure needs a 4-byte count, so 100 remaining bytes allow at most 25 figures. Checked
    // before the vector is sized by the file's number, and by division because figures * 4 could
    // wrap.
    if (figures > record.Remaining() / 4) {
        record.Fail();
        return;
    }
    std::vector<std::uint32_t> counts(figures);
    for (std::uint32_t& count : counts)
        count = record.U32();
    std::vector<Point> points = ReadPoints(record, total, width);
    // The counts must add up to the points there are; anything else is a damaged record.
    std::uint64_t sum = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    // The sum is 64 bits wide so that it cannot wrap into a match: two counts of 0x80000000 would
    // add up to 0 in 32 bits and agree with a total of 0.
    if (record.Failed() || sum != total) {
        record.Fail();
        return;
    }
    canvas.PolyPolygon(points, counts, closed);
}

}  // namespace

// True says only that the type was recognised; damage is noted on the record itself.
bool PlayEmfDrawingRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    GdiCanvas& canvas = playback.canvas;
    switch (type) {
    case kPolyBezier: case kPolygon: case kPolyline: case kPolyBezierTo: case kPolylineTo:
        PlayPoints(type, record, canvas, PointWidth::Long);
        break;
    case kPolyBezier16: case kPolygon16: case kPolyline16: case kPolyBezierTo16: case kPolylineTo16:
        // The five 16-bit types run in the same order as their 32-bit twins, so a shift maps one
        // to the other: 88 - 85 + 2 is 5, kPolyBezierTo. PlayPoints therefore sees only the 32-bit
        // kinds.
        PlayPoints(type - kPolyBezier16 + kPolyBezier, record, canvas, PointWidth::Short);
        break;
    case kPolyPolyline: PlayPolyPoints(false, record, canvas, PointWidth::Long); break;
    case kPolyPolygon: PlayPolyPoints(true, record, canvas, PointWidth::Long); break;
    case kPolyPolyline16: PlayPolyPoints(false, record, canvas, PointWidth::Short); break;
    case kPolyPolygon16: PlayPolyPoints(true, record, canvas, PointWidth::Short); break;
    case kSetPixel: {
        // Read into a local first, because C++ leaves the order in which arguments are evaluated
        // open and the colour must be read after the point. The shapes below do the same.
        Point point = ReadEmfPoint(record);
        canvas.SetPixel(point, record.U32());
        break;
    }
    case kLineTo: canvas.LineTo(ReadEmfPoint(record)); break;
    case kEllipse: canvas.Ellipse(ReadEmfRect(record)); break;
    case kRectangle: canvas.Rectangle(ReadEmfRect(record)); break;
    case kRoundRect: {
        Rect rect = ReadEmfRect(record);
        canvas.RoundRect(rect, ReadEmfPoint(record));
        break;
    }
    case kArc: case kChord: case kPie: case kArcTo: {
        Rect rect = ReadEmfRect(record);
        Point start = ReadEmfPoint(record);
        Point end = ReadEmfPoint(record);
        // All four records share one layout and differ just in how the arc is closed or joined;
        // the last branch is kArcTo.
        auto shape = type == kArc ? GdiCanvas::ArcShape::Open
                   : type == kChord ? GdiCanvas::ArcShape::Chord
                   : type == kPie ? GdiCanvas::ArcShape::Pie
                                  : GdiCanvas::ArcShape::FromPosition;
        canvas.Arc(rect, start, end, shape);
        break;
    }
    case kAngleArc: {
        Point centre = ReadEmfPoint(record);
        double radius = record.U32();
        // The start angle is read before the call so that the sweep, read as an argument, is the
        // field after it.
        double start = ReadEmfFloat(record);
        canvas.AngleArc(centre, radius, start, ReadEmfFloat(record));
        break;
    }
    case kBeginPath: canvas.BeginPath(); break;
    case kEndPath: canvas.EndPath(); break;
    case kCloseFigure: canvas.CloseFigure(); break;
    case kFillPath: canvas.FillPath(); break;
    case kStrokeAndFillPath: canvas.StrokeAndFillPath(); break;
    case kStrokePath: canvas.StrokePath(); break;
    case kAbortPath: canvas.AbortPath(); break;
    default: return false;
    }
    return true;
}

}  // namespace codecs

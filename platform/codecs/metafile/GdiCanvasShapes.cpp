/*
 * Builds GDI's lines, curves, rectangles and arcs as outlines of move, line, curve and close
 * segments and passes them to Paint with flags for fill and stroke. Shape arithmetic stays in
 * logical units; points are mapped to the picture only as they enter an outline, so any rotation
 * or mirroring acts on the finished geometry. Drawing from the current position reads it before
 * storing the new end point, and leaves out the initial move when an open path already has a
 * figure to continue. SetPixel is the exception: it paints directly on cairo.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/codecs/metafile/GdiCairo.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

namespace {

constexpr double kPi = std::numbers::pi;

// The corners may come in either order; sorted ones keep the widths, heights and radii derived
// from them from going negative.
Rect Ordered(Rect rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// The point of the ellipse at angle `t`, counted counter-clockwise with y pointing down.
Point OnEllipse(Point centre, Point radii, double t) { return {centre.x + radii.x * std::cos(t), centre.y - radii.y * std::sin(t)}; }

// The angle at which the line from the centre towards `point` meets the ellipse.
double AngleTowards(Point centre, Point radii, Point point)
{
    // Dividing by the radii gives the ellipse's parameter, not the plain angle: with radii 20 and
    // 10, an offset of (20, -10) yields 45 degrees rather than about 27. Both radii must be
    // nonzero.
    return std::atan2(-(point.y - centre.y) / radii.y, (point.x - centre.x) / radii.x);
}

}  // namespace

void GdiCanvas::AddMove(Outline& outline, Point logical) const
{
    outline.push_back({Segment::Kind::Move, {ToPicture(logical), {}, {}}});
}

void GdiCanvas::AddLine(Outline& outline, Point logical) const
{
    outline.push_back({Segment::Kind::Line, {ToPicture(logical), {}, {}}});
}

// An affine map carries a Bézier curve along with its control points, so mapping these three is
// enough.
void GdiCanvas::AddCurve(Outline& outline, Point c1, Point c2, Point end) const
{
    outline.push_back({Segment::Kind::Curve, {ToPicture(c1), ToPicture(c2), ToPicture(end)}});
}

void GdiCanvas::AddArc(Outline& outline, Point centre, Point radii, double start, double sweep, bool connect) const
{
    Point first = OnEllipse(centre, radii, start);
    if (connect)
        AddLine(outline, first);
    else
        AddMove(outline, first);
    // Quarter turns or less per Bézier segment keep the curve within a hair of the ellipse.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
    // A half turn gives 2 pieces and a full turn 4; the 1e-9 stops rounding error from adding
    // another. The step keeps the sign of the sweep.
    double step = sweep / pieces;
    // The control points lie this far along the tangents, in units of the radii: about 0.5523 for
    // a quarter turn. It is negative for a clockwise step, so the formulas below serve both
    // directions.
    double handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double a = start + step * i;
        double b = a + step;
        Point from = OnEllipse(centre, radii, a);
        Point to = OnEllipse(centre, radii, b);
        Point c1{from.x - handle * radii.x * std::sin(a), from.y - handle * radii.y * std::cos(a)};
        Point c2{to.x + handle * radii.x * std::sin(b), to.y + handle * radii.y * std::cos(b)};
        AddCurve(outline, c1, c2, to);
    }
}

void GdiCanvas::AddRect(Outline& outline, Rect rect) const
{
    AddMove(outline, {rect.left, rect.top});
    AddLine(outline, {rect.right, rect.top});
    AddLine(outline, {rect.right, rect.bottom});
    AddLine(outline, {rect.left, rect.bottom});
    outline.push_back({Segment::Kind::Close, {}});
}

void GdiCanvas::MoveTo(Point point)
{
    state_.position = point;
    if (pathOpen_) {
        AddMove(path_, point);
        pathHasPoint_ = true;
    }
}

void GdiCanvas::LineTo(Point point)
{
    Polyline(std::span(&point, 1), true);
}

// Without `fromPosition`, `points` must not be empty. An empty outline comes back when the open
// figure is to be continued.
GdiCanvas::Outline GdiCanvas::StartPolyOutline(std::span<const Point> points, bool fromPosition) const
{
    Outline outline;
    // Inside a path a drawing that starts at the current position continues the open figure.
    if (!fromPosition)
        AddMove(outline, points.front());
    else if (!pathOpen_ || !pathHasPoint_)
        AddMove(outline, state_.position);
    return outline;
}

void GdiCanvas::Polyline(std::span<const Point> points, bool fromPosition)
{
    // One point is enough from the current position, which supplies the other end.
    if (points.empty() || (!fromPosition && points.size() < 2))
        return;
    Outline outline = StartPolyOutline(points, fromPosition);
    for (std::size_t i = fromPosition ? 0 : 1; i < points.size(); ++i)
        AddLine(outline, points[i]);
    if (fromPosition)
        state_.position = points.back();
    Paint(std::move(outline), false, true);
}

void GdiCanvas::PolyBezier(std::span<const Point> points, bool fromPosition)
{
    std::size_t first = fromPosition ? 0 : 1;
    if (points.size() < first + 3)
        return;
    Outline outline = StartPolyOutline(points, fromPosition);
    std::size_t i = first;
    for (; i + 3 <= points.size(); i += 3)
        AddCurve(outline, points[i], points[i + 1], points[i + 2]);
    // Points that don't complete a group of three are ignored: with 8 points from the position,
    // `i` stops at 6 and the position becomes points[5].
    if (fromPosition)
        state_.position = points[i - 1];
    Paint(std::move(outline), false, true);
}

void GdiCanvas::PolyPolygon(std::span<const Point> points, std::span<const std::uint32_t> counts, bool closed)
{
    Outline outline;
    std::size_t next = 0;
    for (std::uint32_t count : counts) {
        // `next` never exceeds the number of points, so this subtraction can't wrap, while adding
        // a huge count to `next` could. Figures before the bad count are still drawn.
        if (count > points.size() - next)
            break;
        // A figure of fewer than two points draws nothing, but its points are still skipped below.
        if (count >= 2) {
            AddMove(outline, points[next]);
            for (std::size_t i = 1; i < count; ++i)
                AddLine(outline, points[next + i]);
            if (closed)
                outline.push_back({Segment::Kind::Close, {}});
        }
        next += count;
    }
    Paint(std::move(outline), closed, true);
}

void GdiCanvas::Rectangle(Rect rect)
{
    Outline outline;
    AddRect(outline, Ordered(rect));
    Paint(std::move(outline), true, true);
}

void GdiCanvas::RoundRect(Rect rect, Point corner)
{
    Rect r = Ordered(rect);
    // `corner` holds the full width and height of the corner ellipse, capped at the rectangle's
    // size: a corner of 50 × 10 on a 30 × 20 rectangle gives radii 15 and 5.
    Point radii{std::min(std::fabs(corner.x), r.right - r.left) / 2, std::min(std::fabs(corner.y), r.bottom - r.top) / 2};
    if (radii.x <= 0 || radii.y <= 0)
        return Rectangle(r);
    Outline outline;
    AddMove(outline, {r.left + radii.x, r.top});
    // Each arc is joined to the previous point, which draws the straight side between two corners.
    AddArc(outline, {r.right - radii.x, r.top + radii.y}, radii, kPi / 2, -kPi / 2, true);
    AddArc(outline, {r.right - radii.x, r.bottom - radii.y}, radii, 0, -kPi / 2, true);
    AddArc(outline, {r.left + radii.x, r.bottom - radii.y}, radii, -kPi / 2, -kPi / 2, true);
    AddArc(outline, {r.left + radii.x, r.top + radii.y}, radii, kPi, -kPi / 2, true);
    outline.push_back({Segment::Kind::Close, {}});
    Paint(std::move(outline), true, true);
}

void GdiCanvas::Ellipse(Rect rect)
{
    Rect r = Ordered(rect);
    Point radii{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    if (radii.x <= 0 || radii.y <= 0)
        return;
    Outline outline;
    AddArc(outline, {r.left + radii.x, r.top + radii.y}, radii, 0, 2 * kPi, false);
    outline.push_back({Segment::Kind::Close, {}});
    Paint(std::move(outline), true, true);
}

void GdiCanvas::Arc(Rect rect, Point start, Point end, ArcShape shape)
{
    Rect r = Ordered(rect);
    Point radii{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    // Written as a negation so that NaN is rejected too; it also protects the divisions in
    // AngleTowards.
    if (!(radii.x > 0 && radii.y > 0))
        return;
    Point centre{r.left + radii.x, r.top + radii.y};
    double from = AngleTowards(centre, radii, start);
    double sweep = AngleTowards(centre, radii, end) - from;
    // The arc direction is seen on the picture: when the mapping turns y upwards, the
    // counter-clockwise arc of logical space would run clockwise there.
    bool clockwise = state_.clockwiseArcs != (LogicalToPicture().Determinant() < 0);
    // The sweep must have the sign of its direction: from 90 to 0 degrees counter-clockwise, -90
    // becomes 270. Equal angles give a full turn.
    if (!clockwise && sweep <= 0)
        sweep += 2 * kPi;
    if (clockwise && sweep >= 0)
        sweep -= 2 * kPi;
    Outline outline;
    bool fromPosition = shape == ArcShape::FromPosition;
    if (shape == ArcShape::Pie)
        AddMove(outline, centre);
    else if (fromPosition && (!pathOpen_ || !pathHasPoint_))
        AddMove(outline, state_.position);
    AddArc(outline, centre, radii, from, sweep, shape == ArcShape::Pie || fromPosition);
    if (shape == ArcShape::Chord || shape == ArcShape::Pie)
        outline.push_back({Segment::Kind::Close, {}});
    if (fromPosition)
        state_.position = OnEllipse(centre, radii, from + sweep);
    bool closed = shape == ArcShape::Chord || shape == ArcShape::Pie;
    Paint(std::move(outline), closed, true);
}

void GdiCanvas::AngleArc(Point centre, double radius, double startDegrees, double sweepDegrees)
{
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees) || !(radius > 0))
        return;
    // Negated angles keep the arc counter-clockwise on the picture under a mirroring map: with y
    // upwards, 90 degrees becomes -90, which OnEllipse places at centre.y + radius, above the
    // centre.
    double flip = LogicalToPicture().Determinant() < 0 ? -1 : 1;
    double start = flip * std::fmod(startDegrees, 360) * kPi / 180;
    double sweep = flip * std::clamp(sweepDegrees, -360.0, 360.0) * kPi / 180;
    Outline outline;
    if (!pathOpen_ || !pathHasPoint_)
        AddMove(outline, state_.position);
    AddArc(outline, centre, {radius, radius}, start, sweep, true);
    state_.position = OnEllipse(centre, {radius, radius}, start + sweep);
    Paint(std::move(outline), false, true);
}

void GdiCanvas::SetPixel(Point point, ColorRef color)
{
    Point pixel = ToPicture(point);
    // The whole pixel containing the point is painted: (12.7, 3.2) fills the square from (12, 3)
    // to (13, 4).
    pixel = {std::floor(pixel.x), std::floor(pixel.y)};
    if (!Charge(pixel, {pixel.x + 1, pixel.y + 1}))
        return;
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, pixel.x, pixel.y, 1, 1);
    SetSourceColor(cairo_, color);
    cairo_fill(cairo_);
}

}  // namespace codecs

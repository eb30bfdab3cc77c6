#include "platform/codecs/metafile/GdiCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/codecs/metafile/GdiCairo.h"

namespace codecs {

namespace {

// Each record can paint at most the whole picture, but a million of them over a large
// picture would keep the menu from starting for minutes; a playback that paints more pixels
// than this is treated as hostile.
constexpr double kPaintBudget = double(1u << 31);

// Real files nest a handful of saved states; each level costs memory here and in cairo.
constexpr std::size_t kMaxSavedStates = 4096;

// What a dash costs, counted as painted pixels: cairo strokes each as a path of its own,
// visible or not, so that the budget allows two million dashes a playback.
constexpr double kDashCost = 1024;

// Wider pens than this cover any picture anyway.
constexpr double kMaxPenWidth = 65536;

// cairo strokes a path by building the outline of all of it at once, a polygon of which
// each round join and cap is a piece of circle; a wide round pen on a path of thousands of
// points, or dashed into a million pieces, takes hundreds of megabytes. This many edges
// (some tens of megabytes) is far more than any stroke of a real picture needs.
constexpr double kMaxStrokeEdges = double(1u << 19);

// How many edges cairo gives a whole circle of a pen `width` pixels wide, at its default
// tolerance of a tenth of a pixel.
double CircleEdges(double width)
{
    constexpr double kTolerance = 0.1;
    const double radius = width / 2;
    return radius <= kTolerance ? 4 : std::ceil(std::numbers::pi / std::acos(1 - kTolerance / radius));
}

}  // namespace

std::unique_ptr<GdiCanvas> GdiCanvas::Create(int width, int height, PixelRect region, Affine deviceToPicture,
                                             Point pixelsPerMillimetre, GdiState initial)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.width, region.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cairo = cairo_create(surface);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    const Affine toCanvas{1, 0, 0, 1, -double(region.x), -double(region.y)};
    return std::unique_ptr<GdiCanvas>(new GdiCanvas(surface, cairo, width, height, region, deviceToPicture.Then(toCanvas),
                                                    pixelsPerMillimetre, std::move(initial)));
}

GdiCanvas::GdiCanvas(cairo_surface_t* surface, cairo_t* cairo, int pictureWidth, int pictureHeight, PixelRect region,
                     Affine deviceToCanvas, Point pixelsPerMillimetre, GdiState initial)
    : surface_(surface), cairo_(cairo), pictureWidth_(pictureWidth), pictureHeight_(pictureHeight), region_(region),
      width_(region.width), height_(region.height), deviceToPicture_(deviceToCanvas),
      pixelsPerMillimetre_(pixelsPerMillimetre), state_(std::move(initial))
{
}

GdiCanvas::~GdiCanvas()
{
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

bool GdiCanvas::Failed() const { return overBudget_ || cairo_status(cairo_) != CAIRO_STATUS_SUCCESS; }

void GdiCanvas::Note(const char* note)
{
    if (std::find(notes_.begin(), notes_.end(), note) == notes_.end())
        notes_.emplace_back(note);
}

Failure GdiCanvas::WhyFailed() const
{
    if (overBudget_)
        return Failure{"the drawing is more than the menu plays (too much painted or too many saved states)"};
    return Failure{std::string("cairo failed: ") + cairo_status_to_string(cairo_status(cairo_))};
}

void GdiCanvas::Save()
{
    if (saved_.size() >= kMaxSavedStates) {
        overBudget_ = true;
        return;
    }
    saved_.push_back(state_);
    cairo_save(cairo_);
}

void GdiCanvas::Restore(int which)
{
    auto count = static_cast<std::int64_t>(saved_.size());
    std::int64_t level = which < 0 ? count + which : std::int64_t{which} - 1;
    if (which == 0 || level < 0 || level >= count)
        return;
    state_ = saved_[static_cast<std::size_t>(level)];
    for (std::int64_t i = level; i < count; ++i)
        cairo_restore(cairo_);
    saved_.resize(static_cast<std::size_t>(level));
}

Affine GdiCanvas::LogicalToPicture() const
{
    return state_.world.Then(state_.mapping.PageToDevice(pixelsPerMillimetre_)).Then(deviceToPicture_);
}

Point GdiCanvas::ToPicture(Point logical) const { return ClampPoint(LogicalToPicture().Apply(logical)); }

double GdiCanvas::LengthScale() const { return ClampCoordinate(std::sqrt(std::fabs(LogicalToPicture().Determinant()))); }

void GdiCanvas::Paint(Outline outline, bool fill, bool stroke)
{
    if (outline.empty())
        return;
    if (pathOpen_) {
        path_.insert(path_.end(), outline.begin(), outline.end());
        pathHasPoint_ = outline.back().kind != Segment::Kind::Close;
        return;
    }
    if (fill)
        FillOutline(outline, state_.windingFill);
    if (stroke)
        StrokeOutline(outline);
}

void GdiCanvas::FillOutline(const Outline& outline, bool winding)
{
    if (state_.brush.kind == Brush::Kind::Null || !ChargeOutline(outline, 0))
        return;
    if (state_.mix == Mix::Nothing)
        return;
    AppendToCairo(outline, 0);
    cairo_set_fill_rule(cairo_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    if (state_.mix == Mix::Xor)
        return XorCurrentPath(false, state_.brush.color);
    SetBrushSource();
    cairo_fill(cairo_);
}

void GdiCanvas::StrokeOutline(const Outline& outline)
{
    const Pen& pen = state_.pen;
    if (!pen.visible || state_.mix == Mix::Nothing)
        return;
    double width = pen.cosmetic ? 1 : std::clamp(pen.width * LengthScale(), 1.0, kMaxPenWidth);
    if (!ChargeOutline(outline, width))
        return;
    // A GDI coordinate names a pixel, cairo's names a pixel's corner: odd-width lines are
    // moved onto the pixel centres so that they cover exactly the pixels GDI would.
    bool odd = std::lround(width) % 2 == 1;
    AppendToCairo(outline, odd ? 0.5 : 0);
    cairo_set_line_width(cairo_, width);
    bool thin = width < 1.5;
    static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_CAP_BUTT};
    static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_MITER};
    cairo_set_line_cap(cairo_, thin ? CAIRO_LINE_CAP_BUTT : kCaps[static_cast<int>(pen.cap)]);
    cairo_set_line_join(cairo_, thin ? CAIRO_LINE_JOIN_MITER : kJoins[static_cast<int>(pen.join)]);
    if (!StrokeFits(outline, width, thin, SetDashes(outline, width)))
        return;
    if (state_.mix == Mix::Xor)
        return XorCurrentPath(true, pen.color);
    SetSourceColor(cairo_, pen.color);
    cairo_stroke(cairo_);
}

bool GdiCanvas::StrokeFits(const Outline& outline, double width, bool thin, double dashes)
{
    const Pen& pen = state_.pen;
    // A round join or cap is at most half a circle; the others a few edges.
    const double round = CircleEdges(width) / 2 + 2;
    const double joinEdges = !thin && pen.join == Pen::Join::Round ? round : 2;
    const double capEdges = !thin && pen.cap == Pen::Cap::Round ? round : 2;
    double points = 0, pieces = dashes;
    for (const Segment& segment : outline) {
        points += segment.kind == Segment::Kind::Curve ? 3 : segment.kind == Segment::Kind::Close ? 0 : 1;
        pieces += segment.kind == Segment::Kind::Move ? 1 : 0;
    }
    // Each point starts two sides and a join; each piece ends in two caps.
    const double edges = points * (2 + joinEdges) + pieces * 2 * capEdges;
    overBudget_ = overBudget_ || !(edges <= kMaxStrokeEdges);
    return !overBudget_;
}

double GdiCanvas::SetDashes(const Outline& outline, double width)
{
    const Pen& pen = state_.pen;
    const double unit = pen.cosmetic || pen.dashedOnlyWhenThin ? 1 : pen.dashesInLogicalUnits ? LengthScale() : width;
    std::vector<double> dashes;
    double period = 0;
    for (double length : pen.dashes) {
        dashes.push_back(ClampCoordinate(length * unit));
        period += dashes.back();
    }
    // Each dash is a piece of path for cairo to stroke: a pattern finer than a pixel shows
    // as a solid line anyway, and the dashes a stroke may have are counted against the budget
    // of what a playback paints, so that a fine pattern on long lines costs a bounded time.
    // A curve is no longer than its control polygon.
    double length = 0;
    Point at{};
    for (const Segment& segment : outline) {
        const int points = segment.kind == Segment::Kind::Curve ? 3 : segment.kind == Segment::Kind::Close ? 0 : 1;
        for (int i = 0; i < points; ++i) {
            if (segment.kind != Segment::Kind::Move)
                length += std::hypot(segment.points[i].x - at.x, segment.points[i].y - at.y);
            at = segment.points[i];
        }
    }
    const bool solid = dashes.empty() || (pen.dashedOnlyWhenThin && width >= 1.5) || !(period >= 1) || !std::isfinite(period);
    if (solid || !ChargeWork(kDashCost * length / period)) {
        cairo_set_dash(cairo_, nullptr, 0, 0);
        return 0;
    }
    cairo_set_dash(cairo_, dashes.data(), static_cast<int>(dashes.size()), 0);
    return length / period;
}

void GdiCanvas::AppendToCairo(const Outline& outline, double offset)
{
    cairo_new_path(cairo_);
    for (const Segment& segment : outline) {
        const Point* p = segment.points;
        switch (segment.kind) {
        case Segment::Kind::Move: cairo_move_to(cairo_, p[0].x + offset, p[0].y + offset); break;
        case Segment::Kind::Line: cairo_line_to(cairo_, p[0].x + offset, p[0].y + offset); break;
        case Segment::Kind::Curve:
            cairo_curve_to(cairo_, p[0].x + offset, p[0].y + offset, p[1].x + offset, p[1].y + offset, p[2].x + offset, p[2].y + offset);
            break;
        case Segment::Kind::Close: cairo_close_path(cairo_); break;
        }
    }
}

bool GdiCanvas::Charge(Point low, Point high)
{
    double left = std::clamp(low.x, 0.0, double(width_));
    double right = std::clamp(high.x, 0.0, double(width_));
    double top = std::clamp(low.y, 0.0, double(height_));
    double bottom = std::clamp(high.y, 0.0, double(height_));
    // Even an operation that paints nothing costs something, so that its count matters too.
    return ChargeWork(1 + std::max(0.0, right - left) * std::max(0.0, bottom - top));
}

bool GdiCanvas::ChargeWork(double pixels)
{
    painted_ += pixels;
    overBudget_ = overBudget_ || !(painted_ <= kPaintBudget);
    return !overBudget_;
}

bool GdiCanvas::ChargeOutline(const Outline& outline, double margin)
{
    Point low{kCoordinateLimit, kCoordinateLimit};
    Point high{-kCoordinateLimit, -kCoordinateLimit};
    for (const Segment& segment : outline) {
        int count = segment.kind == Segment::Kind::Curve ? 3 : segment.kind == Segment::Kind::Close ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            low = {std::min(low.x, segment.points[i].x), std::min(low.y, segment.points[i].y)};
            high = {std::max(high.x, segment.points[i].x), std::max(high.y, segment.points[i].y)};
        }
    }
    return Charge({low.x - margin, low.y - margin}, {high.x + margin, high.y + margin});
}

void GdiCanvas::ChargeDecoded(const Image& bitmap)
{
    ChargeWork(double(bitmap.pixels.size()));
}

Decoded<Image> GdiCanvas::TakeImage()
{
    if (Failed())
        return WhyFailed();
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::copy(row, row + width_, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    Image image = PartOfPicture(pictureWidth_, pictureHeight_, region_, std::move(pixels), true);
    image.notes = notes_;
    return image;
}

}  // namespace codecs

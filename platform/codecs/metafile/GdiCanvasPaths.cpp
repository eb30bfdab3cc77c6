#include "platform/codecs/metafile/GdiCairo.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

void GdiCanvas::BeginPath()
{
    path_.clear();
    pathOpen_ = true;
    pathHasPoint_ = false;
}

void GdiCanvas::EndPath() { pathOpen_ = false; }

void GdiCanvas::AbortPath()
{
    path_.clear();
    pathOpen_ = false;
}

void GdiCanvas::CloseFigure()
{
    if (pathOpen_ && pathHasPoint_) {
        path_.push_back({Segment::Kind::Close, {}});
        pathHasPoint_ = false;
    }
}

// GDI refuses to use a path that is still open; a file that forgets EndPath is taken to
// have meant it, since nothing else could be drawn with that path.
void GdiCanvas::FillPath()
{
    pathOpen_ = false;
    FillOutline(path_, state_.windingFill);
    path_.clear();
}

void GdiCanvas::StrokePath()
{
    pathOpen_ = false;
    StrokeOutline(path_);
    path_.clear();
}

void GdiCanvas::StrokeAndFillPath()
{
    pathOpen_ = false;
    FillOutline(path_, state_.windingFill);
    StrokeOutline(path_);
    path_.clear();
}

void GdiCanvas::ClipToPath(int mode)
{
    pathOpen_ = false;
    ClipTo(path_, mode, state_.windingFill);
    path_.clear();
}

void GdiCanvas::IntersectClip(Rect rect)
{
    Outline outline;
    AddRect(outline, rect);
    ClipTo(outline, static_cast<int>(RegionMode::And), true);
}

void GdiCanvas::ExcludeClip(Rect rect)
{
    Outline outline;
    AddRect(outline, rect);
    ClipTo(outline, static_cast<int>(RegionMode::Diff), true);
}

void GdiCanvas::ClipToDeviceRects(std::span<const Rect> rects, int mode)
{
    auto outlineOf = [this](std::span<const Rect> part) {
        Outline outline;
        for (const Rect& rect : part) {
            Point corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
            for (int i = 0; i < 4; ++i)
                outline.push_back({i == 0 ? Segment::Kind::Move : Segment::Kind::Line, {ClampPoint(deviceToPicture_.Apply(corners[i])), {}, {}}});
            outline.push_back({Segment::Kind::Close, {}});
        }
        return outline;
    };
    if (mode == static_cast<int>(RegionMode::Copy) && rects.empty()) {
        cairo_reset_clip(cairo_);
        return;
    }
    // The complement of a union is the intersection of the complements, so a difference
    // removes one rectangle at a time.
    if (mode == static_cast<int>(RegionMode::Diff)) {
        for (std::size_t i = 0; i < rects.size(); ++i)
            ClipTo(outlineOf(rects.subspan(i, 1)), mode, true);
        return;
    }
    ClipTo(outlineOf(rects), mode, true);
}

// FIXME: the union and exclusive-or modes would need a region of our own, since cairo can
// only narrow its clip; they leave the clip as it was.
void GdiCanvas::ClipTo(const Outline& outline, int mode, bool winding)
{
    switch (static_cast<RegionMode>(mode)) {
    case RegionMode::Copy:
        cairo_reset_clip(cairo_);
        [[fallthrough]];
    case RegionMode::And:
        AppendToCairo(outline, 0);
        cairo_set_fill_rule(cairo_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cairo_);
        break;
    case RegionMode::Diff:
        AppendToCairo(outline, 0);
        cairo_rectangle(cairo_, -kCoordinateLimit, -kCoordinateLimit, 2 * kCoordinateLimit, 2 * kCoordinateLimit);
        cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cairo_);
        break;
    default:
        Note("a clip region joined by union or exclusive-or is not applied, so more may be drawn than the file shows");
        break;
    }
}

}  // namespace codecs

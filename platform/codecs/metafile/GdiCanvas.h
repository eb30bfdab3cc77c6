#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs/metafile/GdiGeometry.h"
#include "platform/codecs/metafile/GdiState.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

// The device context both metafile players draw on: GDI's graphics state and drawing
// operations, carried out on a transparent cairo surface. Coordinates come in as logical
// units; they pass the world transform, the mapping mode and finally the placement of the
// device on the picture, and are clamped before cairo sees them, so a hostile value can only
// draw off the picture. Drawing is aliased, as it was on the desktops these files come from.
class GdiCanvas {
public:
    // A canvas of the `region` (visible part, clipped to it) of a picture of width × height:
    // only its pixels are kept and painted, so a picture costs what is shown of it.
    // `deviceToPicture` places device space on the picture; `pixelsPerMillimetre` is the
    // device resolution that the metric mapping modes refer to. Null when cairo fails.
    static std::unique_ptr<GdiCanvas> Create(int width, int height, PixelRect region, Affine deviceToPicture,
                                             Point pixelsPerMillimetre, GdiState initial);
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    GdiState& State() { return state_; }
    // True once the playback ran out of its painting budget or cairo failed: the picture is lost.
    bool Failed() const;
    // Why, once Failed().
    Failure WhyFailed() const;
    // Records that something of the file is drawn only approximately; each note is kept once
    // and handed on with the picture.
    void Note(const char* note);

    // SetROP2: how pens and brushes meet the pixels under them.
    void SetMix(std::uint32_t mode);

    void Save();
    // `which` < 0 counts back from the latest saved state, `which` > 0 names one from the first.
    void Restore(int which);

    void MoveTo(Point point);
    void LineTo(Point point);
    void Polyline(std::span<const Point> points, bool fromPosition);
    void PolyBezier(std::span<const Point> points, bool fromPosition);
    // Polygons are filled and outlined; polylines (closed = false) only outlined.
    void PolyPolygon(std::span<const Point> points, std::span<const std::uint32_t> counts, bool closed);
    void Rectangle(Rect rect);
    void RoundRect(Rect rect, Point corner);
    void Ellipse(Rect rect);
    enum class ArcShape { Open, Chord, Pie, FromPosition };
    void Arc(Rect rect, Point start, Point end, ArcShape shape);
    void AngleArc(Point centre, double radius, double startDegrees, double sweepDegrees);
    void SetPixel(Point point, ColorRef color);

    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();

    // Region combination modes, as in the files.
    enum class RegionMode { And = 1, Or, Xor, Diff, Copy };
    void IntersectClip(Rect rect);
    void ExcludeClip(Rect rect);
    void ClipToPath(int mode);
    // A clip region given as rectangles in device units; Copy with no rectangles removes the clip.
    void ClipToDeviceRects(std::span<const Rect> rects, int mode);

    struct TextOptions {
        std::optional<Rect> rect;  // logical; filled with the background colour when `opaque`
        bool opaque = false;
        bool clipped = false;
    };
    void DrawText(Point reference, const std::string& utf8, const TextOptions& options);

    // The raster operations of the blit records, as in the files.
    static constexpr std::uint32_t kSourceCopy = 0x00CC0020;
    static constexpr std::uint32_t kSourceAnd = 0x008800C6;
    static constexpr std::uint32_t kSourcePaint = 0x00EE0086;
    static constexpr std::uint32_t kSourceInvert = 0x00660046;
    static constexpr std::uint32_t kPatternCopy = 0x00F00021;
    static constexpr std::uint32_t kBlackness = 0x00000042;
    static constexpr std::uint32_t kWhiteness = 0x00FF0062;
    // Copies `source` (bitmap pixels) of `bitmap` onto `destination` (logical), stretched.
    void DrawBitmap(const Image& bitmap, Rect source, Rect destination, std::uint32_t rop);
    // A blit without a source bitmap: fills `destination` by the pattern operations.
    void FillRaster(Rect destination, std::uint32_t rop);
    // Decoding a bitmap costs as much as painting it; this counts it against the budget.
    void ChargeDecoded(const Image& bitmap);

    Decoded<Image> TakeImage();

private:
    struct Segment {
        enum class Kind { Move, Line, Curve, Close } kind;
        Point points[3];
    };
    using Outline = std::vector<Segment>;

    GdiCanvas(cairo_surface_t* surface, cairo_t* cairo, int pictureWidth, int pictureHeight, PixelRect region,
              Affine deviceToCanvas, Point pixelsPerMillimetre, GdiState initial);

    // "Picture" coordinates below are those of the canvas: the picture's, moved so that the
    // region's corner is the origin.
    Affine LogicalToPicture() const;
    Point ToPicture(Point logical) const;
    // How long a logical unit of length is on the picture (the root of the map's area scale).
    double LengthScale() const;

    // Outline building, in logical units.
    void AddMove(Outline& outline, Point logical) const;
    // The start of a polyline or Bézier run: its first point, or the current position.
    Outline StartPolyOutline(std::span<const Point> points, bool fromPosition) const;
    void AddLine(Outline& outline, Point logical) const;
    void AddCurve(Outline& outline, Point c1, Point c2, Point end) const;
    // Elliptical arc from angle `start` over `sweep` (radians, counter-clockwise on the
    // picture); starts a figure when `connect` is false, else draws a line to its start.
    void AddArc(Outline& outline, Point centre, Point radii, double start, double sweep, bool connect) const;
    void AddRect(Outline& outline, Rect rect) const;

    // Adds the outline to the open path, or fills it with the brush and outlines it with the pen.
    void Paint(Outline outline, bool fill, bool stroke);
    void FillOutline(const Outline& outline, bool winding);
    void StrokeOutline(const Outline& outline);
    void AppendToCairo(const Outline& outline, double offset);
    // The pen's dashes for a stroke of `outline` `width` pixels wide; solid when they would be
    // finer than a pixel. Returns how many dashes the stroke has, 0 when it is solid.
    double SetDashes(const Outline& outline, double width);
    // Whether cairo can hold the outline of the stroke in memory: false, and the picture
    // lost, for one that would take more than a real picture's strokes ever do.
    bool StrokeFits(const Outline& outline, double width, bool thin, double dashes);
    void SetBrushSource();
    // Counts a painted box (picture pixels) against the budget; false once it is spent.
    bool Charge(Point low, Point high);
    bool ChargeOutline(const Outline& outline, double margin);
    // Counts work worth `pixels` painted pixels against the budget; false once it is spent.
    bool ChargeWork(double pixels);
    void ClipTo(const Outline& outline, int mode, bool winding);
    // Fills or strokes the current cairo path in exclusive-or mix: see GdiCanvasMix.cpp.
    void XorCurrentPath(bool stroke, ColorRef color);

    cairo_surface_t* surface_;
    cairo_t* cairo_;
    int pictureWidth_;
    int pictureHeight_;
    PixelRect region_;
    // The canvas's size: the region's.
    int width_;
    int height_;
    Affine deviceToPicture_;
    Point pixelsPerMillimetre_;
    GdiState state_;
    std::vector<GdiState> saved_;
    bool pathOpen_ = false;
    bool pathHasPoint_ = false;
    Outline path_;
    double painted_ = 0;
    bool overBudget_ = false;
    std::vector<std::string> notes_;
    // The pixels an exclusive-or painted over untouched background, which a second one
    // hands back to it, one byte a pixel of the canvas (1: painted over background).
    std::vector<std::uint8_t> xorOverBackground_;
};

}  // namespace codecs

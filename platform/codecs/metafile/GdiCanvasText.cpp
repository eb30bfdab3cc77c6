#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/codecs/metafile/GdiCairo.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

namespace {

// Heights of text on the picture, in pixels: beyond the largest, nothing readable is lost.
constexpr double kMinTextPixels = 1;
constexpr double kMaxTextPixels = 4096;
// A font of height 0 asks for the device's default size, a cell of 16 pixels at 96 dpi.
constexpr double kDefaultCellPixels = 16;

PangoFontDescription* DescribeFont(const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    // The family names of the files ("Arial", "Times New Roman") reach fontconfig as they
    // are; it resolves them to the metric-compatible fonts installed here.
    pango_font_description_set_family(description, font.face.empty() ? "Arial" : font.face.c_str());
    int weight = font.weight <= 0 ? 400 : std::clamp(font.weight, 100, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

// GDI's negative heights give the character (em) height, positive ones the whole cell,
// ascent plus descent; Pango wants the em height, so a cell height is scaled by the font's
// own proportions.
void SetPixelHeight(PangoContext* context, PangoFontDescription* description, double logicalHeight, double pixelsPerUnit)
{
    double cell = logicalHeight == 0 ? kDefaultCellPixels : std::fabs(logicalHeight) * pixelsPerUnit;
    double em = std::clamp(ClampCoordinate(cell), kMinTextPixels, kMaxTextPixels);
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);
    if (logicalHeight < 0)
        return;
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    double measured = double(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    if (measured > 0)
        pango_font_description_set_absolute_size(description, std::clamp(em * em / measured, kMinTextPixels, kMaxTextPixels) * PANGO_SCALE);
}

void SetDecorations(PangoLayout* layout, const Font& font)
{
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.underline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strikeout)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// The fonts metafile text is laid out with: a font map of its own, so that playback shares no
// font state with the rest of the program, made at the first text a thread plays and kept
// for every later picture. A new map for each picture would cost a worker thread and a new
// font configuration each time, which made playing a small file with text take 20 ms.
PangoFontMap* PlaybackFontMap()
{
    struct Holder {
        PangoFontMap* map = pango_cairo_font_map_new();
        ~Holder() { g_object_unref(map); }
    };
    thread_local Holder holder;
    return holder.map;
}

// Text as it looked on the desktops these files were made for: no smoothing.
PangoLayout* CreateAliasedLayout(PangoFontMap* fontMap, cairo_t* cairo)
{
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_update_context(cairo, context);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    return layout;
}

std::optional<Point> Inverse(const Affine& map, Point p)
{
    double determinant = map.Determinant();
    if (determinant == 0 || !std::isfinite(determinant))
        return std::nullopt;
    double x = p.x - map.dx;
    double y = p.y - map.dy;
    return Point{(map.m22 * x - map.m21 * y) / determinant, (map.m11 * y - map.m12 * x) / determinant};
}

}  // namespace

void GdiCanvas::DrawText(Point reference, const std::string& utf8, const TextOptions& options)
{
    if (overBudget_)
        return;
    Affine map = LogicalToPicture();
    bool updatePosition = (state_.textAlign & kAlignUpdateCurrentPosition) != 0;
    Point anchor = ToPicture(updatePosition ? state_.position : reference);
    Outline box;
    if (options.rect)
        AddRect(box, *options.rect);
    if (options.rect && options.opaque && ChargeOutline(box, 0)) {
        AppendToCairo(box, 0);
        SetSourceColor(cairo_, state_.backgroundColor);
        cairo_fill(cairo_);
    }
    if (utf8.empty())
        return;

    cairo_save(cairo_);
    if (options.rect && options.clipped) {
        AppendToCairo(box, 0);
        cairo_clip(cairo_);
    }
    double angle = state_.font.escapement * std::numbers::pi / 1800;
    cairo_translate(cairo_, anchor.x, anchor.y);
    cairo_rotate(cairo_, -angle);

    PangoLayout* layout = CreateAliasedLayout(PlaybackFontMap(), cairo_);
    PangoFontDescription* description = DescribeFont(state_.font);
    Point unitUp = map.ApplyLinear({0, 1});
    SetPixelHeight(pango_layout_get_context(layout), description, state_.font.height, std::hypot(unitUp.x, unitUp.y));
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    SetDecorations(layout, state_.font);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

    PangoRectangle extents;
    pango_layout_get_pixel_extents(layout, nullptr, &extents);
    double width = extents.width;
    double height = extents.height;
    double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    std::uint32_t horizontal = state_.textAlign & kAlignHorizontalMask;
    std::uint32_t vertical = state_.textAlign & kAlignVerticalMask;
    double left = horizontal == 6 ? -width / 2 : horizontal == 2 ? -width : 0;
    double top = vertical == 24 ? -baseline : vertical == 8 ? -height : 0;

    double reach = width + height;
    if (Charge({anchor.x - reach, anchor.y - reach}, {anchor.x + reach, anchor.y + reach})) {
        if (state_.opaqueBackground) {
            cairo_rectangle(cairo_, left, top, width, height);
            SetSourceColor(cairo_, state_.backgroundColor);
            cairo_fill(cairo_);
        }
        cairo_move_to(cairo_, left, top);
        SetSourceColor(cairo_, state_.textColor);
        pango_cairo_show_layout(cairo_, layout);
    }
    g_object_unref(layout);
    cairo_restore(cairo_);

    if (updatePosition) {
        Point advanced{anchor.x + width * std::cos(angle), anchor.y - width * std::sin(angle)};
        if (auto position = Inverse(map, advanced))
            state_.position = *position;
    }
}

}  // namespace codecs

#include "platform/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/graphics/CairoColor.h"

namespace render {
namespace {

// One context for every layout: measuring and drawing must agree to the pixel, and a
// context per call would load the font configuration again each time.
PangoContext* SharedContext()
{
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* created = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Whole-pixel advances, as the desktop the menus were designed on measured text.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(created, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(created, 96.0);
        return created;
    }();
    return context;
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr MakeLayout(const TFont& font, const std::string& text, int underlinedByte)
{
    LayoutPtr layout(pango_layout_new(SharedContext()));
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.Name().c_str());
    pango_font_description_set_absolute_size(description, font.Height() * PANGO_SCALE);
    pango_font_description_set_weight(description, font.Bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    if (underlinedByte >= 0) {
        const char* start = text.c_str() + underlinedByte;
        const char* end = g_utf8_next_char(start);
        PangoAttrList* attributes = pango_attr_list_new();
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(underlinedByte);
        underline->end_index = static_cast<guint>(end - text.c_str());
        pango_attr_list_insert(attributes, underline);
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    return layout;
}

TextSize SizeOf(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return {logical.width, logical.height};
}

void Show(cairo_t* cr, TColor color, PangoLayout* layout, int x, int y)
{
    SetSourceColor(cr, color);
    // Every surface here is drawn 1:1 with whole-pixel offsets, so the context's own font
    // options hold and the layout need not be shaped again for each target.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

}  // namespace

AcceleratedText StripAccelerators(const std::string& caption)
{
    AcceleratedText result;
    result.text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                result.text += '&';
                ++i;
                continue;
            }
            if (i + 1 < caption.size() && result.underlinedByte < 0)
                result.underlinedByte = static_cast<int>(result.text.size());
            continue;
        }
        result.text += caption[i];
    }
    return result;
}

CaptionLayout::CaptionLayout(const TFont& font, const std::string& caption)
{
    const AcceleratedText shown = StripAccelerators(caption);
    if (shown.text.empty()) {
        size_ = MeasureCaption(font, caption);
        return;
    }
    layout_ = MakeLayout(font, shown.text, shown.underlinedByte).release();
    size_ = SizeOf(layout_);
}

CaptionLayout::~CaptionLayout()
{
    if (layout_)
        g_object_unref(layout_);
    if (mask_)
        cairo_surface_destroy(mask_);
}

void CaptionLayout::Draw(cairo_t* cr, TColor color, int x, int y) const
{
    if (!layout_)
        return;
    // The caption's coverage is drawn into a mask when it is first shown (many captions
    // are measured and replaced before they ever are); every later paint, in whatever
    // colour, only composites it. Ink may stand out of the line box, so the mask covers both.
    if (!mask_) {
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout_, &ink, &logical);
        maskX_ = std::min(ink.x, logical.x);
        maskY_ = std::min(ink.y, logical.y);
        const int right = std::max(ink.x + ink.width, logical.x + logical.width);
        const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
        if (right <= maskX_ || bottom <= maskY_)
            return;
        mask_ = cairo_image_surface_create(CAIRO_FORMAT_A8, right - maskX_, bottom - maskY_);
        cairo_t* maskCr = cairo_create(mask_);
        cairo_move_to(maskCr, -maskX_, -maskY_);
        pango_cairo_show_layout(maskCr, layout_);
        cairo_destroy(maskCr);
    }
    SetSourceColor(cr, color);
    cairo_mask_surface(cr, mask_, x + maskX_, y + maskY_);
}

void StartFonts()
{
    SharedContext();
}

TextSize MeasureCaption(const TFont& font, const std::string& caption)
{
    const AcceleratedText shown = StripAccelerators(caption);
    if (!shown.text.empty())
        return SizeOf(MakeLayout(font, shown.text, shown.underlinedByte).get());
    // Every auto-sized label measures a blank while it is being set up, for each of its few
    // fonts: once per font is enough.
    struct Blank {
        std::string name;
        int height;
        bool bold;
        TextSize size;
    };
    static std::vector<Blank> blanks;
    for (const Blank& blank : blanks) {
        if (blank.height == font.Height() && blank.bold == font.Bold() && blank.name == font.Name())
            return blank.size;
    }
    const TextSize size = SizeOf(MakeLayout(font, " ", -1).get());
    blanks.push_back({font.Name(), font.Height(), font.Bold(), size});
    return size;
}

TextSize MeasureText(const TFont& font, const std::string& text)
{
    return SizeOf(MakeLayout(font, text.empty() ? " " : text, -1).get());
}

void DrawText(cairo_t* cr, const TFont& font, const std::string& text, int x, int y)
{
    if (!text.empty())
        Show(cr, font.Color(), MakeLayout(font, text, -1).get(), x, y);
}

}  // namespace render

#include "platform/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/graphics/CairoColor.h"

namespace render {

// Every font has a context of its own, on a font map of its own. A font is measured and
// drawn with its one context, so measuring and drawing agree to the pixel, and its files
// and metrics are loaded once. Different fonts share nothing but the font configuration,
// so two threads may each load one at the same time: the medium's load measures the
// copyright line while the captions' font is loaded beside it. One font's context is used
// by one thread at a time, under its lock.
struct FontContext {
    std::string name;
    int height = 0;
    bool bold = false;
    std::mutex lock;
    PangoContext* context = nullptr;
    // Every auto-sized label measures a blank while it is being set up: once is enough.
    std::optional<TextSize> blank;
};

namespace {

PangoContext* NewContext()
{
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* created = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    // Whole-pixel advances, as the desktop the menus were designed on measured text.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(created, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(created, 96.0);
    return created;
}

// The context of a font, made the first time the font is asked for; it lasts as long as
// the program.
FontContext& ContextOf(const TFont& font)
{
    static std::mutex registryLock;
    static auto& registry = *new std::vector<std::unique_ptr<FontContext>>();
    const std::lock_guard<std::mutex> guard(registryLock);
    for (const auto& entry : registry) {
        if (entry->height == font.Height() && entry->bold == font.Bold() && entry->name == font.Name())
            return *entry;
    }
    auto entry = std::make_unique<FontContext>();
    entry->name = font.Name();
    entry->height = font.Height();
    entry->bold = font.Bold();
    entry->context = NewContext();
    registry.push_back(std::move(entry));
    return *registry.back();
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Under the lock of the font's context.
LayoutPtr MakeLayout(const FontContext& context, const TFont& font, const std::string& text, int underlinedByte)
{
    LayoutPtr layout(pango_layout_new(context.context));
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
    FontContext& context = ContextOf(font);
    const std::lock_guard<std::mutex> guard(context.lock);
    context_ = &context;
    layout_ = MakeLayout(context, font, shown.text, shown.underlinedByte).release();
    size_ = SizeOf(layout_);
}

CaptionLayout::~CaptionLayout()
{
    if (layout_) {
        const std::lock_guard<std::mutex> guard(context_->lock);
        g_object_unref(layout_);
    }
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
    // The mask is made where the window's pixels are: on an X server the glyphs are drawn
    // and kept there, and the program keeps no glyph cache of its own for them.
    if (!mask_) {
        const std::lock_guard<std::mutex> guard(context_->lock);
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout_, &ink, &logical);
        maskX_ = std::min(ink.x, logical.x);
        maskY_ = std::min(ink.y, logical.y);
        const int right = std::max(ink.x + ink.width, logical.x + logical.width);
        const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
        if (right <= maskX_ || bottom <= maskY_)
            return;
        mask_ = cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_ALPHA, right - maskX_, bottom - maskY_);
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
    // A font map starts reading the font configuration on a thread of Pango's as it is made.
    static std::once_flag started;
    std::call_once(started, [] { g_object_unref(pango_cairo_font_map_new()); });
}

void PrepareFont(const TFont& font)
{
    MeasureCaption(font, "");
}

TextSize MeasureCaption(const TFont& font, const std::string& caption)
{
    const AcceleratedText shown = StripAccelerators(caption);
    FontContext& context = ContextOf(font);
    const std::lock_guard<std::mutex> guard(context.lock);
    if (!shown.text.empty())
        return SizeOf(MakeLayout(context, font, shown.text, shown.underlinedByte).get());
    if (!context.blank)
        context.blank = SizeOf(MakeLayout(context, font, " ", -1).get());
    return *context.blank;
}

TextSize MeasureText(const TFont& font, const std::string& text)
{
    FontContext& context = ContextOf(font);
    const std::lock_guard<std::mutex> guard(context.lock);
    return SizeOf(MakeLayout(context, font, text.empty() ? " " : text, -1).get());
}

void DrawText(cairo_t* cr, const TFont& font, const std::string& text, int x, int y)
{
    if (text.empty())
        return;
    FontContext& context = ContextOf(font);
    const std::lock_guard<std::mutex> guard(context.lock);
    Show(cr, font.Color(), MakeLayout(context, font, text, -1).get(), x, y);
}

}  // namespace render

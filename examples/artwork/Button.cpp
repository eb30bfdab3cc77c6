#include "examples/artwork/Button.h"

#include <numbers>

namespace sampleart {
namespace {

// The pill's centre matches the 49 x 19 caption box that the menu lays on buttons of the
// second group (13 pixels in, 8 down), and its height leaves a gap between the buttons of
// the first group, which stand 34 pixels apart.
constexpr double kPillLeft = 6;
constexpr double kPillTop = 3;
constexpr double kPillWidth = 63;
constexpr double kPillHeight = 30;

struct Colour {
    double red, green, blue;
};

struct Palette {
    Colour rim;
    Colour bodyTop;
    Colour bodyMiddle;
    Colour bodyBottom;
    double glossAlpha;
    double innerGlowAlpha;
};

constexpr Palette kNormal{{0.33, 0.55, 0.86}, {0.11, 0.25, 0.50}, {0.04, 0.12, 0.30}, {0.07, 0.18, 0.40}, 0.20, 0.0};
constexpr Palette kGlowing{{0.55, 0.95, 1.0}, {0.20, 0.45, 0.80}, {0.08, 0.24, 0.55}, {0.14, 0.36, 0.72}, 0.32, 0.45};

void PillPath(cairo_t* cr, double inset)
{
    const double left = kPillLeft + inset;
    const double top = kPillTop + inset;
    const double width = kPillWidth - 2 * inset;
    const double height = kPillHeight - 2 * inset;
    const double radius = height / 2;
    cairo_new_path(cr);
    cairo_arc(cr, left + radius, top + radius, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
    cairo_arc(cr, left + width - radius, top + radius, radius, -std::numbers::pi / 2, std::numbers::pi / 2);
    cairo_close_path(cr);
}

void AddStop(cairo_pattern_t* pattern, double offset, const Colour& colour, double alpha = 1.0)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red, colour.green, colour.blue, alpha);
}

// The pill's face on a ground of its own rim colour, so that the smooth inner edges blend
// into the rim and never into the colour key.
cairo_surface_t* DrawFace(const Palette& palette)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kButtonWidth, kButtonHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, palette.rim.red, palette.rim.green, palette.rim.blue);
    cairo_paint(cr);

    PillPath(cr, 1.5);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, kPillTop, 0, kPillTop + kPillHeight);
    AddStop(body, 0.0, palette.bodyTop);
    AddStop(body, 0.55, palette.bodyMiddle);
    AddStop(body, 1.0, palette.bodyBottom);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    if (palette.innerGlowAlpha > 0) {
        const double centreX = kPillLeft + kPillWidth / 2;
        const double centreY = kPillTop + kPillHeight / 2;
        PillPath(cr, 1.5);
        cairo_pattern_t* glow = cairo_pattern_create_radial(centreX, centreY, 4, centreX, centreY, kPillWidth / 2);
        AddStop(glow, 0.0, palette.rim, 0.0);
        AddStop(glow, 0.6, palette.rim, 0.08);
        AddStop(glow, 1.0, palette.rim, palette.innerGlowAlpha);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }

    // A soft gloss over the upper third, above where the caption's letters sit.
    cairo_save(cr);
    PillPath(cr, 3);
    cairo_clip(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, kPillTop + 2, 0, kPillTop + 12);
    cairo_pattern_add_color_stop_rgba(gloss, 0.0, 1, 1, 1, palette.glossAlpha);
    cairo_pattern_add_color_stop_rgba(gloss, 1.0, 1, 1, 1, 0.0);
    cairo_rectangle(cr, 0, kPillTop, kButtonWidth, 12);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    cairo_destroy(cr);
    return surface;
}

// Which pixels belong to the pill: filled without antialiasing, so each pixel is wholly in
// or wholly out.
cairo_surface_t* DrawMask()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kButtonWidth, kButtonHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    PillPath(cr, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}

Picture DrawButton(ButtonLook look)
{
    cairo_surface_t* face = DrawFace(look == ButtonLook::Glowing ? kGlowing : kNormal);
    Picture picture = PictureFromSurface(face);
    cairo_surface_destroy(face);

    cairo_surface_t* mask = DrawMask();
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < kButtonHeight; ++y) {
        for (int x = 0; x < kButtonWidth; ++x) {
            Rgb& pixel = picture.At(x, y);
            if (coverage[static_cast<std::ptrdiff_t>(y) * stride + x] == 0)
                pixel = kColourKey;
            else if (pixel == kColourKey)
                pixel.green = 1; // Never let the pill itself turn see-through.
        }
    }
    cairo_surface_destroy(mask);
    return picture;
}

}

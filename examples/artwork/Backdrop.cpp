/*
 * Paints a 600 x 400 picture in layers on one cairo surface and returns it as an RGB copy. The
 * painters share only the cairo context, and later ones draw over earlier ones, so the opaque
 * ground has to come first and the text last. Gradients are created, set as the source, used and
 * then released in each painter; the context holds its own reference while a gradient is its
 * source. Most shapes above the ground are translucent, so their final colours depend on what lies
 * beneath.
 */
#include "examples/artwork/Backdrop.h"

#include <array>
#include <numbers>

namespace sampleart {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

void PaintGround(cairo_t* cr)
{
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 220, kBackdropHeight);
    cairo_pattern_add_color_stop_rgb(ground, 0.0, 0.05, 0.13, 0.32);
    cairo_pattern_add_color_stop_rgb(ground, 0.55, 0.03, 0.08, 0.21);
    cairo_pattern_add_color_stop_rgb(ground, 1.0, 0.01, 0.04, 0.12);
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
}

// The large disc sits half outside the top-right corner, well away from the captions.
void PaintCornerDisc(cairo_t* cr)
{
    constexpr double centreX = 548;
    constexpr double centreY = 30;
    constexpr double radius = 205;

    // A cairo gradient keeps its end colours beyond its last stop. Ending at alpha 0 therefore
    // lets the paint cover the whole surface while leaving everything more than 205 * 1.45 =
    // 297.25 pixels from the centre unchanged.
    cairo_pattern_t* halo = cairo_pattern_create_radial(centreX, centreY, radius * 0.9, centreX, centreY, radius * 1.45);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 0.20, 0.42, 0.85, 0.16);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 0.20, 0.42, 0.85, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);

    // The inner circle is shifted up and to the right of the disc's centre, to (588, -10), so the
    // brightest part lies at the top edge and the disc looks lit from that corner.
    cairo_pattern_t* body = cairo_pattern_create_radial(centreX + 40, centreY - 40, 10, centreX, centreY, radius);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 0.45, 0.68, 1.0, 0.55);
    cairo_pattern_add_color_stop_rgba(body, 0.7, 0.22, 0.45, 0.88, 0.32);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 0.16, 0.36, 0.78, 0.22);
    cairo_arc(cr, centreX, centreY, radius, 0, kTurn);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    cairo_set_line_width(cr, 1.5);
    // The fill above cleared the path, so the circle has to be built again for its outline.
    cairo_arc(cr, centreX, centreY, radius, 0, kTurn);
    cairo_set_source_rgba(cr, 0.62, 0.80, 1.0, 0.35);
    cairo_stroke(cr);

    // Thin rings around the disc; they fade before they reach the second item group.
    const std::array<double, 3> rings{232, 256, 284};
    // Paired with the radii by position, so both arrays need the same length. The widest ring
    // reaches left to x = 548 - 284 = 264.
    const std::array<double, 3> ringAlpha{0.16, 0.10, 0.06};
    cairo_set_line_width(cr, 1.0);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        cairo_arc(cr, centreX, centreY, rings[i], 0, kTurn);
        cairo_set_source_rgba(cr, 0.55, 0.75, 1.0, ringAlpha[i]);
        cairo_stroke(cr);
    }
}

void PaintSparkles(cairo_t* cr)
{
    struct Sparkle {
        double x, y, radius, alpha;
    };
    constexpr std::array<Sparkle, 9> sparkles{{
        {318, 42, 6, 0.16},
        {352, 74, 3, 0.28},
        {300, 96, 2, 0.30},
        {405, 236, 9, 0.10},
        {428, 258, 4, 0.20},
        {572, 268, 12, 0.08},
        {586, 232, 3, 0.25},
        {384, 210, 2.5, 0.30},
        {30, 40, 14, 0.06},
    }};
    for (const Sparkle& sparkle : sparkles) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(sparkle.x, sparkle.y, 0, sparkle.x, sparkle.y, sparkle.radius);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, 0.75, 0.88, 1.0, sparkle.alpha);
        cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.60, 0.80, 1.0, sparkle.alpha * 0.7);
        // Alpha reaches 0 exactly at the radius of the circle filled below, so a sparkle has no
        // visible edge.
        cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.60, 0.80, 1.0, 0.0);
        cairo_arc(cr, sparkle.x, sparkle.y, sparkle.radius, 0, kTurn);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
}

// A faint wide sweep along the bottom edge gives the lower half some depth without
// crossing the captions.
void PaintBottomSweep(cairo_t* cr)
{
    cairo_move_to(cr, 0, 400);
    // The curve climbs from the bottom-left corner to y = 356 at the right edge. The gradient
    // below spans the same 356 to 400, so a change of height has to be made in both.
    cairo_curve_to(cr, 180, 372, 380, 392, 600, 356);
    cairo_line_to(cr, 600, 400);
    cairo_close_path(cr);
    cairo_pattern_t* sweep = cairo_pattern_create_linear(0, 356, 0, 400);
    cairo_pattern_add_color_stop_rgba(sweep, 0.0, 0.18, 0.38, 0.80, 0.14);
    cairo_pattern_add_color_stop_rgba(sweep, 1.0, 0.18, 0.38, 0.80, 0.02);
    cairo_set_source(cr, sweep);
    cairo_fill(cr);
    cairo_pattern_destroy(sweep);
}

// The disc's name sits above the copyright line, which the menu draws at (143, 164).
void PaintTitle(cairo_t* cr)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 46);
    // Gradient coordinates belong to the picture, not to the text: 88 to 126 brackets letters
    // standing on the baseline at 124. Moving the title means moving these too.
    cairo_pattern_t* ink = cairo_pattern_create_linear(0, 88, 0, 126);
    cairo_pattern_add_color_stop_rgb(ink, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(ink, 1.0, 0.66, 0.80, 1.0);
    cairo_set_source(cr, ink);
    cairo_move_to(cr, 140, 124);
    cairo_show_text(cr, "discmenu");
    cairo_pattern_destroy(ink);

    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    cairo_set_source_rgb(cr, 0.50, 0.68, 0.95);
    cairo_move_to(cr, 144, 145);
    for (const char* letter = "SAMPLE DISC"; *letter != '\0'; ++letter) {
        const char text[2] = {*letter, '\0'};
        cairo_show_text(cr, text);
        // Showing a letter leaves the current point after its advance, so this step adds 3 pixels
        // of spacing before the next one.
        cairo_rel_move_to(cr, 3, 0);
    }

    cairo_pattern_t* rule = cairo_pattern_create_linear(143, 0, 430, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0.0, 0.40, 0.85, 1.0, 0.75);
    cairo_pattern_add_color_stop_rgba(rule, 1.0, 0.40, 0.85, 1.0, 0.0);
    cairo_rectangle(cr, 143, 154, 287, 1);
    cairo_set_source(cr, rule);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
}

}

Picture DrawBackdrop()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBackdropWidth, kBackdropHeight);
    cairo_t* cr = cairo_create(surface);
    PaintGround(cr);
    PaintCornerDisc(cr);
    PaintSparkles(cr);
    PaintBottomSweep(cr);
    PaintTitle(cr);
    cairo_destroy(cr);
    // The pixels are copied out here, so the surface can be destroyed before the picture is
    // returned.
    Picture picture = PictureFromSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

}

#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/Types.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TGraphic.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

// A part of the menu window drawn as the window draws its controls, for the checks that
// look at pixels: pictures at their places and captions in their fonts, in window
// coordinates, over nothing (alpha 0) until something is drawn.
class Canvas {
public:
    explicit Canvas(const TRect& area);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const TRect& Area() const { return area_; }

    // Draws a graphic with its top-left corner at (x, y), cut at `clip`; `transparent`
    // as a button image passes it on.
    void DrawGraphic(const TGraphic& graphic, int x, int y, const TRect& clip, bool transparent);
    // Draws a caption as a label draws it, from (x, y), cut at `clip`.
    void DrawCaption(const TFont& font, const std::string& caption, int x, int y, const TRect& clip);

    // The pixel at (x, y) of the window, inside the area: 0xAARRGGBB, the colour
    // premultiplied by its alpha.
    std::uint32_t At(int x, int y) const;

private:
    TRect area_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

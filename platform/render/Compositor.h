#pragma once

#include <span>

#include "platform/controls/TForm.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// Paints the given parts of the window: the form, then every showing control in stacking
// order, each clipped to its box, to its parents and to the parts.
void PaintWindow(const TForm& form, cairo_t* cr, std::span<const TRect> parts);

// The whole window as a new image surface (the caller destroys it).
cairo_surface_t* RenderWindow(const TForm& form);

}  // namespace render

#pragma once

#include "platform/controls/TForm.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// Paints the part `clip` of the window: the form, then every showing control in stacking
// order, each clipped to its box and to its parents.
void PaintWindow(const TForm& form, cairo_t* cr, const TRect& clip);

// The whole window as a new image surface (the caller destroys it).
cairo_surface_t* RenderWindow(const TForm& form);

}  // namespace render

/*
 * Splits a colour into red, green and blue bytes and hands cairo each as a fraction, 0xFF becoming
 * 1.0.
 */
#pragma once

#include <cairo.h>

#include "platform/system/TColor.h"

namespace render {

inline void SetSourceColor(cairo_t* cr, TColor color)
{
    const std::uint32_t rgb = ColorToRGB(color);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace render

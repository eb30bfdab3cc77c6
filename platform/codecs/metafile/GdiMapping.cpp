/*
 * Derives the affine map from logical units to device pixels out of a mapping mode and its window
 * and viewport. The setters filter values as they come in, and PageToDevice works out scale and
 * offset afresh from the fields on each call. Because the extent setters refuse zeros, its
 * divisions have nonzero divisors. An extent given while a fixed mode is current is dropped, so
 * the scalable mode has to be set first.
 */
#include "platform/codecs/metafile/GdiMapping.h"

#include <algorithm>
#include <cmath>

namespace codecs {

namespace {

bool Scalable(MapMode mode) { return mode == MapMode::Isotropic || mode == MapMode::Anisotropic; }

// Millimetres per logical unit of the fixed metric modes.
double MillimetresPerUnit(MapMode mode)
{
    switch (mode) {
    case MapMode::LoMetric: return 0.1;
    case MapMode::HiMetric: return 0.01;
    case MapMode::LoEnglish: return 0.254;
    case MapMode::HiEnglish: return 0.0254;
    case MapMode::Twips: return 25.4 / 1440;
    default: return 0;
    }
}

}  // namespace

Affine GdiMapping::PageToDevice(Point pixelsPerMillimetre) const
{
    double scaleX = 1;
    double scaleY = 1;
    if (Scalable(mode)) {
        // Signs carry through: a window extent of (100, 100) and a viewport extent of (200, -50)
        // give scales of 2 and -0.5, the second flipping y.
        scaleX = viewportExtent.x / windowExtent.x;
        scaleY = viewportExtent.y / windowExtent.y;
        if (mode == MapMode::Isotropic) {
            // One logical unit is as long in both directions: the smaller scale wins, and
            // each axis keeps its own direction.
            double common = std::min(std::fabs(scaleX), std::fabs(scaleY));
            // Scales of 2 and -0.5 become 0.5 and -0.5.
            scaleX = std::copysign(common, scaleX);
            scaleY = std::copysign(common, scaleY);
        }
    } else if (mode != MapMode::Text) {
        // The metric modes count y upwards.
        double millimetres = MillimetresPerUnit(mode);
        scaleX = millimetres * pixelsPerMillimetre.x;
        scaleY = -millimetres * pixelsPerMillimetre.y;
    }
    // The offset puts the window origin on the viewport origin: with origins 10 and 5 and a scale
    // of 2, dx is -15, and x = 10 lands on 5.
    return {scaleX, 0, 0, scaleY, viewportOrigin.x - windowOrigin.x * scaleX, viewportOrigin.y - windowOrigin.y * scaleY};
}

void GdiMapping::SetMode(int value)
{
    if (value >= static_cast<int>(MapMode::Text) && value <= static_cast<int>(MapMode::Anisotropic))
        mode = static_cast<MapMode>(value);
}

void GdiMapping::SetWindowExtent(Point extent)
{
    if (Scalable(mode) && extent.x != 0 && extent.y != 0)
        windowExtent = extent;
}

void GdiMapping::SetViewportExtent(Point extent)
{
    if (Scalable(mode) && extent.x != 0 && extent.y != 0)
        viewportExtent = extent;
}

void GdiMapping::ScaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator)
{
    // Going through the setter means a zero numerator or a fixed mode leaves the old extent in
    // place.
    if (xDenominator != 0 && yDenominator != 0)
        SetWindowExtent({windowExtent.x * xNumerator / xDenominator, windowExtent.y * yNumerator / yDenominator});
}

void GdiMapping::ScaleViewportExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator)
{
    if (xDenominator != 0 && yDenominator != 0)
        SetViewportExtent({viewportExtent.x * xNumerator / xDenominator, viewportExtent.y * yNumerator / yDenominator});
}

}  // namespace codecs

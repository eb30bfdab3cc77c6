#pragma once

#include "platform/codecs/metafile/GdiGeometry.h"

namespace codecs {

// The mapping modes, numbered as in the files.
enum class MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// Page space to device space: the window (origin and extent in logical units) is mapped
// onto the viewport (origin and extent in device pixels). The extents only count in the two
// scalable modes; the others have fixed ones of their own.
struct GdiMapping {
    MapMode mode = MapMode::Text;
    Point windowOrigin;
    Point windowExtent{1, 1};
    Point viewportOrigin;
    Point viewportExtent{1, 1};

    // `pixelsPerMillimetre` is the device's resolution, which the metric modes refer to.
    Affine PageToDevice(Point pixelsPerMillimetre) const;

    // Setters that ignore what GDI refuses: a zero extent, and extents of the fixed modes.
    void SetMode(int value);
    void SetWindowExtent(Point extent);
    void SetViewportExtent(Point extent);
    void ScaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
    void ScaleViewportExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
};

}  // namespace codecs

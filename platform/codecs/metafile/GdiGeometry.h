#pragma once

namespace codecs {

struct Point {
    double x = 0;
    double y = 0;
};

// A rectangle as GDI records give it: two corners, not necessarily ordered.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// An affine map in GDI's XFORM layout: x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy.
struct Affine {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    Point Apply(Point p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
    // Applies the linear part only: how a length or direction is carried over.
    Point ApplyLinear(Point v) const { return {v.x * m11 + v.y * m21, v.x * m12 + v.y * m22}; }
    double Determinant() const { return m11 * m22 - m12 * m21; }

    // The map that applies this one first and then `after`.
    Affine Then(const Affine& after) const
    {
        return {m11 * after.m11 + m12 * after.m21, m11 * after.m12 + m12 * after.m22,
                m21 * after.m11 + m22 * after.m21, m21 * after.m12 + m22 * after.m22,
                dx * after.m11 + dy * after.m21 + after.dx, dx * after.m12 + dy * after.m22 + after.dy};
    }
};

}  // namespace codecs

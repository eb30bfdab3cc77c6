#include "platform/render/Compositor.h"

#include <cairo.h>

namespace render {
namespace {

void PaintControl(const TControl& control, cairo_t* cr, const TRect& clip)
{
    // `clip` is in the coordinates of the control's parent.
    const TRect visible = control.BoundsRect().Intersect(clip);
    if (visible.IsEmpty())
        return;
    cairo_save(cr);
    cairo_rectangle(cr, visible.left, visible.top, visible.Width(), visible.Height());
    cairo_clip(cr);
    cairo_translate(cr, control.Left(), control.Top());
    control.Paint(cr);
    if (const auto* container = dynamic_cast<const TWinControl*>(&control)) {
        const TRect inner = visible.Offset(-control.Left(), -control.Top());
        for (const TControl* child : container->Controls()) {
            if (child->Visible())
                PaintControl(*child, cr, inner);
        }
    }
    cairo_restore(cr);
}

}  // namespace

void PaintWindow(const TForm& form, cairo_t* cr, const TRect& clip)
{
    const TRect visible = TRect{0, 0, form.Width(), form.Height()}.Intersect(clip);
    if (visible.IsEmpty())
        return;
    cairo_save(cr);
    cairo_rectangle(cr, visible.left, visible.top, visible.Width(), visible.Height());
    cairo_clip(cr);
    form.Paint(cr);
    for (const TControl* child : form.Controls()) {
        if (child->Visible())
            PaintControl(*child, cr, visible);
    }
    cairo_restore(cr);
}

cairo_surface_t* RenderWindow(const TForm& form)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, form.Width(), form.Height());
    cairo_t* cr = cairo_create(surface);
    PaintWindow(form, cr, {0, 0, form.Width(), form.Height()});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace render

#include "platform/render/Compositor.h"

#include <cairo.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace render {
namespace {

void PaintControl(const TControl& control, cairo_t* cr, const TRect& clip);

// The uppermost child that paints every pixel of `visible` (in its parent's coordinates).
std::optional<std::size_t> CoveringChild(const std::vector<TControl*>& children, const TRect& visible)
{
    for (std::size_t index = children.size(); index-- > 0;) {
        const TControl* child = children[index];
        if (child->Visible() && child->PaintsWholeBox() && child->BoundsRect().Intersect(visible) == visible)
            return index;
    }
    return std::nullopt;
}

// Paints a control's own face and then its children over the part `visible` of it (in its
// own coordinates). What an opaque child covers whole is never painted beneath it: a small
// repaint over the backdrop then costs the backdrop and what lies on it, not every layer.
void PaintContents(const TControl& control, cairo_t* cr, const TRect& visible)
{
    const auto* container = dynamic_cast<const TWinControl*>(&control);
    if (!container) {
        control.Paint(cr);
        return;
    }
    const std::vector<TControl*>& children = container->Controls();
    const std::optional<std::size_t> cover = CoveringChild(children, visible);
    if (!cover)
        control.Paint(cr);
    for (std::size_t index = cover.value_or(0); index < children.size(); ++index) {
        if (children[index]->Visible())
            PaintControl(*children[index], cr, visible);
    }
}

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
    PaintContents(control, cr, visible.Offset(-control.Left(), -control.Top()));
    cairo_restore(cr);
}

}  // namespace

void PaintWindow(const TForm& form, cairo_t* cr, std::span<const TRect> parts)
{
    // One pass for all the parts: a control under several of them is painted once, and the
    // clip keeps the pixels between the parts as they are.
    const TRect window{0, 0, form.Width(), form.Height()};
    TRect extents;
    cairo_save(cr);
    for (const TRect& part : parts) {
        const TRect visible = part.Intersect(window);
        if (visible.IsEmpty())
            continue;
        cairo_rectangle(cr, visible.left, visible.top, visible.Width(), visible.Height());
        extents = extents.IsEmpty() ? visible : TRect{std::min(extents.left, visible.left), std::min(extents.top, visible.top),
                                                      std::max(extents.right, visible.right),
                                                      std::max(extents.bottom, visible.bottom)};
    }
    if (!extents.IsEmpty()) {
        cairo_clip(cr);
        PaintContents(form, cr, extents);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

cairo_surface_t* RenderWindow(const TForm& form)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, form.Width(), form.Height());
    cairo_t* cr = cairo_create(surface);
    const TRect whole{0, 0, form.Width(), form.Height()};
    PaintWindow(form, cr, std::span(&whole, 1));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace render

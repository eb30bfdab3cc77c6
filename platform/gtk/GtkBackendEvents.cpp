#include "platform/gtk/GtkBackend.h"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include <cmath>
#include <vector>

#include "platform/controls/TForm.h"
#include "platform/gtk/DeliverFromCallback.h"
#include "platform/gtk/GtkLibrary.h"
#include "platform/render/Compositor.h"

// The events of our windows: painting, the mouse, the keyboard and the close command. GDK gives us every
// event first; once GTK runs for a message box, the events of its windows go on to it.

namespace {

TShiftState ShiftStateOf(guint state)
{
    TShiftState shift;
    shift.shift = (state & GDK_SHIFT_MASK) != 0;
    shift.control = (state & GDK_CONTROL_MASK) != 0;
    shift.alt = (state & GDK_MOD1_MASK) != 0;
    shift.left = (state & GDK_BUTTON1_MASK) != 0;
    shift.middle = (state & GDK_BUTTON2_MASK) != 0;
    shift.right = (state & GDK_BUTTON3_MASK) != 0;
    return shift;
}

bool MouseButtonOf(guint button, TMouseButton& result)
{
    switch (button) {
    case GDK_BUTTON_PRIMARY: result = TMouseButton::mbLeft; return true;
    case GDK_BUTTON_MIDDLE: result = TMouseButton::mbMiddle; return true;
    case GDK_BUTTON_SECONDARY: result = TMouseButton::mbRight; return true;
    default: return false;  // wheel clicks and extra buttons mean nothing to the menu
    }
}

// The keys the class library names, from GDK's key values; keypad keys count as the main
// ones whatever Num Lock says, and Shift+Tab arrives as ISO_Left_Tab.
bool VirtualKeyOf(guint keyval, TKey& key)
{
    switch (keyval) {
    case GDK_KEY_Tab: case GDK_KEY_KP_Tab: case GDK_KEY_ISO_Left_Tab: key = VK_TAB; return true;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: case GDK_KEY_ISO_Enter: key = VK_RETURN; return true;
    case GDK_KEY_space: case GDK_KEY_KP_Space: key = VK_SPACE; return true;
    case GDK_KEY_Escape: key = VK_ESCAPE; return true;
    case GDK_KEY_Left: case GDK_KEY_KP_Left: key = VK_LEFT; return true;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: key = VK_UP; return true;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: key = VK_RIGHT; return true;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: key = VK_DOWN; return true;
    default: return false;
    }
}

int WholePixel(gdouble coordinate)
{
    return static_cast<int>(std::floor(coordinate));
}

}  // namespace

void GtkBackend::HandleEvent(GdkEvent* event, void* data)
{
    auto* backend = static_cast<GtkBackend*>(data);
    // A screen reader hears every key of the program's windows first and may keep it, its
    // own commands, for itself.
    if ((event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) && backend->KeyTakenByTools(event->key))
        return;
    if (backend->HandleWindowEvent(event))
        return;
    if (backend->gtkStarted_)
        LoadGtk()->main_do_event(event);
}

bool GtkBackend::PointerMoved(double rootX, double rootY)
{
    const bool moved = !pointerKnown_ || rootX != pointerX_ || rootY != pointerY_;
    pointerKnown_ = true;
    pointerX_ = rootX;
    pointerY_ = rootY;
    return moved;
}

// Only a pointer that moved in highlights: the window also hears of the pointer when a box
// above it goes away, and on X when it comes up under the place where the server last saw
// the pointer, which under XWayland may be long gone. A Wayland compositor enters a surface
// only where its pointer is.
bool GtkBackend::PointerEntered(double rootX, double rootY)
{
    const bool known = pointerKnown_;
    const bool moved = PointerMoved(rootX, rootY);
    return known ? moved : GDK_IS_WAYLAND_DISPLAY(display_);
}

bool GtkBackend::KeyTakenByTools(const GdkEventKey& key)
{
    if (!accessibility_)
        return false;
    AccessibleKeyEvent told;
    told.press = key.type == GDK_KEY_PRESS;
    told.state = key.state;
    told.keyval = key.keyval;
    // GTK tells the character the key types, or the key's name where it types none.
    const guint32 character = gdk_keyval_to_unicode(key.keyval);
    if (character && g_unichar_isgraph(character)) {
        gchar text[7] = {};
        g_unichar_to_utf8(character, text);
        told.text = text;
    } else if (const gchar* name = gdk_keyval_name(key.keyval)) {
        told.text = name;
    }
    told.keycode = key.hardware_keycode;
    told.time = key.time;
    return accessibility_->KeyEvent(told);
}

bool GtkBackend::HandleWindowEvent(GdkEvent* event)
{
    GdkWindow* window = event->any.window;
    if (window && window == tooltip_.Window()) {
        if (event->type == GDK_EXPOSE)
            tooltip_.Paint(event->expose.region);
        return true;
    }
    if (!window || window != window_ || !form_)
        return false;
    if (event->type == GDK_EXPOSE) {
        Paint(event);
        return true;
    }
    // GDK paints a window it has just shown before the server has put it on the screen, and
    // that frame shows nothing: the frame that counts is the first one after the map.
    if (event->type == GDK_MAP) {
        mapped_ = true;
        gdk_window_invalidate_rect(window_, nullptr, FALSE);
        return true;
    }
    // The desktop's focus comes and goes with the boxes too.
    if (event->type == GDK_FOCUS_CHANGE) {
        DeliverFromCallback(*form_, [&] { form_->ActivatedAt(event->focus_change.in != 0); });
        return true;
    }
    if (!openBoxes_.empty()) {
        if (event->type == GDK_BUTTON_PRESS)
            openBoxes_.back()->Present(event->button.time);
        return true;
    }
    TForm& form = *form_;
    TMouseButton button;
    TKey key;
    switch (event->type) {
    case GDK_MOTION_NOTIFY:
        if (PointerMoved(event->motion.x_root, event->motion.y_root))
            DeliverFromCallback(form, [&] {
                form.MouseMoveAt(WholePixel(event->motion.x), WholePixel(event->motion.y),
                                 ShiftStateOf(event->motion.state));
            });
        break;
    case GDK_ENTER_NOTIFY:
        if (event->crossing.detail != GDK_NOTIFY_INFERIOR && PointerEntered(event->crossing.x_root, event->crossing.y_root))
            DeliverFromCallback(form, [&] {
                form.MouseMoveAt(WholePixel(event->crossing.x), WholePixel(event->crossing.y),
                                 ShiftStateOf(event->crossing.state));
            });
        break;
    case GDK_LEAVE_NOTIFY:
        if (event->crossing.detail != GDK_NOTIFY_INFERIOR)
            DeliverFromCallback(form, [&] { form.MouseLeft(); });
        break;
    case GDK_BUTTON_PRESS:
        if (MouseButtonOf(event->button.button, button))
            DeliverFromCallback(form, [&] {
                form.MouseDownAt(button, WholePixel(event->button.x), WholePixel(event->button.y),
                                 ShiftStateOf(event->button.state));
            });
        break;
    case GDK_BUTTON_RELEASE:
        if (MouseButtonOf(event->button.button, button))
            DeliverFromCallback(form, [&] {
                form.MouseUpAt(button, WholePixel(event->button.x), WholePixel(event->button.y),
                               ShiftStateOf(event->button.state));
            });
        break;
    case GDK_KEY_PRESS:
        if (VirtualKeyOf(event->key.keyval, key))
            DeliverFromCallback(form, [&] { form.KeyDownAt(key, ShiftStateOf(event->key.state)); });
        break;
    case GDK_DELETE:
        // The taskbar's close: closing the main window ends the program.
        DeliverFromCallback(form, [&] { form.Close(); });
        break;
    default:
        break;
    }
    return true;
}

void GtkBackend::Paint(GdkEvent* event)
{
    const cairo_region_t* region = event->expose.region;
    GdkDrawingContext* context = gdk_window_begin_draw_frame(window_, region);
    cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
    const int count = cairo_region_num_rectangles(region);
    std::vector<TRect> parts;
    parts.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        cairo_rectangle_int_t area;
        cairo_region_get_rectangle(region, index, &area);
        parts.push_back({area.x, area.y, area.x + area.width, area.y + area.height});
    }
    DeliverFromCallback(*form_, [&] { render::PaintWindow(*form_, cr, parts); });
    gdk_window_end_draw_frame(window_, context);
    // The launcher's busy pointer ends once the menu is there to be seen: after the frame
    // has gone out, which a Wayland surface does when GDK commits it, at the end of the
    // frame clock's round.
    if (mapped_ && !completionScheduled_) {
        completionScheduled_ = true;
        completionIdle_ = g_idle_add(
            [](gpointer data) {
                auto* backend = static_cast<GtkBackend*>(data);
                backend->completionIdle_ = 0;
                backend->startup_.Complete(backend->display_, backend->window_);
                return G_SOURCE_REMOVE;
            },
            this);
    }
    ScheduleAccessibility();
}

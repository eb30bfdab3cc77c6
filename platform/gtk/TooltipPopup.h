#pragma once

#include <string>

#include "platform/graphics/TFont.h"

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkWindow GdkWindow;
typedef struct _cairo_region cairo_region_t;
typedef struct _cairo_rectangle_int cairo_rectangle_int_t;
typedef cairo_rectangle_int_t GdkRectangle;

// The tooltip: a small popup window of our own above the menu window, drawn like the
// desktop's tooltips (black text on pale yellow in a thin black frame). It belongs to the
// menu window: on X11 an override-redirect window placed by GDK, on Wayland a popup of the
// menu's surface placed by the compositor; never a top-level window of its own.
class TooltipPopup {
public:
    explicit TooltipPopup(GdkDisplay* display);
    ~TooltipPopup();
    TooltipPopup(const TooltipPopup&) = delete;
    TooltipPopup& operator=(const TooltipPopup&) = delete;

    // Shows the text just below `pointer` (in the coordinates of `parent`), or just above it
    // where it does not fit on the monitor below, slid sideways as far as needed to lie on
    // the monitor.
    void Show(const std::string& text, GdkWindow* parent, const GdkRectangle& pointer);
    void Hide();

    GdkWindow* Window() const { return window_; }
    void Paint(const cairo_region_t* region);

private:
    GdkDisplay* display_;
    GdkWindow* window_ = nullptr;  // made at the first Show
    std::string text_;
    TFont font_;
};

#pragma once

#include <string>

#include "platform/graphics/TFont.h"

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkWindow GdkWindow;
typedef struct _cairo_region cairo_region_t;

// The tooltip: a small popup window of our own above everything, drawn like the desktop's
// tooltips (black text on pale yellow in a thin black frame).
class TooltipPopup {
public:
    explicit TooltipPopup(GdkDisplay* display);
    ~TooltipPopup();
    TooltipPopup(const TooltipPopup&) = delete;
    TooltipPopup& operator=(const TooltipPopup&) = delete;

    // Shows the text with the popup's top-left corner at (x, y) of the screen, moved as
    // little as needed to lie wholly on the monitor under that point.
    void Show(const std::string& text, int x, int y);
    void Hide();

    GdkWindow* Window() const { return window_; }
    void Paint(const cairo_region_t* region);

private:
    GdkDisplay* display_;
    GdkWindow* window_ = nullptr;  // made at the first Show
    std::string text_;
    TFont font_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls/Types.h"

class TForm;
typedef struct _cairo_surface cairo_surface_t;

enum class MessageIcon { Error, Warning };

// What a box says: its text, and where there is one a second, smaller line under it.
struct MessageText {
    std::string text;
    std::string detail;
};

struct MonitorGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the class library needs of the system underneath: one window, its events, time and
// dialogs. The GTK backend runs the menu; the headless one runs tests and the authoring tool.
class Backend {
public:
    virtual ~Backend() = default;

    // The native window of a form of this size may be made ahead, hidden, while the program
    // waits for something else; CreateWindow then takes it.
    virtual void PrepareWindow(int /*width*/, int /*height*/) {}
    // The native window of the form, created hidden.
    virtual void CreateWindow(TForm& form) = 0;
    // Puts the window on the screen at the given position of the virtual screen.
    virtual void ShowWindow(int left, int top) = 0;
    // The caption of the taskbar entry.
    virtual void SetTitle(const std::string& title) = 0;
    // The picture of the taskbar entry: an ARGB32 cairo image surface, square.
    virtual void SetIcon(cairo_surface_t* icon) = 0;
    // A part of the window, in its coordinates, must be painted again.
    virtual void Invalidate(const TRect& rect) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // Shows a tooltip just below the pointer's picture (`pointer`, in window coordinates),
    // or just above it where it would not fit on the monitor below: never over the pointer.
    virtual void ShowTooltip(const std::string& text, const TRect& pointer) = 0;
    virtual void HideTooltip() = 0;

    virtual MonitorGeometry PrimaryMonitor() = 0;
    // Bits per pixel of the display.
    virtual int ColorDepth() = 0;

    // A modal box with one OK button; returns when it is dismissed.
    virtual void MessageBox(const MessageText& message, const std::string& caption, MessageIcon icon) = 0;

    // A repeating timer; the callback runs on the event loop every `milliseconds`.
    virtual std::uint64_t StartTimer(unsigned milliseconds, std::function<void()> callback) = 0;
    virtual void StopTimer(std::uint64_t id) = 0;

    // Delivers events until Quit.
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;
};

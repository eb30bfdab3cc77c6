#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility/AtkAccessibility.h"
#include "platform/controls/Backend.h"
#include "platform/gtk/CursorCache.h"
#include "platform/gtk/GlibTimers.h"
#include "platform/gtk/MessageDialog.h"
#include "platform/gtk/StartupNotification.h"
#include "platform/gtk/TooltipPopup.h"

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkWindow GdkWindow;
typedef struct _GMainLoop GMainLoop;
typedef union _GdkEvent GdkEvent;
typedef struct _GdkEventKey GdkEventKey;

// The backend of the real menu: one plain GDK window painted by the compositor, GLib's
// main loop and timers, and GTK's message boxes, GTK being started only for the first box.
class GtkBackend : public Backend {
public:
    // Opens the default display with GDK alone, taking nothing from the command line; the
    // launcher's start-up notification ends with the first frame. Without a display: null,
    // and `error` says why in one line.
    static std::unique_ptr<GtkBackend> Open(StartupNotification startup, std::string& error);
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    // A later start's request (StartupNotification::Request): the window comes to the front
    // and the later launch's notification ends.
    void BringToFront(const std::string& request);

    void PrepareWindow(int width, int height) override;
    void CreateWindow(TForm& form) override;
    void ShowWindow(int left, int top) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(cairo_surface_t* icon) override;
    void Invalidate(const TRect& rect) override;
    void SetCursor(TCursor cursor) override;
    void ShowTooltip(const std::string& text, const TRect& pointer) override;
    void HideTooltip() override;

    MonitorGeometry PrimaryMonitor() override;
    int ColorDepth() override;

    void MessageBox(const MessageText& message, const std::string& caption, MessageIcon icon) override;

    std::uint64_t StartTimer(unsigned milliseconds, std::function<void()> callback) override;
    void StopTimer(std::uint64_t id) override;

    void RunLoop() override;
    void Quit() override;

private:
    GtkBackend(GdkDisplay* display, StartupNotification startup);

    static void HandleEvent(GdkEvent* event, void* backend);
    // Whether the pointer is elsewhere on the screen than where the window last saw it;
    // remembers where it is now.
    bool PointerMoved(double rootX, double rootY);
    // Whether a pointer that crossed into the window is to be taken as one that moved.
    bool PointerEntered(double rootX, double rootY);
    // Whether an assistive tool kept the key for itself.
    bool KeyTakenByTools(const GdkEventKey& key);
    // Events of the menu window; false for any other window's.
    bool HandleWindowEvent(GdkEvent* event);
    // The native window, hidden, with everything that does not depend on the form.
    void MakeWindow(int width, int height);
    void Paint(GdkEvent* event);
    void ApplyIcon();
    // Assistive tools see the window from just after its first frame on, or from the first
    // box on if that comes earlier, so that the box is not the whole program to them.
    void ScheduleAccessibility();
    void StartAccessibility();

    GdkDisplay* display_;
    GMainLoop* loop_;
    bool quitRequested_ = false;
    bool gtkStarted_ = false;
    StartupNotification startup_;
    // The boxes up, the newest last: the menu window takes no input while there is one.
    std::vector<MessageDialog*> openBoxes_;

    TForm* form_ = nullptr;
    GdkWindow* window_ = nullptr;
    bool windowShown_ = false;  // put on the screen once, by ShowWindow
    bool mapped_ = false;       // the server has put it there
    bool completionScheduled_ = false;
    unsigned completionIdle_ = 0;
    // What is set before the window exists is applied when it is made.
    std::string title_;
    std::vector<long> icon_;  // the _NET_WM_ICON property
    TCursor cursor_ = crDefault;
    bool pointerKnown_ = false;
    double pointerX_ = 0;
    double pointerY_ = 0;

    CursorCache cursors_;
    TooltipPopup tooltip_;
    GlibTimers timers_;
    bool accessibilityTried_ = false;
    unsigned accessibilityIdle_ = 0;
    std::unique_ptr<AtkAccessibility> accessibility_;
};

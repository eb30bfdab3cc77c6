#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/Backend.h"
#include "platform/headless/Frame.h"
#include "platform/system/TColor.h"
#include "platform/shell/OpenAction.h"

// The backend of tests and of the authoring tool: the same control tree and compositor as
// the real window, with a clock that moves only when told, recorded boxes and injected
// mouse and keyboard input; its "open" action records what it is asked.
class HeadlessBackend : public Backend, public OpenAction {
public:
    struct RecordedBox {
        std::string text;
        std::string detail;
        std::string caption;
        MessageIcon icon;
        bool windowShown;  // whether the menu window was on the screen when the box came
        TCursor cursor;    // the cursor the window showed meanwhile
    };
    struct RecordedLaunch {
        std::string command;
        TCursor cursor;  // the cursor shown when the "open" action was asked
    };
    struct Tooltip {
        std::string text;
        // Where it goes where it fits: its top-left corner just below the pointer's picture.
        int x = 0;
        int y = 0;
        TRect pointer;  // what it must not cover
    };

    HeadlessBackend() = default;
    explicit HeadlessBackend(MonitorGeometry monitor, int colorDepth = 24);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Backend
    void CreateWindow(TForm& form) override;
    void ShowWindow(int left, int top) override;
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetIcon(cairo_surface_t*) override { hasIcon_ = true; }
    void Invalidate(const TRect& rect) override;
    void SetCursor(TCursor cursor) override { cursor_ = cursor; }
    void ShowTooltip(const std::string& text, const TRect& pointer) override;
    void HideTooltip() override { tooltip_.reset(); }
    MonitorGeometry PrimaryMonitor() override { return monitor_; }
    int ColorDepth() override { return colorDepth_; }
    void MessageBox(const MessageText& message, const std::string& caption, MessageIcon icon) override;
    std::uint64_t StartTimer(unsigned milliseconds, std::function<void()> callback) override;
    void StopTimer(std::uint64_t id) override;
    void RunLoop() override {}
    void Quit() override { quit_ = true; }

    // OpenAction
    std::int32_t ShellExecuteOpen(const std::string& command) override;
    std::string FailureReason() const override;

    // The clock: runs every timer that falls due within the next `milliseconds`, in order.
    void Advance(std::uint64_t milliseconds);
    std::uint64_t Now() const { return now_; }
    std::size_t RunningTimers() const { return timers_.size(); }

    // Mouse input at window coordinates, delivered only while the window is on the screen.
    void MoveMouse(int x, int y);
    void Press(int x, int y, TMouseButton button = TMouseButton::mbLeft);
    void Release(int x, int y, TMouseButton button = TMouseButton::mbLeft);
    void Click(int x, int y);
    void LeaveWindow();
    // A key pressed while the window has the keyboard focus.
    void PressKey(TKey key, TShiftState shift = {});

    // What a person would see.
    bool WindowShown() const { return shown_; }
    int WindowLeft() const { return left_; }
    int WindowTop() const { return top_; }
    const std::string& Title() const { return title_; }
    bool HasIcon() const { return hasIcon_; }
    TCursor Cursor() const { return cursor_; }
    const std::optional<Tooltip>& ShownTooltip() const { return tooltip_; }
    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    bool QuitRequested() const { return quit_; }

    // The "open" action records what it was asked and answers with LaunchResult.
    const std::vector<RecordedLaunch>& Launches() const { return launches_; }
    std::int32_t LaunchResult = 42;

    // Repaints since the last reset: how many rectangles and how many pixels they cover.
    std::size_t DamageCount() const { return damageCount_; }
    std::uint64_t DamageArea() const { return damageArea_; }
    void ResetDamage();

    // Repaints what was damaged since the last call into a frame kept between calls, the way
    // a window's expose handler would.
    void PaintDamage();

    // The whole window as it is drawn now, as 0x00RRGGBB pixels.
    std::vector<std::uint32_t> RenderPixels() const;
    // A box outlined over the frame with a line of text at its corner, for showing where
    // controls are.
    struct FrameMark {
        TRect box;
        std::string text;
        TColor color;
    };
    // The window as it is drawn now, with the marks drawn over it.
    Frame RenderFrame(const std::vector<FrameMark>& marks = {}) const;
    // Writes that frame as a PNG file; false when it can't be written.
    bool WritePng(const std::string& path, const std::vector<FrameMark>& marks = {}) const
    {
        return RenderFrame(marks).WritePng(path);
    }

private:
    struct Timer {
        std::uint64_t due;
        unsigned interval;
        std::function<void()> callback;
    };

    MonitorGeometry monitor_{0, 0, 1024, 768};
    int colorDepth_ = 24;
    TForm* form_ = nullptr;
    bool shown_ = false;
    int left_ = 0;
    int top_ = 0;
    std::string title_;
    bool hasIcon_ = false;
    TCursor cursor_ = crDefault;
    std::optional<Tooltip> tooltip_;
    std::vector<RecordedBox> boxes_;
    std::vector<RecordedLaunch> launches_;
    bool quit_ = false;
    std::uint64_t now_ = 0;
    std::uint64_t nextTimer_ = 1;
    std::map<std::uint64_t, Timer> timers_;
    std::vector<TRect> damage_;
    cairo_surface_t* frame_ = nullptr;
    std::size_t damageCount_ = 0;
    std::uint64_t damageArea_ = 0;
};

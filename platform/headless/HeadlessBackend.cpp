/*
 * Stands in for a window system by recording what the form asks for and passing on input only when
 * told to. CreateWindow supplies the form that input and drawing go to; mouse and key events reach
 * it only between ShowWindow and Quit. Advance drives the timers on a simulated clock. Invalidate
 * feeds both the pending rectangles that PaintDamage consumes and the running totals, while
 * RenderPixels and RenderFrame draw afresh and leave that state alone.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cairo.h>

#include "platform/controls/TForm.h"
#include "platform/graphics/CairoColor.h"
#include "platform/headless/Frame.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TextLayout.h"
#include "platform/render/Compositor.h"

HeadlessBackend::HeadlessBackend(MonitorGeometry monitor, int colorDepth) : monitor_(monitor), colorDepth_(colorDepth) {}

HeadlessBackend::~HeadlessBackend()
{
    if (frame_)
        cairo_surface_destroy(frame_);
}

void HeadlessBackend::CreateWindow(TForm& form)
{
    form_ = &form;
}

void HeadlessBackend::ShowWindow(int left, int top)
{
    shown_ = true;
    left_ = left;
    top_ = top;
}

void HeadlessBackend::Invalidate(const TRect& rect)
{
    ++damageCount_;
    damage_.push_back(rect);
    // Overlaps are counted again: two 10 by 10 rectangles on the same spot add 200.
    damageArea_ += static_cast<std::uint64_t>(rect.Width()) * static_cast<std::uint64_t>(rect.Height());
}

void HeadlessBackend::ShowTooltip(const std::string& text, const TRect& pointer)
{
    tooltip_ = Tooltip{text, pointer.left, pointer.bottom, pointer};
}

void HeadlessBackend::MessageBox(const MessageText& message, const std::string& caption, MessageIcon icon)
{
    // The window state and cursor are copied now, since both may change after the box.
    boxes_.push_back({message.text, message.detail, caption, icon, shown_, cursor_});
}

std::int32_t HeadlessBackend::ShellExecuteOpen(const std::string& command)
{
    launches_.push_back({command, cursor_});
    return LaunchResult;
}

std::string HeadlessBackend::FailureReason() const
{
    // Worded from the current LaunchResult, not from a recorded launch, so it follows whatever the
    // test has set.
    return StartFailureReason({LaunchResult});
}

std::uint64_t HeadlessBackend::StartTimer(unsigned milliseconds, std::function<void()> callback)
{
    const std::uint64_t id = nextTimer_++;
    // The first run is a whole interval away, and the timer then repeats until StopTimer.
    timers_[id] = Timer{now_ + milliseconds, milliseconds, std::move(callback)};
    return id;
}

void HeadlessBackend::StopTimer(std::uint64_t id)
{
    timers_.erase(id);
}

void HeadlessBackend::Advance(std::uint64_t milliseconds)
{
    const std::uint64_t end = now_ + milliseconds;
    for (;;) {
        // The timers are searched anew each round because a callback may add or remove some. The
        // strict comparison gives a tie to the lower id. With intervals of 30 and 50 started at 0,
        // Advance(100) fires at 30, 50, 60, 90 and 100.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == timers_.end())
            break;
        // The clock moves first, so a timer started by the callback counts from this moment.
        now_ = next->second.due;
        // Rescheduled before the callback, which may erase this entry and leave `next` dangling.
        next->second.due += next->second.interval;
        // The callback may stop or start timers, so it runs from a copy.
        auto callback = next->second.callback;
        callback();
    }
    now_ = end;
}

void HeadlessBackend::MoveMouse(int x, int y)
{
    if (shown_ && form_ && !quit_)
        form_->MouseMoveAt(x, y, {});
}

void HeadlessBackend::Press(int x, int y, TMouseButton button)
{
    if (shown_ && form_ && !quit_)
        form_->MouseDownAt(button, x, y, {});
}

void HeadlessBackend::Release(int x, int y, TMouseButton button)
{
    if (shown_ && form_ && !quit_)
        form_->MouseUpAt(button, x, y, {});
}

void HeadlessBackend::Click(int x, int y)
{
    // Each step checks the window state again, so if the press leads to Quit, the release is not
    // delivered.
    MoveMouse(x, y);
    Press(x, y);
    Release(x, y);
}

void HeadlessBackend::LeaveWindow()
{
    if (shown_ && form_ && !quit_)
        form_->MouseLeft();
}

void HeadlessBackend::PressKey(TKey key, TShiftState shift)
{
    if (shown_ && form_ && !quit_)
        form_->KeyDownAt(key, shift);
}

void HeadlessBackend::PaintDamage()
{
    if (!form_)
        return;
    if (!frame_) {
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, form_->Width(), form_->Height());
        // A new frame has no earlier content to keep, so the whole window replaces the rectangles
        // gathered so far.
        damage_.assign(1, {0, 0, form_->Width(), form_->Height()});
    }
    if (damage_.empty())
        return;
    cairo_t* cr = cairo_create(frame_);
    render::PaintWindow(*form_, cr, damage_);
    cairo_destroy(cr);
    damage_.clear();
}

void HeadlessBackend::ResetDamage()
{
    // Drops the pending rectangles too, whereas PaintDamage drops only those and keeps the totals.
    damage_.clear();
    damageCount_ = 0;
    damageArea_ = 0;
}

std::vector<std::uint32_t> HeadlessBackend::RenderPixels() const
{
    if (!form_)
        return {};
    cairo_surface_t* surface = render::RenderWindow(*form_);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // The top byte of an RGB24 pixel is undefined, so it is masked off to make pixels
        // comparable. Rows are packed without stride padding: in a window 4 wide, pixel (1, 2)
        // lands at index 9.
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = row[x] & 0x00FFFFFF;
    }
    cairo_surface_destroy(surface);
    return pixels;
}

namespace {

// Each box as a one-pixel outline on its edge pixels, its text on a dark strip just
// inside its top-left corner (or below the box where the box is too near the top), so the
// text stays readable over any backdrop.
void DrawMarks(cairo_surface_t* surface, const std::vector<HeadlessBackend::FrameMark>& marks)
{
    cairo_t* cr = cairo_create(surface);
    TFont font;
    font.SetHeight(8);
    font.SetColor(clWhite);
    for (const HeadlessBackend::FrameMark& mark : marks) {
        render::SetSourceColor(cr, mark.color);
        cairo_set_line_width(cr, 1);
        // Cairo centres a stroke on its path, so the half pixel makes the line fill whole pixels:
        // a box 10 wide at left 10 runs from 10.5 to 19.5 and covers columns 10 and 19.
        cairo_rectangle(cr, mark.box.left + 0.5, mark.box.top + 0.5, mark.box.Width() - 1, mark.box.Height() - 1);
        cairo_stroke(cr);
        const render::TextSize size = render::MeasureText(font, mark.text);
        const int x = mark.box.left + 1;
        // The strip sits on top of the box if its height fits there, otherwise it starts at the
        // bottom edge. For text 10 high, a box at top 25 puts it at 15; a box from 4 to 30 puts it
        // at 30.
        const int y = mark.box.top >= size.height ? mark.box.top - size.height : mark.box.bottom;
        cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
        cairo_rectangle(cr, x, y, size.width + 2, size.height);
        cairo_fill(cr);
        render::DrawText(cr, font, mark.text, x + 1, y);
    }
    cairo_destroy(cr);
}

}  // namespace

Frame HeadlessBackend::RenderFrame(const std::vector<FrameMark>& marks) const
{
    if (!form_)
        return Frame(nullptr);
    cairo_surface_t* surface = render::RenderWindow(*form_);
    if (!marks.empty())
        DrawMarks(surface, marks);
    // The frame takes over the surface, so it is not destroyed here.
    return Frame(surface);
}

#include "platform/controls/TForm.h"

#include "platform/controls/TApplication.h"
#include "platform/graphics/CairoColor.h"

namespace {

// How long the pointer rests before a tooltip comes, and how long it stays.
constexpr unsigned kHintPauseMs = 500;
constexpr unsigned kHintHideMs = 2500;
// How far the pointer's picture reaches below its hot spot: a tooltip stays clear of it.
constexpr int kPointerPictureHeight = 20;

}  // namespace

int CenteredOffset(int displaySize, int windowSize)
{
    const int offset = (displaySize - windowSize) / 2;
    return offset < 0 ? 0 : offset;
}

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    SetAccessibleRole(TAccessibleRole::Frame);
}

TForm::~TForm()
{
    StopHintTimer();
    if (accessibility_)
        accessibility_->WindowDestroyed();
}

void TForm::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    SetAccessibleName(caption_);
}

void TForm::SetActiveControl(TControl* control)
{
    if (control == activeControl_)
        return;
    activeControl_ = control;
    if (accessibility_)
        accessibility_->FocusChanged(control);
}

void TForm::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Invalidate();
}

void TForm::Close()
{
    if (Application() && Application()->MainForm() == this)
        Application()->Terminate();
}

void TForm::ShowFirstTime()
{
    if (OnShow)
        Application()->Deliver([&] { OnShow(this); });
    Backend& backend = Application()->GetBackend();
    const MonitorGeometry monitor = backend.PrimaryMonitor();
    SetBounds(CenteredOffset(monitor.width, Width()), CenteredOffset(monitor.height, Height()), Width(), Height());
    backend.ShowWindow(monitor.x + Left(), monitor.y + Top());
    UpdateCursor();
}

void TForm::MouseMoveAt(int x, int y, TShiftState shift)
{
    pointerInside_ = true;
    pointerX_ = x;
    pointerY_ = y;
    const Hit hit = ControlAt(x, y);
    PointAt(hit.control);
    if (hit.control && hit.control->OnMouseMove)
        Application()->Deliver([&] { hit.control->OnMouseMove(hit.control, shift, hit.x, hit.y); });
}

void TForm::MouseDownAt(TMouseButton button, int x, int y, TShiftState)
{
    HideHint();
    if (button == TMouseButton::mbLeft)
        pressed_ = ControlAt(x, y).control;
}

void TForm::MouseUpAt(TMouseButton button, int x, int y, TShiftState)
{
    if (button != TMouseButton::mbLeft)
        return;
    TControl* pressed = pressed_;
    pressed_ = nullptr;
    // A click is a press and a release on the same control.
    TControl* released = ControlAt(x, y).control;
    if (released && released == pressed && released->OnClick)
        Application()->Deliver([&] { released->OnClick(released); });
}

void TForm::MouseLeft()
{
    pointerInside_ = false;
    PointAt(nullptr);
}

void TForm::KeyDownAt(TKey key, TShiftState shift)
{
    // As a press of a mouse button does, a key puts the tooltip away.
    HideHint();
    if (OnKeyDown)
        Application()->Deliver([&] { OnKeyDown(this, key, shift); });
}

void TForm::ActivatedAt(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (accessibility_)
        accessibility_->ActiveChanged(active);
}

bool TForm::Busy() const
{
    if (!Application())
        return false;
    const TCursor cursor = Application()->Screen().Cursor();
    return cursor == crAppStart || cursor == crHourGlass;
}

void TForm::ScreenCursorChanged()
{
    UpdateCursor();
    if (Busy() == busy_)
        return;
    busy_ = !busy_;
    if (accessibility_)
        accessibility_->BusyChanged(busy_);
}

void TForm::AccessibilityChanged(TControl& control)
{
    if (accessibility_)
        accessibility_->ControlChanged(control);
}

void TForm::PointAt(TControl* control)
{
    if (control == pointed_)
        return;
    pointed_ = control;
    HideHint();
    UpdateCursor();
    if (control && control->ShowHint() && !TooltipText(control->Hint()).empty())
        hintTimer_ = Application()->StartTimer(kHintPauseMs, [this] { ShowPendingHint(); });
}

void TForm::ShowPendingHint()
{
    StopHintTimer();
    if (!pointed_ || hintShown_)
        return;
    // The hint is read when it comes up, so a page change while the pointer rests shows
    // the item that is there now.
    const std::string text = TooltipText(pointed_->Hint());
    if (text.empty() || !pointed_->Showing())
        return;
    Application()->GetBackend().ShowTooltip(text, {pointerX_, pointerY_, pointerX_ + 1, pointerY_ + kPointerPictureHeight});
    hintShown_ = true;
    hintTimer_ = Application()->StartTimer(kHintHideMs, [this] { HideHint(); });
}

void TForm::HideHint()
{
    StopHintTimer();
    if (hintShown_) {
        hintShown_ = false;
        Application()->GetBackend().HideTooltip();
    }
}

void TForm::StopHintTimer()
{
    if (hintTimer_ && Application()) {
        Application()->GetBackend().StopTimer(hintTimer_);
    }
    hintTimer_ = 0;
}

void TForm::UpdateCursor()
{
    TCursor cursor = Application()->Screen().Cursor();
    // Asked afresh, since the control under a resting pointer may take the mouse again
    // now (the end of a pause) or no longer.
    if (cursor == crDefault && pointerInside_) {
        if (TControl* under = ControlAt(pointerX_, pointerY_).control)
            cursor = under->Cursor();
    }
    if (cursorKnown_ && cursor == shownCursor_)
        return;
    cursorKnown_ = true;
    shownCursor_ = cursor;
    Application()->GetBackend().SetCursor(cursor);
}

void TForm::InvalidateRect(const TRect& rect)
{
    if (Application() && Application()->MainForm() == this)
        Application()->GetBackend().Invalidate(rect);
}

void TForm::Paint(cairo_t* cr) const
{
    render::SetSourceColor(cr, color_);
    cairo_paint(cr);
}

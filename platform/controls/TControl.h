#pragma once

#include <string>

#include "platform/controls/TComponent.h"

typedef struct _cairo cairo_t;

class TWinControl;
class TForm;

// A rectangle on its parent that can paint itself and take mouse events.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    // The box in the parent's coordinates.
    const TRect& BoundsRect() const { return bounds_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint) { showHint_ = showHint; }

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

    // Visible, and so is every parent.
    bool Showing() const;
    // The window the control lies on, or null while it has none.
    TForm* Form();
    // The box in the window's coordinates, not clipped by the parents.
    TRect WindowRect() const;

    // Paints the control in its own coordinates; the caller clips to the box.
    virtual void Paint(cairo_t*) const {}
    // Whether Paint covers every pixel of the box with opaque colour, so that nothing
    // beneath needs painting.
    virtual bool PaintsWholeBox() const { return false; }

    // Marks the part of the box that the parents let be seen for repainting.
    void Invalidate();

protected:
    // Controls that size themselves to their content call this; it skips the repaint
    // when nothing moved.
    void AdjustSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

private:
    friend class TWinControl;

    TWinControl* parent_ = nullptr;
    TRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
};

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

    // What an assistive tool is told of the control.
    TAccessibleRole AccessibleRole() const { return accessibleRole_; }
    void SetAccessibleRole(TAccessibleRole role);
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string name);
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(std::string description);
    // Another control that makes one item with this one to an assistive tool, as a button
    // picture does with its caption; its box joins this one's while it is visible.
    TControl* AccessiblePart() const { return accessiblePart_; }
    void SetAccessiblePart(TControl* part);
    // The item's box in the window's coordinates, as a tool is told it: what a click on the
    // item hits.
    TRect AccessibleRect() const;
    // Whether the control can take the keyboard focus, and where it comes in the order in
    // which the keyboard reaches the controls (-1: in no order, after those that have one).
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

    // Visible, and so is every parent.
    bool Showing() const;
    // Showing and enabled, and so is every parent: a click would reach it.
    bool TakesInput() const;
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
    // Tells the window's accessibility listener, if it has one, that the control changed.
    void AccessibilityChanged();

private:
    friend class TWinControl;

    TWinControl* parent_ = nullptr;
    TRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
    TAccessibleRole accessibleRole_ = TAccessibleRole::None;
    std::string accessibleName_;
    std::string accessibleDescription_;
    TControl* accessiblePart_ = nullptr;
    bool tabStop_ = false;
    int tabOrder_ = -1;
};

// The part of a hint shown as the tooltip and told to assistive tools: up to its first "|".
std::string TooltipText(const std::string& hint);

#pragma once

#include <vector>

#include "platform/controls/TControl.h"

// A control that holds others. Its children are stacked in the order they were put on it:
// a later one lies above an earlier one.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return controls_; }

    // The uppermost visible and enabled control under a point of this control's client area,
    // with the point in that control's coordinates. A disabled container lets nothing on
    // it take the mouse, so a point over it gives no control at all.
    struct Hit {
        TControl* control = nullptr;
        int x = 0;
        int y = 0;
    };
    Hit ControlAt(int x, int y);

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
};

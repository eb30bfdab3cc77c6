#pragma once

#include "platform/controls/TWinControl.h"
#include "platform/system/TColor.h"

// A container filled with its own colour. Disabling it keeps the mouse from everything on it.
class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    void Paint(cairo_t* cr) const override;
    bool PaintsWholeBox() const override { return true; }

private:
    TColor color_ = clBtnFace;
};

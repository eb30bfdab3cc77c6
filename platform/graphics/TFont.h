#pragma once

#include <functional>
#include <string>

#include "platform/system/TColor.h"

// A control's font. Height is the character height in pixels, used unscaled whatever the
// display's density, because the window's layout was drawn in pixels.
class TFont {
public:
    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    bool Bold() const { return bold_; }
    TColor Color() const { return color_; }

    void SetName(std::string name);
    void SetHeight(int height);
    void SetBold(bool bold);
    void SetColor(TColor color);
    // Takes every property of `other` (not its OnChange) with one notice: a label sized to
    // its caption is measured again once, in the font it ends up with.
    void Assign(const TFont& other);

    // Told when a property changes to a different value; sizes change only through
    // name, height or style, so the owner learns which kind of change it was.
    std::function<void(bool metricsChanged)> OnChange;

private:
    void Changed(bool metricsChanged);

    std::string name_ = "Arial";
    int height_ = 11;
    bool bold_ = false;
    TColor color_ = clWindowText;
};

/*
 * Each setter ignores a value equal to the present one; otherwise it stores the value and then
 * calls OnChange, if set, saying whether text may now measure differently.
 */
#include "platform/graphics/TFont.h"

void TFont::SetName(std::string name)
{
    if (name == name_)
        return;
    name_ = std::move(name);
    Changed(true);
}

void TFont::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    Changed(true);
}

void TFont::SetBold(bool bold)
{
    if (bold == bold_)
        return;
    bold_ = bold;
    Changed(true);
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    // A new colour needs a repaint but leaves text sizes as they were.
    Changed(false);
}

void TFont::Assign(const TFont& other)
{
    // The comparison must come before the copying, which would erase the differences. If only the
    // colour differs, the owner gets a single notice with false.
    const bool metricsChanged = other.name_ != name_ || other.height_ != height_ || other.bold_ != bold_;
    const bool changed = metricsChanged || other.color_ != color_;
    name_ = other.name_;
    height_ = other.height_;
    bold_ = other.bold_;
    color_ = other.color_;
    if (changed)
        Changed(metricsChanged);
}

void TFont::Changed(bool metricsChanged)
{
    if (OnChange)
        OnChange(metricsChanged);
}

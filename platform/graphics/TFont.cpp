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
    Changed(false);
}

void TFont::Changed(bool metricsChanged)
{
    if (OnChange)
        OnChange(metricsChanged);
}

#include "platform/system/TColor.h"

std::uint32_t ColorToRGB(TColor color)
{
    // The few system colours the menu uses, with this desktop's values.
    switch (color) {
    case clBtnFace: return 0xC0C0C0;
    case clWindowText: return 0x000000;
    case clInfoBk: return 0xFFFFE1;
    case clInfoText: return 0x000000;
    default: break;
    }
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

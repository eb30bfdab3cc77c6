#pragma once

#include <cstdint>

// A colour laid out as 0x00BBGGRR. Values with the top byte 0xFF name system colours.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clInfoBk = 0xFF000018;
inline constexpr TColor clInfoText = 0xFF000017;

// The red, green and blue a colour is drawn with, as 0x00RRGGBB. System colours take this
// desktop's values; any other value is drawn from its low 24 bits.
std::uint32_t ColorToRGB(TColor color);

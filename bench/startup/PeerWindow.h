#pragma once

// What every peer program of the start-up benchmark shows, so that the driver can tell from
// one pixel of the screen that its first frame is there: a 600 x 400 window in the middle of
// the screen, filled with its own colour, with a line of text in its top-left corner.
inline constexpr int kPeerWidth = 600;
inline constexpr int kPeerHeight = 400;
inline constexpr double kPeerRed = 0x20 / 255.0;
inline constexpr double kPeerGreen = 0x60 / 255.0;
inline constexpr double kPeerBlue = 0xA0 / 255.0;
inline constexpr unsigned long kPeerPixel = 0x2060A0;
inline constexpr const char* kPeerText = "Install the sample";
// Where the pointer sweep's repaint of the bare GDK window goes: a small box at the pointer.
inline constexpr int kPeerHoverBoxWidth = 40;
inline constexpr int kPeerHoverBoxHeight = 20;

#pragma once

#include <cstdint>
#include <vector>

// A rectangle of the screen as 0xRRGGBB values, from an X server or a compositor's output.
class Screenshot {
public:
    Screenshot(int left, int top, int width, int height, std::vector<std::uint32_t> pixels);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // In screen coordinates; 0xFFFFFFFF outside the captured rectangle.
    std::uint32_t At(int x, int y) const;
    // How many pixels of the rectangle, in screen coordinates, have this colour.
    int Count(std::uint32_t rgb, int x, int y, int width, int height) const;

private:
    int left_, top_, width_, height_;
    std::vector<std::uint32_t> pixels_;
};

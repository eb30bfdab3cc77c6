#pragma once

#include <cstdint>
#include <vector>

// The program's own taskbar picture, a disc, as size × size premultiplied ARGB pixels.
std::vector<std::uint32_t> ApplicationIconPixels(int size);

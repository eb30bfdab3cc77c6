#include "tools/PlaceholderArt.h"

#include <functional>

namespace placeholder {

namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// BITMAPFILEHEADER, BITMAPINFOHEADER (BI_RGB), then the rows bottom-up, each padded to
// four bytes, in blue-green-red order.
std::string Bitmap(int width, int height, const std::function<Rgb(int x, int y)>& pixel)
{
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string bytes = "BM";
    PutLittleEndian(bytes, 14 + 40 + pixelBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 14 + 40, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    for (int field = 0; field < 6; ++field)
        PutLittleEndian(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = pixel(x, y);
            bytes += {static_cast<char>(colour.blue), static_cast<char>(colour.green), static_cast<char>(colour.red)};
        }
        bytes.append(rowBytes - static_cast<std::uint32_t>(width) * 3, '\0');
    }
    return bytes;
}

bool Inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

std::string Backdrop(bool lowColour)
{
    return Bitmap(600, 400, [lowColour](int x, int y) -> Rgb {
        // The menu's design places: group one from 99,241, group two from 467,279 and the
        // copyright line at 143,164.
        const bool place = Inside(x, y, 90, 232, 420, 362) || Inside(x, y, 458, 270, 552, 380) ||
                           Inside(x, y, 134, 156, 420, 186);
        if (lowColour)
            return place ? Rgb{0, 0, 128} : Rgb{0, 0, 0};
        const auto shade = static_cast<std::uint8_t>(24 + y * 40 / 400);
        return place ? Rgb{static_cast<std::uint8_t>(shade + 16), static_cast<std::uint8_t>(shade + 24),
                           static_cast<std::uint8_t>(shade + 72)}
                     : Rgb{static_cast<std::uint8_t>(shade / 2), static_cast<std::uint8_t>(shade / 2), shade};
    });
}

std::string Button(bool glowing)
{
    return Bitmap(76, 44, [glowing](int x, int y) -> Rgb {
        // A bar 4 pixels in from every edge with its corners cut, so that the magenta
        // ground shows around it and at the bottom-left pixel.
        const int dx = x < 12 ? 12 - x : x > 63 ? x - 63 : 0;
        const int dy = y < 16 ? 16 - y : y > 27 ? y - 27 : 0;
        if (dx * dx + dy * dy > 12 * 12 || x < 4 || x > 71 || y < 4 || y > 39)
            return Rgb{255, 0, 255};
        return glowing ? Rgb{40, 110, 220} : Rgb{32, 72, 160};
    });
}

}  // namespace placeholder

#pragma once

#include <string>

#include "platform/graphics/TextLayout.h"

// A caption as the menu draws it, cut around the character its single "&" underlines
// (that character whole, however many bytes of UTF-8 it takes); all of it lies in `before`
// when nothing is underlined.
struct ShownCaption {
    std::string before;
    std::string underlined;
    std::string after;
};

inline ShownCaption ShowCaption(const std::string& caption)
{
    const render::AcceleratedText shown = render::StripAccelerators(caption);
    if (shown.underlinedByte < 0)
        return {shown.text, {}, {}};
    const std::size_t at = static_cast<std::size_t>(shown.underlinedByte);
    std::size_t end = at + 1;
    while (end < shown.text.size() && (static_cast<unsigned char>(shown.text[end]) & 0xC0) == 0x80)
        ++end;
    return {shown.text.substr(0, at), shown.text.substr(at, end - at), shown.text.substr(end)};
}

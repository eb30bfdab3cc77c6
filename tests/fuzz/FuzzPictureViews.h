#pragma once

// The two ways the menu shows a picture, for the decoder targets: as a backdrop (its top-left
// 600x400) and as a button (the centred 76x44 of its box). Each decoded picture must keep
// exactly its visible part, and a refusal must say why: the lint prints it.

#include <cstddef>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace fuzzviews {

inline codecs::PixelRect Backdrop(int, int)
{
    return {0, 0, 600, 400};
}

inline codecs::PixelRect Button(int width, int height)
{
    return {-((76 - width) / 2), -((44 - height) / 2), 76, 44};
}

using View = codecs::PixelRect (*)(int width, int height);
inline constexpr View kViews[] = {Backdrop, Button};

// Traps unless the decoded picture keeps exactly the visible part of `view`, or the refusal
// says why.
template <typename T>
void Check(const codecs::Decoded<T>& decoded, const codecs::Image& (*imageOf)(const T&), View view)
{
    if (!decoded) {
        if (decoded.Reason().empty())
            __builtin_trap();
        return;
    }
    const codecs::Image& image = imageOf(*decoded);
    const codecs::PixelRect& region = image.region;
    const codecs::PixelRect expected = codecs::ClipToPicture(view(image.width, image.height), image.width, image.height);
    const bool same = region.x == expected.x && region.y == expected.y && region.width == expected.width &&
                      region.height == expected.height;
    if (!same || image.pixels.size() != static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height))
        __builtin_trap();
}

inline const codecs::Image& Itself(const codecs::Image& image)
{
    return image;
}

}  // namespace fuzzviews

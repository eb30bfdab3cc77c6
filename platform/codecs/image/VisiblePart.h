#pragma once

#include <functional>

#include "platform/codecs/image/Image.h"

namespace codecs {

// The part of a picture of the given size that can ever be seen, in picture coordinates
// (the caller knows where the picture is shown: the top-left 600x400 of a backdrop, the
// centred 76x44 of a button box). Decoders clip it to the picture and keep only its pixels,
// so what a picture costs is bounded by its box, whatever size its header claims.
using VisiblePart = std::function<PixelRect(int width, int height)>;

// For callers that show a picture whole (previews, tests).
inline PixelRect WholePicture(int width, int height)
{
    return {0, 0, width, height};
}

// `part` cut to a picture of width × height; empty (all zero) when they do not overlap.
PixelRect ClipToPicture(const PixelRect& part, int width, int height);

// The visible part of a picture of width × height, clipped to it.
inline PixelRect VisibleRegion(const VisiblePart& visible, int width, int height)
{
    return ClipToPicture(visible(width, height), width, height);
}

}  // namespace codecs

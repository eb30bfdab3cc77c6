#pragma once

#include <cstdint>

#include "platform/codecs/metafile/GdiGeometry.h"
#include "platform/codecs/metafile/GdiMapping.h"
#include "platform/codecs/metafile/GdiObjects.h"

namespace codecs {

// Text alignment flags, as in the files.
inline constexpr std::uint32_t kAlignUpdateCurrentPosition = 0x01;
inline constexpr std::uint32_t kAlignHorizontalMask = 0x06;  // left 0, right 2, centre 6
inline constexpr std::uint32_t kAlignVerticalMask = 0x18;    // top 0, bottom 8, baseline 24

// How a pen or brush meets the pixels under it (the binary raster operations of SetROP2),
// numbered as in the files: only these are played exactly, any other as Copy.
enum class Mix { Xor = 7, Nothing = 11, Copy = 13 };

// Everything SaveDC saves: the selected objects, the attributes and the coordinate spaces.
// Its defaults are those of a fresh device context.
struct GdiState {
    Pen pen;
    Brush brush;
    Font font{.face = "Arial"};
    ColorRef textColor = 0x000000;
    ColorRef backgroundColor = 0xFFFFFF;
    bool opaqueBackground = true;
    bool windingFill = false;
    bool clockwiseArcs = false;
    std::uint32_t textAlign = 0;
    Mix mix = Mix::Copy;
    GdiMapping mapping;
    Affine world;
    Point position;  // the current position, in logical units

    // Makes a pen, brush or font the current one; placeholders change nothing.
    void Select(const GdiObject& object);
};

}  // namespace codecs

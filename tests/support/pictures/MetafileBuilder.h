#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/codecs/image/Image.h"
#include "tests/support/bytes/ByteWriter.h"

namespace codecs::test {

// The parameters of one record: little-endian fields.
using Fields = ByteWriter;

// Writes an enhanced metafile: the header, the records given, and EMR_EOF. The reference
// device defaults to a 96-dpi screen, so that in MM_TEXT one logical unit is one pixel of a
// picture whose frame starts at 0.
class EmfBuilder {
public:
    EmfBuilder(std::int32_t frameRight, std::int32_t frameBottom) : frame_{0, 0, frameRight, frameBottom} {}
    EmfBuilder& Frame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    EmfBuilder& Handles(std::uint16_t count);
    // The reference device's size in pixels and in millimetres.
    EmfBuilder& Device(std::int32_t pixels, std::int32_t millimetres);
    EmfBuilder& Record(std::uint32_t type, const Fields& fields);
    // A record whose parameters are all 32-bit integers.
    EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> values);
    std::vector<std::byte> Build() const;

private:
    std::int32_t frame_[4];
    std::uint16_t handles_ = 16;
    std::int32_t devicePixels_ = 960;
    std::int32_t deviceMillimetres_ = 254;
    std::vector<std::byte> records_;
    std::uint32_t count_ = 0;
};

// Writes a placeable Windows metafile: the placeable header, the standard header, the
// records given and META_EOF.
class WmfBuilder {
public:
    WmfBuilder(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch)
        : box_{left, top, right, bottom}, unitsPerInch_(unitsPerInch) {}
    WmfBuilder& Objects(std::uint16_t count);
    WmfBuilder& Record(std::uint16_t function, const Fields& fields);
    // A record whose parameters are all 16-bit words, in file order (y before x).
    WmfBuilder& Record(std::uint16_t function, std::initializer_list<std::int16_t> words);
    std::vector<std::byte> Build() const;
    // The same file without the placeable header.
    std::vector<std::byte> BuildWithoutPlacement() const;

private:
    std::int16_t box_[4];
    std::uint16_t unitsPerInch_;
    std::uint16_t objects_ = 16;
    std::vector<std::byte> records_;
};

// A 24-bit bottom-up DIB (BITMAPINFOHEADER, then rows padded to 4 bytes) of `width` ×
// `height` pixels given top row first as 0x00RRGGBB; `header` and `bits` are the two halves.
struct TestDib {
    std::vector<std::byte> header;
    std::vector<std::byte> bits;
};
TestDib MakeDib(int width, int height, const std::vector<std::uint32_t>& topDownPixels);

// The parameters of EMR_EXTTEXTOUTW drawing `text` at (x, y), with `options` and `rect`.
Fields ExtTextOutFields(std::int32_t x, std::int32_t y, std::u16string_view text, std::uint32_t options = 0,
                        std::initializer_list<std::int32_t> rect = {0, 0, 0, 0});
// The parameters of EMR_EXTCREATEFONTINDIRECTW creating `face` in slot `index`.
Fields FontFields(std::uint32_t index, std::int32_t height, std::u16string_view face, std::int32_t weight = 400);

// The pixel at (x, y) as 0xAARRGGBB (premultiplied, as cairo keeps it).
std::uint32_t PixelAt(const Image& image, int x, int y);

// The smallest box holding every pixel of `color` (0xAARRGGBB); empty (width 0) when none.
PixelRect BoxOf(const Image& image, std::uint32_t color);

// The record numbers the tests write.
namespace emr {
enum : std::uint32_t {
    Polygon = 3, Polyline = 4, PolyPolygon = 8, SetWindowExt = 9, SetWindowOrg = 10, SetViewportExt = 11, SetViewportOrg = 12,
    SetMapMode = 17, SetBkMode = 18, SetPolyFillMode = 19, SetRop2 = 20, SetTextAlign = 22, SetTextColor = 24, SetBkColor = 25, MoveTo = 27,
    ExcludeClipRect = 29, IntersectClipRect = 30, SaveDc = 33, RestoreDc = 34, SetWorldTransform = 35,
    ModifyWorldTransform = 36, SelectObject = 37, CreatePen = 38, CreateBrush = 39, DeleteObject = 40, Ellipse = 42,
    Rectangle = 43, Pie = 47, LineTo = 54, BeginPath = 59, EndPath = 60, FillPath = 62, Comment = 70, StretchDibits = 81,
    CreateFont = 82, ExtTextOutW = 84, Polygon16 = 86, ExtCreatePen = 95,
};
}  // namespace emr

namespace wmf {
enum : std::uint16_t {
    SaveDc = 0x001E, SetBkMode = 0x0102, SetMapMode = 0x0103, RestoreDc = 0x0127, SelectObject = 0x012D,
    SetTextAlign = 0x012E, DeleteObject = 0x01F0, SetTextColor = 0x0209, SetWindowOrg = 0x020B, SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D, SetViewportExt = 0x020E, LineTo = 0x0213, MoveTo = 0x0214, CreatePen = 0x02FA,
    CreateFont = 0x02FB, CreateBrush = 0x02FC, Polygon = 0x0324, Rectangle = 0x041B, TextOut = 0x0521,
    PolyPolygon = 0x0538, StretchDib = 0x0F43,
};
}  // namespace wmf

// Stock object indexes as EMF records select them.
inline constexpr std::int32_t kNullPen = static_cast<std::int32_t>(0x80000008u);
inline constexpr std::int32_t kNullBrush = static_cast<std::int32_t>(0x80000005u);

inline constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
inline constexpr std::uint32_t kOpaqueGreen = 0xFF00FF00;
inline constexpr std::uint32_t kOpaqueBlue = 0xFF0000FF;
// The same colours as the files write them, 0x00BBGGRR.
inline constexpr std::int32_t kRed = 0x0000FF;
inline constexpr std::int32_t kGreen = 0x00FF00;
inline constexpr std::int32_t kBlue = 0xFF0000;

}  // namespace codecs::test

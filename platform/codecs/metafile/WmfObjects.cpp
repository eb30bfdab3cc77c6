#include <algorithm>

#include "platform/codecs/metafile/MetafileDib.h"
#include "platform/codecs/metafile/MetafileText.h"
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

enum : std::uint16_t {
    kCreatePalette = 0x00F7,
    kSelectObject = 0x012D,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kCreatePen = 0x02FA,
    kCreateFont = 0x02FB,
    kCreateBrush = 0x02FC,
    kCreateRegion = 0x06FF,
};

constexpr std::uint16_t kDibRgbColors = 0;
constexpr std::uint16_t kDibPatternStyle = 5;
constexpr std::uint16_t kDibPatternPointerStyle = 6;

// Writers often end the face name at its terminating NUL, so the record may hold fewer than
// the full 32 bytes of it.
Font ReadLogFont(ByteReader& record)
{
    double height = record.I16();
    record.Skip(2);  // average width: FIXME: condensed and expanded widths are drawn at the normal width
    int escapement = record.I16();
    record.Skip(2);  // orientation of each character, which GDI ties to the escapement
    int weight = record.I16();
    bool italic = record.U8() != 0;
    bool underline = record.U8() != 0;
    bool strikeout = record.U8() != 0;
    record.Skip(4);
    std::uint8_t pitchAndFamily = record.U8();
    std::string face = AnsiToUtf8(record.Bytes(std::min<std::size_t>(32, record.Remaining())));
    return MakeFont(std::move(face), height, escapement, weight, italic, underline, strikeout, pitchAndFamily);
}

// The brush style, the colour usage, then the packed bitmap. Other bitmaps, palette-relative
// colours and bitmaps we can't decode keep their slot as a placeholder.
GdiObject ReadPatternBrush(ByteReader& record, GdiCanvas& canvas)
{
    std::uint16_t style = record.U16();
    std::uint16_t usage = record.U16();
    if ((style != kDibPatternStyle && style != kDibPatternPointerStyle) || usage != kDibRgbColors)
        return PlaceholderObject{};
    auto parts = SplitPackedDib(record.Bytes(record.Remaining()));
    auto pattern = parts ? DecodeRecordBitmap(*parts, canvas) : std::nullopt;
    if (!pattern)
        return PlaceholderObject{};
    Brush brush;
    brush.kind = Brush::Kind::Pattern;
    brush.pattern = std::make_shared<const Image>(std::move(*pattern));
    return brush;
}

}  // namespace

// Every created object takes the lowest free slot of the table, even one we can't draw,
// since later records count on those indexes.
bool PlayWmfObjectRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    GdiObjectTable& objects = playback.objects;
    switch (function) {
    case kSelectObject:
        if (const GdiObject* object = objects.Find(record.U16()))
            playback.canvas.State().Select(*object);
        break;
    case kDeleteObject: objects.Remove(record.U16()); break;
    case kCreatePen: {
        std::uint16_t style = record.U16();
        double width = record.I16();
        record.Skip(2);  // the height of the width "point" is unused
        objects.Add(MakePen(style, width, record.U32(), false));
        break;
    }
    case kCreateBrush: {
        std::uint16_t style = record.U16();
        ColorRef color = record.U32();
        objects.Add(MakeBrush(style, color, record.U16()));
        break;
    }
    case kCreateFont: objects.Add(ReadLogFont(record)); break;
    case kDibCreatePatternBrush: objects.Add(ReadPatternBrush(record, playback.canvas)); break;
    case kCreatePatternBrush:
    case kCreatePalette:
    case kCreateRegion: objects.Add(PlaceholderObject{}); break;
    default: return false;
    }
    return true;
}

}  // namespace codecs

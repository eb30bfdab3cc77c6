#include <algorithm>
#include <vector>

#include "platform/codecs/metafile/EmfRecords.h"
#include "platform/codecs/metafile/MetafileDib.h"
#include "platform/codecs/metafile/MetafileText.h"

namespace codecs {

namespace {

enum : std::uint32_t {
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kCreatePalette = 49,
    kCreateFont = 82,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrush = 94,
    kCreateExtendedPen = 95,
};

constexpr std::uint32_t kStockObjectFlag = 0x80000000;
constexpr std::uint32_t kDibRgbColors = 0;

// Slot 0 stands for the metafile itself and never holds an object.
void Put(MetafilePlayback& playback, std::uint32_t index, GdiObject object)
{
    if (index != 0)
        playback.objects.Put(index, std::move(object));
}

void Select(MetafilePlayback& playback, std::uint32_t index)
{
    GdiState& state = playback.canvas.State();
    if (index & kStockObjectFlag) {
        if (auto stock = StockObject(index & ~kStockObjectFlag))
            state.Select(*stock);
    } else if (const GdiObject* object = playback.objects.Find(index)) {
        state.Select(*object);
    }
}

Font ReadLogFont(ByteReader& record)
{
    double height = record.I32();
    record.Skip(4);  // average width: FIXME: condensed and expanded widths are drawn at the normal width
    int escapement = record.I32();
    record.Skip(4);  // orientation of each character, which GDI ties to the escapement
    int weight = record.I32();
    bool italic = record.U8() != 0;
    bool underline = record.U8() != 0;
    bool strikeout = record.U8() != 0;
    record.Skip(4);
    std::uint8_t pitchAndFamily = record.U8();
    std::string face = Utf16ToUtf8(record.Bytes(64));
    return MakeFont(std::move(face), height, escapement, weight, italic, underline, strikeout, pitchAndFamily);
}

// ihBrush, iUsage, then offset and size of the bitmap's header and of its bits.
void CreatePatternBrush(ByteReader& record, MetafilePlayback& playback)
{
    std::uint32_t index = record.U32();
    std::uint32_t usage = record.U32();
    std::uint32_t infoOffset = record.U32();
    std::uint32_t infoSize = record.U32();
    std::uint32_t bitsOffset = record.U32();
    std::uint32_t bitsSize = record.U32();
    ByteReader info = record.Sub(infoOffset, infoSize);
    ByteReader bits = record.Sub(bitsOffset, bitsSize);
    if (info.Failed() || bits.Failed()) {
        record.Fail();
        return;
    }
    // Palette-relative colour tables mean nothing without the palette: such brushes, and
    // bitmaps we can't decode, keep their slot as a placeholder.
    std::optional<Image> pattern;
    if (usage == kDibRgbColors)
        pattern = DecodeRecordBitmap({info.Bytes(infoSize), bits.Bytes(bitsSize)}, playback.canvas);
    if (!pattern)
        return Put(playback, index, PlaceholderObject{});
    Brush brush;
    brush.kind = Brush::Kind::Pattern;
    brush.pattern = std::make_shared<const Image>(std::move(*pattern));
    Put(playback, index, std::move(brush));
}

}  // namespace

bool PlayEmfObjectRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    switch (type) {
    case kSelectObject: Select(playback, record.U32()); break;
    case kDeleteObject: playback.objects.Remove(record.U32()); break;
    case kCreatePen: {
        std::uint32_t index = record.U32();
        std::uint32_t style = record.U32();
        double width = record.I32();
        record.Skip(4);  // the height of the width "point" is unused
        Put(playback, index, MakePen(style, width, record.U32(), false));
        break;
    }
    case kCreateExtendedPen: {
        std::uint32_t index = record.U32();
        record.Skip(16);  // a bitmap for pattern pens, drawn here in the pen's colour
        std::uint32_t style = record.U32();
        double width = record.U32();
        std::uint32_t brushStyle = record.U32();
        ColorRef color = record.U32();
        record.Skip(4);  // the hatch of a hatched pen, drawn solid
        // The dash lengths of a user style; more than the desktop takes make the style void,
        // and are not read.
        const std::uint32_t entries = record.U32();
        std::vector<std::uint32_t> dashes(std::min<std::uint32_t>(entries, 17));
        for (auto& length : dashes)
            length = record.U32();
        if (record.Failed())
            break;
        Pen pen = MakePen(style, width, color, true, dashes);
        pen.visible = pen.visible && brushStyle != 1;  // a pen drawn with the null brush
        Put(playback, index, pen);
        break;
    }
    case kCreateBrush: {
        std::uint32_t index = record.U32();
        std::uint32_t style = record.U32();
        ColorRef color = record.U32();
        Put(playback, index, MakeBrush(style, color, record.U32()));
        break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrush: CreatePatternBrush(record, playback); break;
    case kCreatePalette: Put(playback, record.U32(), PlaceholderObject{}); break;
    case kCreateFont: {
        std::uint32_t index = record.U32();
        Font font = ReadLogFont(record);
        Put(playback, index, std::move(font));
        break;
    }
    default: return false;
    }
    return true;
}

}  // namespace codecs

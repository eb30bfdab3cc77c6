#include <algorithm>

#include "platform/codecs/metafile/EmfRecords.h"
#include "platform/codecs/metafile/MetafileText.h"

namespace codecs {

namespace {

enum : std::uint32_t {
    kExtTextOutAnsi = 83,
    kExtTextOutWide = 84,
};

enum : std::uint32_t {
    kOpaque = 0x0002,
    kClipped = 0x0004,
    kGlyphIndexes = 0x0010,
    kNoRect = 0x0100,
};

// Longer strings are no caption anyone reads; they would only make the layout slow.
constexpr std::uint32_t kMaxCharacters = 1 << 16;

}  // namespace

// rclBounds, graphics mode and two scales, then EMRTEXT: reference point, character count,
// string offset, options, rectangle and the offset of the spacing array.
// FIXME: the spacing array is not used; characters take the font's own advances.
bool PlayEmfTextRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    if (type != kExtTextOutAnsi && type != kExtTextOutWide)
        return false;
    record.Skip(28);
    Point reference = ReadEmfPoint(record);
    std::uint32_t count = record.U32();
    std::uint32_t offset = record.U32();
    std::uint32_t options = record.U32();
    Rect rect = ReadEmfRect(record);
    if (record.Failed())
        return true;
    std::size_t unit = type == kExtTextOutWide ? 2 : 1;
    ByteReader text = record.Sub(offset, std::size_t{std::min(count, kMaxCharacters)} * unit);
    if (text.Failed()) {
        record.Fail();
        return true;
    }
    // Glyph indexes name glyphs of the font the file was made with, not characters.
    if (options & kGlyphIndexes) {
        playback.canvas.Note("text stored as glyph numbers of the writer's font is not drawn");
        return true;
    }
    std::span<const std::byte> bytes = text.Bytes(text.Size());
    std::string utf8 = unit == 2 ? Utf16ToUtf8(bytes) : AnsiToUtf8(bytes);
    GdiCanvas::TextOptions textOptions;
    if (!(options & kNoRect))
        textOptions.rect = rect;
    textOptions.opaque = (options & kOpaque) != 0;
    textOptions.clipped = (options & kClipped) != 0;
    playback.canvas.DrawText(reference, utf8, textOptions);
    return true;
}

}  // namespace codecs

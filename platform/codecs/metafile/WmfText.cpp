#include "platform/codecs/metafile/MetafileText.h"
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

enum : std::uint16_t {
    kTextOut = 0x0521,
    kExtTextOut = 0x0A32,
};

enum : std::uint16_t {
    kOpaque = 0x0002,
    kClipped = 0x0004,
};

// Strings are padded to a whole number of words.
std::string ReadString(ByteReader& record, std::uint16_t length)
{
    std::string text = AnsiToUtf8(record.Bytes(length));
    record.Skip(length % 2);
    return text;
}

}  // namespace

// META_TEXTOUT: length, string, y, x. META_EXTTEXTOUT: y, x, length, options, the rectangle
// (left, top, right, bottom) when the options use one, the string, and spacing.
// FIXME: the spacing array is not used; characters take the font's own advances.
bool PlayWmfTextRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    GdiCanvas::TextOptions options;
    Point reference;
    std::string text;
    if (function == kTextOut) {
        text = ReadString(record, record.U16());
        reference = ReadWmfPoint(record);
    } else if (function == kExtTextOut) {
        reference = ReadWmfPoint(record);
        std::uint16_t length = record.U16();
        std::uint16_t flags = record.U16();
        options.opaque = (flags & kOpaque) != 0;
        options.clipped = (flags & kClipped) != 0;
        if (options.opaque || options.clipped) {
            Rect rect;
            for (double* field : {&rect.left, &rect.top, &rect.right, &rect.bottom})
                *field = record.I16();
            options.rect = rect;
        }
        text = ReadString(record, length);
    } else {
        return false;
    }
    if (!record.Failed())
        playback.canvas.DrawText(reference, text, options);
    return true;
}

}  // namespace codecs

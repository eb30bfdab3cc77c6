#include "platform/codecs/metafile/WmfPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/WmfRecords.h"

namespace codecs {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint16_t kEndOfFile = 0x0000;
constexpr std::size_t kRecordHeaderWords = 3;
// Clip-art has a few thousand records; more than this is a file built to keep us busy.
constexpr std::uint32_t kMaxRecords = 1'000'000;

// The placeable header: key, handle, bounding box (left, top, right, bottom) in logical
// units, logical units per inch, reserved word and checksum. The checksum is not checked:
// a wrong one harms nothing here, and writers of the time did get it wrong.
struct Placement {
    Rect box;
    double unitsPerInch = 0;
};

Decoded<Placement> ReadPlacement(ByteReader& reader)
{
    Placement placement;
    if (reader.U32() != kPlaceableKey)
        return Failure{"not a placeable metafile"};
    reader.Skip(2);
    for (double* field : {&placement.box.left, &placement.box.top, &placement.box.right, &placement.box.bottom})
        *field = reader.I16();
    placement.unitsPerInch = reader.U16();
    reader.Skip(6);
    if (reader.Failed())
        return Failure{"the placeable header is cut short"};
    if (placement.unitsPerInch == 0)
        return Failure{"the placeable header gives 0 units an inch"};
    return placement;
}

// The standard header: type (memory or disk), its own size in words (9), version, the
// file's size in words, the number of objects, the largest record and an unused count.
struct WmfHeader {
    std::size_t bytes = 0;  // the header and its records, as far as the file holds them
    std::uint16_t objects = 0;
    // The header claims more than the file holds: the records count only when they end in
    // their end record.
    bool mustEndInEndRecord = false;
};

Decoded<WmfHeader> ReadHeader(ByteReader& reader)
{
    WmfHeader header;
    std::uint16_t type = reader.U16();
    std::uint16_t headerWords = reader.U16();
    reader.Skip(2);
    header.bytes = std::size_t{reader.U32()} * 2;
    header.objects = reader.U16();
    reader.Skip(6);
    if (reader.Failed())
        return Failure{"the metafile header is cut short"};
    if ((type != 1 && type != 2) || headerWords != kHeaderWords)
        return Failure{"the metafile header is damaged (type " + std::to_string(type) + ", " +
                       std::to_string(headerWords) + " words)"};
    if (header.bytes < kHeaderWords * 2u)
        return Failure{"the metafile header gives a file size smaller than itself"};
    // Inkscape counts the 22-byte placeable header in the file size too, so its files claim
    // 11 words more than they hold. Such a size is taken as the file's end when the records
    // up to there are whole and end in the end record: then the records themselves say where
    // the picture ends, and nothing is read that is not there. Any other size beyond the
    // file is a file cut short.
    const std::size_t held = reader.Size() - kPlaceableSize;
    if (header.bytes == held + kPlaceableSize) {
        header.bytes = held;
        header.mustEndInEndRecord = true;
    }
    if (header.bytes > held)
        return Failure{"the file ends at word " + std::to_string(held / 2) + " of the " +
                       std::to_string(header.bytes / 2) + " its header gives"};
    return header;
}

// Pixels at 96 dpi of an extent in logical units, rounded.
std::int64_t ExtentPixels(double extent, double unitsPerInch)
{
    auto units = static_cast<std::int64_t>(std::abs(extent));
    auto inch = static_cast<std::int64_t>(unitsPerInch);
    return (units * 96 + inch / 2) / inch;
}

std::string Hex(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

bool PlayRecord(std::uint16_t function, ByteReader& record, MetafilePlayback& playback)
{
    return PlayWmfStateRecord(function, record, playback) || PlayWmfDrawingRecord(function, record, playback) ||
           PlayWmfObjectRecord(function, record, playback) || PlayWmfTextRecord(function, record, playback) ||
           PlayWmfBitmapRecord(function, record, playback);
}

}  // namespace

bool IsPlaceableWmf(std::span<const std::byte> file)
{
    ByteReader reader(file);
    return reader.U32() == kPlaceableKey && !reader.Failed();
}

bool IsPlainWmf(std::span<const std::byte> file)
{
    ByteReader reader(file);
    const std::uint16_t type = reader.U16();
    const std::uint16_t headerWords = reader.U16();
    return !reader.Failed() && (type == 1 || type == 2) && headerWords == kHeaderWords;
}

Decoded<Image> PlayWmf(std::span<const std::byte> file, const VisiblePart& visible)
{
    ByteReader reader(file);
    auto placement = ReadPlacement(reader);
    if (!placement)
        return Failure{placement.Reason()};
    auto header = ReadHeader(reader);
    if (!header)
        return Failure{header.Reason()};
    Rect box = placement->box;
    std::int64_t width = ExtentPixels(box.right - box.left, placement->unitsPerInch);
    std::int64_t height = ExtentPixels(box.bottom - box.top, placement->unitsPerInch);
    if (auto failure = SizeLimitFailure(width, height))
        return *failure;

    // The picture is played as an application plays a placeable file: the bounding box is
    // the window and the picture the viewport. The file's own window records usually say
    // the same again; a box given upside down turns the picture the right way up.
    GdiState initial;
    initial.mapping.mode = MapMode::Anisotropic;
    initial.mapping.windowOrigin = {box.left, box.top};
    initial.mapping.windowExtent = {box.right - box.left, box.bottom - box.top};
    initial.mapping.viewportExtent = {double(width), double(height)};
    const PixelRect region = VisibleRegion(visible, static_cast<int>(width), static_cast<int>(height));
    auto canvas = GdiCanvas::Create(static_cast<int>(width), static_cast<int>(height), region, Affine{}, {96 / 25.4, 96 / 25.4}, initial);
    if (!canvas)
        return Failure{"cairo cannot make a picture of that size"};
    MetafilePlayback playback{*canvas, GdiObjectTable(header->objects)};

    ByteReader records = reader.Sub(reader.Position(), header->bytes - kHeaderWords * 2u);
    bool ended = false;
    for (std::uint32_t count = 0; records.Remaining() > 0 && !ended; ++count) {
        std::size_t start = records.Position();
        std::uint64_t size = std::uint64_t{records.U32()} * 2;
        std::uint16_t function = records.U16();
        const auto damaged = [&](const char* how) {
            return Failure{"record " + std::to_string(count + 1) + " (function 0x" + Hex(function) + ") " + how};
        };
        // A record is at least its own size and function, so the walk always moves on; one
        // that runs past the end is a lie.
        if (records.Failed())
            return damaged("is cut short");
        if (count >= kMaxRecords)
            return Failure{"more than " + std::to_string(kMaxRecords) + " records"};
        if (size < kRecordHeaderWords * 2 || size - kRecordHeaderWords * 2 > records.Remaining())
            return damaged("gives a size that does not fit the file");
        ByteReader record = records.Sub(start, static_cast<std::size_t>(size));
        record.Skip(kRecordHeaderWords * 2);
        records.Skip(static_cast<std::size_t>(size) - kRecordHeaderWords * 2);
        ended = function == kEndOfFile;
        if (!ended)
            PlayRecord(function, record, playback);
        if (record.Failed())
            return damaged("is damaged");
        if (canvas->Failed())
            return canvas->WhyFailed();
    }
    if (header->mustEndInEndRecord && !ended)
        return Failure{"the metafile header claims more than the file holds, and its records do not end in the end record"};
    return canvas->TakeImage();
}

}  // namespace codecs

#include "platform/codecs/metafile/WmfPlayer.h"

#include <cstdlib>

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

std::optional<Placement> ReadPlacement(ByteReader& reader)
{
    Placement placement;
    if (reader.U32() != kPlaceableKey)
        return std::nullopt;
    reader.Skip(2);
    for (double* field : {&placement.box.left, &placement.box.top, &placement.box.right, &placement.box.bottom})
        *field = reader.I16();
    placement.unitsPerInch = reader.U16();
    reader.Skip(6);
    if (reader.Failed() || placement.unitsPerInch == 0)
        return std::nullopt;
    return placement;
}

// The standard header: type (memory or disk), its own size in words (9), version, the
// file's size in words, the number of objects, the largest record and an unused count.
struct WmfHeader {
    std::size_t bytes = 0;
    std::uint16_t objects = 0;
};

std::optional<WmfHeader> ReadHeader(ByteReader& reader)
{
    WmfHeader header;
    std::uint16_t type = reader.U16();
    std::uint16_t headerWords = reader.U16();
    reader.Skip(2);
    header.bytes = std::size_t{reader.U32()} * 2;
    header.objects = reader.U16();
    reader.Skip(6);
    if (reader.Failed() || (type != 1 && type != 2) || headerWords != kHeaderWords || header.bytes < kHeaderWords * 2u ||
        header.bytes > reader.Size() - kPlaceableSize)
        return std::nullopt;
    return header;
}

// Pixels at 96 dpi of an extent in logical units, rounded.
std::int64_t ExtentPixels(double extent, double unitsPerInch)
{
    auto units = static_cast<std::int64_t>(std::abs(extent));
    auto inch = static_cast<std::int64_t>(unitsPerInch);
    return (units * 96 + inch / 2) / inch;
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

std::optional<Image> PlayWmf(std::span<const std::byte> file)
{
    ByteReader reader(file);
    auto placement = ReadPlacement(reader);
    if (!placement)
        return std::nullopt;
    auto header = ReadHeader(reader);
    if (!header)
        return std::nullopt;
    Rect box = placement->box;
    std::int64_t width = ExtentPixels(box.right - box.left, placement->unitsPerInch);
    std::int64_t height = ExtentPixels(box.bottom - box.top, placement->unitsPerInch);
    if (!SizeWithinLimits(width, height))
        return std::nullopt;

    // The picture is played as an application plays a placeable file: the bounding box is
    // the window and the picture the viewport. The file's own window records usually say
    // the same again; a box given upside down turns the picture the right way up.
    GdiState initial;
    initial.mapping.mode = MapMode::Anisotropic;
    initial.mapping.windowOrigin = {box.left, box.top};
    initial.mapping.windowExtent = {box.right - box.left, box.bottom - box.top};
    initial.mapping.viewportExtent = {double(width), double(height)};
    auto canvas = GdiCanvas::Create(static_cast<int>(width), static_cast<int>(height), Affine{}, {96 / 25.4, 96 / 25.4}, initial);
    if (!canvas)
        return std::nullopt;
    MetafilePlayback playback{*canvas, GdiObjectTable(header->objects)};

    ByteReader records = reader.Sub(reader.Position(), header->bytes - kHeaderWords * 2u);
    for (std::uint32_t count = 0; records.Remaining() > 0; ++count) {
        std::size_t start = records.Position();
        std::uint64_t size = std::uint64_t{records.U32()} * 2;
        std::uint16_t function = records.U16();
        // A record is at least its own size and function, so the walk always moves on; one
        // that runs past the end is a lie.
        if (records.Failed() || count >= kMaxRecords || size < kRecordHeaderWords * 2 || size - kRecordHeaderWords * 2 > records.Remaining())
            return std::nullopt;
        ByteReader record = records.Sub(start, static_cast<std::size_t>(size));
        record.Skip(kRecordHeaderWords * 2);
        records.Skip(static_cast<std::size_t>(size) - kRecordHeaderWords * 2);
        if (function == kEndOfFile)
            break;
        PlayRecord(function, record, playback);
        if (record.Failed() || canvas->Failed())
            return std::nullopt;
    }
    return canvas->TakeImage();
}

}  // namespace codecs

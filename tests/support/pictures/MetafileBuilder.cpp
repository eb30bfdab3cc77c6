/*
 * Puts together small EMF and WMF files in memory for tests, and holds helpers that look at
 * decoded pictures. Each builder gathers finished records in one byte array, and the header is
 * written only in the build step, once the size of the records is known. Setters can therefore
 * come in any order, while records keep the order in which they were added. The field helpers give
 * the parameters that a record call then wraps.
 */
#include "tests/support/pictures/MetafileBuilder.h"

#include <algorithm>

#include "tests/support/pictures/BmpWriter.h"

namespace codecs::test {

EmfBuilder& EmfBuilder::Frame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    frame_[0] = left;
    frame_[1] = top;
    frame_[2] = right;
    frame_[3] = bottom;
    return *this;
}

EmfBuilder& EmfBuilder::Handles(std::uint16_t count)
{
    handles_ = count;
    return *this;
}

EmfBuilder& EmfBuilder::Device(std::int32_t pixels, std::int32_t millimetres)
{
    devicePixels_ = pixels;
    deviceMillimetres_ = millimetres;
    return *this;
}

EmfBuilder& EmfBuilder::Record(std::uint32_t type, const Fields& fields)
{
    // The size field counts its own 8 bytes of type and size, so two 32-bit parameters give 16.
    // Nothing is padded here, and EMF records must be a multiple of 4 bytes long, so the caller
    // passes whole 32-bit units.
    Fields record;
    record.U32(type).U32(static_cast<std::uint32_t>(8 + fields.Bytes().size())).Raw(fields.Bytes());
    records_.insert(records_.end(), record.Bytes().begin(), record.Bytes().end());
    ++count_;
    return *this;
}

EmfBuilder& EmfBuilder::Record(std::uint32_t type, std::initializer_list<std::int32_t> values)
{
    Fields fields;
    for (std::int32_t value : values)
        fields.I32(value);
    return Record(type, fields);
}

std::vector<std::byte> EmfBuilder::Build() const
{
    constexpr std::uint32_t kHeaderSize = 88;
    constexpr std::uint32_t kEofSize = 20;
    Fields file;
    file.U32(1).U32(kHeaderSize);
    file.I32(0).I32(0).I32(0).I32(0);  // bounds
    for (std::int32_t value : frame_)
        file.I32(value);
    file.U32(0x464D4520).U32(0x10000);
    // The header and the end record count as records too, hence the 2 below. With one 16-byte
    // record the file has 88 + 16 + 20 = 124 bytes and 3 records.
    file.U32(static_cast<std::uint32_t>(kHeaderSize + records_.size() + kEofSize));
    file.U32(count_ + 2).U16(handles_).U16(0);
    file.U32(0).U32(0).U32(0);  // description, palette
    file.I32(devicePixels_).I32(devicePixels_).I32(deviceMillimetres_).I32(deviceMillimetres_);
    file.Raw(records_);
    file.U32(14).U32(kEofSize).U32(0).U32(16).U32(kEofSize);
    return file.Bytes();
}

WmfBuilder& WmfBuilder::Objects(std::uint16_t count)
{
    objects_ = count;
    return *this;
}

WmfBuilder& WmfBuilder::Record(std::uint16_t function, const Fields& fields)
{
    Fields record;
    // WMF sizes count 16-bit words, including the 3 that hold the size and the function: 3
    // parameter bytes are padded to 4 and give 3 + 2 = 5.
    Fields padded = fields;
    if (padded.Bytes().size() % 2)
        padded.U8(0);
    record.U32(static_cast<std::uint32_t>(3 + padded.Bytes().size() / 2)).U16(function).Raw(padded.Bytes());
    records_.insert(records_.end(), record.Bytes().begin(), record.Bytes().end());
    return *this;
}

WmfBuilder& WmfBuilder::Record(std::uint16_t function, std::initializer_list<std::int16_t> words)
{
    Fields fields;
    for (std::int16_t word : words)
        fields.I16(word);
    return Record(function, fields);
}

std::vector<std::byte> WmfBuilder::BuildWithoutPlacement() const
{
    Fields file;
    // The header takes 9 words and the end record 3. Halving loses nothing, because Record pads
    // each record to an even length.
    std::uint32_t words = static_cast<std::uint32_t>(9 + records_.size() / 2 + 3);
    file.U16(1).U16(9).U16(0x300).U32(words).U16(objects_).U32(0).U16(0);
    file.Raw(records_);
    file.U32(3).U16(0);
    return file.Bytes();
}

std::vector<std::byte> WmfBuilder::Build() const
{
    Fields file;
    file.U32(0x9AC6CDD7).U16(0);
    for (std::int16_t value : box_)
        file.I16(value);
    file.U16(unitsPerInch_).U32(0).U16(0);
    file.Raw(BuildWithoutPlacement());
    return file.Bytes();
}

TestDib MakeDib(int width, int height, const std::vector<std::uint32_t>& topDownPixels)
{
    // Row by row from the top: with width 3, pixel (1, 2) is element 7.
    const auto pixel = [&](int x, int y) { return topDownPixels[static_cast<std::size_t>(y * width + x)]; };
    return {bmptest::DibInfo({.width = width, .height = height, .bitsPerPixel = 24}), bmptest::Rows24(width, height, pixel)};
}

Fields ExtTextOutFields(std::int32_t x, std::int32_t y, std::u16string_view text, std::uint32_t options,
                        std::initializer_list<std::int32_t> rect)
{
    // Adds up as 8 + 16 + 4 + 8 + 40, counted from the record's start, whose 8 bytes Record puts
    // in front later. `rect` must hold four values, or the text would not begin there.
    constexpr std::uint32_t kStringOffset = 76;  // record header, bounds, mode, scales, EMRTEXT
    Fields fields;
    fields.Zeros(16).U32(1).F32(1).F32(1);
    fields.I32(x).I32(y).U32(static_cast<std::uint32_t>(text.size())).U32(kStringOffset).U32(options);
    for (std::int32_t value : rect)
        fields.I32(value);
    fields.U32(0).Utf16(text);
    if (text.size() % 2)
        fields.U16(0);
    return fields;
}

Fields FontFields(std::uint32_t index, std::int32_t height, std::u16string_view face, std::int32_t weight)
{
    Fields fields;
    // The face name fills a fixed 32 UTF-16 units, so `face` may hold at most 32.
    fields.U32(index).I32(height).I32(0).I32(0).I32(0).I32(weight).Zeros(8).Utf16(face).Zeros((32 - face.size()) * 2);
    return fields;
}

std::uint32_t PixelAt(const Image& image, int x, int y)
{
    // The array holds only the region, so (x, y) must lie inside it. For a region at (10, 5) of
    // width 20, pixel (12, 6) is element 22.
    return image.pixels[static_cast<std::size_t>((y - image.region.y) * image.region.width + (x - image.region.x))];
}

PixelRect BoxOf(const Image& image, std::uint32_t color)
{
    // The box starts inside out, so the first match sets all four sides, and a right side still at
    // -1 means no match.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (PixelAt(image, x, y) == color) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace codecs::test

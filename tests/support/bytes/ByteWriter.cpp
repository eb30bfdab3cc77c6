/*
 * Builds binary data field by field. Wider fields are split into halves, low half first, down to
 * U8, and each append returns the writer so that calls chain in file order.
 */
#include "tests/support/bytes/ByteWriter.h"

#include <bit>

ByteWriter& ByteWriter::U8(std::uint8_t value)
{
    bytes_.push_back(std::byte{value});
    return *this;
}

ByteWriter& ByteWriter::U16(std::uint16_t value)
{
    // 0x1234 is appended as 34 12.
    U8(static_cast<std::uint8_t>(value));
    return U8(static_cast<std::uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value));
    return U16(static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::F32(float value)
{
    // The bit pattern is kept, not the number converted: 1.0f is 0x3F800000, appended as 00 00 80
    // 3F.
    return U32(std::bit_cast<std::uint32_t>(value));
}

ByteWriter& ByteWriter::Raw(std::span<const std::byte> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Ansi(std::string_view text)
{
    for (char c : text)
        U8(static_cast<std::uint8_t>(c));
    return *this;
}

ByteWriter& ByteWriter::Utf16(std::u16string_view text)
{
    for (char16_t c : text)
        U16(c);
    return *this;
}

ByteWriter& ByteWriter::Zeros(std::size_t count)
{
    bytes_.resize(bytes_.size() + count);
    return *this;
}

void PutLittleEndian(std::vector<std::byte>& bytes, std::size_t offset, std::uint64_t value, std::size_t size)
{
    // Two bytes patched at offset 4 with size 2 grow to six, with bytes 2 and 3 zero. `size` must
    // not exceed 8, the width of `value`.
    if (bytes.size() < offset + size)
        bytes.resize(offset + size);
    for (std::size_t index = 0; index < size; ++index)
        bytes[offset + index] = static_cast<std::byte>(value >> (8 * index) & 0xFF);
}

std::string AsString(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

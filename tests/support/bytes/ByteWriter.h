#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian fields appended one after another, the way the picture files and programs
// the tests make lay out their headers and records.
class ByteWriter {
public:
    ByteWriter& U8(std::uint8_t value);
    ByteWriter& U16(std::uint16_t value);
    ByteWriter& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    ByteWriter& U32(std::uint32_t value);
    ByteWriter& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    ByteWriter& F32(float value);
    ByteWriter& Raw(std::span<const std::byte> bytes);
    ByteWriter& Ansi(std::string_view text);  // the bytes as they are, no terminator
    ByteWriter& Utf16(std::u16string_view text);
    ByteWriter& Zeros(std::size_t count);
    const std::vector<std::byte>& Bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
};

// Overwrites the `size` bytes at `offset` with `value`, least significant first, growing
// the bytes with zeros where they end before.
void PutLittleEndian(std::vector<std::byte>& bytes, std::size_t offset, std::uint64_t value, std::size_t size);

// The bytes as a string, for files the tests write and programs read.
std::string AsString(std::span<const std::byte> bytes);

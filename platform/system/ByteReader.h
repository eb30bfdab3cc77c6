#pragma once

#include <cstddef>
#include <cstdint>
#include <span>


// The one way the readers look at outside bytes. Reading past the end yields zeros and
// sets a sticky failure flag, so a decoder reads a whole structure and checks Failed()
// once afterwards instead of guarding every field. All values are little-endian, as in
// every Windows file format.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }

    // Moves to an absolute offset; an offset past the end fails.
    void Seek(std::size_t offset)
    {
        if (offset > bytes_.size()) {
            failed_ = true;
            position_ = bytes_.size();
            return;
        }
        position_ = offset;
    }
    void Skip(std::size_t count)
    {
        if (count > Remaining()) {
            failed_ = true;
            position_ = bytes_.size();
            return;
        }
        position_ += count;
    }

    std::uint8_t U8()
    {
        if (position_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[position_++]);
    }
    std::uint16_t U16()
    {
        std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (std::uint16_t{U8()} << 8));
    }
    std::uint32_t U32()
    {
        std::uint32_t low = U16();
        return low | (std::uint32_t{U16()} << 16);
    }
    std::uint64_t U64()
    {
        std::uint64_t low = U32();
        return low | (std::uint64_t{U32()} << 32);
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // The next `count` bytes, or an empty span (and failure) when fewer remain.
    std::span<const std::byte> Bytes(std::size_t count)
    {
        if (count > Remaining()) {
            failed_ = true;
            position_ = bytes_.size();
            return {};
        }
        auto part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

    // A reader over `count` bytes from `offset` of the same data (failed when they are not
    // all there), for walking a nested structure without leaving it.
    ByteReader Sub(std::size_t offset, std::size_t count) const
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            ByteReader empty({});
            empty.failed_ = true;
            return empty;
        }
        return ByteReader(bytes_.subspan(offset, count));
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};


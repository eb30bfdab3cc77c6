#include "platform/shell/ElfProgram.h"

#include "platform/system/ByteReader.h"

#include <cstdint>
#include <limits>

namespace {

// The fields of the ELF identification and header that lead to the program headers: the
// class (32 or 64 bits) at offset 4, followed by the byte order.
constexpr std::size_t ClassOffset = 4;
constexpr std::uint8_t Class32 = 1;
constexpr std::uint8_t Class64 = 2;
constexpr std::uint8_t LittleEndian = 1;
constexpr std::uint32_t ProgramHeaderInterpreter = 3;  // PT_INTERP

// Where a program header keeps its fields differs between the 32- and 64-bit layouts.
struct Layout {
    std::size_t programHeaderOffsetField;
    std::size_t programHeaderSizeField;
    std::size_t programHeaderCountField;
    std::size_t minimumProgramHeaderSize;
    std::size_t segmentOffsetField;
    std::size_t segmentSizeField;
    bool wide;
};
constexpr Layout Layout32{28, 42, 44, 32, 4, 16, false};
constexpr Layout Layout64{32, 54, 56, 56, 8, 32, true};

std::uint64_t ReadAddressAt(ByteReader reader, std::size_t offset, bool wide)
{
    reader.Seek(offset);
    const std::uint64_t value = wide ? reader.U64() : reader.U32();
    return reader.Failed() ? std::numeric_limits<std::uint64_t>::max() : value;
}

}  // namespace

bool IsElfProgram(std::span<const std::byte> fileStart)
{
    return fileStart.size() >= 4 && fileStart[0] == std::byte{0x7F} && fileStart[1] == std::byte{'E'} &&
           fileStart[2] == std::byte{'L'} && fileStart[3] == std::byte{'F'};
}

std::optional<std::string> ReadElfInterpreter(std::span<const std::byte> fileStart)
{
    if (!IsElfProgram(fileStart)) {
        return std::nullopt;
    }
    ByteReader file(fileStart);
    file.Seek(ClassOffset);
    const std::uint8_t elfClass = file.U8();
    const std::uint8_t data = file.U8();
    if (file.Failed() || data != LittleEndian || (elfClass != Class32 && elfClass != Class64)) {
        return std::nullopt;
    }
    const Layout& layout = elfClass == Class64 ? Layout64 : Layout32;

    const std::uint64_t tableOffset = ReadAddressAt(file, layout.programHeaderOffsetField, layout.wide);
    file.Seek(layout.programHeaderSizeField);
    const std::size_t entrySize = file.U16();
    file.Seek(layout.programHeaderCountField);
    const std::size_t entryCount = file.U16();
    if (file.Failed() || entrySize < layout.minimumProgramHeaderSize || tableOffset > fileStart.size()) {
        return std::nullopt;
    }
    // Both factors are 16-bit, so the table's size cannot overflow; Sub refuses a table
    // that does not lie wholly within the bytes read.
    const ByteReader table = file.Sub(static_cast<std::size_t>(tableOffset), entrySize * entryCount);
    if (table.Failed()) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < entryCount; ++index) {
        ByteReader entry = table.Sub(index * entrySize, entrySize);
        if (entry.U32() != ProgramHeaderInterpreter || entry.Failed()) {
            continue;
        }
        const std::uint64_t nameOffset = ReadAddressAt(entry, layout.segmentOffsetField, layout.wide);
        const std::uint64_t nameSize = ReadAddressAt(entry, layout.segmentSizeField, layout.wide);
        if (nameOffset > fileStart.size() || nameSize > fileStart.size()) {
            return std::nullopt;
        }
        ByteReader nameReader = file.Sub(static_cast<std::size_t>(nameOffset), static_cast<std::size_t>(nameSize));
        const std::span<const std::byte> name = nameReader.Bytes(static_cast<std::size_t>(nameSize));
        // The loader's name is a C string that must end inside its segment.
        std::string loader;
        for (const std::byte character : name) {
            if (character == std::byte{0}) {
                if (loader.empty()) {
                    return std::nullopt;
                }
                return loader;
            }
            loader += static_cast<char>(character);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

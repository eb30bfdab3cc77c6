#include "platform/shell/ElfProgram.h"

#include <limits>

namespace {

// The identification bytes after the magic: the class (32 or 64 bits), then the byte order.
constexpr std::size_t kClassOffset = 4;
constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::size_t kMachineOffset = 18;
constexpr std::uint32_t kProgramHeaderInterpreter = 3;  // PT_INTERP

// Where the header and a program header keep their fields differs between the 32- and
// 64-bit layouts: addresses and offsets are as wide as the class.
struct Layout {
    std::size_t programTableField;  // e_phoff, then e_shoff right after it
    std::size_t programEntrySizeField;  // e_phentsize, e_phnum, e_shentsize, e_shnum follow
    std::size_t programHeaderSize;
    std::size_t segmentOffsetField;  // p_offset
    std::size_t segmentSizeField;    // p_filesz
};
constexpr Layout kLayout32{28, 42, 32, 4, 16};
constexpr Layout kLayout64{32, 54, 56, 8, 32};

const Layout& LayoutOf(const ElfHeader& header)
{
    return header.wide ? kLayout64 : kLayout32;
}

// An address-sized field; the largest value, which lies outside every file, when the
// entry is too short for it.
std::uint64_t Address(ByteReader& reader, bool wide)
{
    const std::uint64_t value = wide ? reader.U64() : reader.U32();
    return reader.Failed() ? std::numeric_limits<std::uint64_t>::max() : value;
}

// The zero-terminated name that fills a segment, as the loader's name does.
std::optional<std::string> SegmentName(std::span<const std::byte> bytes)
{
    std::string name;
    for (const std::byte character : bytes) {
        if (character == std::byte{0})
            return name.empty() ? std::nullopt : std::optional<std::string>(name);
        name += static_cast<char>(character);
    }
    return std::nullopt;
}

}  // namespace

bool IsElfProgram(std::span<const std::byte> fileStart)
{
    return fileStart.size() >= 4 && fileStart[0] == std::byte{0x7F} && fileStart[1] == std::byte{'E'} &&
           fileStart[2] == std::byte{'L'} && fileStart[3] == std::byte{'F'};
}

std::optional<ElfHeader> ReadElfHeader(std::span<const std::byte> fileStart)
{
    if (!IsElfProgram(fileStart))
        return std::nullopt;
    ByteReader reader(fileStart);
    reader.Seek(kClassOffset);
    const std::uint8_t elfClass = reader.U8();
    const std::uint8_t byteOrder = reader.U8();
    if (reader.Failed() || byteOrder != kLittleEndian || (elfClass != kClass32 && elfClass != kClass64))
        return std::nullopt;
    ElfHeader header;
    header.wide = elfClass == kClass64;
    const Layout& layout = LayoutOf(header);
    reader.Seek(kMachineOffset);
    header.machine = reader.U16();
    reader.Seek(layout.programTableField);
    header.programHeaders.offset = Address(reader, header.wide);
    header.sectionHeaders.offset = Address(reader, header.wide);
    reader.Seek(layout.programEntrySizeField);
    header.programHeaders.entrySize = reader.U16();
    header.programHeaders.count = reader.U16();
    header.sectionHeaders.entrySize = reader.U16();
    header.sectionHeaders.count = reader.U16();
    if (reader.Failed())
        return std::nullopt;
    return header;
}

ByteReader ElfTableReader(const ByteReader& file, const ElfHeader::Table& table, std::size_t leastEntrySize)
{
    if (table.entrySize < leastEntrySize || table.offset > file.Size())
        return file.Sub(file.Size(), 1);
    // Both factors are 16-bit, so the table's size cannot overflow; Sub refuses a table
    // that does not lie wholly within the bytes.
    return file.Sub(static_cast<std::size_t>(table.offset), table.entrySize * table.count);
}

std::optional<std::string> ReadElfInterpreter(std::span<const std::byte> fileStart)
{
    const auto header = ReadElfHeader(fileStart);
    if (!header)
        return std::nullopt;
    const Layout& layout = LayoutOf(*header);
    const ByteReader file(fileStart);
    const ByteReader table = ElfTableReader(file, header->programHeaders, layout.programHeaderSize);
    if (table.Failed())
        return std::nullopt;
    for (std::size_t index = 0; index < header->programHeaders.count; ++index) {
        ByteReader entry = table.Sub(index * header->programHeaders.entrySize, header->programHeaders.entrySize);
        if (entry.U32() != kProgramHeaderInterpreter || entry.Failed())
            continue;
        entry.Seek(layout.segmentOffsetField);
        const std::uint64_t nameOffset = Address(entry, header->wide);
        entry.Seek(layout.segmentSizeField);
        const std::uint64_t nameSize = Address(entry, header->wide);
        if (nameOffset > fileStart.size() || nameSize > fileStart.size() - nameOffset)
            return std::nullopt;
        return SegmentName(fileStart.subspan(static_cast<std::size_t>(nameOffset), static_cast<std::size_t>(nameSize)));
    }
    return std::nullopt;
}

/*
 * Checks how ELF files are recognised and how the name of their loader is read, on images built in
 * memory and on the running test program itself. An ElfShape with its defaults describes a sound
 * 64-bit image, and each case changes one field before BuildElf lays out the bytes. BuildElf
 * writes contradictory values without complaint, so the cases can describe damaged files. Even
 * those keep the ELF mark, which is why IsElfProgram is expected to hold where no loader can be
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "tests/support/bytes/ByteWriter.h"

namespace {

// A minimal little-endian ELF file: the header, a table of program headers right after
// it (an unrelated PT_LOAD, then PT_INTERP), and the loader's name after the table. The
// fields a case leaves at 0 take their proper values.
struct ElfShape {
    bool wide = true;
    // The closing NUL counts towards the size written in the header; a case that leaves it out
    // makes an unterminated name.
    std::string loader = std::string("/lib/ld-test.so.1") + '\0';
    std::uint16_t entrySize = 0;   // 0: the proper size for the class
    // Changes only the number in the header, as BuildElf writes both entries regardless. With 1
    // the PT_INTERP entry lies outside the table, as if the program were static.
    std::uint16_t entryCount = 2;
    std::uint64_t tableOffset = 0;  // 0: right after the header
    std::uint64_t nameOffsetShift = 0;
    std::uint64_t nameSizeExtra = 0;
    // Only this byte changes; the other fields stay little-endian even when it says 2, big-endian.
    std::uint8_t byteOrder = 1;
};

std::vector<std::byte> BuildElf(const ElfShape& shape)
{
    const std::size_t headerSize = shape.wide ? 64 : 52;
    const std::size_t properEntrySize = shape.wide ? 56 : 32;
    const std::size_t entrySize = shape.entrySize ? shape.entrySize : properEntrySize;
    const std::size_t addressSize = shape.wide ? 8 : 4;
    const std::uint64_t tableOffset = shape.tableOffset ? shape.tableOffset : headerSize;
    // Never below the proper size, so that entries declared as 16 bytes do not overwrite each
    // other. Larger ones, such as 64, really lie that far apart, as a reader stepping by the
    // declared size expects.
    const std::size_t spacing = std::max(entrySize, properEntrySize);
    // For the default shape 64 + 2 * 56 = 176. It does not follow tableOffset, which alters only
    // the header field.
    const std::uint64_t nameOffset = headerSize + 2 * spacing;

    // Holds just the header; room for the table and the name is left to PutLittleEndian.
    std::vector<std::byte> bytes(headerSize);
    PutLittleEndian(bytes, 0, 0x464C457F, 4);  // 0x7F 'E' 'L' 'F'
    PutLittleEndian(bytes, 4, shape.wide ? 2 : 1, 1);
    PutLittleEndian(bytes, 5, shape.byteOrder, 1);
    PutLittleEndian(bytes, shape.wide ? 32 : 28, tableOffset, addressSize);
    PutLittleEndian(bytes, shape.wide ? 54 : 42, entrySize, 2);
    PutLittleEndian(bytes, shape.wide ? 56 : 44, shape.entryCount, 2);

    const std::size_t load = headerSize;
    const std::size_t interp = headerSize + spacing;
    PutLittleEndian(bytes, load, 1, 4);  // PT_LOAD
    PutLittleEndian(bytes, interp, 3, 4);  // PT_INTERP
    // The file offset and, below, the file size of the segment, whose places differ between the
    // 64-bit and 32-bit entry layouts.
    PutLittleEndian(bytes, interp + (shape.wide ? 8 : 4), nameOffset + shape.nameOffsetShift, addressSize);
    PutLittleEndian(bytes, interp + (shape.wide ? 32 : 16), shape.loader.size() + shape.nameSizeExtra, addressSize);
    for (std::size_t index = 0; index < shape.loader.size(); ++index) {
        PutLittleEndian(bytes, nameOffset + index, static_cast<unsigned char>(shape.loader[index]), 1);
    }
    return bytes;
}

TEST(ElfProgramTest, ReadsTheLoaderFromProgramHeaders)
{
    struct Case {
        const char* name;
        ElfShape shape;
        std::optional<std::string> loader;
    };
    // The huge values are chosen so that careless sums wrap around. The table offset 2^64 - 9 plus
    // two entries of 56 bytes gives 103, and the name's offset 176 plus its size 2^64 - 47 gives
    // 129; both look as if they fit in the 194 bytes of the image.
    const Case cases[] = {
        {"64-bit", {}, "/lib/ld-test.so.1"},
        {"32-bit", {.wide = false}, "/lib/ld-test.so.1"},
        {"big-endian", {.byteOrder = 2}, std::nullopt},
        {"entries too small", {.entrySize = 16}, std::nullopt},
        {"larger entries", {.entrySize = 64}, "/lib/ld-test.so.1"},
        {"table past the data", {.entryCount = 60000}, std::nullopt},
        {"table offset huge", {.tableOffset = ~std::uint64_t{0} - 8}, std::nullopt},
        {"name not terminated", {.loader = "/lib/ld-test.so.1"}, std::nullopt},
        {"empty name", {.loader = std::string(1, '\0')}, std::nullopt},
        {"name past the data", {.nameOffsetShift = 4096}, std::nullopt},
        {"name size huge", {.nameSizeExtra = ~std::uint64_t{0} - 64}, std::nullopt},
        {"static program", {.entryCount = 1}, std::nullopt},
    };
    for (const Case& elf : cases) {
        SCOPED_TRACE(elf.name);
        const std::vector<std::byte> bytes = BuildElf(elf.shape);
        EXPECT_TRUE(IsElfProgram(bytes));
        EXPECT_EQ(ReadElfInterpreter(bytes), elf.loader);
    }
}

TEST(ElfProgramTest, TellsProgramsFromOtherFiles)
{
    const std::string notElf = "MZ\x90\x00";
    EXPECT_FALSE(IsElfProgram(std::as_bytes(std::span(notElf.data(), notElf.size()))));
    // One byte short of the four-byte mark, so the length has to be checked before the bytes are
    // compared.
    EXPECT_FALSE(IsElfProgram(std::as_bytes(std::span("\x7F" "EL", 3))));
    EXPECT_EQ(ReadElfInterpreter(std::as_bytes(std::span("\x7F" "EL", 3))), std::nullopt);
}

TEST(ElfProgramTest, FindsTheLoaderOfThisSystemsPrograms)
{
    // The running test program, which must be dynamically linked for a loader to be found.
    const auto start = ReadFileStart("/proc/self/exe");
    ASSERT_TRUE(start.has_value());
    const auto loader = ReadElfInterpreter(*start);
    ASSERT_TRUE(loader.has_value());
    // Follows symbolic links, which loader paths often are.
    EXPECT_TRUE(std::filesystem::is_regular_file(*loader)) << *loader;
}

}  // namespace

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/system/ByteReader.h"

// True when the bytes start with the ELF magic 0x7F 'E' 'L' 'F'.
bool IsElfProgram(std::span<const std::byte> fileStart);

// What the header of a little-endian ELF file says about the file: its class, its
// processor, and where its two tables of headers are. The one reading of the header that
// every reader of ELF files here starts from.
struct ElfHeader {
    // A table of equal entries: the program headers or the section headers.
    struct Table {
        std::uint64_t offset = 0;
        std::size_t entrySize = 0;
        std::size_t count = 0;
    };

    bool wide = false;          // ELFCLASS64, else ELFCLASS32
    std::uint16_t machine = 0;  // e_machine: 62 for x86-64, 183 for AArch64
    Table programHeaders;
    Table sectionHeaders;
};

// None for bytes that are no ELF file, a big-endian one, or one cut short in its header.
std::optional<ElfHeader> ReadElfHeader(std::span<const std::byte> fileStart);

// The table's bytes as a reader of their own, each entry at least `leastEntrySize` long; a
// failed reader when the entries are shorter or the table does not lie wholly in the file.
ByteReader ElfTableReader(const ByteReader& file, const ElfHeader::Table& table, std::size_t leastEntrySize);

// The dynamic loader an ELF program asks for (its PT_INTERP), read from the first bytes
// of the file only: nullopt for a static program, a big-endian one, or one whose program
// headers or loader name lie beyond those bytes or outside the data.
std::optional<std::string> ReadElfInterpreter(std::span<const std::byte> fileStart);

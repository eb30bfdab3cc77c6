/*
 * Builds a small ELF file in memory and returns it as a string of bytes. BuildElf fills the
 * dynamic, symbol and version tables first, and the names they refer to go into one shared string
 * table that gives back offsets. Only once those names are in are the tables copied into the body,
 * because their final sizes decide the offsets in the headers. PortableLinkage supplies a ready
 * description to build from.
 */
#include "ElfBuilder.h"

#include "tests/support/bytes/ByteWriter.h"

namespace {

ByteWriter& U64(ByteWriter& writer, std::uint64_t value)
{
    return writer.U32(static_cast<std::uint32_t>(value)).U32(static_cast<std::uint32_t>(value >> 32));
}

// A string table that hands out the offset of each string it holds.
class Strings {
public:
    // Offset 0 is the empty string, as ELF string tables require.
    Strings() { bytes_.U8(0); }
    std::uint32_t Add(const std::string& text)
    {
        // Taken before the text is appended: the first string gets 1, and if that was libc.so.6 (9
        // letters and a zero byte) the next gets 11.
        const auto offset = static_cast<std::uint32_t>(bytes_.Bytes().size());
        bytes_.Ansi(text).U8(0);
        return offset;
    }
    const std::vector<std::byte>& Bytes() const { return bytes_.Bytes(); }

private:
    ByteWriter bytes_;
};

}  // namespace

std::string BuildElf(const ElfDescription& description)
{
    Strings strings;
    ByteWriter dynamic;
    for (const std::string& library : description.neededLibraries)
        U64(U64(dynamic, 1), strings.Add(library));  // DT_NEEDED
    dynamic.Zeros(16);                                // DT_NULL

    // Symbol 0 is the null symbol; each import's symbols carry its version index (from 2),
    // and each import is one Verneed with its one Vernaux right after it.
    ByteWriter symbols;
    symbols.Zeros(24);
    ByteWriter versions;
    // The null symbol needs an entry too, since entry n here belongs to symbol n.
    versions.U16(0);
    ByteWriter needs;
    std::uint16_t index = 2;
    for (std::size_t at = 0; at < description.imports.size(); ++at, ++index) {
        const ElfImport& import = description.imports[at];
        for (const std::string& symbol : import.symbols) {
            // A global function, undefined here: imported.
            symbols.U32(strings.Add(symbol)).U8(0x12).U8(0).U16(0).Zeros(16);
            versions.U16(index);
        }
        // Each record is 16 bytes, so the Vernaux lies 16 after its Verneed and the next Verneed
        // 32 after; 0 ends the chain.
        const bool last = at + 1 == description.imports.size();
        needs.U16(1).U16(1).U32(strings.Add(import.library)).U32(16).U32(last ? 0 : 32);
        needs.U32(0).U16(0).U16(index).U32(strings.Add(import.version)).U32(0);
    }

    struct Table {
        std::uint32_t type;
        const std::vector<std::byte>* bytes;
        std::uint32_t link;
        std::uint32_t info;
    };
    // Row order matters: row n becomes section n + 1, behind the null section, and the link column
    // holds such numbers.
    const Table tables[] = {
        {3, &strings.Bytes(), 0, 0},             // 1: .dynstr
        {6, &dynamic.Bytes(), 1, 0},             // 2: .dynamic
        {11, &symbols.Bytes(), 1, 1},            // 3: .dynsym
        {0x6fffffff, &versions.Bytes(), 3, 0},  // 4: .gnu.version
        {0x6ffffffe, &needs.Bytes(), 1, static_cast<std::uint32_t>(description.imports.size())},  // 5: .gnu.version_r
    };
    ByteWriter body;
    std::vector<std::uint64_t> offsets;
    for (const Table& table : tables) {
        // A body of 13 bytes gets 3 more, one of 16 none. The 64-byte header keeps this alignment
        // valid in the file.
        body.Zeros((8 - body.Bytes().size() % 8) % 8);
        offsets.push_back(64 + body.Bytes().size());
        body.Raw(*table.bytes);
    }
    body.Zeros((8 - body.Bytes().size() % 8) % 8);

    ByteWriter file;
    // 64-bit, little-endian, version 1; a position-independent program with no program headers.
    file.Ansi("\x7F" "ELF").U8(2).U8(1).U8(1).Zeros(9);
    file.U16(3).U16(description.machine).U32(1);
    U64(U64(U64(file, 0), 0), 64 + body.Bytes().size());
    file.U32(0).U16(64).U16(56).U16(0).U16(64).U16(static_cast<std::uint16_t>(1 + std::size(tables))).U16(0);
    file.Raw(body.Bytes());
    file.Zeros(64);  // the null section
    for (std::size_t table = 0; table < std::size(tables); ++table) {
        file.U32(0).U32(tables[table].type).Zeros(16);
        U64(U64(file, offsets[table]), tables[table].bytes->size());
        U64(file.U32(tables[table].link).U32(tables[table].info), 8).Zeros(8);
    }
    return AsString(file.Bytes());
}

ElfDescription PortableLinkage(std::uint16_t machine)
{
    // These imports give the version entries 0, 2, 2, 3.
    return {machine,
            {"libgdk-3.so.0", "libcairo.so.2", "libpng16.so.16", "libm.so.6", "libc.so.6"},
            {{"libc.so.6", "GLIBC_2.2.5", {"memcpy", "strlen"}}, {"libm.so.6", "GLIBC_2.29", {"exp"}}}};
}

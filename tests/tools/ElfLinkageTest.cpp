/*
 * Checks ReadElfLinkage against files from BuildElf, then against one really linked program. The
 * built files are read back whole, cut at every length and with single header fields overwritten,
 * where an empty result is the expected answer. The offsets of the damaged fields follow
 * BuildElf's layout, so a change there must be carried over here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ElfBuilder.h"
#include "tests/support/files/FileContent.h"
#include "tools/ElfLinkage.h"

namespace {

// Only views the string's bytes, which must therefore live until the call returns; a temporary
// argument does.
std::optional<ElfLinkage> Read(const std::string& bytes)
{
    return ReadElfLinkage(std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

TEST(ElfLinkage, ReadsTheLibrariesAndTheVersionsWithTheirSymbols)
{
    // libm.so.6 is imported but not among the needed libraries, so the two lists must come from
    // their own tables.
    const std::string file = BuildElf({183,
                                       {"libgdk-3.so.0", "libc.so.6"},
                                       {{"libc.so.6", "GLIBC_2.17", {"memcpy", "strlen"}},
                                        {"libm.so.6", "GLIBC_2.29", {"exp"}}}});
    const auto linkage = Read(file);
    ASSERT_TRUE(linkage);
    EXPECT_EQ(linkage->machine, 183);
    EXPECT_EQ(linkage->neededLibraries, (std::vector<std::string>{"libgdk-3.so.0", "libc.so.6"}));
    ASSERT_EQ(linkage->versionNeeds.size(), 2u);
    EXPECT_EQ(linkage->versionNeeds[0].library, "libc.so.6");
    EXPECT_EQ(linkage->versionNeeds[0].version, "GLIBC_2.17");
    EXPECT_EQ(linkage->versionNeeds[0].symbols, (std::vector<std::string>{"memcpy", "strlen"}));
    EXPECT_EQ(linkage->versionNeeds[1].symbols, (std::vector<std::string>{"exp"}));
}

// The section table lies at the end, so every shorter file loses part of it.
TEST(ElfLinkage, RefusesEveryFileCutShort)
{
    const std::string file = BuildElf({62, {"libc.so.6"}, {{"libc.so.6", "GLIBC_2.2.5", {"memcpy"}}}});
    // Stops one byte short of the whole file, the one length that must be readable.
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(Read(file.substr(0, size))) << size;
}

// Offsets and sizes of the outside file that point anywhere are refused, not followed.
TEST(ElfLinkage, RefusesTablesOutsideTheFile)
{
    const std::string file = BuildElf({62, {"libc.so.6"}, {{"libc.so.6", "GLIBC_2.2.5", {"memcpy"}}}});
    // Six headers of 64 bytes end the file: the null section and BuildElf's five tables.
    const std::size_t sectionTable = file.size() - 6 * 64;
    struct Damage {
        const char* name;
        std::size_t offset;  // of an 8-byte field
        std::uint64_t value;
    };
    // Within a section header the offset lies at 24, the size at 32, and link with info at 40, so
    // 77 sets the link and clears the info. The last value is 2^64 - 9: adding the 32 bytes of the
    // version records wraps to 23, which a plain comparison of the sum with the file size would
    // accept.
    const Damage damages[] = {
        {"section table past the end", 40, file.size()},
        {"strings past the end", sectionTable + 64 + 24, file.size()},
        {"huge dynamic section", sectionTable + 2 * 64 + 32, ~std::uint64_t{0}},
        {"string table link out of range", sectionTable + 2 * 64 + 40, 77},
        {"version records wrapping", sectionTable + 5 * 64 + 24, ~std::uint64_t{0} - 8},
    };
    for (const Damage& damage : damages) {
        std::string damaged = file;
        std::memcpy(damaged.data() + damage.offset, &damage.value, 8);
        EXPECT_FALSE(Read(damaged)) << damage.name;
    }
    // At 107 bytes this is longer than a 64-bit header, so its class byte, 1 instead of 2, is
    // already reason to refuse it.
    EXPECT_FALSE(Read(std::string("\x7F" "ELF\x01\x01\x01", 7) + std::string(100, '\0'))) << "32-bit";
    EXPECT_FALSE(Read("#!/bin/sh\n"));
}

// A real program: the desktop build of the menu links libc with versions.
TEST(ElfLinkage, ReadsARealProgram)
{
    const auto linkage = Read(ReadFile(DISCMENU_PROGRAM));
    ASSERT_TRUE(linkage);
    EXPECT_NE(std::find(linkage->neededLibraries.begin(), linkage->neededLibraries.end(), "libc.so.6"),
              linkage->neededLibraries.end());
    bool glibc = false;
    // rfind from position 0 can match only at the start, making it a prefix test; one matching
    // need is enough.
    for (const auto& need : linkage->versionNeeds)
        glibc = glibc || (need.library == "libc.so.6" && need.version.rfind("GLIBC_2.", 0) == 0 && !need.symbols.empty());
    EXPECT_TRUE(glibc);
}

}  // namespace

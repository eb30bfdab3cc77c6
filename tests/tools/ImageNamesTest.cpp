/*
 * Tests the names given to disc and stick images and the parsing of what xorriso and mdir print
 * about an image's files. The naming tests turn a title, or its fallback, into a volume id and a
 * FAT label. The listing tests feed in fixed text, so neither tool has to be installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ImageLabels.h"
#include "tools/ImageListings.h"

namespace {

TEST(ImageNames, VolumeIdsAndLabelsFromTheTitle)
{
    struct Case {
        std::string title, fallback, volumeId, label;
    };
    // Volume ids end at 32 characters and labels at 11. A label keeps the whole words that fit:
    // "THE COMPLETE" would be 12, so only "THE" stays, while a single longer word is cut. A title
    // without letters or digits gives way to the fallback, and DISCMENU stands in when both are
    // empty.
    const std::vector<Case> cases = {
        {"discmenu Sample Disc", "x", "DISCMENU_SAMPLE_DISC", "DISCMENU"},
        {"Gro\xC3\x9F" "mann & S\xC3\xB6hne", "x", "GROSSMANN_SOHNE", "GROSSMANN &"},
        {"  --  ", "my-disc", "MY_DISC", "MY-DISC"},
        {"", "", "DISCMENU", "DISCMENU"},
        {"Supercalifragilisticexpialidocious Edition", "x", "SUPERCALIFRAGILISTICEXPIALIDOCIO", "SUPERCALIFR"},
        {"The Complete Works of an Author, Volume 2", "x", "THE_COMPLETE_WORKS_OF_AN_AUTHOR", "THE"},
        {"Caf\xE9 (not UTF-8)", "x", "CAF_NOT_UTF_8", "CAF (NOT"},
    };
    for (const Case& name : cases) {
        EXPECT_EQ(IsoVolumeId(name.title, name.fallback), name.volumeId) << name.title;
        EXPECT_EQ(FatLabel(name.title, name.fallback), name.label) << name.title;
    }
    // Never the name of an entry of the root folder, which some readers would take it for.
    EXPECT_EQ(FatLabel("Sample Disc", "x", {"SAMPLE"}), "SAMPLE DISC");
    // The first word alone would clash with the taken name, so the label comes from the words
    // after it.
    EXPECT_EQ(FatLabel("discmenu Sample Disc", "x", {"DISCMENU"}), "SAMPLE DISC");
    // Here the remaining word clashes as well, so it is cut to six characters and ~1 is added,
    // which fills the eight of a short name.
    EXPECT_EQ(FatLabel("discmenu discmenu", "x", {"DISCMENU"}), "DISCME~1");
    EXPECT_EQ(FatLabel("Setup", "x", {"SETUP"}), "SETUP~1");
}

TEST(ImageNames, ReadsXorrisosListingOfAnyName)
{
    // The apostrophe arrives in shell quoting: the quote closes, "'" follows, and the quote opens
    // again. The \n is two characters in the input and one line break in the path.
    const auto quoted = ReadReportLbaLine(R"(File data lba:  0 ,       61 ,        1 ,        3 , '/it'"'"'s a\nname.txt')");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->path, "/it's a\nname.txt");
    EXPECT_EQ(quoted->block, 61u);
    EXPECT_EQ(quoted->size, 3u);
    const auto coded = ReadReportLbaLine(R"(File data lba:  0 ,   55 ,  1 ,  2 , '/ctl\001x\tq\\\303\251')");
    ASSERT_TRUE(coded);
    EXPECT_EQ(coded->path, "/ctl\001x\tq\\\xC3\xA9");
    // Each line breaks one rule: first extent only, a data line, a closed quote, all four numbers,
    // an absolute path, a known escape.
    for (const char* other : {"File data lba:  1 ,   70 ,  1 ,  2 , '/second extent'",
                              "Report layout: xt , Startlba ,   Blocks , Filesize , ISO image path",
                              "File data lba:  0 ,   55 ,  1 ,  2 , '/unended", "File data lba:  0 ,   55 ,  1 , '/a'",
                              "File data lba:  0 ,   55 ,  1 ,  2 , 'relative'", "File data lba:  0 , 5 , 1 , 2 , '/\\q'"})
        EXPECT_FALSE(ReadReportLbaLine(other)) << other;
}

TEST(ImageNames, ReadsTheShortAndLongNamesOfMdir)
{
    const auto entries = ReadMdirListing(" Volume in drive : is DISCMENU\n"
                                         "Directory for ::/discmenu\n\n"
                                         ".            <DIR>     2026-12-25  19:58 \n"
                                         "DISCME~1        763912 2026-12-25  19:58  discmenu-aarch64\n"
                                         "autorun  sh       7014 2026-12-25  19:58 \n"
                                         "menu         <DIR>     2026-12-25  19:58 \n"
                                         "READ_M~1         8 2026-12-25  19:58   two spaces first\n"
                                         "        4 files           1 724 768 bytes\n");
    // The volume and directory lines, the "." entry and the closing count are no entries.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].shortName, "DISCME~1");
    EXPECT_EQ(entries[0].longName, "discmenu-aarch64");
    EXPECT_EQ(entries[0].size, 763912u);
    EXPECT_EQ(entries[1].shortName, "autorun.sh");
    EXPECT_EQ(entries[1].longName, "");
    EXPECT_TRUE(entries[2].folder);
    // Two spaces separate the time from the long name, so the third belongs to the name.
    EXPECT_EQ(entries[3].longName, " two spaces first");
}

}  // namespace

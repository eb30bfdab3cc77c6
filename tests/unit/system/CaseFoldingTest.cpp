#include <gtest/gtest.h>

#include <string>

#include "platform/system/CaseFolding.h"

namespace {

TEST(CaseFoldingTest, NamesDifferingOnlyInCaseFoldAlike)
{
    const std::pair<std::string, std::string> pairs[] = {
        {"ZVK-Layout", "zvk-layout"},
        {"Item[0][0].Caption", "ITEM[0][0].CAPTION"},
        {"ÄPFEL.TXT", "äpfel.txt"},
        {"УСТАНОВКА", "установка"},
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(FoldCase(upper), FoldCase(lower)) << upper;
    }
    EXPECT_NE(FoldCase("a"), FoldCase("b"));
}

TEST(CaseFoldingTest, InvalidUtf8HasOnlyAsciiLettersFolded)
{
    // A Latin-1 file name on disc: "\xC4" alone is no UTF-8 and stays as it is.
    EXPECT_EQ(FoldCase("\xC4PFEL.TXT"), "\xC4pfel.txt");
}

}  // namespace

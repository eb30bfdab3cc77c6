#include <gtest/gtest.h>

#include <string>

#include "settings/ColorValue.h"

namespace {

TEST(ColorValueTest, ReadsTheLeadingHexadecimalRun)
{
    const std::pair<std::string, TColor> cases[] = {
        {"0000FF", 0x000000FF},       // red
        {"00FF00", 0x0000FF00},       // green
        {"FF0000", 0x00FF0000},       // blue
        {"00FFFF", 0x0000FFFF},
        {"ff00ff", 0x00FF00FF},       // lower case as upper case
        {"FF00FF", 0x00FF00FF},
        {"FF00GG", 0x0000FF00},       // the run ends at the first non-digit
        {"C0C0C0 grey", 0x00C0C0C0},
        {"FFFFFFFF", 0xFFFFFFFF},     // all 32 bits are kept
        {"80000000", 0x80000000},
        {"100000000", 0xFFFFFFFF},    // nine significant digits saturate
        {"123456789ABCDEF0123", 0xFFFFFFFF},
        {"00000000FF", 0x000000FF},   // leading zeros don't overflow
        {"0000000000000000000000000000001", 0x00000001},
        {"0x00FF00", 0},              // its own prefix reads as 0 followed by an x
        {"#00FF00", 0},
        {" 00FF00", 0},
        {"-1", 0},
        {"+FF", 0},
        {"red", 0},
        {"", 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ColorFromSetting(value), expected) << "'" << value << "'";
    }
}

}  // namespace

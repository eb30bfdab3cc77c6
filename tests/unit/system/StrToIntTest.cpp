/*
 * Runs a table of texts through StrToInt, each with the number it must give or nullopt where it
 * must raise EConvertError. One test body serves both tables: Accepted fixes the spellings and
 * range limits that convert, Rejected the near misses. A new case is one more line in the fitting
 * table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/system/SysUtils.h"

namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> expected;  // nullopt: EConvertError
};

class StrToIntTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(StrToIntTest, ConvertsOrRaises)
{
    const IntegerCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(StrToInt(c.text), *c.expected) << "'" << c.text << "'";
        return;
    }
    try {
        const std::int32_t value = StrToInt(c.text);
        // Reached only when StrToInt returned instead of raising; without it, a wrongly accepted
        // text would pass unnoticed.
        ADD_FAILURE() << "'" << c.text << "' gave " << value;
    } catch (const EConvertError& error) {
        // The whole message is compared, with the input quoted unchanged, blanks and control
        // characters included.
        EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid integer value");
    }
}

// Decimal texts are bounded by the signed range, while hexadecimal ones may fill all 32 bits:
// "2147483648" is rejected below, but "$80000000" is the same bit pattern and gives INT32_MIN.
INSTANTIATE_TEST_SUITE_P(Accepted, StrToIntTest, testing::Values(
    IntegerCase{"0", 0},
    IntegerCase{"12", 12},
    IntegerCase{"+5", 5},
    IntegerCase{"-1", -1},
    IntegerCase{"-0", 0},
    IntegerCase{"007", 7},
    IntegerCase{"  12", 12},                  // leading spaces are skipped
    IntegerCase{"2147483647", 2147483647},
    IntegerCase{"-2147483648", INT32_MIN},
    IntegerCase{"00000000002147483647", 2147483647},  // leading zeros do not overflow
    IntegerCase{"$1F", 31},
    IntegerCase{"x1F", 31},
    IntegerCase{"X1f", 31},
    IntegerCase{"0x1F", 31},
    IntegerCase{"0X1F", 31},
    IntegerCase{"  $10", 16},
    IntegerCase{"$FFFFFFFF", -1},             // 32 bits as two's complement
    IntegerCase{"$80000000", INT32_MIN},
    IntegerCase{"$7FFFFFFF", INT32_MAX},
    IntegerCase{"$000000001F", 31}));         // nine digits, but leading zeros don't count

// The last case passes its length because a plain literal would end at the NUL and become "1", a
// valid number.
INSTANTIATE_TEST_SUITE_P(Rejected, StrToIntTest, testing::Values(
    IntegerCase{"", std::nullopt},
    IntegerCase{"   ", std::nullopt},
    IntegerCase{"+", std::nullopt},
    IntegerCase{"-", std::nullopt},
    IntegerCase{"$", std::nullopt},
    IntegerCase{"x", std::nullopt},
    IntegerCase{"0x", std::nullopt},
    IntegerCase{"12 ", std::nullopt},         // a trailing blank
    IntegerCase{"\t12", std::nullopt},        // a tab is not skipped
    IntegerCase{"3 s", std::nullopt},
    IntegerCase{"5000ms", std::nullopt},
    IntegerCase{"yes", std::nullopt},
    IntegerCase{"1F", std::nullopt},          // hexadecimal digits need a prefix
    IntegerCase{"2147483648", std::nullopt},
    IntegerCase{"-2147483649", std::nullopt},
    IntegerCase{"99999999999999999999", std::nullopt},
    IntegerCase{"-0x10", std::nullopt},       // no sign before a hexadecimal prefix
    IntegerCase{"-$10", std::nullopt},
    IntegerCase{"+$10", std::nullopt},
    IntegerCase{"$-1", std::nullopt},
    IntegerCase{"$100000000", std::nullopt},  // 33 bits
    IntegerCase{"$1G", std::nullopt},
    IntegerCase{"00x1F", std::nullopt},
    IntegerCase{"1 2", std::nullopt},
    IntegerCase{std::string("1\0", 2), std::nullopt}));

}  // namespace

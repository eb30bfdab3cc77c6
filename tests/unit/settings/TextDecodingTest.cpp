/*
 * Checks how raw settings bytes become UTF-8 text and how a legacy code page is chosen from a
 * locale name or from the environment. Most decoding cases go through Decode, which hands
 * DecodeSettingsText an explicit code page, so the locale of the machine has no say in them. The
 * tests of the user's locale change environment variables, which the whole process shares, and
 * therefore work under a ScopedEnvironment that restores them. The last test covers
 * FirstCharacters, whose limit counts characters and not bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/LegacyCodePage.h"
#include "settings/TextDecoding.h"
#include "platform/system/Utf8.h"

namespace {

std::vector<std::byte> Bytes(std::string_view text)
{
    std::vector<std::byte> bytes;
    for (char c : text) {
        bytes.push_back(static_cast<std::byte>(c));
    }
    return bytes;
}

std::string Decode(std::string_view bytes, unsigned codePage = 1252)
{
    return DecodeSettingsText(Bytes(bytes), codePage);
}

TEST(TextDecodingTest, ByteOrderMarksDecide)
{
    using namespace std::string_literals;
    // "Aé€😀" in each form.
    EXPECT_EQ(Decode("\xFF\xFE" "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE"s), "Aé€😀");
    // The same text in big-endian order: U+1F600 is the surrogate pair D83D DE00, written D8 3D DE
    // 00 here and 3D D8 00 DE above. The s suffix keeps the zero bytes; a plain literal would end
    // at the first one when it becomes a string_view.
    EXPECT_EQ(Decode("\xFE\xFF" "\0A\0\xE9\x20\xAC\xD8\x3D\xDE\x00"s), "Aé€😀");
    EXPECT_EQ(Decode("\xEF\xBB\xBF" "Aé€😀"), "Aé€😀");
    // A mark alone is an empty text.
    EXPECT_EQ(Decode("\xFF\xFE"), "");
    EXPECT_EQ(Decode("\xEF\xBB\xBF"), "");
}

TEST(TextDecodingTest, BrokenUnicodeBecomesReplacementCharacters)
{
    using namespace std::string_literals;
    // Each broken piece costs one U+FFFD and decoding goes on after it: in the first case 3D D8 is
    // followed by 42 00, so the B survives. The literals are split before letters such as A and b,
    // because a hex escape would otherwise swallow them as further digits.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\xFE" "A\0\x3D\xD8" "B\0"s, "A\uFFFDB"},  // high surrogate without its pair
        {"\xFF\xFE" "A\0\x00\xDE"s, "A\uFFFD"},         // low surrogate alone
        {"\xFF\xFE" "A\0\x3D\xD8"s, "A\uFFFD"},         // high surrogate at the very end
        {"\xFF\xFE" "A\0B"s, "A\uFFFD"},                // odd length
        {"\xFE\xFF" "\xDC\x00\xD8\x3D\xDE\x00"s, "\uFFFD😀"},
        {"\xEF\xBB\xBF" "a\xFF" "b\xC3"s, "a\uFFFDb\uFFFD"},  // marked UTF-8 with bad bytes
        {"\xFF\xFE" "\0\0A\0"s, "\0A"s},                // a NUL character survives as a byte
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(Decode(bytes), expected);
    }
}

TEST(TextDecodingTest, UnmarkedTextIsUtf8WhenValidElseLegacy)
{
    // One invalid sequence makes the whole text legacy, here Windows-1252, with no replacement
    // characters: ED A0 80 becomes three characters. The bytes 81, 8D, 8F, 90 and 9D have no
    // character in that code page and come out as the control characters of the same number.
    const std::pair<std::string, std::string> cases[] = {
        {"Title=Sample Disc", "Title=Sample Disc"},
        {"Title=Caf\xC3\xA9", "Title=Café"},
        {"\xA9 1999", "© 1999"},
        {"\x80 5", "€ 5"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"\x9F\xFF", "Ÿÿ"},
        {"\xC0\xAF", "À¯"},           // overlong UTF-8 is not UTF-8
        {"\xED\xA0\x80", "í\u00A0\u20AC"},  // nor is an encoded surrogate
        {"\xF4\x90\x80\x80", "ô\u0090\u20AC\u20AC"},  // nor anything above U+10FFFF
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(Decode(bytes), expected) << bytes;
    }
}

TEST(TextDecodingTest, LegacyCodePagesThroughTheSystemConverter)
{
    EXPECT_EQ(Decode("\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0", 1251), "Установка");
    EXPECT_EQ(Decode("\xA3\xF3\xB3", 1250), "Łół");
    EXPECT_EQ(Decode("\xD9\xE1", 1253), "Ωα");
    // Two bytes make one character here, 82 A0 and 83 41. The second byte may look like ASCII (41
    // is A), so this text cannot be converted byte by byte.
    EXPECT_EQ(Decode("\x82\xA0\x83\x41", 932), "あア");
    EXPECT_EQ(Decode("\xA9", 1251), "©");
    // 0x98 is unassigned in Windows-1251: the whole text falls back to Windows-1252.
    EXPECT_EQ(Decode("\xC0\x98", 1251), "À˜");
    // A lead byte cut off at the end is no Shift-JIS text either.
    EXPECT_EQ(Decode("\x82\xA0\x82", 932), "‚\u00A0‚");
    // A code page the system does not know.
    EXPECT_EQ(Decode("\xA9", 65000), "©");
}

TEST(TextDecodingTest, LocaleNamesPickTheWindowsCodePage)
{
    // The language alone is not enough: sr_RS is 1251 but sr_RS@latin is 1250, and zh_CN differs
    // from zh_TW. The encoding after the dot is not the answer either, as hu_HU.ISO-8859-2 still
    // gives the Windows page 1250.
    const std::pair<std::string, unsigned> cases[] = {
        {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251}, {"bg_BG.UTF-8", 1251}, {"sr_RS", 1251},
        {"sr_RS@latin", 1250}, {"pl_PL.UTF-8", 1250}, {"cs_CZ", 1250}, {"hu_HU.ISO-8859-2", 1250},
        {"el_GR", 1253}, {"tr_TR.UTF-8", 1254}, {"he_IL", 1255}, {"ar_EG.UTF-8", 1256},
        {"lt_LT", 1257}, {"lv_LV", 1257}, {"et_EE", 1257}, {"vi_VN", 1258}, {"th_TH.UTF-8", 874},
        {"ja_JP.UTF-8", 932}, {"ja", 932}, {"zh_CN.UTF-8", 936}, {"zh_SG", 936}, {"zh_TW.UTF-8", 950},
        {"zh_HK", 950}, {"ko_KR.EUC-KR", 949}, {"uz_UZ@cyrillic", 1251},
        {"de_DE.UTF-8", 1252}, {"en_US", 1252}, {"fr_FR@euro", 1252},
        {"C", 1252}, {"C.UTF-8", 1252}, {"POSIX", 1252}, {"", 1252},
    };
    for (const auto& [locale, codePage] : cases) {
        EXPECT_EQ(LegacyCodePageOfLocale(locale), codePage) << locale;
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // Copied before the change below, since the pointer from getenv may not outlive it. An
        // absent variable is kept as nullopt, apart from one that is set but empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        // Backwards, so that a variable set several times ends with its oldest value. The test
        // below sets LC_ALL three times; going forwards would leave it at ru_RU.UTF-8.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(TextDecodingTest, UserLocaleFollowsPosixPrecedence)
{
    ScopedEnvironment environment;
    // All three are cleared first, or the locale of the machine would decide. Each variable set
    // afterwards outranks the earlier ones and names another code page, so every step shows which
    // one wins.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_CTYPE", nullptr);
    environment.Set("LANG", nullptr);
    EXPECT_EQ(LegacyCodePageOfUser(), 1252u);
    environment.Set("LANG", "pl_PL.UTF-8");
    EXPECT_EQ(LegacyCodePageOfUser(), 1250u);
    environment.Set("LC_CTYPE", "el_GR.UTF-8");
    EXPECT_EQ(LegacyCodePageOfUser(), 1253u);
    environment.Set("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(LegacyCodePageOfUser(), 1251u);
    EXPECT_EQ(DecodeSettingsText(Bytes("\xC4\xE8\xF1\xEA")), "Диск");
    environment.Set("LC_ALL", "");  // empty counts as unset
    // LC_CTYPE still holds el_GR.UTF-8 and comes before LANG, so the answer is the Greek page and
    // not the Polish one.
    EXPECT_EQ(LegacyCodePageOfUser(), 1253u);
}

TEST(Utf8Test, FirstCharactersNeverSplitASequence)
{
    EXPECT_EQ(FirstCharacters("abc", 2), "ab");
    EXPECT_EQ(FirstCharacters("abc", 5), "abc");
    // The four characters take 2, 1, 3 and 4 bytes, so ten bytes are kept and only the x is
    // dropped.
    EXPECT_EQ(FirstCharacters("éa€😀x", 4), "éa€😀");
    EXPECT_EQ(FirstCharacters("😀😀", 1), "😀");
    EXPECT_EQ(FirstCharacters("", 3), "");
}

}  // namespace

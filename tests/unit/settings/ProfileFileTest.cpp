/*
 * Checks the profile parser from three sides: single values looked up by section and key, raw
 * bytes in several encodings, and the list of sections and entries with their line numbers.
 * ParseText takes text that is already decoded, while Parse takes bytes and works out the encoding
 * first. Read returns a string cut to 63 characters; Find and FindSection return pointers instead.
 * The encoding fixture changes LC_ALL for the whole process, so it has to put the old state back
 * after its test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/ProfileFile.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

using namespace std::string_literals;
using settings::ProfileFile;

// Copies by length and doesn't stop at a NUL, so the UTF-16 samples arrive with their zero bytes.
std::vector<std::byte> Bytes(std::string_view text)
{
    std::vector<std::byte> bytes;
    for (char c : text) {
        bytes.push_back(static_cast<std::byte>(c));
    }
    return bytes;
}

// One small file and one lookup in it. An empty expected value also covers a key that is present
// with nothing after the equals sign, because Read returns the same for both.
struct ReadCase {
    const char* rule;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;  // empty: the key is absent
};

// GoogleTest finds this function through the argument's namespace and uses it to print a
// parameter, so it must stay in the namespace of ReadCase. Without it a failing row would be shown
// as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.rule;
}

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, DeliversWhatTheProfileFunctionsDeliver)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(ProfileFile::ParseText(c.file).Read(c.section, c.key), c.expected) << c.rule;
}

const std::string kLong63 = std::string(63, 'a');
// The 64th character differs from the rest, so a value cut one place too late ends in a visible c.
const std::string kLong64 = std::string(63, 'b') + "c";
// Each é takes two bytes in UTF-8, so this is 70 characters in 140 bytes. The first 63 characters
// are 126 bytes, which is the length the table expects; a cut after 63 bytes would split a
// character.
const std::string kWide70 = [] {
    std::string text;
    for (int i = 0; i < 70; ++i) {
        text += "é";
    }
    return text;
}();

// Rows with a NUL inside need the s suffix: a plain literal would become a std::string that ends
// at the first NUL, and the rest of the file would never reach the parser. In "unquoted before the
// cut" the value is 66 characters with its quotes. Cutting first would leave the opening quote and
// 62 letters, so the quotes have to go before the 63 are counted.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileReadTest, testing::Values(
    ReadCase{"names in any case", "[zvk-LAYOUT]\nTEXTcolor=FfFf00\n", "ZVK-Layout", "TextColor", "FfFf00"},
    ReadCase{"non-ASCII names in any case", "[Ärger]\nÖl=1\n", "ärger", "öL", "1"},
    ReadCase{"blanks trimmed", "[S]\n \t\vTitle \t= \v My  Disc \t\v\n", "S", "Title", "My  Disc"},
    ReadCase{"blanks around the header", "  \t[ \tZVK-Product \t]  \nTitle=X\n", "ZVK-Product", "Title", "X"},
    ReadCase{"double quotes removed", "[S]\nTitle=\"  x  \"\n", "S", "Title", "  x  "},
    ReadCase{"single quotes removed", "[S]\nTitle=  'a b'  \n", "S", "Title", "a b"},
    ReadCase{"only one pair removed", "[S]\nTitle=\"\"x\"\"\n", "S", "Title", "\"x\""},
    ReadCase{"mixed quotes kept", "[S]\nTitle=\"x'\n", "S", "Title", "\"x'"},
    ReadCase{"leading quote kept", "[S]\nTitle=\"x\n", "S", "Title", "\"x"},
    ReadCase{"lone quote kept", "[S]\nTitle=\"\n", "S", "Title", "\""},
    ReadCase{"inner quotes kept", "[S]\nTitle=a \"b\" c\n", "S", "Title", "a \"b\" c"},
    ReadCase{"empty quotes are empty", "[S]\nTitle=\"\"\n", "S", "Title", ""},
    ReadCase{"comment line", "[S]\n;Title=X\n", "S", "Title", ""},
    ReadCase{"indented comment line", "[S]\n \t;Title=X\n", "S", "Title", ""},
    ReadCase{"no end-of-line comment", "[S]\nTitle=A ; B\n", "S", "Title", "A ; B"},
    ReadCase{"hash starts a key", "[S]\n#Title=X\n", "S", "#Title", "X"},
    ReadCase{"hash is no comment", "[S]\n#Title=X\n", "S", "Title", ""},
    ReadCase{"line without equals", "[S]\nnonsense\nTitle=X\n", "S", "Title", "X"},
    ReadCase{"empty value", "[S]\nTitle=\n", "S", "Title", ""},
    ReadCase{"blank value", "[S]\nTitle=  \t \n", "S", "Title", ""},
    ReadCase{"key before any section", "Title=X\n[S]\n", "S", "Title", ""},
    ReadCase{"first key wins", "[S]\nTitle=A\ntitle=B\n", "S", "Title", "A"},
    ReadCase{"first key wins when empty", "[S]\nTitle=\nTitle=B\n", "S", "Title", ""},
    ReadCase{"first section searched", "[S]\nA=1\n[s]\nA=2\nB=3\n", "S", "A", "1"},
    ReadCase{"sections not merged", "[S]\nA=1\n[s]\nA=2\nB=3\n", "S", "B", ""},
    ReadCase{"other section in between", "[S]\nA=1\n[T]\nB=2\n", "S", "B", ""},
    ReadCase{"CR LF", "[S]\r\nA=1\r\nB=2\r\n", "S", "B", "2"},
    ReadCase{"CR LF value", "[S]\r\nA=1\r\nB=2\r\n", "S", "A", "1"},
    ReadCase{"CR only", "[S]\rA=1\rB=2\r", "S", "B", "2"},
    ReadCase{"lone CR in a line", "[S]\nA=1\rB=2\n", "S", "A", "1"},
    ReadCase{"lone CR starts a line", "[S]\nA=1\rB=2\n", "S", "B", "2"},
    ReadCase{"LF CR is two line ends", "[S]\n\rA=1\n\r", "S", "A", "1"},
    ReadCase{"last line without line end", "[S]\nA=1", "S", "A", "1"},
    ReadCase{"NUL at the end of the file", "[S]\nA=1\0"s, "S", "A", "1"},
    ReadCase{"NUL ends the text of a line", "[S]\nA=12\0 34\nB=2\n"s, "S", "A", "12"},
    ReadCase{"line after a NUL still read", "[S]\nA=12\0 34\nB=2\n"s, "S", "B", "2"},
    ReadCase{"nothing after a NUL is a key", "[S]\nA=1\0B=2\n"s, "S", "B", ""},
    ReadCase{"text after the header", "[Sec] text\nA=1\n", "Sec", "A", "1"},
    ReadCase{"key after the header", "[Sec]Title=X\n", "Sec", "Title", ""},
    ReadCase{"name ends at the first bracket", "[A]][B]\nK=1\n", "A", "K", "1"},
    ReadCase{"no section after the bracket", "[A]][B]\nK=1\n", "B", "K", ""},
    ReadCase{"header without closing bracket", "[ Sec \nK=1\n", "Sec", "K", "1"},
    ReadCase{"no header without opening bracket", "[Other]\nSec]\nK=1\n", "Sec", "K", ""},
    ReadCase{"closing bracket only is a plain line", "[Other]\nSec]\nK=1\n", "Other", "K", "1"},
    ReadCase{"brackets inside a key", "[ZVK-Menu]\nItem[0][0].Caption=Install\n", "ZVK-Menu", "Item[0][0].Caption", "Install"},
    ReadCase{"keys differ by their numbers", "[M]\nItem[0][1].Caption=A\nItem[1][0].Caption=B\n", "M", "Item[1][0].Caption", "B"},
    ReadCase{"value holding an equals sign", "[S]\nCommand=setup.exe /dir=C: \n", "S", "Command", "setup.exe /dir=C:"},
    ReadCase{"key ends at the first equals", "[S]\nA=B=C\n", "S", "A=B", ""},
    ReadCase{"63 characters delivered whole", "[S]\nV=" + kLong63 + "\n", "S", "V", kLong63},
    ReadCase{"64 characters cut to 63", "[S]\nV=" + kLong64 + "\n", "S", "V", kLong64.substr(0, 63)},
    ReadCase{"characters, not bytes, counted", "[S]\nV=" + kWide70 + "\n", "S", "V", kWide70.substr(0, 126)},
    ReadCase{"unquoted before the cut", "[S]\nV=\"" + kLong64 + "\"\n", "S", "V", kLong64.substr(0, 63)},
    ReadCase{"a 1 MiB line", "[S]\nV=" + std::string(1 << 20, 'x') + "\nW=1\n", "S", "W", "1"},
    ReadCase{"a 1 MiB value", "[S]\nV=" + std::string(1 << 20, 'x') + "\n", "S", "V", std::string(63, 'x')},
    ReadCase{"empty file", "", "S", "A", ""},
    ReadCase{"missing section", "[S]\nA=1\n", "T", "A", ""},
    ReadCase{"form feed is no blank", "[S]\nA=\f1\n", "S", "A", "\f1"},
    ReadCase{"DOS end-of-file mark is a blank", "[S]\nRunDelay=5000\x1A", "S", "RunDelay", "5000"}));

class ProfileEncodingTest : public testing::Test {
protected:
    // 8-bit files are read in the code page of the user's locale; pin it to Western.
    void SetUp() override
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes.
        const char* old = std::getenv("LC_ALL");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override
    {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // Holds nothing when LC_ALL was not set at all, so TearDown can remove the variable again
    // instead of leaving it set to an empty string.
    std::optional<std::string> saved_;
};

TEST_F(ProfileEncodingTest, EveryEncodingOfTheSameFileReadsAlike)
{
    // After the byte order mark each unit is two bytes. The emoji lies beyond 16 bits and takes
    // the surrogate pair D83D DE00, stored as 3D D8 00 DE in little-endian order and D8 3D DE 00
    // in big-endian. This sample also ends its header line with CR LF, the other one with LF
    // alone.
    const std::string utf16le = "\xFF\xFE[\0S\0]\0\r\0\n\0T\0=\0\xA9\0 \0\x3D\xD8\x00\xDE"s;
    const std::string utf16be = "\xFE\xFF\0[\0S\0]\0\n\0T\0=\0\xA9\0 \xD8\x3D\xDE\x00"s;
    const std::string utf8Marked = "\xEF\xBB\xBF[S]\nT=© 😀";
    const std::string utf8 = "[S]\nT=© 😀";
    for (const std::string& file : {utf16le, utf16be, utf8Marked, utf8}) {
        EXPECT_EQ(ProfileFile::Parse(Bytes(file)).Read("S", "T"), "© 😀");
    }
    // A lone A9 or 80 byte is not valid UTF-8, so this file is read in the code page that SetUp
    // pinned. In the Western one they stand for © and €.
    EXPECT_EQ(ProfileFile::Parse(Bytes("[S]\nT=\xA9 1999 \x80")).Read("S", "T"), "© 1999 €");
}

TEST(ProfileSectionsTest, ListsEveryHeaderWithItsEntries)
{
    const ProfileFile profile = ProfileFile::ParseText("Stray=1\n[A]\nk = 1\n\n[B]\n[a]\nk=\"2\"\nk=3\n");
    const auto& sections = profile.Sections();
    // Stops the test here on a wrong count, since the checks below index into the list.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "A");
    EXPECT_EQ(sections[0].line, 2);
    ASSERT_EQ(sections[0].entries.size(), 1u);
    EXPECT_EQ(sections[0].entries[0].key, "k");
    EXPECT_EQ(sections[0].entries[0].value, "1");
    EXPECT_EQ(sections[0].entries[0].line, 3);
    EXPECT_EQ(sections[1].name, "B");
    EXPECT_TRUE(sections[1].entries.empty());
    EXPECT_EQ(sections[2].name, "a");
    EXPECT_EQ(sections[2].line, 6);
    ASSERT_EQ(sections[2].entries.size(), 2u);
    EXPECT_EQ(sections[2].entries[0].value, "2");
    EXPECT_EQ(sections[2].entries[1].line, 8);
    // The key before every header is kept apart for the lint, and found in no section.
    ASSERT_EQ(profile.EntriesBeforeSections().size(), 1u);
    EXPECT_EQ(profile.EntriesBeforeSections()[0].key, "Stray");
    EXPECT_EQ(profile.EntriesBeforeSections()[0].line, 1);
    EXPECT_EQ(profile.Find("A", "Stray"), nullptr);
    // Only the first section of a name, and in it the first key of a name, is found.
    EXPECT_EQ(profile.FindSection("a"), &sections[0]);
    EXPECT_EQ(profile.Find("a", "K"), &sections[0].entries[0]);
}

TEST(ProfileSectionsTest, EntriesKeepTheFullValue)
{
    const ProfileFile profile = ProfileFile::ParseText("[S]\nV=" + std::string(100, 'v') + "\n");
    // The cut belongs to Read alone; a parser that shortened values while storing them would fail
    // here.
    EXPECT_EQ(profile.Sections()[0].entries[0].value.size(), 100u);
    EXPECT_EQ(profile.Read("S", "V").size(), 63u);
}

TEST(ProfileManyKeysTest, FindsTheFirstAndTheLastOfManyKeys)
{
    std::string file = "[Big]\n";
    for (int i = 0; i < 100000; ++i) {
        // Each key carries its own number as the value, so a lookup that lands on the wrong entry
        // shows which one it hit.
        file += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    file += "[ZVK-Menu]\nItem[4][7].Caption=Last\n";
    const ProfileFile profile = ProfileFile::ParseText(file);
    // The names are asked for in another case than the file's, so a faster lookup must still
    // ignore case.
    EXPECT_EQ(profile.Read("big", "key0"), "0");
    EXPECT_EQ(profile.Read("Big", "Key99999"), "99999");
    EXPECT_EQ(profile.Read("ZVK-Menu", "Item[4][7].Caption"), "Last");
}

}  // namespace

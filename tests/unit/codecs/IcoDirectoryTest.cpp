// The icon directory: which image is shown, and directories that fail.

#include <gtest/gtest.h>

#include <functional>

#include "platform/codecs/dib/Ico.h"
#include "tests/support/pictures/BmpWriter.h"
#include "tests/support/bytes/ByteWriter.h"

namespace {

using bmptest::Bytes;
using bmptest::IcoFile;
using bmptest::IconEntry;
using bmptest::SolidIcon;

// Builds icon files of several images and checks which one the decoder shows, then damages the
// directory or the chosen image and expects the whole file to fail. The choice cases all fit a
// wanted size of 32: the nearest size wins, then the greater depth, then the earlier entry. The
// failure cases rely on that rule, since their damage has to hit the image that would be chosen.
struct Offer {
    int size;
    int depth;
};

struct ChoiceCase {
    const char* name;
    std::vector<Offer> offers;
    std::size_t chosen;  // index into offers
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& test) { return out << test.name; }

// Distances are taken from 32. In NearerBeatsDeeper, 40 is 8 away and 16 is 16 away, so depth is
// not consulted. In EquallyNearThenDeeper, both are 16 away and 24 bits beat 8.
const ChoiceCase kChoices[] = {
    {"ExactSizeAmongOthers", {{16, 8}, {32, 8}, {48, 8}}, 1},
    {"ExactSizeOfMostColours", {{32, 4}, {32, 32}, {32, 8}, {48, 32}}, 1},
    {"NearerBeatsDeeper", {{16, 32}, {40, 8}}, 1},
    {"EquallyNearThenDeeper", {{16, 8}, {48, 24}}, 1},
    {"EqualEntriesThenFirst", {{48, 8}, {16, 8}}, 0},
    {"SizeStoredAsZeroIs256", {{256, 32}, {16, 4}}, 1},
};

class IcoChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(IcoChoice, ShowsTheChosenImage)
{
    const ChoiceCase& test = GetParam();
    std::vector<IconEntry> entries;
    // Each image has its own colour, so the decoded pixels tell which one was taken.
    for (std::size_t i = 0; i < test.offers.size(); ++i)
        entries.push_back(SolidIcon(test.offers[i].size, test.offers[i].depth, 0x100000 * (i + 1)));

    const auto image = codecs::DecodeIco(IcoFile(entries), codecs::WholePicture);
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->width, test.offers[test.chosen].size);
    EXPECT_EQ(image->height, test.offers[test.chosen].size);
    EXPECT_TRUE(image->hasAlpha);
    ASSERT_FALSE(image->pixels.empty());
    // The second offer, for example, is filled with 0x200000 and must come back as opaque
    // 0xFF200000.
    EXPECT_EQ(image->pixels.front(), 0xFF000000u | 0x100000 * (test.chosen + 1));
}

INSTANTIATE_TEST_SUITE_P(Directories, IcoChoice, testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IcoChoice, ZeroBitCountFallsBackToColourCount)
{
    // Old files leave the bit count zero and state only the number of colours.
    IconEntry twoColours = SolidIcon(32, 1, 0x111111);
    IconEntry sixteenColours = SolidIcon(32, 4, 0x222222);
    // Clears the depth in the directory entries, leaving the colour counts set below as the
    // directory's sole hint of depth.
    twoColours.bitCount = sixteenColours.bitCount = 0;
    twoColours.colourCount = 2;
    sixteenColours.colourCount = 16;

    const auto image = codecs::DecodeIco(IcoFile({twoColours, sixteenColours}), codecs::WholePicture);
    ASSERT_TRUE(image) << image.Reason();
    // Both images are 32 wide, so depth decides: 16 colours need 4 bits and 2 need 1. Were both
    // treated as depth zero, the tie would go to the first entry and show 0xFF111111.
    EXPECT_EQ(image->pixels.front(), 0xFF222222u);
}

struct DirectoryFailure {
    const char* name;
    std::function<Bytes()> file;
};

std::ostream& operator<<(std::ostream& out, const DirectoryFailure& test) { return out << test.name; }

// Both images are intact and 32 is the wanted size, so damage to the second entry strikes the
// chosen image while the first stays decodable.
Bytes TwoImages()
{
    return IcoFile({SolidIcon(16, 8, 0x123456), SolidIcon(32, 8, 0x654321)});
}

// The 32 × 32 image (the second directory entry) is the one chosen.
constexpr std::size_t kChosenSizeField = 6 + 16 + 8;
// A 6-byte file header, the first 16-byte entry, then 12 bytes into the second entry: offset 34.
// The size field sits four bytes earlier, at 30.
constexpr std::size_t kChosenOffsetField = 6 + 16 + 12;

const DirectoryFailure kDirectoryFailures[] = {
    {"Empty", [] { return Bytes{}; }},
    {"CursorFile", [] { return IcoFile({SolidIcon(32, 8, 0x123456)}, 2); }},
    {"ReservedNotZero", [] {
         Bytes file = TwoImages();
         file[0] = std::byte{1};
         return file;
     }},
    {"NoImages", [] { return IcoFile({}); }},
    {"DirectoryCutShort", [] {
         Bytes file = TwoImages();
         // Two entries need 6 + 2 * 16 = 38 bytes. Cutting at 32 ends the file inside the second
         // entry, within its size field.
         file.resize(6 + 16 + 10);
         return file;
     }},
    {"ChosenDataPastEnd", [] {
         Bytes file = TwoImages();
         // A size equal to the whole file runs past the end, because the image data starts after
         // the directory.
         PutLittleEndian(file, kChosenSizeField, static_cast<std::uint32_t>(file.size()), 4);
         return file;
     }},
    {"ChosenOffsetPastEnd", [] {
         Bytes file = TwoImages();
         // So close to the 32-bit maximum that adding a size of 16 or more in 32 bits wraps to a
         // small number, which a plain end-of-data comparison would accept.
         PutLittleEndian(file, kChosenOffsetField, 0xFFFFFFF0, 4);
         return file;
     }},
    {"ChosenDataNeitherBitmapNorPng", [] {
         // Declared as 32 x 32 so that it is chosen over the valid 16 x 16 image. Its repeated
         // 0x5A bytes match neither a 40-byte bitmap header nor the PNG signature.
         IconEntry junk{32, 32, 8, Bytes(64, std::byte{0x5A})};
         return IcoFile({SolidIcon(16, 8, 0x123456), junk});
     }},
};

class IcoDirectoryFailure : public testing::TestWithParam<DirectoryFailure> {};

// A broken chosen image fails the file even where another image would decode.
TEST_P(IcoDirectoryFailure, Fails)
{
    EXPECT_FALSE(codecs::DecodeIco(GetParam().file(), codecs::WholePicture));
}

INSTANTIATE_TEST_SUITE_P(Files, IcoDirectoryFailure, testing::ValuesIn(kDirectoryFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows that the file from TwoImages decodes before any damage, so the cases that alter it fail
// because of their change.
TEST(IcoDirectoryFailure, TheUntouchedFileOfTheTableDecodes)
{
    EXPECT_TRUE(codecs::DecodeIco(TwoImages(), codecs::WholePicture));
}

}  // namespace

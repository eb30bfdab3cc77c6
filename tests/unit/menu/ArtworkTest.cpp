/*
 * Checks which picture files the menu accepts as artwork and what they look like on the screen. A
 * test writes pictures and a settings file into a MenuSession, starts it, and then reads either
 * the pictures held by the form's controls or single pixels of the rendered window. The files must
 * be in place before Start, while pointer moves come after it. Pixel positions are written as the
 * corner of a 76 by 44 button box plus an offset, with slot 0 at (99, 241) and slot 3 at (467,
 * 279).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/MenuSession.h"
#include "tests/support/bytes/ByteWriter.h"
#include "tests/support/pictures/BmpWriter.h"
#include "tests/support/jpeg/JpegFixtures.h"
#include "tests/support/pictures/MetafileBuilder.h"

namespace {

std::string Jpeg(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto samples = codecs::test::MakeSamples(width, height, 3, [&](int, int) {
        return std::vector<std::uint8_t>{red, green, blue};
    });
    return AsString(codecs::test::EncodeJpeg(samples));
}

std::uint32_t PixelOf(MenuSession& menu, int x, int y)
{
    // The pixels lie row by row in a window 600 wide, so (101, 243) is element 243 * 600 + 101 =
    // 145901. An x of 600 or more would silently read from the next row.
    return menu.Backend().RenderPixels()[static_cast<std::size_t>(y) * 600 + x];
}

bool Near(std::uint32_t pixel, std::uint32_t rgb)
{
    // JPEG is lossy, so the channels are compared one by one with a tolerance of 12: a red of 0xF4
    // passes for 0xFF (11 apart), 0xF2 does not (13 apart). Bits above the lower 24 are ignored.
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(pixel >> shift & 0xFF) - int(rgb >> shift & 0xFF)) > 12)
            return false;
    }
    return true;
}

TEST(Artwork, TheExtensionAloneChoosesTheKind)
{
    // The same sound JPEG goes into every file, so a refusal can come from the name alone. The dot
    // in "menu.d\backdrop" belongs to the folder and does not count as an extension.
    const std::string jpeg = Jpeg(300, 200, 200, 40, 40);
    const std::pair<const char*, bool> cases[] = {
        {"BACK.JPG", true},       {"back.jpeg", true},         {"Back.Jpeg", true},
        {"back.gif", false},      {"back.png", false},         {"back.bmp", false},
        {"menu.d\\backdrop", false}, {"back", false},
    };
    for (const auto& [name, loads] : cases) {
        MenuSession menu;
        std::string file = name;
        // The file is created with slashes, while the setting keeps its backslash, so the menu has
        // to translate the path itself.
        for (char& c : file)
            c = c == '\\' ? '/' : c;
        menu.Write(file, jpeg);
        menu.WriteSettings(std::string("[ZVK-Layout]\nBackdrop=") + name + "\n");
        menu.Start();
        EXPECT_EQ(menu.Form().ImageBackground->Picture().Width(), loads ? 300 : 0) << name;
        EXPECT_TRUE(menu.Backend().Boxes().empty()) << name;
    }
}

TEST(Artwork, AFolderNamedLikeAPictureIsNotLoaded)
{
    MenuSession menu;
    // A check that the path merely exists would let this folder through.
    std::filesystem::create_directories(menu.Medium() / "art.bmp");
    menu.WriteSettings("[ZVK-Layout]\nBackdrop=art.bmp\n");
    menu.Start();
    EXPECT_TRUE(menu.Form().ImageBackground->Picture().Empty());
}

TEST(Artwork, DamagedPicturesAreSkippedSilently)
{
    std::string truncated = AsString(bmptest::Bmp24(76, 44, [](int, int) { return 0x112233u; }));
    // Half the file keeps the header with its full dimensions but lacks many of the pixel rows it
    // promises.
    truncated.resize(truncated.size() / 2);
    std::string badJpeg = Jpeg(76, 44, 1, 2, 3);
    // Twenty bytes keep the start of the JPEG and cut it off before any picture data.
    badJpeg.resize(20);
    MenuSession menu;
    menu.Write("up.bmp", truncated);
    menu.Write("glow.jpg", badJpeg);
    menu.Write("back.ico", "not an icon");
    menu.WriteSettings("[ZVK-Layout]\nButtonUp=up.bmp\nButtonGlow=glow.jpg\nBackdrop=back.ico\n"
                       "[ZVK-Menu]\nItem[0][0].Caption=Still works\nItem[0][0].Command=exit\n");
    menu.Start();
    auto& form = menu.Form();
    EXPECT_TRUE(form.ImageButtonUp->Picture().Empty());
    EXPECT_TRUE(form.ImageButtonGlow->Picture().Empty());
    EXPECT_TRUE(form.ImageBackground->Picture().Empty());
    EXPECT_TRUE(menu.Backend().Boxes().empty());
    // With none of its artwork loaded the menu must still work: the item's picture control takes
    // the click and runs the exit command.
    const auto [x, y] = CentreOf(form.ImageActionOne);
    menu.Backend().Click(x, y);
    EXPECT_TRUE(menu.App().Terminated());
}

TEST(Artwork, GlowWithoutNormalButtonShowsOnlyWhilePointedAt)
{
    MenuSession menu;
    menu.Write("menu/glow.bmp", bmptest::Bmp24(76, 44, [](int, int) { return 0x00FF00u; }));
    // The normal button names a file that does not exist, and the glow is spelt in capitals with a
    // backslash, although it was written as menu/glow.bmp.
    menu.WriteSettings("[ZVK-Layout]\nButtonUp=menu\\missing.bmp\nButtonGlow=MENU\\GLOW.BMP\n"
                       "[ZVK-Menu]\nItem[0][0].Caption=Install\n");
    menu.Start();
    auto& form = menu.Form();
    EXPECT_TRUE(form.ImageActionOne->Picture().Empty());
    // With neither a button nor a backdrop, the bare window colour shows at this point, two pixels
    // inside slot 0's box.
    EXPECT_EQ(PixelOf(menu, 101, 243), 0xC0C0C0u);
    menu.Backend().MoveMouse(101, 243);
    EXPECT_EQ(PixelOf(menu, 101, 243), 0x00FF00u);
    menu.Backend().MoveMouse(10, 10);
    EXPECT_TRUE(form.ImageActionOne->Picture().Empty());
}

TEST(Artwork, ThruButtonLetsTheBackdropThroughTheBottomLeftColour)
{
    // Magenta outside a dark square in the middle; the glow has a green square.
    auto button = [](std::uint32_t inner) {
        // The square covers columns 20 to 55 and rows 10 to 33, so the bottom-left pixel (0, 43)
        // is magenta, which makes magenta the colour that ThruButton drops.
        return bmptest::Bmp24(76, 44, [inner](int x, int y) { return x >= 20 && x < 56 && y >= 10 && y < 34 ? inner : 0xFF00FFu; });
    };
    for (bool thru : {true, false}) {
        MenuSession menu;
        menu.Write("back.bmp", bmptest::Bmp24(600, 400, [](int, int) { return 0x336699u; }));
        menu.Write("up.bmp", button(0x202020));
        menu.Write("glow.bmp", button(0x00C000));
        menu.WriteSettings(std::string("[ZVK-Layout]\nThruButton=") + (thru ? "1" : "0") +
                           "\nBackdrop=back.bmp\nButtonUp=up.bmp\nButtonGlow=glow.bmp\n"
                           "[ZVK-Menu]\nItem[0][0].Caption=A\nItem[3][0].Caption=B\n");
        menu.Start();
        const std::uint32_t outside = thru ? 0x336699u : 0xFF00FFu;
        EXPECT_EQ(PixelOf(menu, 99 + 2, 241 + 2), outside) << thru;
        EXPECT_EQ(PixelOf(menu, 99 + 30, 241 + 20), 0x202020u) << thru;
        EXPECT_EQ(PixelOf(menu, 467 + 2, 279 + 40), outside) << thru;
        // This spot lies in the magenta part, which is see-through when thru is set; the item must
        // light up there all the same.
        menu.Backend().MoveMouse(99 + 5, 241 + 5);
        EXPECT_EQ(PixelOf(menu, 99 + 2, 241 + 2), outside) << thru;
        EXPECT_EQ(PixelOf(menu, 99 + 30, 241 + 20), 0x00C000u) << thru;
        // The backdrop and the hidden holders are never made transparent.
        EXPECT_FALSE(menu.Form().ImageBackground->Transparent());
        EXPECT_FALSE(menu.Form().ImageButtonUp->Transparent());
        EXPECT_EQ(menu.Form().ImageActionOne->Transparent(), thru);
    }
}

TEST(Artwork, JpegButtonsAreNeverTransparent)
{
    MenuSession menu;
    menu.Write("back.bmp", bmptest::Bmp24(600, 400, [](int, int) { return 0x336699u; }));
    menu.Write("up.jpg", Jpeg(76, 44, 255, 0, 255));
    menu.WriteSettings("[ZVK-Layout]\nThruButton=1\nBackdrop=back.bmp\nButtonUp=up.jpg\n[ZVK-Menu]\nItem[0][0].Caption=A\n");
    menu.Start();
    // If the bottom-left colour were dropped here too, the backdrop's 0x336699 would show, far
    // outside the tolerance.
    EXPECT_TRUE(Near(PixelOf(menu, 99 + 2, 241 + 40), 0xFF00FF));
}

TEST(Artwork, IconsAndMetafilesDrawOnlyWhatTheyCover)
{
    // An icon whose mask keeps its top half, and a metafile that paints a filled circle.
    bmptest::IconEntry icon = bmptest::SolidIcon(32, 24, 0x00FF00);
    auto iconFile = bmptest::IcoFile({icon});
    // The AND mask is the last 32 rows of 4 bytes; rows run bottom-up, so the first 16
    // masked rows are the bottom half of the picture.
    for (std::size_t i = iconFile.size() - 32 * 4; i < iconFile.size() - 16 * 4; ++i)
        iconFile[i] = std::byte{0xFF};
    // The frame is given in hundredths of a millimetre: 44 pixels at 96 to the inch are 2540 * 44
    // / 96 = 1164 after integer division.
    codecs::test::EmfBuilder circle(2540 * 44 / 96, 2540 * 44 / 96);
    // The brush must be created as object 1 before it is selected, and selected before the ellipse
    // is drawn. Its colour has red in the lowest byte, so 0x0000FF appears as 0xFF0000 on the
    // screen.
    circle.Record(39 /* EMR_CREATEBRUSHINDIRECT */, {1, 0, 0x0000FF, 0})
        .Record(37 /* EMR_SELECTOBJECT */, {1})
        .Record(42 /* EMR_ELLIPSE */, {0, 0, 44, 44});

    MenuSession menu;
    menu.Write("back.bmp", bmptest::Bmp24(600, 400, [](int, int) { return 0x336699u; }));
    menu.Write("up.ico", AsString(iconFile));
    menu.Write("glow.emf", AsString(circle.Build()));
    menu.WriteSettings("[ZVK-Layout]\nBackdrop=back.bmp\nButtonUp=up.ico\nButtonGlow=glow.emf\n"
                       "[ZVK-Menu]\nItem[0][0].Caption=A\n");
    menu.Start();
    auto& form = menu.Form();
    ASSERT_EQ(form.ImageButtonUp->Picture().Width(), 32);
    // The 32 × 32 icon sits at (22, 6) in the box.
    EXPECT_EQ(PixelOf(menu, 99 + 22 + 16, 241 + 6 + 4), 0x00FF00u);
    // Row 28 of the icon's 32 is in the masked half, so the backdrop shows; row 4 above is in the
    // half that is kept.
    EXPECT_EQ(PixelOf(menu, 99 + 22 + 16, 241 + 6 + 28), 0x336699u);
    menu.Backend().MoveMouse(99 + 38, 241 + 22);
    ASSERT_GT(form.ImageButtonGlow->Picture().Width(), 0);
    // The offsets are asked of the control and not worked out here, since the metafile's size in
    // pixels comes from a rounded millimetre frame.
    const int left = 99 + form.ImageActionOne->PictureLeft();
    const int top = 241 + form.ImageActionOne->PictureTop();
    EXPECT_EQ(PixelOf(menu, left + 22, top + 22), 0xFF0000u);
    // The corner is about 30 pixels from the circle's centre, beyond its radius of 22.
    EXPECT_EQ(PixelOf(menu, left + 1, top + 1), 0x336699u);
}

TEST(Artwork, EachSlotHoldsItsOwnCopy)
{
    MenuSession menu;
    menu.Write("up.bmp", bmptest::Bmp24(76, 44, [](int, int) { return 0x445566u; }));
    menu.WriteSettings("[ZVK-Layout]\nButtonUp=up.bmp\n[ZVK-Menu]\nItem[0][0].Caption=A\nItem[1][0].Caption=B\n");
    menu.Start();
    auto& form = menu.Form();
    EXPECT_NE(form.ImageActionOne->Picture().Graphic(), form.ImageButtonUp->Picture().Graphic());
    EXPECT_NE(form.ImageActionOne->Picture().Graphic(), form.ImageActionTwo->Picture().Graphic());
    // If the slots shared one graphic, the flag set here would turn up in slot 1 and in the hidden
    // holder as well.
    form.ImageActionOne->SetTransparent(true);
    EXPECT_FALSE(form.ImageActionTwo->Picture().Graphic()->Transparent());
    EXPECT_FALSE(form.ImageButtonUp->Picture().Graphic()->Transparent());
}

}  // namespace

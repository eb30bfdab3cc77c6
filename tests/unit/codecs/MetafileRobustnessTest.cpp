/*
 * Feeds damaged, oversized and extreme metafiles to RenderMetafile and checks which are refused
 * and which still play. Most broken files start as SampleEmf or SampleWmf, have one field
 * overwritten by PutLittleEndian at a fixed offset, and must then fail. Bad structure, such as
 * sizes and counts that don't fit, loses the picture, whereas bad object handles and wild
 * coordinates are tolerated. The last tests pin the wording of refusals and the notes left on
 * pictures that do play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/codecs/metafile/Metafile.h"
#include "tests/support/pictures/MetafileBuilder.h"

namespace codecs::test {
namespace {

// Offsets of the first record after the headers: 88 bytes for the EMF header, and 22 of placeable
// header plus 18 of ordinary header for WMF. Tests patch fields relative to these, so they depend
// on the headers the builders write.
constexpr std::size_t kFirstEmfRecord = 88;
constexpr std::size_t kFirstWmfRecord = 22 + 18;

// A small picture that uses most kinds of record.
std::vector<std::byte> SampleEmf()
{
    EmfBuilder emf(2540, 2540);
    emf.Record(emr::CreateBrush, {1, 2, kRed, 3}).Record(emr::SelectObject, {1});
    emf.Record(emr::CreatePen, {2, 0, 3, 0, kBlue}).Record(emr::SelectObject, {2});
    emf.Record(emr::Ellipse, {10, 10, 60, 60}).Record(emr::Polygon, {0, 0, 0, 0, 3, 0, 0, 50, 0, 0, 50});
    emf.Record(emr::CreateFont, FontFields(3, -12, u"Times New Roman")).Record(emr::SelectObject, {3});
    emf.Record(emr::ExtTextOutW, ExtTextOutFields(5, 70, u"Disc"));
    return emf.Build();
}

std::vector<std::byte> SampleWmf()
{
    // WMF stores parameters in reverse, so the rectangle reads bottom, right, top, left and the
    // text ends in y, then x. Creating an object names no handle; it takes the lowest free slot,
    // here 0.
    WmfBuilder wmf(0, 0, 96, 96, 96);
    wmf.Record(wmf::CreateBrush, Fields().U16(0).U32(kRed).U16(0)).Record(wmf::SelectObject, {0});
    wmf.Record(wmf::Polygon, {3, 0, 0, 50, 0, 0, 50}).Record(wmf::Rectangle, {90, 90, 60, 60});
    wmf.Record(wmf::TextOut, Fields().I16(4).Ansi("Disc").I16(70).I16(5));
    return wmf.Build();
}

TEST(MetafileRobustness, SamplesPlay)
{
    // The tests that damage these samples mean something only while the undamaged ones play.
    EXPECT_TRUE(RenderMetafile(SampleEmf(), codecs::WholePicture));
    EXPECT_TRUE(RenderMetafile(SampleWmf(), codecs::WholePicture));
}

TEST(MetafileRobustness, ContentDecidesTheKind)
{
    EXPECT_FALSE(RenderMetafile({}, codecs::WholePicture));
    std::vector<std::byte> bitmap(64);
    bitmap[0] = std::byte{'B'};
    bitmap[1] = std::byte{'M'};
    EXPECT_FALSE(RenderMetafile(bitmap, codecs::WholePicture));
    // Only the signature at offset 40 is changed, by a single bit, so nothing else can explain the
    // refusal.
    std::vector<std::byte> unsigned_emf = SampleEmf();
    PutLittleEndian(unsigned_emf, 40, 0x464D4521, 4);
    EXPECT_FALSE(RenderMetafile(unsigned_emf, codecs::WholePicture));
}

TEST(MetafileRobustness, BrokenStructureFailsTheLoad)
{
    struct Case {
        const char* name;
        std::vector<std::byte> file;
    };
    std::vector<Case> cases;
    // Each call adds a fresh sample and overwrites 32 bits in it, so every case has exactly one
    // fault. An EMF record starts with its type, which puts its size 4 bytes in.
    auto emf = [&](const char* name, std::size_t offset, std::uint32_t value) {
        cases.push_back({name, SampleEmf()});
        PutLittleEndian(cases.back().file, offset, value, 4);
    };
    emf("EMF record of size 0", kFirstEmfRecord + 4, 0);
    emf("EMF record shorter than its header", kFirstEmfRecord + 4, 4);
    emf("EMF record size not a multiple of 4", kFirstEmfRecord + 4, 22);
    emf("EMF record running past the end", kFirstEmfRecord + 4, 0x10000);
    emf("EMF header claiming more bytes than the file", 48, 100'000);
    emf("EMF header smaller than a header", 4, 80);
    emf("EMF header larger than the file it claims", 4, 2000);

    auto wmf = [&](const char* name, std::size_t offset, std::uint32_t value) {
        cases.push_back({name, SampleWmf()});
        PutLittleEndian(cases.back().file, offset, value, 4);
    };
    // A WMF record starts with its size, counted in 16-bit words. The smallest record is 3 words,
    // size and function, so a size of 2 can't even hold its own header.
    wmf("WMF record of size 0", kFirstWmfRecord, 0);
    wmf("WMF record shorter than its header", kFirstWmfRecord, 2);
    wmf("WMF record running past the end", kFirstWmfRecord, 0x8000);
    wmf("WMF header claiming more words than the file", 22 + 6, 100'000);
    cases.push_back({"WMF header of the wrong size", SampleWmf()});
    // The header gives its own length in words, 9 for 18 bytes; 10 contradicts the format.
    cases.back().file[22 + 2] = std::byte{10};

    // These records have a proper size but counts that don't match their contents. 0x7FFFFFFF
    // points of 4 bytes overflow a 32-bit product, and -1 figures read as unsigned become over
    // four thousand million. A check that multiplies before comparing could wrap and let such a
    // count through.
    cases.push_back({"EMF polygon count beyond the record", EmfBuilder(2540, 2540).Record(emr::Polygon, {0, 0, 0, 0, 1000, 1, 2}).Build()});
    cases.push_back({"EMF 16-bit polygon count beyond the record", EmfBuilder(2540, 2540).Record(emr::Polygon16, {0, 0, 0, 0, 0x7FFFFFFF, 1}).Build()});
    cases.push_back({"EMF polypolygon counts not adding up", EmfBuilder(2540, 2540).Record(emr::PolyPolygon, {0, 0, 0, 0, 2, 3, 3, 3, 0, 0, 1, 1, 2, 2}).Build()});
    cases.push_back({"EMF polypolygon with more figures than the record", EmfBuilder(2540, 2540).Record(emr::PolyPolygon, {0, 0, 0, 0, -1, 3}).Build()});
    cases.push_back({"EMF text string outside its record", EmfBuilder(2540, 2540).Record(emr::ExtTextOutW, ExtTextOutFields(0, 0, u"").U32(0)).Build()});
    // Patched after building, since the text fields are written for an empty string. Past the
    // 8-byte record header, 36 bytes of bounds, graphics mode, scales and reference point come
    // before the count.
    PutLittleEndian(cases.back().file, kFirstEmfRecord + 8 + 36, 1000, 4);  // nChars
    cases.push_back({"WMF polygon count beyond the record", WmfBuilder(0, 0, 96, 96, 96).Record(wmf::Polygon, {1000, 1, 2}).Build()});
    cases.push_back({"WMF polypolygon counts beyond the points", WmfBuilder(0, 0, 96, 96, 96).Record(wmf::PolyPolygon, {2, 3, 300, 0, 0, 1, 1, 2, 2}).Build()});
    cases.push_back({"WMF truncated record", WmfBuilder(0, 0, 96, 96, 96).Record(wmf::Rectangle, {1, 2}).Build()});

    for (const Case& c : cases)
        EXPECT_FALSE(RenderMetafile(c.file, codecs::WholePicture)) << c.name;
}

TEST(MetafileRobustness, EveryTruncationFailsCleanly)
{
    for (const auto& file : {SampleEmf(), SampleWmf()}) {
        // The loop stops one short of the full length, as the complete file does play. It starts
        // with the empty file and passes through cuts inside headers, between records and within
        // them.
        for (std::size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(RenderMetafile(std::span(file).first(length), codecs::WholePicture)) << length << " of " << file.size();
    }
}

TEST(MetafileRobustness, TooManyRecordsFailTheLoad)
{
    EmfBuilder emf(2540, 2540);
    // Comments paint nothing, so it is the number of records that is too large, not the amount of
    // painting.
    for (int i = 0; i < 1'000'000; ++i)
        emf.Record(70, {});  // empty comments
    EXPECT_FALSE(RenderMetafile(emf.Build(), codecs::WholePicture));
}

// cairo holds the whole outline of a stroke at once, each round join a piece of circle: a
// wide round pen on thousands of points took it hundreds of megabytes. Such a stroke loses
// the picture, as too much painting does; the same pen on a real path draws.
TEST(MetafileRobustness, AStrokeTooLargeToOutlineFailsTheLoad)
{
    const auto zigzag = [](int points) {
        EmfBuilder emf(2540, 2540);
        // A pen this wide covers the whole 96-pixel picture, which is why (50, 50) is red with 20
        // points. The 4000-point call differs only in the number of joins.
        emf.Record(emr::CreatePen, {1, 0, 20000, 0, kRed}).Record(emr::SelectObject, {1});
        Fields polyline = Fields().I32(0).I32(0).I32(96).I32(96).I32(points);
        for (int i = 0; i < points; ++i)
            polyline.I32(i % 96).I32(i % 2 == 0 ? 0 : 96);
        emf.Record(emr::Polyline, polyline);
        return RenderMetafile(emf.Build(), codecs::WholePicture);
    };
    const auto drawn = zigzag(20);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelAt(*drawn, 50, 50), kOpaqueRed);
    EXPECT_FALSE(zigzag(4000));
}

TEST(MetafileRobustness, BadObjectIndexesAreIgnored)
{
    EmfBuilder emf(2540, 2540);
    // Four handles allow indexes 1 to 3, with 0 reserved, so the brushes at 0, 4 and -1 must all
    // be dropped. A blue pixel would mean that one of them was stored and selected.
    emf.Handles(4);
    emf.Record(emr::CreateBrush, {0, 0, kBlue, 0}).Record(emr::CreateBrush, {4, 0, kBlue, 0});
    emf.Record(emr::CreateBrush, {-1, 0, kBlue, 0}).Record(emr::SelectObject, {4}).Record(emr::SelectObject, {-1});
    emf.Record(emr::DeleteObject, {1000}).Record(emr::SelectObject, {kNullPen}).Record(emr::Rectangle, {0, 0, 10, 10});
    auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 5, 5), 0xFFFFFFFFu) << "the default white brush stays selected";

    WmfBuilder wmf(0, 0, 96, 96, 96);
    // With one slot, red takes it and blue finds none. Slot 0 is selected only after the invalid
    // selections and the deletion, so red also shows that these did no harm to it.
    wmf.Objects(1);
    wmf.Record(wmf::CreateBrush, Fields().U16(0).U32(kRed).U16(0)).Record(wmf::CreateBrush, Fields().U16(0).U32(kBlue).U16(0));
    wmf.Record(wmf::SelectObject, {1}).Record(wmf::SelectObject, {-1}).Record(wmf::DeleteObject, {7});
    wmf.Record(wmf::SelectObject, {0}).Record(wmf::Rectangle, {10, 10, 0, 0});
    auto played = RenderMetafile(wmf.Build(), codecs::WholePicture);
    ASSERT_TRUE(played);
    EXPECT_EQ(PixelAt(*played, 5, 5), kOpaqueRed) << "the brush that found no free slot was dropped";
}

TEST(MetafileRobustness, HostileValuesStayOffThePicture)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    // The transforms go before all drawing, so each of them meets the same extreme shapes, pen and
    // font. Only success is checked, not what is painted.
    struct Case {
        const char* name;
        Fields transform;
    } transforms[] = {
        {"not a number", Fields().F32(nan).F32(0).F32(0).F32(nan).F32(nan).F32(0)},
        {"huge", Fields().F32(huge).F32(huge).F32(-huge).F32(huge).F32(huge).F32(-huge)},
        {"infinite", Fields().F32(infinity).F32(0).F32(0).F32(-infinity).F32(0).F32(infinity)},
        {"singular", Fields().F32(0).F32(0).F32(0).F32(0).F32(0).F32(0)},
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (const Case& c : transforms) {
        SCOPED_TRACE(c.name);
        EmfBuilder emf(2540, 2540);
        emf.Record(emr::SetWorldTransform, c.transform);
        emf.Record(emr::CreatePen, {1, 0, kMax, 0, kRed}).Record(emr::SelectObject, {1});
        emf.Record(emr::CreateFont, FontFields(2, kMin, u"Arial")).Record(emr::SelectObject, {2});
        // The width from kMin to kMax doesn't fit 32 bits, so computing it as a 32-bit difference
        // would overflow.
        emf.Record(emr::Ellipse, {kMin, kMin, kMax, kMax}).Record(emr::Polyline, {0, 0, 0, 0, 2, kMin, 0, kMax, kMax});
        emf.Record(emr::Pie, {0, 0, kMax, kMax, kMin, kMin, kMax, 0});
        emf.Record(emr::ExtTextOutW, ExtTextOutFields(kMax, kMin, u"x"));
        emf.Record(emr::StretchDibits, Fields().Zeros(16).I32(kMin).I32(kMax).I32(0).I32(0).I32(kMax).I32(kMin).Zeros(32));
        EXPECT_TRUE(RenderMetafile(emf.Build(), codecs::WholePicture));
    }
    // The bounds span the whole 16-bit range at 65535 units to the inch, which still makes a small
    // picture. Mapping a window of 1 onto 32767 then multiplies coordinates that are already at
    // their limits.
    WmfBuilder wmf(-32768, -32768, 32767, 32767, 65535);
    wmf.Record(wmf::SetMapMode, {8}).Record(wmf::SetWindowExt, {1, 1}).Record(wmf::SetViewportExt, {32767, 32767});
    wmf.Record(wmf::CreatePen, Fields().U16(0).I16(32767).I16(0).U32(0)).Record(wmf::SelectObject, {0});
    wmf.Record(wmf::Rectangle, {-32768, 32767, 32767, -32768});
    EXPECT_TRUE(RenderMetafile(wmf.Build(), codecs::WholePicture));
}

// Inkscape's file size counts the placeable header too; such a file plays when its records
// end in the end record, and a size off by anything else is still a file cut short.
TEST(MetafileRobustness, FileSizeThatCountsThePlaceableHeaderIsTakenWhenTheRecordsEnd)
{
    constexpr std::size_t kSizeField = 22 + 6;
    constexpr std::size_t kEndRecordBytes = 6;
    const auto claiming = [&](std::size_t extraWords, bool withEndRecord) {
        std::vector<std::byte> file = SampleWmf();
        // Cutting the end record before the size is written keeps the claim exactly extraWords too
        // large; only the missing end record differs.
        if (!withEndRecord)
            file.resize(file.size() - kEndRecordBytes);
        // The field counts words and leaves out the 22-byte placeable header. Counting that header
        // as well adds 22 / 2 = 11 words, which is why 11 is accepted below and 12 is not.
        PutLittleEndian(file, kSizeField, (file.size() - 22) / 2 + extraWords, 4);
        return RenderMetafile(file, codecs::WholePicture);
    };
    EXPECT_TRUE(claiming(11, true));
    const auto unended = claiming(11, false);
    EXPECT_FALSE(unended);
    EXPECT_EQ(unended.Reason(), "the metafile header claims more than the file holds, and its records do not end in the end record");
    const auto cut = claiming(12, true);
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.Reason(), "the file ends at word " + std::to_string((SampleWmf().size() - 22) / 2) + " of the " +
                                std::to_string((SampleWmf().size() - 22) / 2 + 12) + " its header gives");
}

TEST(MetafileRobustness, RefusalsSayWhy)
{
    const std::vector<std::byte> sample = SampleWmf();
    // Dropping the first 22 bytes leaves an ordinary metafile, which must get its own reason and
    // not the one for unknown content.
    const std::vector<std::byte> plainWmf(sample.begin() + 22, sample.end());
    std::vector<std::byte> brokenRecord = sample;
    PutLittleEndian(brokenRecord, kFirstWmfRecord, 0, 4);
    // 400 inches at 96 pixels each make 38400, the number the reason must quote.
    std::vector<std::byte> hugeEmf = EmfBuilder(2540 * 400, 2540).Build();
    const struct {
        std::vector<std::byte> file;
        std::string reason;
    } cases[] = {
        {{}, "neither an enhanced metafile nor a placeable Windows metafile"},
        {plainWmf, "not a placeable metafile: a Windows metafile without the placeable header does not say how large it is"},
        {brokenRecord, "record 1 (function 0x02FC) gives a size that does not fit the file"},
        {hugeEmf, "width 38400 is over the 32768 limit"},
    };
    // The whole text is compared, so a change of wording in the player must be made here too.
    for (const auto& c : cases) {
        const auto played = RenderMetafile(c.file, codecs::WholePicture);
        EXPECT_FALSE(played);
        EXPECT_EQ(played.Reason(), c.reason);
    }
}

// The plain records of an EMF+ dual file draw the picture; a file whose header says its
// drawing is in EMF+ alone is drawn as far as its plain records go, with a note saying so.
TEST(MetafileRobustness, EmfPlusOnlyDrawingsAreNoted)
{
    const auto withEmfPlusHeader = [](std::uint16_t flags) {
        // EMR_COMMENT: the data size, "EMF+", then an EMF+ header record (type, flags, size,
        // data size, version, EMF+ flags, resolution).
        Fields comment;
        comment.U32(28).U32(0x2B464D45).U16(0x4001).U16(flags).U32(28).U32(16).U32(0xDBC01002).U32(0).U32(96).U32(96);
        // No plain drawing record is added: both files give an empty picture, and only the flag, 1
        // for dual and 0 for EMF+ alone, decides whether there is a note.
        return RenderMetafile(EmfBuilder(2540, 2540).Record(emr::Comment, comment).Build(), codecs::WholePicture);
    };
    const auto dual = withEmfPlusHeader(1);
    ASSERT_TRUE(dual);
    EXPECT_TRUE(dual->notes.empty());
    const auto only = withEmfPlusHeader(0);
    ASSERT_TRUE(only);
    // Asserted because the next line reads the first note.
    ASSERT_EQ(only->notes.size(), 1u);
    EXPECT_NE(only->notes[0].find("EMF+ records only"), std::string::npos);
}

}  // namespace
}  // namespace codecs::test

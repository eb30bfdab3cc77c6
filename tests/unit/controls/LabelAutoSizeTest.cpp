// An auto-sized label takes the size of its caption as laid out in its font, wherever it
// stands; a fixed one keeps its box whatever it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/TApplication.h"
#include "platform/controls/TLabel.h"
#include "platform/graphics/TextLayout.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Gives each test a form with one label on a headless backend. The application is built from the
// backend, so backend_ must stay declared before application_: members are constructed in that
// order and destroyed in reverse.
class LabelTest : public testing::Test {
protected:
    void SetUp() override
    {
        application_.CreateForm(form_);
        form_->SetBounds(0, 0, 300, 200);
        label_ = NewLabel();
    }

    TLabel* NewLabel()
    {
        TLabel* label = form_->Create<TLabel>();
        // The 5 by 5 box is a starting size that no measured caption should have, so a label that
        // fails to resize is noticed. The place (20, 30) is what ExpectSize checks, so labels
        // passed to it must stay there.
        label->SetBounds(20, 30, 5, 5);
        label->SetParent(form_);
        return label;
    }

    static void ExpectSize(const TLabel& label, const render::TextSize& size)
    {
        EXPECT_EQ(label.Width(), size.width);
        EXPECT_EQ(label.Height(), size.height);
        EXPECT_EQ(label.Left(), 20) << "resizing keeps the place";
        EXPECT_EQ(label.Top(), 30);
    }

    HeadlessBackend backend_;
    TApplication application_{backend_};
    TForm* form_ = nullptr;
    TLabel* label_ = nullptr;
};

TEST_F(LabelTest, TakesTheSizeOfItsCaptionInItsFont)
{
    struct Case {
        const char* name;
        std::string caption;
        std::function<void(TFont&)> font;
        // Measured without any ampersand handling, so it is written as it appears on screen: "Tom
        // && Jerry" must be as wide as the plain text "Tom & Jerry".
        std::string measured;  // the caption whose plain text it must measure as
    };
    const auto asIs = [](TFont&) {};
    const Case cases[] = {
        {"PlainCaption", "Install", asIs, "Install"},
        {"AcceleratorIsNotShown", "&Install", asIs, "Install"},
        {"DoubledAmpersandShowsOne", "Tom && Jerry", asIs, "Tom & Jerry"},
        {"TallerFont", "Install", [](TFont& font) { font.SetHeight(22); }, "Install"},
        {"BoldFont", "Install", [](TFont& font) { font.SetBold(true); }, "Install"},
        {"OtherFace", "Install", [](TFont& font) { font.SetName("Liberation Serif"); }, "Install"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The same change goes to a separate font and to the label's own, so the expected size
        // does not come from the label. This relies on a new label's font measuring like a default
        // TFont.
        TFont font;
        row.font(font);
        TLabel* label = NewLabel();
        row.font(label->Font());
        label->SetCaption(row.caption);
        ExpectSize(*label, render::MeasureText(font, row.measured));
    }
}

TEST_F(LabelTest, ChangesSizeWithItsFontsMetricsOnly)
{
    label_->SetCaption("Install");
    const int width = label_->Width();
    const int height = label_->Height();
    label_->Font().SetColor(clAqua);
    EXPECT_EQ(label_->Width(), width) << "a colour moves nothing";
    label_->Font().SetHeight(22);
    EXPECT_GT(label_->Height(), height);
    // Height 11 has to bring back the first size, so the test depends on a new label's font
    // measuring as one of that height. It also makes the bold comparison below start from the
    // original width.
    label_->Font().SetHeight(11);
    EXPECT_EQ(label_->Width(), width);
    EXPECT_EQ(label_->Height(), height);
    label_->Font().SetBold(true);
    EXPECT_GT(label_->Width(), width);
}

TEST_F(LabelTest, TakesAWholeFontAtOnceAndStillFollowsItsFont)
{
    label_->SetCaption("Install");
    TFont font;
    font.SetHeight(22);
    font.SetBold(true);
    font.SetColor(clAqua);
    label_->Font().Assign(font);
    EXPECT_EQ(label_->Font().Height(), 22);
    EXPECT_TRUE(label_->Font().Bold());
    EXPECT_EQ(label_->Font().Color(), clAqua);
    ExpectSize(*label_, render::MeasureText(font, "Install"));
    // The label still hears of its font's changes after taking another's properties.
    label_->Font().SetBold(false);
    // The separate font follows the label's change, so the expected size is that of the plain text
    // at height 22. A label that missed the change would keep its bold width.
    font.SetBold(false);
    ExpectSize(*label_, render::MeasureText(font, "Install"));
}

TEST_F(LabelTest, AnEmptyCaptionStillTakesALine)
{
    for (const char* caption : {"", "&"}) {
        SCOPED_TRACE(caption);
        label_->SetCaption("Install");
        // Taken from a visible caption on each pass, so the height is checked against a real line
        // and not only against MeasureCaption. The lone "&" marks no letter and counts as empty
        // too.
        const int lineHeight = label_->Height();
        label_->SetCaption(caption);
        ExpectSize(*label_, render::MeasureCaption(TFont(), caption));
        EXPECT_GT(label_->Width(), 0);
        EXPECT_EQ(label_->Height(), lineHeight);
    }
}

TEST_F(LabelTest, AFixedBoxStaysAndAutoSizeFitsItAgain)
{
    // Auto-sizing goes off before the box is set, so neither the long caption nor the taller font
    // may move it from 49 by 19.
    label_->SetAutoSize(false);
    label_->SetBounds(20, 30, 49, 19);
    label_->SetCaption("A caption far too long for its box");
    label_->Font().SetHeight(30);
    EXPECT_EQ(label_->Width(), 49);
    EXPECT_EQ(label_->Height(), 19);

    // Turning it on must fit the box at once, using the caption and font set meanwhile, with no
    // further change to either.
    label_->SetAutoSize(true);
    TFont font;
    font.SetHeight(30);
    ExpectSize(*label_, render::MeasureCaption(font, "A caption far too long for its box"));
}

TEST_F(LabelTest, ShrinkingRepaintsTheBoxItLeaves)
{
    label_->SetCaption("A caption of some length");
    const std::uint64_t oldArea = static_cast<std::uint64_t>(label_->Width()) * label_->Height();
    // Clears what the first caption damaged, so the area counted below comes from the shrinking
    // alone. It must cover at least the old box, not just the new smaller one.
    backend_.ResetDamage();
    label_->SetCaption("A");
    EXPECT_GE(backend_.DamageArea(), oldArea) << "the old caption's pixels would stay on the screen";
}

}  // namespace

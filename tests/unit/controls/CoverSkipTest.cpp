// The compositor paints nothing beneath an opaque control that covers every damaged part:
// a small repaint over the backdrop must not cost every layer under it. Controls that only
// partly cover the damage, or may let something through, leave what is beneath painted.
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TPanel.h"
#include "platform/render/Compositor.h"

namespace {

using PaintLog = std::vector<std::string>;

// A control that notes each paint of its own face, opaque or not as a case needs.
class Recorder : public TControl {
public:
    Recorder(TComponent* owner, PaintLog& log, bool opaque) : TControl(owner), log_(log), opaque_(opaque) {}
    void Paint(cairo_t*) const override { log_.push_back(Name()); }
    bool PaintsWholeBox() const override { return opaque_; }

private:
    PaintLog& log_;
    bool opaque_;
};

class RecordingForm : public TForm {
public:
    RecordingForm(PaintLog& log) : TForm(nullptr), log_(log) { SetName("form"); }
    void Paint(cairo_t* cr) const override
    {
        log_.push_back(Name());
        TForm::Paint(cr);
    }

private:
    PaintLog& log_;
};

// A 200 x 100 form holding, bottom to top: `backdrop` over all of it (not opaque, as a
// picture with a transparent colour), the case's `cover` at (50, 25) 100 x 50, and `top`,
// a small control at (60, 30) 10 x 10 on the cover.
class CoverScene {
public:
    explicit CoverScene(const std::function<TControl*(CoverScene&)>& makeCover) : form(log)
    {
        form.SetBounds(0, 0, 200, 100);
        Place(Record("backdrop", false), form, 0, 0, 200, 100);
        cover = makeCover(*this);
        Place(cover, form, 50, 25, 100, 50);
        cover->SetName("cover");
        Place(Record("top", false), form, 60, 30, 10, 10);
    }

    Recorder* Record(const char* name, bool opaque)
    {
        Recorder* recorder = form.Create<Recorder>(log, opaque);
        recorder->SetName(name);
        return recorder;
    }
    static void Place(TControl* control, TWinControl& parent, int left, int top, int width, int height)
    {
        control->SetBounds(left, top, width, height);
        control->SetParent(&parent);
    }

    // Which faces one repaint of the parts paints, bottom to top.
    PaintLog Repaint(const std::vector<TRect>& parts)
    {
        log.clear();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
        cairo_t* cr = cairo_create(surface);
        render::PaintWindow(form, cr, parts);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return log;
    }

    PaintLog log;
    RecordingForm form;
    TControl* cover = nullptr;
};

struct CoverCase {
    const char* name;
    std::function<TControl*(CoverScene&)> cover;
    std::vector<TRect> parts;
    PaintLog painted;
    std::function<void(CoverScene&)> change = [](CoverScene&) {};
};

void PrintTo(const CoverCase& cover, std::ostream* out)
{
    *out << cover.name;
}

const auto kOpaque = [](CoverScene& scene) -> TControl* { return scene.Record("cover", true); };
const auto kSeeThrough = [](CoverScene& scene) -> TControl* { return scene.Record("cover", false); };
const auto kPanel = [](CoverScene& scene) -> TControl* { return scene.form.Create<TPanel>(); };
TControl* MakeLabel(CoverScene& scene, bool transparent)
{
    TLabel* label = scene.form.Create<TLabel>();
    label->SetAutoSize(false);
    label->SetTransparent(transparent);
    return label;
}
const auto kLabel = [](CoverScene& scene) { return MakeLabel(scene, false); };
const auto kTransparentLabel = [](CoverScene& scene) { return MakeLabel(scene, true); };

const TRect kInsideCover{80, 40, 120, 60};
const TRect kAcrossCoverEdge{40, 40, 120, 60};
const TRect kOutsideCover{0, 0, 20, 20};
const TRect kOverTop{62, 32, 66, 36};

class CoverSkip : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverSkip, PaintsOnlyWhatCanBeSeen)
{
    CoverScene scene(GetParam().cover);
    GetParam().change(scene);
    const PaintLog painted = scene.Repaint(GetParam().parts);
    // Only the recorders and the form note their paints: a real control as the cover shows
    // through what is painted beneath and above it.
    EXPECT_EQ(painted, GetParam().painted);
}

INSTANTIATE_TEST_SUITE_P(
    Compositor, CoverSkip,
    testing::Values(
        CoverCase{"OpaqueCoverHidesEverythingBeneath", kOpaque, {kInsideCover}, {"cover"}},
        CoverCase{"WhatLiesAboveTheCoverIsStillPainted", kOpaque, {kOverTop}, {"cover", "top"}},
        CoverCase{"DamageAcrossTheCoverEdge", kOpaque, {kAcrossCoverEdge}, {"form", "backdrop", "cover"}},
        CoverCase{"DamageBesideTheCover", kOpaque, {kOutsideCover}, {"form", "backdrop"}},
        // The parts are painted in one pass over what holds them all.
        CoverCase{"OnePartInsideAndOneOutside", kOpaque, {kInsideCover, kOutsideCover},
                  {"form", "backdrop", "cover", "top"}},
        CoverCase{"TwoPartsInside", kOpaque, {kInsideCover, {52, 27, 58, 33}}, {"cover", "top"}},
        CoverCase{"DamagePartlyOutsideTheWindow", kOpaque, {{140, 60, 260, 160}}, {"form", "backdrop", "cover"}},
        CoverCase{"SeeThroughCover", kSeeThrough, {kInsideCover}, {"form", "backdrop", "cover"}},
        CoverCase{"HiddenCover", kOpaque, {kInsideCover}, {"form", "backdrop"},
                  [](CoverScene& scene) { scene.cover->SetVisible(false); }},
        CoverCase{"PanelCovers", kPanel, {kInsideCover}, {}},
        CoverCase{"OpaqueLabelCovers", kLabel, {kInsideCover}, {}},
        CoverCase{"TransparentLabelLetsThrough", kTransparentLabel, {kInsideCover}, {"form", "backdrop"}},
        CoverCase{"NothingDamaged", kOpaque, {}, {}},
        CoverCase{"DamageOutsideTheWindow", kOpaque, {{300, 300, 400, 400}}, {}}));

// Inside a container the same holds: an opaque child covering the damage hides the
// container's own face, and the covering container hides what lies beneath it.
TEST(CoverSkip, HoldsInsideContainers)
{
    CoverScene scene(kPanel);
    auto* panel = static_cast<TPanel*>(scene.cover);
    // In window coordinates (60, 30)-(110, 60).
    CoverScene::Place(scene.Record("child", true), *panel, 10, 5, 50, 30);
    const TRect insideChild{70, 35, 90, 45};
    EXPECT_EQ(scene.Repaint({insideChild}), PaintLog({"child"}));

    CoverScene::Place(scene.Record("over", false), *panel, 0, 0, 100, 50);
    EXPECT_EQ(scene.Repaint({insideChild}), PaintLog({"child", "over"})) << "what lies above the child still paints";
    EXPECT_EQ(scene.Repaint({{55, 27, 65, 33}}), PaintLog({"child", "over", "top"}))
        << "beside the child the panel's face is painted, and nothing beneath the panel";
}

}  // namespace

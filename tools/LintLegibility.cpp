#include "tools/Lint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/graphics/TextLayout.h"
#include "presentation/FormDesign.h"
#include "tools/Canvas.h"
#include "tools/SettingsSource.h"

namespace {

using presentation::ComponentDesign;
using presentation::DesignRole;

// What counts as drawn: a pixel at least half covered.
constexpr std::uint32_t kDrawnAlpha = 128;
// The least contrast ratio at which text of the captions' size can be read.
constexpr double kLeastContrast = 3.0;

// An item's button or caption as a page shows it, in window coordinates.
struct ShownControl {
    const ComponentDesign* design = nullptr;
    const ItemSource* item = nullptr;
    TRect box;
};

// What the window shows of anything: its client area.
TRect Window()
{
    const ComponentDesign& panel = presentation::DesignOf(DesignRole::Panel);
    return {0, 0, panel.width, panel.height};
}

bool IsButton(const ShownControl& control)
{
    return control.design->role == DesignRole::ItemButton;
}

// The buttons and captions a page shows, in the order the window stacks them (a later one
// lies above an earlier one).
std::vector<ShownControl> ShownOn(const SettingsSource& settings, int page)
{
    const presentation::Placement& placement = settings.Medium().placement;
    std::vector<ShownControl> shown;
    for (const ComponentDesign& design : presentation::FormDesign()) {
        if (design.role != DesignRole::ItemButton && design.role != DesignRole::ItemCaption)
            continue;
        const auto item = std::find_if(settings.Items().begin(), settings.Items().end(), [&](const ItemSource& source) {
            return source.page == page && source.slot == design.slot;
        });
        if (item == settings.Items().end())
            continue;
        const bool button = design.role == DesignRole::ItemButton;
        const presentation::Point at = button ? placement.buttons[design.slot] : placement.captions[design.slot];
        int width = design.width;
        int height = design.height;
        if (design.label.autoSize) {
            const render::TextSize size = render::MeasureCaption(presentation::DesignFont(design.label), item->caption);
            width = size.width;
            height = size.height;
        }
        shown.push_back({&design, &*item, {at.left, at.top, at.left + width, at.top + height}});
    }
    return shown;
}

// The caption's text as its label draws it: from the label's left edge, or centred in it.
void DrawCaption(Canvas& canvas, const ShownControl& caption)
{
    const TFont font = presentation::DesignFont(caption.design->label);
    int x = caption.box.left;
    if (caption.design->label.centred)
        x += (caption.box.Width() - render::MeasureCaption(font, caption.item->caption).width) / 2;
    canvas.DrawCaption(font, caption.item->caption, x, caption.box.top, caption.box);
}

void DrawButton(Canvas& canvas, const ShownControl& button, const TPicture& picture, bool thruButton)
{
    const int left = button.box.left + PictureOffset(button.box.Width(), picture.Width(), true);
    const int top = button.box.top + PictureOffset(button.box.Height(), picture.Height(), true);
    canvas.DrawGraphic(*picture.Graphic(), left, top, button.box, thruButton);
}

std::string ItemName(const ItemSource& item)
{
    return "Item[" + std::to_string(item.slot) + "][" + std::to_string(item.page) + "]";
}

// A caption that a later button or caption covers: the pixels of its text, inside the
// window, drawn under the other control's.
void CheckCovered(const SettingsSource& settings, const std::vector<ShownControl>& shown, FindingList& findings)
{
    const TPicture* buttonUp = settings.Medium().PictureFor(&MenuSettings::ButtonUpFile);
    for (std::size_t lower = 0; lower < shown.size(); ++lower) {
        if (IsButton(shown[lower]))
            continue;
        for (std::size_t upper = lower + 1; upper < shown.size(); ++upper) {
            const ShownControl& above = shown[upper];
            const TRect overlap = shown[lower].box.Intersect(above.box).Intersect(Window());
            if (overlap.IsEmpty() || (IsButton(above) && !buttonUp))
                continue;
            Canvas text(overlap);
            DrawCaption(text, shown[lower]);
            Canvas cover(overlap);
            if (IsButton(above))
                DrawButton(cover, above, *buttonUp, settings.Values().ThruButton);
            else
                DrawCaption(cover, above);
            int hidden = 0;
            int first = overlap.right;
            int last = overlap.left;
            for (int y = overlap.top; y < overlap.bottom; ++y) {
                for (int x = overlap.left; x < overlap.right; ++x) {
                    if ((text.At(x, y) >> 24) < kDrawnAlpha || (cover.At(x, y) >> 24) < kDrawnAlpha)
                        continue;
                    ++hidden;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
            if (hidden == 0)
                continue;
            const ItemSource& item = *shown[lower].item;
            findings.Add(Severity::Warning, item.captionLine, item.captionKey,
                         "the caption runs under the " + std::string(IsButton(above) ? "button" : "caption") +
                             " of " + ItemName(*above.item) + " (\"" + above.item->caption +
                             "\"), which the window draws above it: " + Counted(hidden, "pixel", "pixels") +
                             " of its text, from x " + std::to_string(first) + " to " + std::to_string(last) +
                             (IsButton(above) ? ", are hidden" : ", are drawn over"));
        }
    }
}

double Linear(std::uint32_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The relative luminance of a colour 0x00RRGGBB.
double Luminance(std::uint32_t rgb)
{
    return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

double ContrastRatio(std::uint32_t one, std::uint32_t other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A premultiplied pixel laid over an opaque colour.
std::uint32_t Over(std::uint32_t pixel, std::uint32_t below)
{
    const std::uint32_t rest = 255 - (pixel >> 24);
    const auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255, ((pixel >> shift) & 0xFF) + (((below >> shift) & 0xFF) * rest + 127) / 255)
               << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A caption's colour against what lies behind its text: the backdrop (with the window's
// grey where it does not reach) and, while the caption is highlighted, the glow picture of
// its own button. The normal button picture is the author's to letter as they see fit.
void CheckContrast(const SettingsSource& settings, const std::vector<ShownControl>& shown, std::size_t index,
                   bool highlighted, FindingList& findings)
{
    const presentation::MediumSnapshot& medium = settings.Medium();
    const TPicture* backdrop = medium.PictureFor(&MenuSettings::BackdropFile);
    const TPicture* up = medium.PictureFor(&MenuSettings::ButtonUpFile);
    const TPicture* glow = medium.PictureFor(&MenuSettings::ButtonGlowFile);
    const ShownControl& caption = shown[index];
    const TRect area = caption.box.Intersect(Window());
    if (area.IsEmpty())
        return;
    Canvas behind(area);
    if (backdrop)
        behind.DrawGraphic(*backdrop->Graphic(), 0, 0, area, false);
    // Every button below the caption: over the normal picture nothing is judged.
    Canvas buttons(area);
    Canvas glowing(area);
    for (std::size_t below = 0; below < index; ++below) {
        if (!IsButton(shown[below]))
            continue;
        const bool own = highlighted && shown[below].item->slot == caption.item->slot;
        if (const TPicture* picture = own ? glow : up)
            DrawButton(own ? glowing : buttons, shown[below], *picture, settings.Values().ThruButton);
    }
    Canvas text(area);
    DrawCaption(text, caption);

    const std::uint32_t colour = ColorToRGB(highlighted ? settings.Values().TextHigh : settings.Values().TextColor);
    const std::uint32_t grey = ColorToRGB(clBtnFace);
    std::vector<double> ratios;
    std::size_t onButtons = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if ((text.At(x, y) >> 24) < kDrawnAlpha)
                continue;
            if ((buttons.At(x, y) >> 24) != 0)
                continue;
            const std::uint32_t button = glowing.At(x, y);
            const std::uint32_t back = behind.At(x, y);
            if ((button >> 24) == 0 && (back >> 24) == 0)
                continue;  // only the window's grey: no picture the colours were chosen for
            onButtons += (button >> 24) >= kDrawnAlpha;
            ratios.push_back(ContrastRatio(colour, Over(button, Over(back, grey))));
        }
    }
    if (ratios.empty())
        return;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double median = ratios[ratios.size() / 2];
    if (median >= kLeastContrast)
        return;
    // Cut, not rounded, so that a ratio just short of 3 never reads as 3.0.
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.1f:1", std::floor(median * 10) / 10);
    const std::string state = highlighted ? "highlighted, the caption in TextHigh" : "the caption in TextColor";
    const std::string picture = onButtons * 2 > ratios.size() ? "the glow button behind it" : "the backdrop behind it";
    const ItemSource& item = *caption.item;
    findings.Add(Severity::Warning, item.captionLine, item.captionKey,
                 state + " has a contrast of only " + ratio + " against " + picture +
                     " (the median over its pixels, by the WCAG formula): text needs at least 3:1 to be read");
}

}  // namespace

void CheckLegibility(const SettingsSource& settings, FindingList& findings)
{
    for (int page = 0; page < PageCount; ++page) {
        const std::vector<ShownControl> shown = ShownOn(settings, page);
        CheckCovered(settings, shown, findings);
        for (std::size_t index = 0; index < shown.size(); ++index) {
            if (IsButton(shown[index]))
                continue;
            CheckContrast(settings, shown, index, false, findings);
            // With both colours alike the menu never highlights, so the glow is never shown.
            if (settings.Values().TextHigh != settings.Values().TextColor)
                CheckContrast(settings, shown, index, true, findings);
        }
    }
}

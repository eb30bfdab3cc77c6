#include "tools/Lint.h"

#include <algorithm>

#include "platform/controls/Types.h"
#include "platform/graphics/TextLayout.h"
#include "presentation/FormDesign.h"
#include "tools/SettingsSource.h"
#include "tools/ShownCaption.h"

namespace {

std::string Pixels(int count)
{
    return Counted(count, "pixel", "pixels");
}

// What of a caption the window does not show, edge by edge.
std::string OffTheWindow(const TRect& text, int windowWidth, int windowHeight)
{
    // Each number is how far the text reaches beyond that edge, so zero or less means it stays
    // inside. A text from -3 to 650 in a window 640 wide gives "3 pixels past the left edge, 10
    // pixels past the right edge".
    const std::pair<int, const char*> edges[] = {{-text.left, "left"},
                                                 {text.right - windowWidth, "right"},
                                                 {-text.top, "top"},
                                                 {text.bottom - windowHeight, "bottom"}};
    std::string parts;
    for (const auto& [pixels, edge] : edges) {
        if (pixels > 0)
            parts += (parts.empty() ? "" : ", ") + Pixels(pixels) + " past the " + edge + " edge";
    }
    return parts;
}

// What a text with a single "&" shows, or nothing for one whose every "&" is doubled: a
// lone "&" is no character on the screen but the mark of the one after it.
std::optional<std::string> AmpersandShown(const std::string& written, const std::string& what)
{
    const auto ampersands = [](const std::string& text) { return std::count(text.begin(), text.end(), '&'); };
    const ShownCaption shown = ShowCaption(written);
    const std::string text = shown.before + shown.underlined + shown.after;
    // A doubled "&" leaves one in the shown text, so the written count is twice the shown one when
    // none stands alone: "A && B" has 2 and 1, "A & B" has 1 and 0. Text without "&" passes with 0
    // and 0.
    if (ampersands(written) == 2 * ampersands(text))
        return std::nullopt;
    std::string underlined = "with nothing underlined";
    if (shown.underlined == " ") {
        // A blank in quotes would tell the reader little, so the message names the word before it:
        // "Save & Exit" gives the blank after "Save".
        const std::string before = shown.before.substr(0, shown.before.find_last_not_of(' ') + 1);
        const std::size_t word = before.find_last_of(' ');
        underlined = "with the blank after \"" + (word == std::string::npos ? before : before.substr(word + 1)) +
                     "\" underlined";
    } else if (!shown.underlined.empty()) {
        underlined = "with the \"" + shown.underlined + "\" underlined";
    }
    return what + " shows as \"" + text + "\", " + underlined +
           ": a single \"&\" is not shown and underlines the character after it; write \"&&\" to show one \"&\"";
}

// A caption as the menu lays it out in its slot's label: an autosized label takes the
// caption's size, a fixed one cuts it off at its box.
void CheckCaption(const ItemSource& item, const presentation::MediumSnapshot& medium, FindingList& findings)
{
    const presentation::ComponentDesign& design = presentation::DesignOf(presentation::DesignRole::ItemCaption, item.slot);
    const render::TextSize size = render::MeasureCaption(presentation::DesignFont(design.label), item.caption);
    const auto report = [&](const std::string& message) {
        findings.Add(Severity::Warning, item.captionLine, item.captionKey, message);
    };
    if (const auto shown = AmpersandShown(item.caption, "the caption"))
        report(*shown);
    // A caption exactly as wide as its box still fits. One that is wider ends the check here,
    // because the window test below works with the full measured width, which a fixed box does not
    // let through.
    if (!design.label.autoSize && size.width > design.width) {
        report("the caption is " + Pixels(size.width) + " wide, " + std::to_string(size.width - design.width) +
               " more than its " + std::to_string(design.width) + "-pixel box on slot " + std::to_string(item.slot) +
               ": the menu cuts it off " + (design.label.centred ? "at both sides" : "at the right"));
        return;
    }
    const presentation::Point at = medium.placement.captions[item.slot];
    const TRect text{at.left, at.top, at.left + size.width, at.top + size.height};
    const presentation::ComponentDesign& window = presentation::DesignOf(presentation::DesignRole::Panel);
    const std::string off = OffTheWindow(text, window.width, window.height);
    if (!off.empty())
        report("the caption runs off the window, " + off + ": the menu shows only what lies inside");
}

}  // namespace

void CheckCaptions(const SettingsSource& settings, FindingList& findings)
{
    for (const ItemSource& item : settings.Items())
        CheckCaption(item, settings.Medium(), findings);
    const settings::ProfileEntry* years = settings.Entry("ZVK-Product", "CopyrightYears");
    if (years && !settings.Values().CopyrightText.empty()) {
        if (const auto shown = AmpersandShown(settings.Values().CopyrightText, "the copyright line"))
            findings.Add(Severity::Warning, years->line, years->key, *shown);
    }
}

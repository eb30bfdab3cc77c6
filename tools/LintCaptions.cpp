#include "tools/Lint.h"

#include "tools/MenuProbe.h"
#include "tools/SettingsSource.h"

namespace {

const char* CutSides(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taCenter:
        return "at both sides";
    case TAlignment::taRightJustify:
        return "at the left";
    case TAlignment::taLeftJustify:
        break;
    }
    return "at the right";
}

std::string Pixels(int count)
{
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// What of a caption the window does not show, edge by edge.
std::string OffTheWindow(const TRect& text, int windowWidth, int windowHeight)
{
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

void CheckCaption(const ItemSource& item, TFormPreinstaller& form, FindingList& findings)
{
    const TLabel& label = *form.ItemLabels[item.slot];
    const render::TextSize size = label.CaptionSize();
    const auto report = [&](const std::string& message) {
        findings.Add(Severity::Warning, item.captionLine, item.captionKey, message);
    };
    if (!label.AutoSize() && size.width > label.Width()) {
        report("the caption is " + Pixels(size.width) + " wide, " + std::to_string(size.width - label.Width()) +
               " more than its " + std::to_string(label.Width()) + "-pixel box on slot " + std::to_string(item.slot) +
               ": the menu cuts it off " + CutSides(label.Alignment()));
        return;
    }
    const TRect box = label.WindowRect();
    const TRect text{box.left, box.top, box.left + size.width, box.top + size.height};
    const std::string off = OffTheWindow(text, form.PanelBackground->Width(), form.PanelBackground->Height());
    if (!off.empty())
        report("the caption runs off the window, " + off + ": the menu shows only what lies inside");
}

}  // namespace

void CheckCaptions(const SettingsSource& settings, MenuProbe& probe, FindingList& findings)
{
    for (const ItemSource& item : settings.Items()) {
        probe.Preview(item.page, std::nullopt);
        CheckCaption(item, probe.Form(), findings);
    }
    probe.Preview(0, std::nullopt);
}

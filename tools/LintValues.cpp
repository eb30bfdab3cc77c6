#include "tools/Lint.h"

#include <cstdio>
#include <vector>

#include "presentation/FormDesign.h"
#include "presentation/Placement.h"
#include "settings/ColorValue.h"
#include "tools/SettingsSource.h"

namespace {

// Pads to eight digits, so 255 gives 0x000000FF; these ten characters and the closing null fit the
// buffer.
std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Takes the place of the finding from the entry the setting was read from, so read.entry must not
// be null.
void Report(FindingList& findings, Severity severity, const settings::SettingRead& read, std::string message)
{
    findings.Add(severity, read.entry->line, read.entry->key, std::move(message));
}

// The captions the bare window shows: those of its design, since no page was ever shown.
std::string PlaceholderCaptions()
{
    std::vector<std::string> captions;
    for (int slot = 0; slot < SlotCount; ++slot)
        captions.push_back("\"" + std::string(presentation::DesignOf(presentation::DesignRole::ItemCaption, slot).label.caption) + "\"");
    return ListedWithAnd(captions);
}

// A bad integer ends the start-up's first step: the layout, the artwork and the pages are
// never reached, so nothing of them is worth a finding until it is mended.
void CheckFailure(const SettingsSource& settings, FindingList& findings)
{
    const auto& failure = settings.Reading().failure;
    if (!failure)
        return;
    Report(findings, Severity::Error, failure->read,
           failure->message +
               ": the menu stops reading the settings here and shows this in an error box, then comes up bare: no "
               "artwork, nothing of the menu table, only the placeholder captions " +
               PlaceholderCaptions());
}

// Counts the hexadecimal digits the value begins with, then takes the first reason that applies.
// The colour shown is what ColorFromSetting makes of the value; without a reason there is no
// finding.
void CheckColor(const settings::SettingRead& read, FindingList& findings)
{
    const std::string& value = read.value;
    std::size_t digits = 0;
    while (digits < value.size() && IsHexDigit(value[digits]))
        ++digits;
    const std::string color = Hex(ColorFromSetting(value));
    // Leading zeros do not count towards the 32 bits: 00FF00FF00 has eight digits after them and
    // passes, 1FF00FF00 has nine and is reported.
    std::string reason;
    // Has to come before the tests of the digit count: the 0 of 0x12 is a digit itself, so the
    // value would otherwise be reported as counting up to the x.
    if (value.rfind("0x", 0) == 0 || value.rfind("0X", 0) == 0)
        reason = " (black): the menu puts its own 0x in front, so write the digits alone";
    else if (digits == 0)
        reason = " (black): a colour is six hexadecimal digits BBGGRR, without a prefix";
    else if (digits < value.size())
        reason = ": only \"" + value.substr(0, digits) + "\" counts, up to the first character that is no hexadecimal digit";
    else if (const std::size_t zeros = value.find_first_not_of('0');
             zeros != std::string::npos && value.size() - zeros > 8)
        reason = ": the number has more than 32 bits";
    if (!reason.empty())
        Report(findings, Severity::Warning, read, "'" + value + "' reads as " + color + reason);
}

void CheckRunDelay(const SettingsSource& settings, FindingList& findings)
{
    const settings::SettingRead* read = settings.ReadOf("RunDelay");
    const std::int32_t runDelay = settings.Values().RunDelay;
    // Zero and negative numbers are reported alike. Without a read there is no line to point to,
    // so a RunDelay that was not read gets no finding.
    if (!read || runDelay > 0)
        return;
    Report(findings, Severity::Warning, *read,
           std::to_string(runDelay) +
               " means no pause after a start: the menu takes clicks again at once, so an impatient second click "
               "starts the program twice");
}

// The copyright line moves only where it then lies wholly within the 600 x 400 window.
void CheckCopyrightPosition(const SettingsSource& settings, const char* key, std::int32_t position, int room,
                            int size, int stays, FindingList& findings)
{
    const settings::SettingRead* read = settings.ReadOf(key);
    // No finding comes from a key that was not read, a negative position, or a place the line does
    // move to.
    if (!read || position < 0 || presentation::CopyrightMovesTo(position, room, size))
        return;
    // The key only chooses the wording; the caller has to pass the room and size that belong to
    // its direction.
    const bool vertical = std::string_view(key) == "CRTop";
    // In a window 400 pixels high, a line of 20 pixels gives the range 0 to 380.
    Report(findings, Severity::Warning, *read,
           std::to_string(position) + " is dropped: the copyright line is " + std::to_string(size) +
               (vertical ? " pixels high" : " pixels wide") + ", so it fits only at 0 to " +
               std::to_string(room - size) + "; it stays at " + std::to_string(stays));
}

}  // namespace

void CheckValues(const SettingsSource& settings, FindingList& findings)
{
    CheckFailure(settings, findings);
    // Runs after a failure too, over the settings that were read. Entries whose setting pointer is
    // null are passed over.
    for (const settings::SettingRead& read : settings.Reading().reads) {
        if (read.setting && read.setting->kind == settings::SettingKind::Colour)
            CheckColor(read, findings);
    }
    CheckRunDelay(settings, findings);

    // After a bad integer the layout step, which places the copyright line, never runs.
    if (settings.Reading().failure)
        return;
    const MenuSettings& values = settings.Values();
    const presentation::Placement& placement = settings.Medium().placement;
    const presentation::ComponentDesign& backdrop = presentation::DesignOf(presentation::DesignRole::Backdrop);
    const presentation::ComponentDesign& copyright = presentation::DesignOf(presentation::DesignRole::Copyright);
    // The place reported is the one the placement gave the line, or the one in its design where
    // the placement gave none.
    CheckCopyrightPosition(settings, "CRTop", values.CRTop, backdrop.height, placement.copyrightSize.height,
                           placement.copyrightTop.value_or(copyright.top), findings);
    CheckCopyrightPosition(settings, "CRLeft", values.CRLeft, backdrop.width, placement.copyrightSize.width,
                           placement.copyrightLeft.value_or(copyright.left), findings);
}

#include "tools/Lint.h"

#include <cstdio>
#include <optional>

#include "platform/system/SysUtils.h"
#include "settings/ColorValue.h"
#include "tools/MenuProbe.h"
#include "presentation/Placement.h"
#include "tools/SettingsSource.h"

namespace {

// The integer keys in the order the menu reads them: the first that fails stops the rest.
constexpr const char* kIntegerKeys[] = {"ThruButton", "GroupOneTop", "GroupOneLeft", "GroupTwoTop",
                                        "GroupTwoLeft", "CRTop",      "CRLeft",       "RunDelay"};

constexpr const char* kColorKeys[] = {"TextColor", "CRColor", "TextHigh"};

struct Located {
    int line = 0;
    std::string key;
    std::string value;
};

std::optional<Located> LayoutEntry(const SettingsSource& settings, const char* key)
{
    const std::string value = settings.Read("ZVK-Layout", key);
    if (value.empty())
        return std::nullopt;
    const settings::ProfileEntry* entry = settings.Entry("ZVK-Layout", key);
    return Located{entry->line, entry->key, value};
}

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

// The integers the menu reads successfully, by key; the invalid ones become errors.
void CheckIntegers(const SettingsSource& settings, FindingList& findings, std::optional<std::int32_t> (&values)[8])
{
    for (std::size_t i = 0; i < std::size(kIntegerKeys); ++i) {
        const auto entry = LayoutEntry(settings, kIntegerKeys[i]);
        if (!entry)
            continue;
        try {
            values[i] = StrToInt(entry->value);
        } catch (const EConvertError& failure) {
            findings.Add(Severity::Error, entry->line, entry->key,
                         failure.Message() +
                             ": the menu shows this in an error box and stops reading the settings here, so every "
                             "key read after it (the whole menu table among them) keeps its default");
        }
    }
}

void CheckColor(const SettingsSource& settings, const char* key, FindingList& findings)
{
    const auto entry = LayoutEntry(settings, key);
    if (!entry)
        return;
    std::size_t digits = 0;
    while (digits < entry->value.size() && IsHexDigit(entry->value[digits]))
        ++digits;
    const std::string color = Hex(ColorFromSetting(entry->value));
    std::string reason;
    if (entry->value.rfind("0x", 0) == 0 || entry->value.rfind("0X", 0) == 0)
        reason = " (black): the menu puts its own 0x in front, so write the digits alone";
    else if (digits == 0)
        reason = " (black): a colour is six hexadecimal digits BBGGRR, without a prefix";
    else if (digits < entry->value.size())
        reason = ": only \"" + entry->value.substr(0, digits) +
                 "\" counts, up to the first character that is no hexadecimal digit";
    else if (const std::size_t zeros = entry->value.find_first_not_of('0');
             zeros != std::string::npos && entry->value.size() - zeros > 8)
        reason = ": the number has more than 32 bits";
    if (!reason.empty())
        findings.Add(Severity::Warning, entry->line, entry->key, "'" + entry->value + "' reads as " + color + reason);
}

void CheckRunDelay(const SettingsSource& settings, std::optional<std::int32_t> runDelay, FindingList& findings)
{
    if (!runDelay || *runDelay > 0)
        return;
    const auto entry = LayoutEntry(settings, "RunDelay");
    findings.Add(Severity::Warning, entry->line, entry->key,
                 std::to_string(*runDelay) +
                     " means no pause after a start: the menu takes clicks again at once, so an impatient second "
                     "click starts the program twice");
}

// The copyright line moves only where it then lies wholly within the 600 x 400 window.
void CheckCopyrightPosition(const SettingsSource& settings, const char* key, std::optional<std::int32_t> position,
                            int room, int size, int stays, FindingList& findings)
{
    if (!position || *position < 0 || presentation::CopyrightMovesTo(*position, room, size))
        return;
    const auto entry = LayoutEntry(settings, key);
    const bool vertical = std::string_view(key) == "CRTop";
    findings.Add(Severity::Warning, entry->line, entry->key,
                 std::to_string(*position) + " is dropped: the copyright line is " + std::to_string(size) +
                     (vertical ? " pixels high" : " pixels wide") + ", so it fits only at 0 to " +
                     std::to_string(room - size) + "; it stays at " + std::to_string(stays));
}

}  // namespace

void CheckValues(const SettingsSource& settings, MenuProbe& probe, FindingList& findings)
{
    std::optional<std::int32_t> integers[std::size(kIntegerKeys)];
    CheckIntegers(settings, findings, integers);
    for (const char* key : kColorKeys)
        CheckColor(settings, key, findings);
    CheckRunDelay(settings, integers[7], findings);

    // A start-up stopped by a bad integer never gave the copyright line its text; it is
    // set here so that the line is measured as it will be once the integer is mended.
    TFormPreinstaller& form = probe.Form();
    form.LabelCopyright->SetCaption(form.CopyrightText);
    CheckCopyrightPosition(settings, "CRTop", integers[5], form.ImageBackground->Height(),
                           form.LabelCopyright->Height(), form.LabelCopyright->Top(), findings);
    CheckCopyrightPosition(settings, "CRLeft", integers[6], form.ImageBackground->Width(),
                           form.LabelCopyright->Width(), form.LabelCopyright->Left(), findings);
}

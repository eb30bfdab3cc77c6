#include "tools/Lint.h"

#include <unordered_map>

#include "platform/system/CaseFolding.h"
#include "tools/SettingsKeys.h"
#include "tools/SettingsSource.h"

namespace {

std::vector<std::string> KnownSectionNames()
{
    std::vector<std::string> names;
    for (const KnownSection& section : KnownSections())
        names.emplace_back(section.name);
    return names;
}

std::vector<std::string> KeyNames(const KnownSection& section)
{
    return {section.keys.begin(), section.keys.end()};
}

// The known section that reads a key of this name, other than `except`.
const KnownSection* SectionReadingKey(std::string_view key, const KnownSection& except)
{
    for (const KnownSection& section : KnownSections()) {
        if (&section != &except && !section.keys.empty() && IsKnownKey(section, key))
            return &section;
    }
    return nullptr;
}

void CheckUnknownKey(const KnownSection& section, const settings::ProfileEntry& entry, FindingList& findings)
{
    if (section.keys.empty()) {
        if (auto problem = ItemKeyProblem(entry.key)) {
            findings.Add(Severity::Warning, entry.line, entry.key, *problem);
            return;
        }
    }
    std::string message = "the menu never reads this key";
    if (const KnownSection* elsewhere = SectionReadingKey(entry.key, section))
        message += " here: it belongs in [" + std::string(elsewhere->name) + "]";
    else if (const auto nearest = NearestName(entry.key, KeyNames(section)))
        message += " (did you mean " + *nearest + "?)";
    findings.Add(Severity::Warning, entry.line, entry.key, message);
}

// A Command or Hint is read only for an item whose Caption the menu found.
bool ReadWithoutCaption(const SettingsSource& settings, const KnownSection& section, const std::string& key)
{
    if (!section.keys.empty())
        return false;
    const std::string folded = FoldCase(key);
    const std::size_t dot = folded.rfind('.');
    const std::string field = folded.substr(dot + 1);
    return field != "caption" && settings.Read("ZVK-Menu", key.substr(0, dot + 1) + "Caption").empty();
}

// The text is valid UTF-8: every byte that is no continuation byte starts a character.
std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

void CheckCutValue(const SettingsSource& settings, const KnownSection& section, const settings::ProfileEntry& entry,
                   FindingList& findings)
{
    const std::string delivered = settings.Read(section.name, entry.key);
    if (delivered.size() == entry.value.size())
        return;
    findings.Add(Severity::Warning, entry.line, entry.key,
                 "the value is " + std::to_string(CountCharacters(entry.value)) +
                     " characters long; the menu reads only the first " + std::to_string(settings::kValueCharacters) +
                     ", so \"" + entry.value.substr(delivered.size()) + "\" is lost");
}

void CheckSectionEntries(const SettingsSource& settings, const KnownSection& section,
                         const settings::ProfileSection& written, FindingList& findings)
{
    std::unordered_map<std::string, int> firstLines;
    for (const settings::ProfileEntry& entry : written.entries) {
        const auto [first, isFirst] = firstLines.emplace(FoldCase(entry.key), entry.line);
        if (!isFirst) {
            findings.Add(Severity::Warning, entry.line, entry.key,
                         "the key appears again: the one at line " + std::to_string(first->second) +
                             " is read, this one is ignored");
            continue;
        }
        if (!IsKnownKey(section, entry.key)) {
            CheckUnknownKey(section, entry, findings);
            continue;
        }
        if (ReadWithoutCaption(settings, section, entry.key)) {
            findings.Add(Severity::Warning, entry.line, entry.key,
                         "the menu never reads this key: the item has no Caption");
            continue;
        }
        CheckCutValue(settings, section, entry, findings);
    }
}

}  // namespace

void CheckFileStructure(const SettingsSource& settings, FindingList& findings)
{
    std::unordered_map<std::string, int> firstLines;
    for (const settings::ProfileSection& section : settings.Profile().Sections()) {
        const std::string subject = "[" + section.name + "]";
        const auto [first, isFirst] = firstLines.emplace(FoldCase(section.name), section.line);
        if (!isFirst) {
            findings.Add(Severity::Warning, section.line, subject,
                         "the section appears again: only the one at line " + std::to_string(first->second) +
                             " is read, so " +
                             (section.entries.size() == 1 ? std::string("the key")
                                                          : "the " + std::to_string(section.entries.size()) + " keys") +
                             " under this one " + (section.entries.size() == 1 ? "is" : "are") + " ignored");
            continue;
        }
        const KnownSection* known = FindKnownSection(section.name);
        if (!known) {
            std::string message = "the menu never reads this section";
            if (const auto nearest = NearestName(section.name, KnownSectionNames()))
                message += " (did you mean [" + *nearest + "]?)";
            findings.Add(Severity::Warning, section.line, subject, message);
            continue;
        }
        CheckSectionEntries(settings, *known, section, findings);
    }
}

/*
 * Walks the parsed settings file and warns of what the menu passes over: keys before the first
 * header, repeated or unknown sections, and within a section repeated, unknown, captionless or
 * shortened keys. CheckFileStructure sorts each section into one of these cases and sends those
 * that are read, plain or for a language, to CheckSectionEntries. Both tell a repeat by address:
 * the profile is asked which section or entry it reads under a name, and any other object of that
 * name is ignored. They must therefore work on references into the profile, not on copies. The
 * tests run from the broadest cause to the narrowest, and the first that applies ends the matter
 * for that section or key.
 */
#include "tools/Lint.h"

#include <algorithm>

#include "platform/system/CaseFolding.h"
#include "settings/MenuLanguage.h"
#include "settings/SettingsSchema.h"
#include "tools/KnownKeys.h"
#include "tools/SettingsSource.h"

namespace {

// The known section, other than `except`, that reads a key of this name.
std::optional<std::string_view> SectionReadingKey(std::string_view key, std::string_view except)
{
    // The menu section is left out because its keys have a form of their own, which callers test
    // separately. An empty `except` excludes no section, and the first match in schema order wins.
    for (const std::string_view section : settings::SettingSections()) {
        if (section != except && section != settings::kMenuSection && IsKnownKey(section, key))
            return section;
    }
    return std::nullopt;
}

// Picks one explanation for a key that IsKnownKey refused. In the menu section a key shaped like
// an item key gets its specific fault; otherwise an exact match in another section goes before a
// similar name in this one, since it is the stronger clue.
void CheckUnknownKey(std::string_view section, const settings::ProfileEntry& entry, FindingList& findings)
{
    if (section == settings::kMenuSection) {
        if (auto problem = ItemKeyProblem(entry.key)) {
            findings.Add(Severity::Warning, entry.line, entry.key, *problem);
            return;
        }
    }
    std::string message = "the menu never reads this key";
    if (const auto elsewhere = SectionReadingKey(entry.key, section))
        message += " here: it belongs in [" + std::string(*elsewhere) + "]";
    else if (const auto nearest = NearestName(entry.key, KeyNames(section)))
        message += " (did you mean " + *nearest + "?)";
    findings.Add(Severity::Warning, entry.line, entry.key, message);
}

// A Command or Hint is read only for an item whose Caption the menu found, in the
// sections of the language the key is written for.
bool ReadWithoutCaption(const settings::LanguageSections& sections, std::string_view section, const std::string& key)
{
    if (section != settings::kMenuSection)
        return false;
    // The key must have passed IsKnownKey for this section, which guarantees that it splits;
    // `parts` is used without a test.
    const auto parts = settings::SplitItemKey(key);
    const std::string_view captionField = settings::ItemFields().front().name;
    // Swaps the field at the end of the key for the caption's: Item[1][0].Hint has 15 characters
    // and a field of 4, so the first 11 are kept and Item[1][0].Caption is looked up. This relies
    // on the caption being the first field in the schema. An empty caption counts as none.
    const std::size_t fieldStart = key.size() - parts->field.size();
    return FoldCase(parts->field) != FoldCase(captionField) &&
           sections.Read(section, key.substr(0, fieldStart) + std::string(captionField)).empty();
}

// The text is valid UTF-8: every byte that is no continuation byte starts a character.
std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    // Continuation bytes have 10 as their top two bits, which the mask 0xC0 isolates: "é" is the
    // bytes C3 A9, and only C3 is counted.
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// The delivered text is the beginning of the written value, so equal sizes mean that nothing was
// cut, and the rest from that size on is what was lost. A value of 70 plain letters cut at 63 is
// reported with its last 7.
void CheckCutValue(const settings::ProfileEntry& entry, FindingList& findings)
{
    const std::string delivered = settings::ProfileFile::Delivered(entry);
    if (delivered.size() == entry.value.size())
        return;
    findings.Add(Severity::Warning, entry.line, entry.key,
                 "the value is " + std::to_string(CountCharacters(entry.value)) +
                     " characters long; the menu reads only the first " + std::to_string(settings::kValueCharacters) +
                     ", so \"" + entry.value.substr(delivered.size()) + "\" is lost");
}

// The keys of a section the menu reads: `section` is the base section whose keys they are,
// `language` the suffix of a language section, empty for the base itself.
void CheckSectionEntries(const SettingsSource& settings, std::string_view section, std::string_view language,
                         const settings::ProfileSection& written, FindingList& findings)
{
    const settings::LanguageSections sections(settings.Profile(), language);
    for (const settings::ProfileEntry& entry : written.entries) {
        // The lookup uses the section's name as written, suffix included, so a key that stands in
        // both a base section and its language section is no repeat. It finds at least this entry
        // itself, so `read` is not null.
        const settings::ProfileEntry* read = settings.Profile().Find(written.name, entry.key);
        if (read != &entry) {
            findings.Add(Severity::Warning, entry.line, entry.key,
                         "the key appears again: the one at line " + std::to_string(read->line) +
                             " is read, this one is ignored");
            continue;
        }
        // This test takes the base section, whose keys a language section shares. It has to come
        // before ReadWithoutCaption, which expects a key that splits.
        if (!IsKnownKey(section, entry.key)) {
            CheckUnknownKey(section, entry, findings);
            continue;
        }
        if (ReadWithoutCaption(sections, section, entry.key)) {
            findings.Add(Severity::Warning, entry.line, entry.key,
                         "the menu never reads this key: the item has no Caption");
            continue;
        }
        CheckCutValue(entry, findings);
    }
}

// A section named like a language section whose suffix is no language code: the menu
// never reads it. A hyphen in place of the underscore is the usual slip.
void CheckLanguageSuffix(const settings::ProfileSection& section, std::string_view suffix, FindingList& findings)
{
    std::string message = "\"" + std::string(suffix) +
                          "\" is no language code (two or three letters, optionally \"_\" and a country of two "
                          "letters or a region of three digits, as in de or de_AT), so the menu never reads this section";
    // The suffix de-AT becomes de_AT, which is a language code, so the same section name with that
    // ending is suggested. A suffix without a hyphen stays unchanged and gets no suggestion.
    std::string underscored(suffix);
    std::replace(underscored.begin(), underscored.end(), '-', '_');
    if (underscored != suffix && settings::IsLanguageCode(underscored))
        message += " (did you mean [" + section.name.substr(0, section.name.size() - suffix.size()) + underscored +
                   "]? Locale names join language and country with \"_\")";
    findings.Add(Severity::Warning, section.line, "[" + section.name + "]", message);
}

void CheckEntriesBeforeSections(const SettingsSource& settings, FindingList& findings)
{
    for (const settings::ProfileEntry& entry : settings.Profile().EntriesBeforeSections()) {
        std::string message = "the key stands before the first section header, so it belongs to no section and the "
                              "menu never reads it";
        // SectionReadingKey passes over the menu section, so item keys are recognised by their
        // form alone; a slot or page out of range still points to the menu section.
        if (const auto section = SectionReadingKey(entry.key, {}))
            message += " (it belongs in [" + std::string(*section) + "])";
        else if (settings::SplitItemKey(entry.key))
            message += " (it belongs in [" + std::string(settings::kMenuSection) + "])";
        findings.Add(Severity::Warning, entry.line, entry.key, message);
    }
}

}  // namespace

void CheckFileStructure(const SettingsSource& settings, FindingList& findings)
{
    CheckEntriesBeforeSections(settings, findings);
    for (const settings::ProfileSection& section : settings.Profile().Sections()) {
        const std::string subject = "[" + section.name + "]";
        // One finding covers a repeated section as a whole, and its keys are not examined, since
        // none of them is read.
        const settings::ProfileSection* read = settings.Profile().FindSection(section.name);
        if (read != &section) {
            findings.Add(Severity::Warning, section.line, subject,
                         "the section appears again: only the one at line " + std::to_string(read->line) +
                             " is read, so " +
                             (section.entries.size() == 1 ? std::string("the key")
                                                          : "the " + std::to_string(section.entries.size()) + " keys") +
                             " under this one " + (section.entries.size() == 1 ? "is" : "are") + " ignored");
            continue;
        }
        // Windows reads this one; CheckWindowsAutorun looks at what it names.
        if (IsWindowsAutorunSection(section.name))
            continue;
        // Language sections are split off before the comparison with the plain names, which would
        // otherwise report them as unknown and suggest their base section.
        if (const auto language = settings::SplitLanguageSection(section.name)) {
            if (settings::IsLanguageCode(language->suffix))
                CheckSectionEntries(settings, language->base, language->suffix, section, findings);
            else
                CheckLanguageSuffix(section, language->suffix, findings);
            continue;
        }
        const auto known = KnownSection(section.name);
        if (!known) {
            std::string message = "the menu never reads this section";
            if (const auto nearest = NearestName(section.name, KnownSectionNames()))
                message += " (did you mean [" + *nearest + "]?)";
            findings.Add(Severity::Warning, section.line, subject, message);
            continue;
        }
        // Passes the schema's spelling rather than the file's, because the key lookups compare the
        // section exactly: a header [zvk-menu] is checked as ZVK-Menu. The empty language stands
        // for the base section.
        CheckSectionEntries(settings, *known, {}, section, findings);
    }
}

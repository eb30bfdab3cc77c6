/*
 * Answers lookups in the settings schema and words the hints for names it does not hold. Names
 * from a settings file are compared with their case folded, but KeyNames and IsKnownKey match the
 * section itself exactly, so a section name goes through KnownSection first and its result is
 * passed on. Item keys are split, and their slot, page and field are tested separately.
 * ItemKeyProblem explains a key that IsKnownKey has refused, with a suggestion from NearestName.
 */
#include "tools/KnownKeys.h"

#include <algorithm>
#include <charconv>

#include "platform/system/CaseFolding.h"
#include "settings/SettingsSchema.h"

namespace {

// A number as the key format writes it: decimal digits without leading zeros.
std::optional<unsigned> CanonicalNumber(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end test refuses "1x";
    // empty text and a number too large for unsigned give an error. "0" passes, "01" does not.
    if (error != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    return value;
}

std::vector<std::string> ItemFieldNames()
{
    std::vector<std::string> names;
    for (const settings::ItemField& field : settings::ItemFields())
        names.emplace_back(field.name);
    return names;
}

bool SameName(std::string_view a, std::string_view b)
{
    return FoldCase(a) == FoldCase(b);
}

bool IsItemFieldName(std::string_view name)
{
    const auto fields = settings::ItemFields();
    return std::any_of(fields.begin(), fields.end(),
                       [&](const settings::ItemField& field) { return SameName(field.name, name); });
}

// Levenshtein distance over bytes, kept in two rows of the table: previous[j] is the cost of
// turning the first i - 1 characters of a into the first j of b. Case counts as a difference, so
// the caller folds both texts.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::optional<std::string_view> KnownSection(std::string_view name)
{
    for (const std::string_view section : settings::SettingSections()) {
        if (SameName(section, name))
            return section;
    }
    return std::nullopt;
}

bool IsWindowsAutorunSection(std::string_view name)
{
    return SameName(name, kWindowsAutorunSection);
}

std::vector<std::string> KnownSectionNames()
{
    const auto sections = settings::SettingSections();
    return {sections.begin(), sections.end()};
}

std::vector<std::string> KeyNames(std::string_view section)
{
    std::vector<std::string> names;
    for (const settings::SettingKey& setting : settings::SettingKeys()) {
        if (setting.section == section)
            names.emplace_back(setting.key);
    }
    return names;
}

bool IsKnownKey(std::string_view section, std::string_view key)
{
    if (section == settings::kMenuSection) {
        const auto parts = settings::SplitItemKey(key);
        if (!parts)
            return false;
        const auto slot = CanonicalNumber(parts->slot);
        const auto page = CanonicalNumber(parts->page);
        return slot && page && *slot < SlotCount && *page < PageCount && IsItemFieldName(parts->field);
    }
    const auto keys = KeyNames(section);
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& known) { return SameName(known, key); });
}

std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates)
{
    const std::string folded = FoldCase(name);
    std::optional<std::string> best;
    // Three is one more than the largest distance accepted. The strict comparison below keeps the
    // earlier candidate when two are equally near.
    std::size_t bestDistance = 3;
    for (const std::string& candidate : candidates) {
        // The length sets a second limit: Hint, with four letters, allows one edit, since 2 * 2 <
        // 4 fails, while Caption, with seven, allows two.
        const std::size_t distance = EditDistance(folded, FoldCase(candidate));
        // Short names are all within two edits of each other; a suggestion must keep most
        // of the name.
        if (distance < bestDistance && distance * 2 < candidate.size()) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Expects a key that IsKnownKey refused: a key whose slot and page pass is blamed on its field
// without a test of the field. So Item[1][0].Captoin, two edits from Caption, ends with "did you
// mean .Caption?".
std::optional<std::string> ItemKeyProblem(std::string_view key)
{
    const auto parts = settings::SplitItemKey(key);
    if (!parts)
        return std::nullopt;
    const auto slot = CanonicalNumber(parts->slot);
    const auto page = CanonicalNumber(parts->page);
    if (!slot || !page)
        return "the menu never reads this key: slot and page are written in decimal without leading zeros, "
               "as in Item[1][0].Caption";
    if (*slot >= SlotCount)
        return "the menu never reads this key: there is no slot " + std::to_string(*slot) + " (slots are 0 to 4)";
    if (*page >= PageCount)
        return "the menu never reads this key: there is no page " + std::to_string(*page) + " (pages are 0 to 7)";
    std::string problem = "the menu never reads this key: an item has only a Caption, a Command and a Hint";
    if (const auto nearest = NearestName(parts->field, ItemFieldNames()))
        problem += " (did you mean ." + *nearest + "?)";
    return problem;
}

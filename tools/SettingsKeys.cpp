/*
 * Knows which sections and keys the menu reads, and explains or suggests names for those it
 * doesn't. Two sections have a fixed list of keys; the menu's section instead has keys built from
 * a slot, a page and a field, which are taken apart and checked piece by piece. Names are compared
 * after case folding. IsKnownKey gives the verdict, and ItemKeyProblem is meant for item keys it
 * has turned down.
 */
#include "tools/SettingsKeys.h"

#include <algorithm>
#include <charconv>

#include "menu/MenuActions.h"
#include "platform/system/CaseFolding.h"

// An empty key list is a marker: it tells IsKnownKey to expect item keys there instead of listed
// names. The table is built once, on the first call, and lasts as long as the program, so pointers
// into it stay valid.
const std::vector<KnownSection>& KnownSections()
{
    static const std::vector<KnownSection> sections = {
        {"ZVK-Product", {"CopyrightYears", "Title"}},
        {"ZVK-Layout",
         {"ThruButton", "TextColor", "CRColor", "TextHigh", "ButtonUp", "ButtonGlow", "Backdrop", "BackdropLowRes",
          "GroupOneTop", "GroupOneLeft", "GroupTwoTop", "GroupTwoLeft", "CRTop", "CRLeft", "RunDelay"}},
        {"ZVK-Menu", {}},
    };
    return sections;
}

// Null when no section has that name.
const KnownSection* FindKnownSection(std::string_view name)
{
    const std::string folded = FoldCase(name);
    for (const KnownSection& section : KnownSections()) {
        if (FoldCase(section.name) == folded)
            return &section;
    }
    return nullptr;
}

namespace {

// Views into the key that was split, so they must not outlive it.
struct ItemKeyParts {
    std::string_view slot;
    std::string_view page;
    std::string_view field;
};

// "Item[<slot>][<page>].<field>", compared without regard to case; the numbers as written.
std::optional<ItemKeyParts> SplitItemKey(std::string_view key)
{
    // Folding serves only to test the prefix. The parts are cut from the key as written, so
    // messages can quote it.
    const std::string folded = FoldCase(key);
    if (folded.rfind("item[", 0) != 0)
        return std::nullopt;
    // "item[" is five characters long, so the slot starts at 5. In "Item[1][0].Caption" slotEnd is
    // 6 and pageEnd 9, which gives "1", "0" and, from 11 on, "Caption".
    const std::size_t slotEnd = key.find(']', 5);
    // The length is tested before the next character is read, so a key that ends at the bracket is
    // rejected without reading past it.
    if (slotEnd == std::string_view::npos || slotEnd + 1 >= key.size() || key[slotEnd + 1] != '[')
        return std::nullopt;
    const std::size_t pageEnd = key.find(']', slotEnd + 2);
    if (pageEnd == std::string_view::npos || pageEnd + 1 >= key.size() || key[pageEnd + 1] != '.')
        return std::nullopt;
    return ItemKeyParts{key.substr(5, slotEnd - 5), key.substr(slotEnd + 2, pageEnd - slotEnd - 2),
                        key.substr(pageEnd + 2)};
}

// A number as the key format writes it: decimal digits without leading zeros.
std::optional<unsigned> CanonicalNumber(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "1a" fails there. Empty text and numbers too large for unsigned come back as errors. "0"
    // passes, "07" does not.
    if (error != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    return value;
}

const std::vector<std::string>& ItemFields()
{
    static const std::vector<std::string> fields = {"Caption", "Command", "Hint"};
    return fields;
}

// The number of single-character insertions, deletions and replacements that turn one text into
// the other. Two rows are enough, as each depends only on the one before.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    // Turning an empty text into the first j characters of b takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        // After the swap the finished row is in previous, which is why the result is read from
        // there, even when a is empty and the loop never runs.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

bool IsKnownKey(const KnownSection& section, std::string_view key)
{
    if (section.keys.empty()) {
        const auto parts = SplitItemKey(key);
        if (!parts)
            return false;
        const auto slot = CanonicalNumber(parts->slot);
        const auto page = CanonicalNumber(parts->page);
        const std::string field = FoldCase(parts->field);
        // The numbers are tested for presence before they are read, and the ranges before the
        // field name.
        return slot && page && *slot < SlotCount && *page < PageCount &&
               std::any_of(ItemFields().begin(), ItemFields().end(),
                           [&](const std::string& known) { return FoldCase(known) == field; });
    }
    const std::string folded = FoldCase(key);
    return std::any_of(section.keys.begin(), section.keys.end(),
                       [&](std::string_view known) { return FoldCase(known) == folded; });
}

std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates)
{
    const std::string folded = FoldCase(name);
    std::optional<std::string> best;
    // One more than the largest distance accepted, so at most two edits.
    std::size_t bestDistance = 3;
    for (const std::string& candidate : candidates) {
        // "Captoin" is two edits from "Caption", and 4 is less than 7, so it is suggested. "Hand"
        // is also two edits from "Hint", but 4 is not less than 4. On equal distance the earlier
        // candidate wins.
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

// Call this only for a key IsKnownKey has rejected: a valid item key would run through to the last
// message. No value means that the key doesn't have the form of an item key at all.
std::optional<std::string> ItemKeyProblem(std::string_view key)
{
    const auto parts = SplitItemKey(key);
    if (!parts)
        return std::nullopt;
    const auto slot = CanonicalNumber(parts->slot);
    const auto page = CanonicalNumber(parts->page);
    if (!slot || !page)
        return "the menu never reads this key: slot and page are written in decimal without leading zeros, "
               "as in Item[1][0].Caption";
    // The range in the text is written out here and for the pages below, so it has to be changed
    // along with SlotCount and PageCount.
    if (*slot >= SlotCount)
        return "the menu never reads this key: there is no slot " + std::to_string(*slot) + " (slots are 0 to 4)";
    if (*page >= PageCount)
        return "the menu never reads this key: there is no page " + std::to_string(*page) + " (pages are 0 to 7)";
    // Slot and page are good by now, which leaves the field's name as the reason.
    std::string problem = "the menu never reads this key: an item has only a Caption, a Command and a Hint";
    if (const auto nearest = NearestName(parts->field, ItemFields()))
        problem += " (did you mean ." + *nearest + "?)";
    return problem;
}

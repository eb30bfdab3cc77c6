#include "settings/ProfileFile.h"

#include <limits>

#include "settings/TextDecoding.h"
#include "platform/system/Utf8.h"

namespace settings {

namespace {

// Blanks are what Windows trims around names and values: space, tab and vertical tab.
// ^Z counts as one too: DOS editors ended a file with it, and on the last line of an old
// disc's file it would otherwise stick to a value and turn RunDelay=5000 into an invalid
// integer. A form feed is an ordinary character; no editor leaves one by accident.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\x1A';
}

std::string_view Trim(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    std::size_t end = text.size();
    while (end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

// One pair of the same quote around the whole value goes; quotes that do not pair up
// stay. This comes before the cut to the value buffer, so a long quoted value keeps its
// first characters rather than its opening quote.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

NameIndex::NameAt KeyName(const std::vector<ProfileEntry>& entries)
{
    return [&entries](std::size_t position) -> std::string_view { return entries[position].key; };
}

}  // namespace

NameIndex::NameAt ProfileFile::IndexedSectionName() const
{
    return [this](std::size_t position) -> std::string_view {
        return sections_[indexedSections_[position].section].name;
    };
}

ProfileFile ProfileFile::Parse(std::span<const std::byte> bytes)
{
    return ParseText(DecodeSettingsText(bytes));
}

ProfileFile ProfileFile::ParseText(std::string_view utf8)
{
    ProfileFile profile;
    std::optional<std::size_t> current;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        // Only text far beyond the size limit of a settings file has more lines than
        // that; its line numbers then stay at the largest one instead of overflowing.
        lineNumber = lineNumber < std::numeric_limits<int>::max() ? lineNumber + 1 : lineNumber;
        // CR LF, LF and CR each end a line, so a lone CR inside a line splits it.
        std::size_t end = start;
        while (end < utf8.size() && utf8[end] != '\r' && utf8[end] != '\n') {
            ++end;
        }
        profile.AddLine(utf8.substr(start, end - start), lineNumber, current);
        start = end;
        if (start < utf8.size()) {
            const bool crLf = utf8[start] == '\r' && start + 1 < utf8.size() && utf8[start + 1] == '\n';
            start += crLf ? 2 : 1;
        }
    }
    return profile;
}

void ProfileFile::AddLine(std::string_view line, int lineNumber, std::optional<std::size_t>& current)
{
    // A NUL ends the line's text and the rest of that line is ignored. A value is handed
    // on as terminated text, so nothing after a NUL could ever arrive; and a NUL in the
    // middle of a line is damage (a file padded with zeros, a cut download), where
    // splitting the line in two would invent a key out of its second half.
    line = Trim(line.substr(0, line.find('\0')));
    if (line.empty() || line.front() == ';') {
        return;
    }
    if (line.front() == '[') {
        // The name ends at the first "]", or at the end of the line when there is none;
        // whatever follows the "]" is ignored.
        std::string_view name = line.substr(1);
        name = Trim(name.substr(0, name.find(']')));
        sections_.push_back(ProfileSection{std::string(name), lineNumber, {}});
        // Only the first section of a name is ever searched; later ones are kept for
        // Sections() but not indexed.
        current.reset();
        if (sectionIndex_.Insert(name, indexedSections_.size(), IndexedSectionName())) {
            current = indexedSections_.size();
            indexedSections_.push_back(IndexedSection{sections_.size() - 1, {}});
        }
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    // The key ends at the first "=": a value may hold "=" of its own.
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Unquote(Trim(line.substr(equals + 1)));
    // Keys before the first section header belong to none and can never be read.
    if (sections_.empty()) {
        entriesBeforeSections_.push_back(ProfileEntry{std::string(key), std::string(value), lineNumber});
        return;
    }
    auto& entries = sections_.back().entries;
    entries.push_back(ProfileEntry{std::string(key), std::string(value), lineNumber});
    if (current) {
        indexedSections_[*current].keys.Insert(key, entries.size() - 1, KeyName(entries));
    }
}

const ProfileSection* ProfileFile::FindSection(std::string_view section) const
{
    const auto indexed = sectionIndex_.Find(section, IndexedSectionName());
    return indexed ? &sections_[indexedSections_[*indexed].section] : nullptr;
}

const ProfileEntry* ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const auto indexed = sectionIndex_.Find(section, IndexedSectionName());
    if (!indexed)
        return nullptr;
    const IndexedSection& found = indexedSections_[*indexed];
    const auto& entries = sections_[found.section].entries;
    const auto entry = found.keys.Find(key, KeyName(entries));
    return entry ? &entries[*entry] : nullptr;
}

std::string ProfileFile::Delivered(const ProfileEntry& entry)
{
    return std::string(FirstCharacters(entry.value, kValueCharacters));
}

std::string ProfileFile::Read(std::string_view section, std::string_view key) const
{
    const ProfileEntry* entry = Find(section, key);
    return entry ? Delivered(*entry) : std::string();
}

}  // namespace settings

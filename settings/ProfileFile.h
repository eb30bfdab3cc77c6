#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/NameIndex.h"

namespace settings {

// A value is read into a buffer of 64 bytes, so at most 63 characters reach the program.
inline constexpr std::size_t kValueCharacters = 63;

struct ProfileEntry {
    std::string key;    // as written, trimmed
    std::string value;  // trimmed and unquoted, full length, UTF-8
    int line = 0;       // 1-based
};

struct ProfileSection {
    std::string name;  // as written, trimmed
    int line = 0;
    std::vector<ProfileEntry> entries;
};

// A Windows profile file ("[section]" headers, "key=value" lines), read the way the
// system's profile functions read one: names compared without regard to case, blanks
// trimmed, one pair of quotes removed, the first section and the first key of a name
// winning. The whole file is parsed once; every read after that is a look-up.
class ProfileFile {
public:
    // Decodes with DecodeSettingsText, then parses.
    static ProfileFile Parse(std::span<const std::byte> bytes);
    // Parses text that is already valid UTF-8 (what DecodeSettingsText delivers).
    static ProfileFile ParseText(std::string_view utf8);

    // The first section of a name, the only one ever searched; null when there is none.
    const ProfileSection* FindSection(std::string_view section) const;
    // The first key named `key` in the first section named `section`, or null.
    const ProfileEntry* Find(std::string_view section, std::string_view key) const;
    // The value of Find, cut to its first kValueCharacters characters; empty when there is
    // none.
    std::string Read(std::string_view section, std::string_view key) const;
    // What a read of the entry delivers: its first kValueCharacters characters.
    static std::string Delivered(const ProfileEntry& entry);

    // Every section header in file order, repeated ones included.
    const std::vector<ProfileSection>& Sections() const { return sections_; }
    // Key lines before the first section header: they belong to no section and are never
    // read, but an author wants to hear of them.
    const std::vector<ProfileEntry>& EntriesBeforeSections() const { return entriesBeforeSections_; }

private:
    // The first section of a name, with the first entry of each of its key names.
    struct IndexedSection {
        std::size_t section = 0;
        NameIndex keys;
    };

    // `current` is the indexed section the keys being read belong to: none before the
    // first header and within a repeated section.
    void AddLine(std::string_view line, int lineNumber, std::optional<std::size_t>& current);
    NameIndex::NameAt IndexedSectionName() const;

    std::vector<ProfileSection> sections_;
    std::vector<ProfileEntry> entriesBeforeSections_;
    NameIndex sectionIndex_;  // section name -> position in indexedSections_
    std::vector<IndexedSection> indexedSections_;
};

}  // namespace settings

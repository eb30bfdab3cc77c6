#include "tools/ElfLinkage.h"

#include <map>

#include "platform/shell/ElfProgram.h"
#include "platform/system/ByteReader.h"

namespace {

// Section kinds and dynamic tags of the ELF format and of the GNU symbol versioning that
// every glibc program uses.
constexpr std::uint32_t kSectionDynamic = 6;           // SHT_DYNAMIC
constexpr std::uint32_t kSectionDynamicSymbols = 11;  // SHT_DYNSYM
constexpr std::uint32_t kSectionVersionNeeds = 0x6ffffffe;    // SHT_GNU_verneed
constexpr std::uint32_t kSectionSymbolVersions = 0x6fffffff;  // SHT_GNU_versym
constexpr std::uint64_t kTagNeeded = 1;                // DT_NEEDED
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kDynamicEntrySize = 16;
constexpr std::size_t kSymbolSize = 24;
constexpr std::size_t kVersionRecordSize = 16;  // a Verneed and a Vernaux alike
// Symbol and library names are short; a longer run without its terminating zero is damage.
constexpr std::size_t kLongestName = 4096;
// Far more than any program needs, and the bound on walking the version lists, whose
// links could otherwise go round in a circle.
constexpr std::size_t kMostVersionRecords = 4096;

struct Section {
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
    std::uint32_t info = 0;
};

// The section's bytes as a reader of their own; a failed reader when they lie outside.
ByteReader Contents(const ByteReader& file, const Section& section)
{
    if (section.offset > file.Size() || section.size > file.Size() - section.offset)
        return file.Sub(file.Size(), 1);
    return file.Sub(static_cast<std::size_t>(section.offset), static_cast<std::size_t>(section.size));
}

// The zero-terminated name at `offset` of a string table; none when it does not end there.
std::optional<std::string> NameAt(const ByteReader& strings, std::uint64_t offset)
{
    if (offset >= strings.Size())
        return std::nullopt;
    ByteReader reader = strings.Sub(static_cast<std::size_t>(offset), strings.Size() - static_cast<std::size_t>(offset));
    std::string name;
    while (name.size() < kLongestName) {
        const std::uint8_t character = reader.U8();
        if (reader.Failed())
            return std::nullopt;
        if (character == 0)
            return name;
        name += static_cast<char>(character);
    }
    return std::nullopt;
}

class LinkageReader {
public:
    explicit LinkageReader(std::span<const std::byte> bytes) : bytes_(bytes), file_(bytes) {}

    std::optional<ElfLinkage> Read()
    {
        if (!ReadHeader() || !ReadSections())
            return std::nullopt;
        for (const Section& section : sections_) {
            if (section.type == kSectionDynamic && !ReadNeededLibraries(section))
                return std::nullopt;
            if (section.type == kSectionVersionNeeds && !ReadVersionNeeds(section))
                return std::nullopt;
        }
        if (!ReadImportedSymbols())
            return std::nullopt;
        for (auto& [index, need] : needs_)
            linkage_.versionNeeds.push_back(std::move(need));
        return linkage_;
    }

private:
    // The section tables below are laid out for 64-bit files only.
    bool ReadHeader()
    {
        const auto header = ReadElfHeader(bytes_);
        if (!header || !header->wide)
            return false;
        linkage_.machine = header->machine;
        sectionTable_ = header->sectionHeaders;
        return true;
    }

    bool ReadSections()
    {
        const ByteReader table = ElfTableReader(file_, sectionTable_, kSectionHeaderSize);
        if (table.Failed())
            return false;
        for (std::size_t index = 0; index < sectionTable_.count; ++index) {
            ByteReader entry = table.Sub(index * sectionTable_.entrySize, kSectionHeaderSize);
            Section section;
            entry.Skip(4);
            section.type = entry.U32();
            entry.Seek(24);
            section.offset = entry.U64();
            section.size = entry.U64();
            section.link = entry.U32();
            section.info = entry.U32();
            if (entry.Failed())
                return false;
            sections_.push_back(section);
        }
        return true;
    }

    // The string table a section names through its link.
    std::optional<ByteReader> LinkedStrings(const Section& section) const
    {
        if (section.link >= sections_.size())
            return std::nullopt;
        ByteReader strings = Contents(file_, sections_[section.link]);
        if (strings.Failed())
            return std::nullopt;
        return strings;
    }

    bool ReadNeededLibraries(const Section& section)
    {
        ByteReader entries = Contents(file_, section);
        const auto strings = LinkedStrings(section);
        if (entries.Failed() || !strings)
            return false;
        while (entries.Remaining() >= kDynamicEntrySize) {
            const std::uint64_t tag = entries.U64();
            const std::uint64_t value = entries.U64();
            if (tag == 0)
                break;
            if (tag == kTagNeeded) {
                auto name = NameAt(*strings, value);
                if (!name)
                    return false;
                linkage_.neededLibraries.push_back(std::move(*name));
            }
        }
        return true;
    }

    // A list of libraries, each with a list of versions; every record says how far on the
    // next one lies, and a zero distance ends the list.
    bool ReadVersionNeeds(const Section& section)
    {
        const ByteReader records = Contents(file_, section);
        const auto strings = LinkedStrings(section);
        if (records.Failed() || !strings || section.info > kMostVersionRecords)
            return false;
        std::size_t at = 0;
        std::size_t walked = 0;
        for (std::uint32_t library = 0; library < section.info; ++library) {
            ByteReader need = records.Sub(at, kVersionRecordSize);
            need.Skip(2);
            const std::uint16_t versionCount = need.U16();
            const std::uint32_t fileName = need.U32();
            const std::uint32_t firstVersion = need.U32();
            const std::uint32_t nextLibrary = need.U32();
            const auto libraryName = NameAt(*strings, fileName);
            if (need.Failed() || !libraryName)
                return false;
            std::size_t versionAt = at + firstVersion;
            for (std::uint16_t version = 0; version < versionCount; ++version) {
                if (++walked > kMostVersionRecords)
                    return false;
                ByteReader auxiliary = records.Sub(versionAt, kVersionRecordSize);
                auxiliary.Skip(6);
                const std::uint16_t index = auxiliary.U16() & 0x7FFF;
                const auto versionName = NameAt(*strings, auxiliary.U32());
                const std::uint32_t nextVersion = auxiliary.U32();
                if (auxiliary.Failed() || !versionName)
                    return false;
                needs_[index] = {*libraryName, *versionName, {}};
                if (nextVersion == 0)
                    break;
                versionAt += nextVersion;
            }
            if (nextLibrary == 0)
                break;
            at += nextLibrary;
        }
        return true;
    }

    // The symbols the program takes from its libraries, each under the version it needs.
    bool ReadImportedSymbols()
    {
        const Section* symbols = nullptr;
        const Section* versions = nullptr;
        for (const Section& section : sections_) {
            if (section.type == kSectionDynamicSymbols)
                symbols = &section;
            if (section.type == kSectionSymbolVersions)
                versions = &section;
        }
        if (!symbols || !versions)
            return true;
        ByteReader table = Contents(file_, *symbols);
        ByteReader versionTable = Contents(file_, *versions);
        const auto strings = LinkedStrings(*symbols);
        if (table.Failed() || versionTable.Failed() || !strings)
            return false;
        while (table.Remaining() >= kSymbolSize && versionTable.Remaining() >= 2) {
            const std::uint32_t name = table.U32();
            table.Skip(2);
            const std::uint16_t sectionIndex = table.U16();
            table.Skip(16);
            const std::uint16_t version = versionTable.U16() & 0x7FFF;
            const auto need = needs_.find(version);
            // Defined symbols (a section index other than 0) are the program's own.
            if (sectionIndex != 0 || need == needs_.end())
                continue;
            auto symbol = NameAt(*strings, name);
            if (!symbol)
                return false;
            need->second.symbols.push_back(std::move(*symbol));
        }
        return true;
    }

    std::span<const std::byte> bytes_;
    ByteReader file_;
    ElfLinkage linkage_;
    ElfHeader::Table sectionTable_;
    std::vector<Section> sections_;
    std::map<std::uint16_t, ElfLinkage::VersionNeed> needs_;  // by version index
};

}  // namespace

std::optional<ElfLinkage> ReadElfLinkage(std::span<const std::byte> file)
{
    return LinkageReader(file).Read();
}

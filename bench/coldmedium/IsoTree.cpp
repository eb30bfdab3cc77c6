#include "bench/coldmedium/IsoTree.h"

#include <string_view>

#include "platform/system/ByteReader.h"

namespace {

constexpr std::uint64_t kSector = IsoTree::kSectorBytes;
// Deeper trees, or more entries, than any medium holds mean a folder that contains itself.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxNodes = 100000;

struct Record {
    std::uint32_t extent = 0;
    std::uint32_t size = 0;
    bool folder = false;
    bool continued = false;  // one of several extents of a file
    std::string isoName;
    std::string rockRidgeName;
    std::optional<mode_t> mode;
};

// The Rock Ridge entries of a record's system use area: NM (the name, possibly in several
// parts) and PX (the mode). Other entries, and continuation areas elsewhere, are skipped.
void ReadRockRidge(ByteReader area, Record& record)
{
    while (area.Remaining() >= 4) {
        const std::size_t start = area.Position();
        const char first = static_cast<char>(area.U8());
        const char second = static_cast<char>(area.U8());
        const std::uint8_t length = area.U8();
        area.U8();  // version
        if (length < 4 || length > area.Size() - start)
            return;
        ByteReader body = area.Sub(start + 4, length - 4u);
        if (first == 'N' && second == 'M' && body.Size() >= 1) {
            const std::uint8_t flags = body.U8();
            // The folder itself or its parent carry no name of their own.
            if (!(flags & 0x06)) {
                const auto name = body.Bytes(body.Remaining());
                record.rockRidgeName.append(reinterpret_cast<const char*>(name.data()), name.size());
            }
        } else if (first == 'P' && second == 'X' && body.Size() >= 8) {
            record.mode = static_cast<mode_t>(body.U32() & 07777);
        } else if (first == 'S' && second == 'T') {
            return;
        }
        area.Seek(start + length);
    }
}

// One directory record at the reader's position; none when the record is broken.
std::optional<Record> ReadRecord(ByteReader& reader, std::size_t length)
{
    ByteReader bytes = reader.Sub(reader.Position(), length);
    reader.Skip(length);
    if (bytes.Failed() || length < 34)
        return std::nullopt;
    Record record;
    bytes.Seek(2);
    record.extent = bytes.U32();
    bytes.Seek(10);
    record.size = bytes.U32();
    bytes.Seek(25);
    const std::uint8_t flags = bytes.U8();
    record.folder = flags & 0x02;
    record.continued = flags & 0x80;
    bytes.Seek(32);
    const std::uint8_t nameLength = bytes.U8();
    const auto name = bytes.Bytes(nameLength);
    if (bytes.Failed())
        return std::nullopt;
    record.isoName.assign(reinterpret_cast<const char*>(name.data()), name.size());
    // The name is padded to an even length of record header plus name.
    const std::size_t systemUse = 33 + nameLength + (nameLength % 2 == 0 ? 1 : 0);
    if (systemUse < length)
        ReadRockRidge(bytes.Sub(systemUse, length - systemUse), record);
    return record;
}

// The name a record goes by: its Rock Ridge name, else the ISO name without its version.
std::string NameOf(const Record& record)
{
    if (!record.rockRidgeName.empty())
        return record.rockRidgeName;
    std::string name = record.isoName.substr(0, record.isoName.find(';'));
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

bool Usable(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

class TreeReader {
public:
    TreeReader(std::span<const std::byte> image, std::map<std::string, IsoNode>& nodes) : image_(image), nodes_(nodes)
    {
    }

    bool Inside(std::uint64_t offset, std::uint64_t size) const
    {
        return offset <= image_.size() && size <= image_.size() - offset;
    }

    // Reads the folder at `path` (already in the tree) and everything below it.
    bool ReadFolder(const std::string& path, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        const IsoNode folder = nodes_.at(path);
        ByteReader reader(image_.subspan(folder.offset, folder.size));
        std::vector<std::string> entries;
        std::vector<std::string> subfolders;
        while (reader.Remaining() > 0) {
            const std::uint8_t length = ByteReader(reader).U8();
            if (length == 0) {
                // Records never cross a sector; the rest of this one is padding.
                const std::size_t next = (reader.Position() / kSector + 1) * kSector;
                reader.Seek(std::min<std::size_t>(next, reader.Size()));
                continue;
            }
            const std::optional<Record> record = ReadRecord(reader, length);
            if (!record)
                return false;
            // The records of the folder itself and of its parent.
            if (record->isoName.size() == 1 && (record->isoName[0] == '\0' || record->isoName[0] == '\1'))
                continue;
            const std::string name = NameOf(*record);
            if (!Usable(name) || record->continued)
                continue;
            IsoNode node;
            node.folder = record->folder;
            node.offset = std::uint64_t{record->extent} * kSector;
            node.size = record->size;
            node.mode = record->mode.value_or(node.folder ? 0555 : 0444);
            if (!Inside(node.offset, node.size) || nodes_.size() >= kMaxNodes)
                return false;
            const std::string child = (path == "/" ? "" : path) + "/" + name;
            if (!nodes_.emplace(child, node).second)
                continue;
            entries.push_back(name);
            if (node.folder)
                subfolders.push_back(child);
        }
        nodes_.at(path).entries = std::move(entries);
        for (const std::string& child : subfolders) {
            if (!ReadFolder(child, depth + 1))
                return false;
        }
        return true;
    }

private:
    std::span<const std::byte> image_;
    std::map<std::string, IsoNode>& nodes_;
};

}  // namespace

std::optional<IsoTree> IsoTree::Read(std::span<const std::byte> image)
{
    // The volume descriptors start at sector 16; the primary one is of type 1.
    for (std::uint64_t sector = 16;; ++sector) {
        ByteReader descriptor(image);
        descriptor.Seek(sector * kSector);
        const std::uint8_t type = descriptor.U8();
        const auto magic = descriptor.Bytes(5);
        if (descriptor.Failed() || std::string_view(reinterpret_cast<const char*>(magic.data()), 5) != "CD001" ||
            type == 255)
            return std::nullopt;
        if (type != 1)
            continue;
        descriptor.Seek(sector * kSector + 156);
        std::optional<Record> root = ReadRecord(descriptor, 34);
        if (!root || !root->folder)
            return std::nullopt;
        IsoTree tree;
        IsoNode node;
        node.folder = true;
        node.offset = std::uint64_t{root->extent} * kSector;
        node.size = root->size;
        node.mode = 0555;
        TreeReader reader(image, tree.nodes_);
        if (!reader.Inside(node.offset, node.size))
            return std::nullopt;
        tree.nodes_.emplace("/", node);
        // The root's own record in its folder carries the mode Rock Ridge gives it.
        ByteReader first(image.subspan(node.offset, node.size));
        const std::uint8_t length = ByteReader(first).U8();
        if (const auto self = length ? ReadRecord(first, length) : std::nullopt; self && self->mode)
            tree.nodes_.at("/").mode = *self->mode;
        if (!reader.ReadFolder("/", 0))
            return std::nullopt;
        return tree;
    }
}

const IsoNode* IsoTree::Find(const std::string& path) const
{
    const auto found = nodes_.find(path);
    return found == nodes_.end() ? nullptr : &found->second;
}

std::string ParentPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A medium in a slow drive: serves the files of an ISO 9660 image from the places the image
// gives them, read only, and answers each read after the time the drive would take:
//
//   bench_slow_drive dvd|usb|instant IMAGE TRACE|- MOUNTPOINT
//
// It stays in the foreground until the mount goes, and answers one request at a time, as
// the one drive does. Every mount starts cold: the kernel's cache of a mount goes with it,
// and so does the drive model's. Each read of the medium is written to TRACE as a line
//   MONOTONIC_NS KIND SEEKS BYTES COST_NS OFFSET LENGTH PATH
// where KIND is R for a file's bytes and D for a folder's records.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <span>
#include <thread>

#include "bench/coldmedium/DriveModel.h"
#include "bench/coldmedium/IsoTree.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Medium {
    std::span<const std::byte> image;
    std::optional<IsoTree> tree;
    std::optional<DriveModel> drive;
    std::FILE* trace = nullptr;
    // Where the drive is free again: back-to-back reads are charged on one time line, so
    // that a sleep that overshoots is made up by the next.
    Clock::time_point busyUntil;
};

Medium medium;

// Charges a read of the medium and waits until the drive has done it.
void Charge(char kind, const std::string& path, std::uint64_t offset, std::uint64_t length)
{
    const auto askedAt = Clock::now();
    const DriveModel::Cost cost = medium.drive->Read(offset, length);
    if (cost.bytes == 0 && cost.seeks == 0)
        return;
    const auto duration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cost.seconds));
    medium.busyUntil = std::max(medium.busyUntil, askedAt) + duration;
    std::this_thread::sleep_until(medium.busyUntil);
    if (medium.trace) {
        std::fprintf(medium.trace, "%lld %c %d %llu %lld %llu %llu %s\n",
                     static_cast<long long>(std::chrono::nanoseconds(askedAt.time_since_epoch()).count()), kind,
                     cost.seeks, static_cast<unsigned long long>(cost.bytes),
                     static_cast<long long>(std::chrono::nanoseconds(duration).count()),
                     static_cast<unsigned long long>(offset), static_cast<unsigned long long>(length), path.c_str());
    }
}

// A lookup of a name reads the records of the folder it is in.
void ChargeFolder(const std::string& path)
{
    if (const IsoNode* folder = medium.tree->Find(path))
        Charge('D', path, folder->offset, folder->size);
}

void* Init(fuse_conn_info*, fuse_config* config)
{
    // The medium never changes while mounted, so what the kernel learnt of it stays true.
    config->kernel_cache = 1;
    config->entry_timeout = 1e6;
    config->attr_timeout = 1e6;
    config->negative_timeout = 1e6;
    return nullptr;
}

int GetAttributes(const char* path, struct stat* status, fuse_file_info*)
{
    if (std::strcmp(path, "/") != 0)
        ChargeFolder(ParentPath(path));
    const IsoNode* node = medium.tree->Find(path);
    if (!node)
        return -ENOENT;
    std::memset(status, 0, sizeof *status);
    status->st_mode = (node->folder ? S_IFDIR : S_IFREG) | node->mode;
    status->st_nlink = node->folder ? 2 : 1;
    status->st_size = static_cast<off_t>(node->size);
    status->st_blksize = IsoTree::kSectorBytes;
    status->st_blocks = static_cast<blkcnt_t>((node->size + 511) / 512);
    return 0;
}

int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    const IsoNode* node = medium.tree->Find(path);
    if (!node || !node->folder)
        return -ENOTDIR;
    ChargeFolder(path);
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
    for (const std::string& entry : node->entries)
        fill(buffer, entry.c_str(), nullptr, 0, fuse_fill_dir_flags{});
    return 0;
}

int Open(const char* path, fuse_file_info* file)
{
    const IsoNode* node = medium.tree->Find(path);
    if (!node)
        return -ENOENT;
    if (node->folder)
        return -EISDIR;
    if ((file->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*)
{
    const IsoNode* node = medium.tree->Find(path);
    if (!node || node->folder)
        return -EIO;
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= node->size)
        return 0;
    const std::uint64_t length = std::min<std::uint64_t>(size, node->size - static_cast<std::uint64_t>(offset));
    Charge('R', path, node->offset + static_cast<std::uint64_t>(offset), length);
    std::memcpy(buffer, medium.image.data() + node->offset + offset, length);
    return static_cast<int>(length);
}

void Destroy(void*)
{
    if (medium.trace)
        std::fclose(medium.trace);
    medium.trace = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_slow_drive dvd|usb|instant IMAGE TRACE|- MOUNTPOINT\n");
        return 2;
    }
    const std::optional<DriveProfile> profile = DriveProfileNamed(argv[1]);
    if (!profile) {
        std::fprintf(stderr, "bench_slow_drive: no drive profile %s\n", argv[1]);
        return 2;
    }
    const int descriptor = open(argv[2], O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || status.st_size == 0) {
        std::fprintf(stderr, "bench_slow_drive: cannot read %s\n", argv[2]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (mapped == MAP_FAILED) {
        std::fprintf(stderr, "bench_slow_drive: cannot map %s\n", argv[2]);
        return 1;
    }
    medium.image = {static_cast<const std::byte*>(mapped), size};
    medium.tree = IsoTree::Read(medium.image);
    if (!medium.tree) {
        std::fprintf(stderr, "bench_slow_drive: %s is no ISO 9660 image\n", argv[2]);
        return 1;
    }
    medium.drive.emplace(*profile);
    // The desktop listed the root folder when the medium came, to find the starter there.
    const IsoNode* root = medium.tree->Find("/");
    medium.drive->Preload(root->offset, root->size);
    if (std::strcmp(argv[3], "-") != 0 && !(medium.trace = std::fopen(argv[3], "w"))) {
        std::fprintf(stderr, "bench_slow_drive: cannot write %s\n", argv[3]);
        return 1;
    }

    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttributes;
    operations.readdir = ReadFolder;
    operations.open = Open;
    operations.read = Read;
    operations.destroy = Destroy;
    char* fuseArguments[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), const_cast<char*>("-o"),
                             const_cast<char*>("ro,fsname=slowdrive,subtype=slowdrive"), argv[4], nullptr};
    return fuse_main(6, fuseArguments, &operations, nullptr);
}

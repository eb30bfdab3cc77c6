#include "platform/system/Files.h"

#include "platform/system/CaseFolding.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

// Exactly one separator between folder and name, also when the folder is the root "/".
std::string JoinPath(const std::string& folder, std::string_view name)
{
    if (folder.empty()) {
        return std::string(name);
    }
    std::string joined = folder;
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += name;
    return joined;
}

bool EntryExists(const std::string& path)
{
    // lstat, so that a dangling symbolic link still counts as the entry that was named.
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// The entry of `folder` whose name matches `wanted` case-insensitively. A folder on a
// case-sensitive file system may hold several such entries (README and readme); the one
// first in byte order is taken, so the choice never depends on the directory's own order.
std::optional<std::string> FindCaseInsensitive(const std::string& folder, std::string_view wanted)
{
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.empty() ? "." : folder.c_str()));
    if (!directory) {
        return std::nullopt;
    }
    const std::string foldedWanted = FoldCase(wanted);
    std::optional<std::string> best;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (FoldCase(name) == foldedWanted && (!best || name < *best)) {
            best = std::string(name);
        }
    }
    return best;
}

// Closes a descriptor on every way out of ReadRegularFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads until end of file, or until `limit` bytes with FileExtent::Start; false on a read
// error or, for a whole file, when more than `limit` bytes come.
bool ReadAll(int descriptor, std::vector<std::byte>& bytes, std::size_t limit, FileExtent extent, bool& tooLarge)
{
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= limit) {
                if (extent == FileExtent::Start) {
                    bytes.resize(filled);
                    return true;
                }
                // The file may be longer than fstat said (it grew, or it lives in /proc):
                // read up to the limit, then ask for one byte more to tell a file of
                // exactly `limit` bytes from a larger one.
                std::byte probe;
                ssize_t got;
                do {
                    got = read(descriptor, &probe, 1);
                } while (got < 0 && errno == EINTR);
                bytes.resize(filled);
                tooLarge = got > 0;
                return got == 0;
            }
            bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            bytes.resize(filled);
            return true;
        }
        filled += static_cast<std::size_t>(got);
    }
}

FileProblem ProblemOfKind(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? FileProblem::Folder : FileProblem::NotRegular;
}

}  // namespace

std::string GetCurrentDir()
{
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    // A current directory that has been removed has no name; "." still names it, so
    // everything joined to it fails to open instead of landing in the root.
    if (error || current.empty()) {
        return ".";
    }
    return current;
}

std::string ResolvePath(const std::string& name)
{
    return ResolvePathIn(GetCurrentDir(), name);
}

std::string ResolvePathIn(const std::string& folder, const std::string& name)
{
    std::string written = name;
    std::replace(written.begin(), written.end(), '\\', '/');
    const std::string joined = (!written.empty() && written.front() == '/') ? written : JoinPath(folder, written);
    if (joined.empty()) {
        return joined;
    }

    std::string resolved = joined.front() == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string_view component = std::string_view(joined).substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        std::string candidate = JoinPath(resolved, component);
        if (component == "." || component == ".." || EntryExists(candidate)) {
            resolved = std::move(candidate);
            continue;
        }
        auto match = FindCaseInsensitive(resolved, component);
        if (!match) {
            return joined;
        }
        resolved = JoinPath(resolved, *match);
    }
    return resolved;
}

bool FileExists(const std::string& name)
{
    return ResolvedFileExists(ResolvePath(name));
}

bool ResolvedFileExists(const std::string& path)
{
    // stat follows links, so a dangling link or a link loop is no file; stat never opens
    // the entry, so a FIFO counts without blocking.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string DescribeFileProblem(FileProblem problem, std::size_t limit)
{
    switch (problem) {
    case FileProblem::None: return "can be read";
    case FileProblem::Missing: return "does not exist";
    case FileProblem::Folder: return "is a folder, not a file";
    case FileProblem::NotRegular: return "is no ordinary file (a pipe, a device or a socket)";
    case FileProblem::Unreadable: return "cannot be read";
    case FileProblem::TooLarge: return "is larger than " + std::to_string(limit >> 20) + " MiB";
    }
    return "cannot be read";
}

FileContent ReadRegularFile(const std::string& path, std::size_t limit, FileExtent extent)
{
    // Checking the kind before opening keeps devices from being opened at all; the check
    // on the open descriptor catches an entry swapped in between.
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return errno == EACCES ? FileProblem::Unreadable : FileProblem::Missing;
    }
    if (!S_ISREG(info.st_mode)) {
        return ProblemOfKind(info);
    }
    // O_NONBLOCK: should the entry have become a FIFO, the open does not wait for a writer.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
        return FileProblem::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return ProblemOfKind(info);
    }
    if (info.st_size < 0) {
        return FileProblem::Unreadable;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit && extent == FileExtent::Whole) {
        return FileProblem::TooLarge;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
    bool tooLarge = false;
    if (!ReadAll(file.Get(), bytes, limit, extent, tooLarge)) {
        return tooLarge ? FileProblem::TooLarge : FileProblem::Unreadable;
    }
    return bytes;
}

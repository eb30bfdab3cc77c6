#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// No file a medium carries comes near this; it only keeps a hostile one from taking the
// machine's memory before its reader refuses it.
inline constexpr std::size_t kMaxMediumFileBytes = std::size_t{256} << 20;

// The current directory, without a trailing "/" except for the root itself.
std::string GetCurrentDir();

// Turns a name written in a settings file (Windows-style: "\" separators, any letter
// case, relative to the current directory) into the path of an existing entry where one
// matches: "\" becomes "/", a relative name is joined to the current directory with
// exactly one separator, and a component that does not exist with that exact case takes
// the one entry of its folder that matches it case-insensitively. Where no entry matches,
// the joined path is returned unchanged, so opening it fails in the usual way.
std::string ResolvePath(const std::string& name);
// The same, relative to `folder` instead of the current directory.
std::string ResolvePathIn(const std::string& folder, const std::string& name);

// True only when the resolved name is an existing entry that is not a directory. Never
// blocks, never throws.
bool FileExists(const std::string& name);
// The same for a path already resolved.
bool ResolvedFileExists(const std::string& path);

// Why a file gave no bytes.
enum class FileProblem {
    None,
    Missing,     // no entry of that name, or a link that leads nowhere
    Folder,      // a directory
    NotRegular,  // a FIFO, a device or a socket
    Unreadable,  // the entry exists but cannot be opened or read
    TooLarge,    // longer than the reader's limit
};

// The problem in words a person reads after the file's name: "is a folder".
std::string DescribeFileProblem(FileProblem problem, std::size_t limit);

// The bytes read from a file, or the problem that kept them back.
class FileContent {
public:
    FileContent(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
    FileContent(FileProblem problem) : problem_(problem) {}

    bool has_value() const { return problem_ == FileProblem::None; }
    explicit operator bool() const { return has_value(); }
    const std::vector<std::byte>& operator*() const { return bytes_; }
    const std::vector<std::byte>* operator->() const { return &bytes_; }
    std::vector<std::byte>& operator*() { return bytes_; }
    std::vector<std::byte>* operator->() { return &bytes_; }
    FileProblem Problem() const { return problem_; }

private:
    std::vector<std::byte> bytes_;
    FileProblem problem_ = FileProblem::None;
};

// How much of a file a reader wants: all of it (a longer file than the limit is refused) or
// its first bytes up to the limit.
enum class FileExtent { Whole, Start };

// Reads a regular file (already resolved path). Only a regular file is ever opened, so a
// device has no chance to act on being opened, and a FIFO never blocks the reader.
FileContent ReadRegularFile(const std::string& path, std::size_t limit, FileExtent extent = FileExtent::Whole);

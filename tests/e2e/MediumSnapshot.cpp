/*
 * Reduces a folder tree to pairs of relative path and state text, then finds differences by
 * comparing those texts. All reading happens in the constructor; ChangesSince works only on the
 * two stored lists, so each snapshot must be taken at the moment it should describe.
 */
#include "tests/e2e/MediumSnapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "tests/support/files/FileContent.h"

namespace fs = std::filesystem;

namespace {

// std::hash promises equal results only within one run of a program, so these values must not be
// stored and compared across runs.
std::string ContentHash(const fs::path& file)
{
    return std::to_string(std::hash<std::string>{}(ReadFile(file)));
}

// The state of one entry as lstat sees it. The times are kept to the nanosecond: a file
// rewritten with the same bytes still shows, and so does a folder in which a file was
// created and deleted again.
std::string EntryState(const fs::path& entry)
{
    struct stat info {};
    if (lstat(entry.c_str(), &info) != 0)
        return "unreadable";
    std::ostringstream state;
    // std::oct sticks to the stream, hence std::dec before the size. Nanoseconds are not
    // zero-padded: 10 s and 5 ns reads "10.5", fit for comparing but not as a decimal.
    state << "mode " << std::oct << info.st_mode << std::dec << " size " << info.st_size << " mtime "
          << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec << " ctime " << info.st_ctim.tv_sec << "."
          << info.st_ctim.tv_nsec;
    std::error_code error;
    if (S_ISLNK(info.st_mode))
        state << " -> " << fs::read_symlink(entry, error).string();
    if (S_ISREG(info.st_mode))
        state << " hash " << ContentHash(entry);
    return state.str();
}

}  // namespace

MediumSnapshot::MediumSnapshot(const fs::path& root)
{
    // The iterator below never yields the root itself.
    entries_.push_back({".", EntryState(root)});
    std::error_code error;
    for (fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error), end;
         !error && walk != end; walk.increment(error))
        entries_.push_back({walk->path().lexically_relative(root).string(), EntryState(walk->path())});
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
}

std::string MediumSnapshot::ChangesSince(const MediumSnapshot& before) const
{
    std::map<std::string, std::pair<std::string, std::string>> states;
    // A path missing from one snapshot leaves its half empty; EntryState never returns empty text,
    // so empty means absent.
    for (const Entry& entry : before.entries_)
        states[entry.path].first = entry.state;
    for (const Entry& entry : entries_)
        states[entry.path].second = entry.state;
    std::string changes;
    for (const auto& [path, state] : states) {
        if (state.first == state.second)
            continue;
        changes += path + ": " + (state.first.empty() ? "(none)" : state.first) + " => " +
                   (state.second.empty() ? "(none)" : state.second) + "\n";
    }
    return changes;
}

/*
 * Fills a folder with a starting medium: settings, placeholder pictures, a sample install script
 * and a readme, then has MakeMedium add the programs and the starter. The contents are built in
 * memory and their target names checked before anything is written, so a refusal over an existing
 * file leaves the folder unchanged.
 */
#include "tools/NewMedium.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/MakeMedium.h"
#include "tools/NewMediumTemplate.h"
#include "tools/PlaceholderArt.h"

namespace {

namespace fs = std::filesystem;

struct NewFile {
    const char* name;
    std::string content;
    fs::perms mode;
};

// Windows tools and editors expect CR LF; the menu reads either.
std::string WithWindowsLineEnds(std::string_view text)
{
    std::string converted;
    for (const char c : text) {
        // Expects bare LF in the text: a CR already before it would be doubled.
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

std::vector<NewFile> Files()
{
    const fs::perms file = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const fs::perms script = file | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return {
        {"autorun.inf", WithWindowsLineEnds(NewMediumTemplate()), file},
        {"menu/backdrop.bmp", placeholder::Backdrop(false), file},
        {"menu/back16.bmp", placeholder::Backdrop(true), file},
        {"menu/button.bmp", placeholder::Button(false), file},
        {"menu/glow.bmp", placeholder::Button(true), file},
        {"setup/install.sh",
         "#!/bin/sh\n# The menu's Install item starts this, with the medium's root as the working folder.\n"
         "# Replace it with your installer; it must write nowhere on the medium.\n"
         "echo \"Installing from $(pwd)\"\n",
         script},
        {"readme.txt", "Replace this file with what the people who insert the medium should read first.\n", file},
    };
}

bool Write(const fs::path& path, const NewFile& file)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << file.content;
    // Closing flushes the buffer, so the test below also catches a write that fails only then, as
    // on a full disk.
    out.close();
    if (!out)
        return false;
    // A mode that cannot be set is not a failure, since the content is already in place.
    fs::permissions(path, file.mode, error);
    return true;
}

}  // namespace

int NewMedium(const std::string& folder)
{
    const fs::path root(folder);
    const std::vector<NewFile> files = Files();
    std::error_code error;
    for (const NewFile& file : files) {
        // symlink_status does not follow links, so a dangling link counts as existing too.
        if (fs::exists(fs::symlink_status(root / file.name, error))) {
            std::fprintf(stderr, "discmenu-check: %s exists already; --new writes only into a folder without its files\n",
                         (root / file.name).c_str());
            return 1;
        }
    }
    fs::create_directories(root, error);
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "discmenu-check: cannot make the folder %s\n", folder.c_str());
        return 1;
    }
    for (const NewFile& file : files) {
        const fs::path path = root / file.name;
        if (!Write(path, file)) {
            std::fprintf(stderr, "discmenu-check: cannot write %s\n", path.c_str());
            // Files written before the failure stay, and a second run would stop at them.
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    // Comes last so that autorun.inf is there when MakeMedium looks for it. Its status is the
    // result: 1 when a program is missing, even though the files above were written.
    return MakeMedium(folder);
}

#pragma once

#include <optional>
#include <string>
#include <vector>

// The programs that make and read disc and stick images: real tools made for the job,
// each run as a child with its arguments as given (no shell), the locale's character set
// fixed to UTF-8 so that names go through as they are, and nothing to read on its input.
enum class ImageTool { Xorriso, Mcopy, Mdir, Mtype, MkfsFat };

// The tool's path, or nullopt when it is not installed. mkfs.fat lives in /usr/sbin, which
// is often not on a user's PATH, so that is looked in too.
std::optional<std::string> FindImageTool(ImageTool tool);

// "xorriso is not installed (Debian package xorriso)".
std::string MissingToolMessage(ImageTool tool);

struct ToolRun {
    bool started = false;
    int status = -1;  // the exit status, -1 when it did not exit by itself
    std::string output;
    std::string errors;
};

// Runs the tool to its end and collects what it prints.
ToolRun RunImageTool(ImageTool tool, const std::vector<std::string>& arguments);

// Runs the tool and keeps at most `limit` bytes of its standard output, stopping it once
// they are read: the start of a large file, without the rest.
std::optional<std::string> ReadImageToolOutput(ImageTool tool, const std::vector<std::string>& arguments,
                                               std::size_t limit);

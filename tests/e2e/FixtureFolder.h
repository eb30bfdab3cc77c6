#pragma once

#include <filesystem>
#include <string>

// A temporary folder standing for the root of a medium, removed with everything in it when
// the test ends.
class FixtureFolder {
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file of the folder byte for byte, making its folders as needed.
    void Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

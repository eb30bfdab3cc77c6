#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// A fresh folder, removed with everything in it when the object goes: the root of a medium
// a test lays out, or a place for what a run leaves behind.
class TemporaryFolder {
public:
    // Made under `parent` (the system's temporary folder when empty) and named after
    // `purpose`, so that one a killed test left behind says what it was for. Throws when
    // no folder can be made.
    explicit TemporaryFolder(std::string_view purpose = "medium", const std::filesystem::path& parent = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Canonical, as the program under test resolves the names it is given.
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path At(const std::string& relative) const { return path_ / relative; }

    // Writes a file of the folder byte for byte (its folders made as needed); returns its path.
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;
    std::filesystem::path Write(const std::string& relative, std::span<const std::byte> bytes) const;

private:
    std::filesystem::path path_;
};

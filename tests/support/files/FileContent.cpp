/*
 * Reads and writes whole files in binary mode, so line endings pass unchanged; the byte overload
 * forwards to the character one.
 */
#include "tests/support/files/FileContent.h"

#include <fstream>
#include <iterator>

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    // With an error code, create_directories doesn't throw on file system errors; a bare file name
    // has an empty parent path.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::filesystem::path& path, std::span<const std::byte> bytes)
{
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

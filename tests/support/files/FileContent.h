#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The bytes of a file; empty when it can't be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes a file byte for byte, replacing what was there and making its folders as needed.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
void WriteFile(const std::filesystem::path& path, std::span<const std::byte> bytes);

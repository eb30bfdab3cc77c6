#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The pixels of a PNG file as 0x00RRGGBB; empty, with a size of 0 x 0, when it can't be read.
std::vector<std::uint32_t> ReadPng(const std::filesystem::path& path, int& width, int& height);

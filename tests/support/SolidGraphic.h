#pragma once

#include <cstdint>
#include <string>

// A picture kind for tests: a file "solid:<width>x<height>:<RRGGBB>" with the extension
// ".solid" reads as a rectangle of one colour, so tests can tell pictures apart by pixels
// without depending on a real decoder.
void RegisterSolidGraphic();
std::string SolidFile(int width, int height, std::uint32_t rgb);

#pragma once

#include <string>

#include "examples/artwork/Picture.h"

namespace sampleart {

// Writes a baseline JPEG file. Returns false when the file can't be opened or written.
bool WriteJpeg(const std::string& path, const Picture& picture, int quality);

}

#pragma once

#include <string>

#include "platform/graphics/TPicture.h"

namespace presentation {

// Loads one of the menu's artwork files as the menu does: a name that is empty or names no
// file loads nothing, and neither does a file its kind can't read. Returns whether `picture`
// now holds the file's graphic.
bool LoadArtworkFile(const std::string& file, const PictureView& view, TPicture& picture);

}  // namespace presentation

#pragma once

#include "examples/artwork/Picture.h"

namespace sampleart {

constexpr int kBackdropWidth = 600;
constexpr int kBackdropHeight = 400;

// The sample disc's backdrop: a dark blue ground with a large soft disc in the top-right
// corner and the disc's name above the copyright line. The areas where the menu draws its
// copyright line and captions stay plain and dark so that light text reads well on them.
Picture DrawBackdrop();

}

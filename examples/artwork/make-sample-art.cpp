// Draws the artwork of the sample disc: the backdrop, its 16-colour version for displays of
// 1 to 7 bits per pixel, and the normal and glowing button pictures.
//
// Usage: make-sample-art OUTPUT_FOLDER (the sample disc's menu folder).

#include <cstdio>
#include <string>

#include "examples/artwork/Backdrop.h"
#include "examples/artwork/BmpWriter.h"
#include "examples/artwork/Button.h"
#include "examples/artwork/ColourReduction.h"
#include "examples/artwork/JpegWriter.h"

namespace {

bool Report(const std::string& path, bool written)
{
    if (!written)
        std::fprintf(stderr, "make-sample-art: could not write %s\n", path.c_str());
    return written;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    using namespace sampleart;

    const Picture backdrop = DrawBackdrop();
    const IndexedPicture lowColour = ReduceColours(backdrop, 16);

    bool written = Report(folder + "backdrop.jpg", WriteJpeg(folder + "backdrop.jpg", backdrop, 92));
    written &= Report(folder + "back16.bmp", WriteBmp4(folder + "back16.bmp", lowColour.width, lowColour.height,
                                                       lowColour.indexes, lowColour.palette));
    written &= Report(folder + "button.bmp", WriteBmp24(folder + "button.bmp", DrawButton(ButtonLook::Normal)));
    written &= Report(folder + "glow.bmp", WriteBmp24(folder + "glow.bmp", DrawButton(ButtonLook::Glowing)));
    return written ? 0 : 1;
}

/*
 * Provides a picture format whose files are a short text. SolidFile writes the text, the reader
 * that RegisterSolidGraphic gives to TPicture parses it, and the resulting SolidGraphic fills its
 * rectangle through cairo.
 */
#include "tests/support/SolidGraphic.h"

#include <cairo.h>

#include <cstdio>
#include <memory>

#include "platform/graphics/TPicture.h"

namespace {

class SolidGraphic : public TGraphic {
public:
    SolidGraphic(int width, int height, std::uint32_t rgb) : width_(width), height_(height), rgb_(rgb) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<SolidGraphic>(*this); }
    void Draw(cairo_t* cr, int x, int y) const override
    {
        cairo_set_source_rgb(cr, ((rgb_ >> 16) & 0xFF) / 255.0, ((rgb_ >> 8) & 0xFF) / 255.0, (rgb_ & 0xFF) / 255.0);
        cairo_rectangle(cr, x, y, width_, height_);
        cairo_fill(cr);
    }

private:
    int width_;
    int height_;
    std::uint32_t rgb_;
};

}  // namespace

void RegisterSolidGraphic()
{
    static bool registered = false;
    // Tests may call this repeatedly; the format is registered once per process.
    if (registered)
        return;
    registered = true;
    TPicture::RegisterFileFormat("solid", "Solid test pictures", [](std::span<const std::byte> bytes, const PictureView&) {
        // The copy adds the terminating zero that sscanf needs and a span of bytes lacks.
        const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        int width = 0;
        int height = 0;
        unsigned rgb = 0;
        // All three fields must parse and both sides be positive; otherwise the reader returns a
        // null graphic.
        if (std::sscanf(text.c_str(), "solid:%dx%d:%x", &width, &height, &rgb) != 3 || width <= 0 || height <= 0)
            return std::unique_ptr<TGraphic>();
        return std::unique_ptr<TGraphic>(std::make_unique<SolidGraphic>(width, height, rgb));
    });
}

std::string SolidFile(int width, int height, std::uint32_t rgb)
{
    char text[64];
    // Padding to six digits writes 0xFF00 as 00FF00. The longest possible text has 38 characters,
    // so it fits.
    std::snprintf(text, sizeof text, "solid:%dx%d:%06X", width, height, static_cast<unsigned>(rgb));
    return text;
}

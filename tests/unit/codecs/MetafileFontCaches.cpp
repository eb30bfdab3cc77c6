#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

namespace {

// Pango's default font map and fontconfig keep what they looked up until the process ends;
// releasing them after the last test leaves the leak checker only real leaks to report.
class ReleaseFontCaches : public testing::Environment {
public:
    void TearDown() override
    {
        pango_cairo_font_map_set_default(nullptr);
        FcFini();
    }
};

const testing::Environment* const kReleaseFontCaches = testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

}  // namespace

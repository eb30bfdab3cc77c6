#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// One picture of one kind. Kinds share their decoded pixels between copies, which never
// change after loading, so a copy is cheap and no change of one is seen in another.
class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // Kinds that honour it draw their transparent colour as see-through; icons and
    // metafiles carry their own transparency and ignore it.
    virtual bool HonoursTransparent() const { return true; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    // Whether every pixel that can be seen is drawn opaque (a picture only ever decoded in
    // the part its box shows counts as whole).
    virtual bool Opaque() const { return false; }

    // What of its file the picture does not show as the file's writer drew it, one sentence
    // each.
    virtual std::vector<std::string> Notes() const { return {}; }

    // Draws the picture with its top-left corner at (x, y) of the current user space.
    virtual void Draw(cairo_t* cr, int x, int y) const = 0;

private:
    bool transparent_ = false;
};

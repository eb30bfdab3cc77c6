#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

// One drawn frame of the window, owned, so that it can be written on another thread while
// the window goes on to the next.
class Frame {
public:
    explicit Frame(cairo_surface_t* surface) : surface_(surface) {}
    ~Frame();
    Frame(Frame&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
    Frame& operator=(Frame&& other) noexcept;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Writes the frame as a PNG file; false when it can't be written. The frames are
    // previews an author looks at and tests read back, written many at a time, so the file
    // is compressed for speed.
    bool WritePng(const std::string& path) const;

private:
    cairo_surface_t* surface_;
};

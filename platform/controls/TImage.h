#pragma once

#include "platform/controls/TControl.h"
#include "platform/graphics/TPicture.h"

// Shows a picture at its own size, from the box's top-left corner or centred in the box,
// cut off at the box.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    // Gives the image its own copy of another picture, passing the image's transparency on.
    void SetPicture(const TPicture& picture);

    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // What of a picture this image can ever show, for decoders that skip the rest.
    PictureView View() const { return {Width(), Height(), center_}; }
    // Where the picture's top-left corner lies in the box.
    int PictureLeft() const;
    int PictureTop() const;

    void Paint(cairo_t* cr) const override;
    bool PaintsWholeBox() const override;

private:
    void PictureChanged();

    TPicture picture_;
    bool center_ = false;
    bool transparent_ = false;
};

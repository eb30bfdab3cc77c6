/*
 * Draws a picture at an offset recomputed from the current sizes, and repaints when the picture
 * reports a change. PictureChanged is the shared path for new content and a new transparency
 * setting, so the graphic gets the flag before the repaint.
 */
#include "platform/controls/TImage.h"

TImage::TImage(TComponent* owner) : TControl(owner)
{
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::SetPicture(const TPicture& picture)
{
    picture_.Assign(picture);
}

void TImage::SetCenter(bool center)
{
    if (center == center_)
        return;
    center_ = center;
    Invalidate();
}

void TImage::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    PictureChanged();
}

int TImage::PictureLeft() const
{
    return PictureOffset(Width(), picture_.Width(), center_);
}

int TImage::PictureTop() const
{
    return PictureOffset(Height(), picture_.Height(), center_);
}

void TImage::PictureChanged()
{
    if (TGraphic* graphic = picture_.Graphic(); graphic && graphic->HonoursTransparent())
        graphic->SetTransparent(transparent_);
    Invalidate();
}

void TImage::Paint(cairo_t* cr) const
{
    if (const TGraphic* graphic = picture_.Graphic())
        graphic->Draw(cr, PictureLeft(), PictureTop());
}

bool TImage::PaintsWholeBox() const
{
    const TGraphic* graphic = picture_.Graphic();
    // A 120-wide picture at -10 covers a 100-wide box: it starts at or before 0 and ends at 110.
    return graphic && graphic->Opaque() && PictureLeft() <= 0 && PictureTop() <= 0 &&
           PictureLeft() + graphic->Width() >= Width() && PictureTop() + graphic->Height() >= Height();
}

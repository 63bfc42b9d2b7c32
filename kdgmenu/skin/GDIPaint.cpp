/*
 * Carries a picture to a control's canvas: settings are written to the picture, a DIB is taken
 * from it, and that DIB is drawn directly or blended. For an animation the settings live on the
 * animation while PaintBlended looks at the frame, so PaintableDIB copies them to the frame each
 * time. The buffer belongs to the caller and is overwritten.
 */
#include "GDIPaint.h"

#include "DIBUtils.h"
#include "WexAnimation.h"

#include "vcl/Bitmap.h"

void ApplyPictureTransparency(vcl::TGraphic& a_Picture, bool a_Transparent, vcl::TTransparentMode a_Mode,
                              vcl::TColor a_Color)
{
    a_Picture.SetTransparent(a_Transparent);
    if (auto* dib = dynamic_cast<vcl::TDIB*>(&a_Picture))
    {
        dib->SetTransparentMode(a_Mode);
        dib->SetTransparentColor(a_Color);
    }
    else if (auto* bitmap = dynamic_cast<vcl::TBitmap*>(&a_Picture))
    {
        bitmap->SetTransparentMode(a_Mode);
        bitmap->SetTransparentColor(a_Color);
    }
    else if (auto* animation = dynamic_cast<TWexAnimation*>(&a_Picture))
    {
        animation->SetTransparentMode(a_Mode);
        animation->SetTransparentColor(a_Color);
    }
}

vcl::TDIB* PaintableDIB(vcl::TGraphic& a_Picture)
{
    if (auto* dib = dynamic_cast<vcl::TDIB*>(&a_Picture))
        return dib;
    auto* animation = dynamic_cast<TWexAnimation*>(&a_Picture);
    if (animation == nullptr || animation->Empty())
        return nullptr;
    vcl::TDIB* frame = animation->GetFrame(animation->FrameIndex());
    if (frame != nullptr)
        ApplyPictureTransparency(*frame, animation->Transparent(), animation->TransparentMode(),
                                 animation->TransparentColor());
    return frame;
}

void PaintBlended(vcl::TCanvas& a_Canvas, const RECT& a_Client, vcl::TDIB& a_Buffer, vcl::TDIB& a_Picture,
                  bool a_Translucent, uint8_t a_Factor)
{
    if (!a_Picture.Transparent() && !a_Translucent)
    {
        a_Canvas.Draw(0, 0, a_Picture);
        return;
    }
    // The image is put together off screen and reaches the canvas in one draw, without a bare
    // background showing in between.
    a_Buffer.Canvas().CopyRect(a_Client, a_Canvas, a_Client);
    // BlendDIB runs only when the buffer holds the whole picture; a picture 200 wide over a buffer
    // 150 wide is drawn plainly instead.
    const bool fits = a_Buffer.Width() >= a_Picture.Width() && a_Buffer.Height() >= a_Picture.Height();
    if (!fits || !BlendDIB(a_Buffer, a_Picture, a_Translucent, a_Factor))
        a_Buffer.Canvas().Draw(0, 0, a_Picture);
    a_Canvas.Draw(0, 0, a_Buffer);
}

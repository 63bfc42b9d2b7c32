/*
 * Works out the picture's place anew on each paint and repaints when the picture or a placement
 * setting changes. Stretching takes precedence over centring.
 */
#include "vcl/Image.h"

namespace vcl
{
TImage::TImage(TComponent* a_Owner) : TGraphicControl(a_Owner), m_Picture(std::make_unique<TPicture>())
{
    SetBounds(0, 0, 105, 105);
    m_Picture->SetOnChange(TNotifyEvent::Of<&TImage::PictureChanged>(this));
}

TImage::~TImage() noexcept(false) = default;

void TImage::SetStretch(bool a_Value)
{
    if (a_Value != m_Stretch)
    {
        m_Stretch = a_Value;
        Invalidate();
    }
}

void TImage::SetCenter(bool a_Value)
{
    if (a_Value != m_Center)
    {
        m_Center = a_Value;
        Invalidate();
    }
}

void TImage::Paint()
{
    RECT place{0, 0, m_Picture->Width(), m_Picture->Height()};
    if (m_Stretch)
    {
        place = ClientRect();
    }
    else if (m_Center)
    {
        // The offset is negative for a larger picture: 200 wide in a control of 100 starts at -50,
        // so its middle shows.
        OffsetRect(&place, (Width() - place.right) / 2, (Height() - place.bottom) / 2);
    }
    m_Picture->StretchDraw(Canvas(), place);
}

void TImage::PictureChanged(TObject*)
{
    Invalidate();
}
} // namespace vcl

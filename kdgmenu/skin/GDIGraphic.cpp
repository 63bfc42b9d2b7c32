/*
 * Shows a linked picture through an off-screen buffer and ties the control's size to it. A change
 * of the picture repaints, while a change of its file also runs SetBounds, which fits control and
 * buffer to the picture. Paint gets a DIB from GetPicture and hands it to PaintBlended together
 * with the buffer. While m_Painting is set, Invalidate does nothing and a nested Paint only counts
 * itself.
 */
#include "GDIGraphic.h"

#include "GDIPaint.h"

#include "win32/GdiText.h"

namespace
{
constexpr int EMPTY_WIDTH = 100;
constexpr int EMPTY_HEIGHT = 50;
} // namespace

TCustomGDIGraphic::TCustomGDIGraphic(vcl::TComponent* a_Owner) : vcl::TGraphicControl(a_Owner)
{
    m_LinkedGraphic.SetOnGraphicChange(vcl::TNotifyEvent::Of<&TCustomGDIGraphic::GraphicChanged>(this));
    m_LinkedGraphic.SetOnChangeFile(vcl::TNotifyEvent::Of<&TCustomGDIGraphic::GraphicFileChanged>(this));
    SetBounds(Left(), Top(), EMPTY_WIDTH, EMPTY_HEIGHT);
}

TCustomGDIGraphic::~TCustomGDIGraphic() noexcept(false)
{
    // m_Buffer is destroyed before m_LinkedGraphic, so an event raised late by the picture would
    // reach a control that is already partly gone.
    m_LinkedGraphic.SetOnGraphicChange({});
    m_LinkedGraphic.SetOnChangeFile({});
}

void TCustomGDIGraphic::SetLinkedGraphic(const TWexLinkedGraphic& a_Value)
{
    m_LinkedGraphic.Assign(a_Value);
    Invalidate();
}

template <class T> void TCustomGDIGraphic::StoreAndRepaint(T& a_Field, T a_Value)
{
    if (a_Field == a_Value)
        return;
    a_Field = a_Value;
    Invalidate();
}

void TCustomGDIGraphic::SetTransparent(bool a_Value)
{
    StoreAndRepaint(m_Transparent, a_Value);
}

void TCustomGDIGraphic::SetTransparentColor(vcl::TColor a_Value)
{
    StoreAndRepaint(m_TransparentColor, a_Value);
}

void TCustomGDIGraphic::SetTransparentMode(vcl::TTransparentMode a_Value)
{
    StoreAndRepaint(m_TransparentMode, a_Value);
}

void TCustomGDIGraphic::SetTranslucent(bool a_Value)
{
    StoreAndRepaint(m_Translucent, a_Value);
}

void TCustomGDIGraphic::SetTranslucencyFactor(uint8_t a_Value)
{
    if (a_Value == m_TranslucencyFactor)
        return;
    m_TranslucencyFactor = a_Value;
    if (m_Translucent)
        Invalidate();
}

void TCustomGDIGraphic::SetBounds(int a_Left, int a_Top, int, int)
{
    const vcl::TGraphic& picture = m_LinkedGraphic.Graphic();
    const int width = picture.Empty() ? EMPTY_WIDTH : picture.Width();
    const int height = picture.Empty() ? EMPTY_HEIGHT : picture.Height();
    // The buffer is sized anew only when the picture's size differs, so a mere move leaves it
    // alone.
    if (width != m_Buffer.Width() || height != m_Buffer.Height())
        m_Buffer.SetSize(width, height, 32);
    vcl::TGraphicControl::SetBounds(a_Left, a_Top, width, height);
}

void TCustomGDIGraphic::Invalidate()
{
    if (!m_Painting)
        vcl::TGraphicControl::Invalidate();
}

vcl::TDIB* TCustomGDIGraphic::GetPicture()
{
    vcl::TGraphic& picture = m_LinkedGraphic.Graphic();
    // If these writes raise the picture's change event, it ends in Invalidate, which is muted
    // while Paint runs.
    ApplyPictureTransparency(picture, m_Transparent, m_TransparentMode, m_TransparentColor);
    return PaintableDIB(picture);
}

void TCustomGDIGraphic::GraphicChanged(vcl::TObject*)
{
    Invalidate();
}

void TCustomGDIGraphic::GraphicFileChanged(vcl::TObject*)
{
    // The width and height passed here have no effect, since SetBounds reads the size from the new
    // picture.
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

void TCustomGDIGraphic::Paint()
{
    ++m_NumPaints;
    if (m_Painting)
        return;
    m_Painting = true;
    try
    {
        const RECT client = ClientRect();
        vcl::TDIB* picture = GetPicture();
        const bool designing = (ComponentState() & vcl::csDesigning) != 0;
        // A picture that is neither a DIB nor an animation gives null, so nothing is drawn for it
        // at run time; in design mode the control's name stands in.
        if (picture != nullptr && !picture->Empty())
            PaintBlended(Canvas(), client, m_Buffer, *picture, m_Translucent, m_TranslucencyFactor);
        else if (designing)
        {
            RECT text = client;
            DrawTextA(Canvas().Handle(), Name().c_str(), static_cast<int>(Name().size()), &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        if (designing)
            Canvas().DrawFocusRect(client);
    }
    catch (...)
    {
        // The flag must fall on an exception too, or every later paint and repaint request would
        // be dropped.
        m_Painting = false;
        throw;
    }
    m_Painting = false;
}

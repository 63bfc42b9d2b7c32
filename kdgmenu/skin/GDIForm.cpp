/*
 * Cuts a form's window to the outline of a picture and paints the main form behind secondary
 * forms. The constructor hooks the region picture's change event, so a new picture, a new
 * transparent colour and a switch of transparency all end in UpdateRegion. Paint draws the
 * background afresh on each call, so WndProc invalidates the screen's forms whenever this one
 * moves, sizes or scrolls, before the base class handles the message.
 */
#include "GDIForm.h"

#include "WexRegion.h"

#include "vcl/Forms.h"

#include "win32/Window.h"

TGDIForm::TGDIForm(vcl::TComponent* a_Owner) : TWexForm(a_Owner)
{
    SetDoubleBuffered(true);
    m_RegionLink.SetOnGraphicChange(vcl::TNotifyEvent::Of<&TGDIForm::RegionGraphicChanged>(this));
}

TGDIForm::~TGDIForm() noexcept(false) = default;

void TGDIForm::SetRegionLink(const TWexLinkedGraphic& a_Value)
{
    m_RegionLink.Assign(a_Value);
}

void TGDIForm::SetTransparent(bool a_Value)
{
    if (a_Value == m_Transparent)
        return;
    m_Transparent = a_Value;
    UpdateRegion();
    Invalidate();
}

void TGDIForm::SetTransparentColor(vcl::TColor a_Color)
{
    if (a_Color == m_TransparentColor)
        return;
    m_TransparentColor = a_Color;
    UpdateRegion();
    Invalidate();
}

void TGDIForm::InvalidateAllForms()
{
    if ((ComponentState() & vcl::csDesigning) != 0)
        return;
    for (int index = 0; index < vcl::Screen().FormCount(); ++index)
        vcl::Screen().Forms(index)->Invalidate();
}

void TGDIForm::RegionGraphicChanged(vcl::TObject*)
{
    UpdateRegion();
}

void TGDIForm::UpdateRegion()
{
    if ((ComponentState() & vcl::csDesigning) != 0)
        return;
    HRGN region = nullptr;
    if (m_Transparent && !m_RegionLink.Graphic().Empty())
        region = RegionFromGraphicExact(m_RegionLink.Graphic(), m_TransparentColor);
    SetWindowRgn(Handle(), region, TRUE);
}

void TGDIForm::Paint()
{
    vcl::TForm* main = vcl::Application().MainForm();
    if (main != nullptr && main != this)
    {
        POINT mainOrigin{0, 0};
        POINT ownOrigin{0, 0};
        ClientToScreen(main->Handle(), &mainOrigin);
        ClientToScreen(Handle(), &ownOrigin);
        // The target offset is the main form's client origin, less one pixel for a border, seen
        // from this form's client origin. With origins at x 101 and x 300 it is 101 - 1 - 300 =
        // -200, so the part of the main form under this one lands on the canvas.
        const int border = main->BorderStyle() != vcl::TFormBorderStyle::bsNone ? 1 : 0;
        main->PaintTo(Canvas().Handle(), mainOrigin.x - border - ownOrigin.x,
                      mainOrigin.y - border - ownOrigin.y);
    }
    TWexForm::Paint();
}

void TGDIForm::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_MOVE:
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
        InvalidateAllForms();
        break;
    default:
        break;
    }
    TWexForm::WndProc(a_Message);
}

/*
 * Draws a push button from the pictures of a TWexGraphicDef, with which the button registers
 * itself. Each owner-draw request works out the state from the item flags and the mouse, then
 * picks picture, font colour and caption rectangle by it. WGM_ messages make the button repaint,
 * rebuild its window, return to a fixed plain size or forget the definition. While the mouse is
 * inside, the button also holds the application's hint handler and must give it back.
 */
#include "WexGraphicButton.h"

#include "WexGraphicHint.h"

#include "win32/GdiPaint.h"
#include "win32/GdiRegion.h"
#include "win32/GdiText.h"
#include "win32/Window.h"

namespace
{
constexpr int DETACHED_WIDTH = 104;
constexpr int DETACHED_HEIGHT = 24;
constexpr vcl::TColor WHITE = 0x00FFFFFF;
} // namespace

TWexGraphicButton::TWexGraphicButton(vcl::TComponent* a_Owner)
    : vcl::TButton(a_Owner), m_Canvas(std::make_unique<vcl::TCanvas>(nullptr))
{
}

TWexGraphicButton::~TWexGraphicButton() noexcept(false)
{
    // The handler installed by MouseEnter captures this, so it must not outlive the button.
    if (m_MouseInside)
        vcl::Application().SetOnShowHint(std::move(m_SavedShowHint));
    if (m_Definition != nullptr)
        m_Definition->UnregisterButton(this);
}

void TWexGraphicButton::SetDefinition(TWexGraphicDef* a_Value)
{
    if (m_Definition != nullptr)
        m_Definition->UnregisterButton(this);
    m_Definition = a_Value;
    if (m_Definition != nullptr)
        m_Definition->RegisterButton(this);
}

void TWexGraphicButton::SetDisabledFontColor(vcl::TColor a_Value)
{
    if (a_Value == m_DisabledFontColor)
        return;
    m_DisabledFontColor = a_Value;
    Invalidate();
}

void TWexGraphicButton::SetWordWrap(bool a_Value)
{
    if (a_Value == m_WordWrap)
        return;
    m_WordWrap = a_Value;
    Invalidate();
}

// The parent's area below the button is marked for erasing too, so a transparent or shaped button
// is redrawn over a fresh background.
void TWexGraphicButton::Invalidate()
{
    if (Parent() != nullptr && Parent()->HandleAllocated())
    {
        const RECT bounds = BoundsRect();
        InvalidateRect(Parent()->Handle(), &bounds, TRUE);
    }
    vcl::TButton::Invalidate();
}

void TWexGraphicButton::GetHintInfo(std::string&, bool&, vcl::THintInfo& a_HintInfo)
{
    if (m_Definition == nullptr || m_Definition->GetGraphic(TWexGraphicDef::HINT_LINK).Empty())
        return;
    a_HintInfo.HintWindowClass = &vcl::MakeHintWindow<TWexGraphicHintWindow>;
    a_HintInfo.HintData = m_Definition;
}

void TWexGraphicButton::CreateParams(TCreateParams& a_Params)
{
    vcl::TButton::CreateParams(a_Params);
    // The button type is one value in the masked bits, not a set of flags, so the old type is
    // cleared before BS_OWNERDRAW goes in.
    a_Params.Style = (a_Params.Style & ~vcl::BS_TYPEMASK) | vcl::BS_OWNERDRAW;
    if (m_Definition == nullptr || !m_Definition->Transparent())
        return;
    a_Params.ExStyle |= WS_EX_TRANSPARENT;
    if (Parent() != nullptr && Parent()->HandleAllocated())
    {
        const HWND parent = Parent()->Handle();
        // With WS_CLIPCHILDREN the parent would not paint beneath its children, and nothing would
        // show through.
        SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) & ~static_cast<LONG>(WS_CLIPCHILDREN));
    }
}

void TWexGraphicButton::DrawItem(const vcl::DRAWITEMSTRUCT& a_Item)
{
    RECT client = ClientRect();
    if (m_Definition == nullptr)
    {
        DrawFrameControl(a_Item.hDC, &client, DFC_BUTTON, DFCS_BUTTONPUSH);
        return;
    }
    // Must come first: picture, font colour and caption rectangle below all depend on m_State.
    UpdateState(a_Item.itemState);
    m_Canvas->SetHandle(a_Item.hDC);
    if (vcl::TGraphic* picture = GetStatePicture(); picture != nullptr && !picture->Empty())
        picture->Draw(*m_Canvas, {0, 0, picture->Width(), picture->Height()});
    m_Canvas->Font().Assign(Font());
    if (m_State == wgsDisabled)
        m_Canvas->Font().SetColor(m_DisabledFontColor);
    m_Canvas->Brush().Style = vcl::TBrushStyle::bsClear;
    RECT caption{};
    m_Definition->GetCaptionRect(m_State, caption);
    const UINT layout = m_WordWrap ? DT_CENTER | DT_VCENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawTextA(m_Canvas->Handle(), Caption().c_str(), static_cast<int>(Caption().size()), &caption, layout);
    if (Designing())
    {
        m_Canvas->Brush().Style = vcl::TBrushStyle::bsSolid;
        m_Canvas->Brush().Color = WHITE;
        m_Canvas->FrameRect(client);
    }
    // The device context belongs to the draw request, so the canvas must not keep it.
    m_Canvas->SetHandle(nullptr);
}

vcl::TGraphic* TWexGraphicButton::GetStatePicture()
{
    return m_Definition != nullptr ? &m_Definition->GetGraphic(m_State) : nullptr;
}

void TWexGraphicButton::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WGM_REPAINT:
        Invalidate();
        return;
    case WGM_RESHAPE:
        Reshape();
        return;
    case WGM_DETACHED:
        Detach();
        return;
    case WGM_DESTROYED:
        m_Definition = nullptr;
        return;
    case vcl::CM_MOUSEENTER:
        MouseEnter();
        break;
    case vcl::CM_MOUSELEAVE:
        MouseLeave();
        break;
    default:
        break;
    }
    vcl::TButton::WndProc(a_Message);
    // The region needs a window handle, so the base class handles WM_CREATE first.
    if (a_Message.Msg == WM_CREATE)
        ApplyRegion();
}

// The tests run from strongest to weakest. A pressed button whose mouse has been dragged outside
// is not shown as down but falls through to focused or up. m_Definition must be set, which
// DrawItem checks before the call, and it hears of the change while m_State still holds the old
// state.
void TWexGraphicButton::UpdateState(UINT a_ItemState)
{
    TWexGraphicState state = wgsUp;
    if ((a_ItemState & vcl::ODS_DISABLED) != 0)
        state = wgsDisabled;
    else if ((a_ItemState & vcl::ODS_SELECTED) != 0 && m_MouseInside)
        state = wgsDown;
    else if (m_MouseInside)
        state = wgsHovered;
    else if ((a_ItemState & vcl::ODS_FOCUS) != 0 || Active())
        state = wgsFocused;
    if (state == m_State)
        return;
    m_Definition->DoButtonStateChange(this, m_State, state);
    m_State = state;
}

void TWexGraphicButton::ApplyRegion()
{
    if (m_Definition == nullptr || m_Definition->Region() == nullptr || Designing() || !HandleAllocated())
        return;
    // SetWindowRgn takes ownership of the region it gets, so the window receives a copy;
    // CombineRgn needs an existing region to write to.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, m_Definition->Region(), nullptr, RGN_COPY);
    SetWindowRgn(Handle(), copy, TRUE);
}

// Recreating the window runs CreateParams and the WM_CREATE step again, which take over the
// definition's transparency and region. m_Definition must be set.
void TWexGraphicButton::Reshape()
{
    if (HandleAllocated())
    {
        DestroyHandle();
        if (Parent() != nullptr && Parent()->HandleAllocated())
            Handle();
    }
    SetBounds(Left(), Top(), m_Definition->Width(), m_Definition->Height());
    Invalidate();
}

void TWexGraphicButton::Detach()
{
    // A null region gives the window back its full rectangle.
    if (HandleAllocated() && !Designing())
        SetWindowRgn(Handle(), nullptr, TRUE);
    SetBounds(Left(), Top(), DETACHED_WIDTH, DETACHED_HEIGHT);
    Invalidate();
}

void TWexGraphicButton::MouseEnter()
{
    // A second enter would save this button's own handler as the old one, and MouseLeave would
    // then restore the wrong one.
    if (m_MouseInside)
        return;
    m_MouseInside = true;
    m_SavedShowHint = vcl::Application().OnShowHint();
    vcl::Application().SetOnShowHint([this](std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo)
                                     { GetHintInfo(a_HintStr, a_CanShow, a_HintInfo); });
    Invalidate();
    if (m_OnMouseEnter.Method != nullptr)
        m_OnMouseEnter(this);
}

void TWexGraphicButton::MouseLeave()
{
    if (!m_MouseInside)
        return;
    m_MouseInside = false;
    vcl::Application().SetOnShowHint(std::move(m_SavedShowHint));
    m_SavedShowHint = {};
    Invalidate();
    if (m_OnMouseLeave.Method != nullptr)
        m_OnMouseLeave(this);
}

bool TWexGraphicButton::Designing() const
{
    return (ComponentState() & vcl::csDesigning) != 0;
}

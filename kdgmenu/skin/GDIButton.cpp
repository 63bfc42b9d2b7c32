/*
 * Runs a push button whose look comes from a shared definition. Mouse, keyboard and dialog
 * messages set the pressed, clicked and mouse-inside flags and ask for a repaint; Paint then
 * derives the state from those flags, fetches the matching picture, blends it through the buffer
 * and writes the caption. The definition reports its own changes through messages that WndProc
 * handles. A timer polls the cursor, so that cut-out pixels and covering controls count as outside
 * the button.
 */
#include "GDIButton.h"

#include "GDIHintWindow.h"
#include "GDIPaint.h"
#include "WexWin32Utils.h"

#include "vcl/Form.h"

#include "win32/Cursor.h"
#include "win32/EditMessages.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

namespace
{
constexpr int DEFAULT_WIDTH = 100;
constexpr int DEFAULT_HEIGHT = 50;
constexpr UINT PLAIN_CAPTION_FLAGS = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

bool Designing(const vcl::TComponent& a_Component)
{
    return (a_Component.ComponentState() & vcl::csDesigning) != 0;
}
} // namespace

TCustomGDIButton::TCustomGDIButton(vcl::TComponent* a_Owner) : TWinControlWrapper(a_Owner)
{
    // The wrapper's SetBounds is called directly and knows nothing of the buffer, so both are
    // given the same size by hand.
    m_Buffer.SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT, 32);
    TWinControlWrapper::SetBounds(Left(), Top(), DEFAULT_WIDTH, DEFAULT_HEIGHT);
    m_ApplicationEvents = new vcl::TApplicationEvents(this);
    // In design mode the timer pointer stays null, which is why SetMouseCheckDelay tests it.
    if (Designing(*this))
        return;
    m_MouseCheckTimer = std::make_unique<TWexTimer>();
    m_MouseCheckTimer->SetInterval(m_MouseCheckDelay);
    m_MouseCheckTimer->SetOnTimer(vcl::TNotifyEvent::Of<&TCustomGDIButton::CheckMouse>(this));
}

TCustomGDIButton::~TCustomGDIButton() noexcept(false)
{
    // The timer goes first so that no tick reaches a button being torn down. Unregistering follows
    // while this class's WndProc can still answer GDM_DETACHED.
    m_MouseCheckTimer.reset();
    SetDefinition(nullptr);
}

// The order matters: UnregisterButton sends GDM_DETACHED at once and RegisterButton sends GDM_SIZE
// at once. The new pointer must be stored between the two, so that the size notice makes SetBounds
// read the new definition. A null value just leaves the button at its default size.
void TCustomGDIButton::SetDefinition(TGDIButtonDefinition* a_Value)
{
    if (m_Definition != nullptr)
        m_Definition->UnregisterButton(this);
    m_Definition = a_Value;
    if (m_Definition != nullptr)
        m_Definition->RegisterButton(this);
    Repaint();
}

void TCustomGDIButton::SetCancel(bool a_Value)
{
    m_Cancel = a_Value;
    Repaint();
}

void TCustomGDIButton::SetDefault(bool a_Value)
{
    m_Default = a_Value;
    Repaint();
}

void TCustomGDIButton::SetMouseCheckDelay(uint32_t a_Value)
{
    if (a_Value == m_MouseCheckDelay)
        return;
    m_MouseCheckDelay = a_Value;
    if (m_MouseCheckTimer)
        m_MouseCheckTimer->SetInterval(a_Value);
}

bool TCustomGDIButton::IsFocusedOrDefault() const
{
    return Focused() || (m_Default && GetFocus() == nullptr);
}

void TCustomGDIButton::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    // With an 80 x 24 definition, a request for 200 x 200 still ends as 80 x 24; only the position
    // is the caller's to choose.
    if (m_Definition != nullptr)
    {
        a_Width = m_Definition->Width();
        a_Height = m_Definition->Height();
    }
    // Moving the button keeps the buffer; it is rebuilt only when the size differs, and before the
    // bounds change.
    if (a_Width != m_Buffer.Width() || a_Height != m_Buffer.Height())
        m_Buffer.SetSize(a_Width, a_Height, 32);
    TWinControlWrapper::SetBounds(a_Left, a_Top, a_Width, a_Height);
}

void TCustomGDIButton::Invalidate()
{
    // Painting updates the state, and a state-change handler may ask for a repaint; dropping the
    // request keeps one paint from causing the next.
    if (!m_Painting)
        TWinControlWrapper::Invalidate();
}

void TCustomGDIButton::Click()
{
    // The modal result is stored before the wrapper's Click runs, so a handler called there can
    // still replace it. Without a companion control or a parent form that step is skipped.
    m_Pressed = false;
    if (vcl::TForm* form = WrappedControl() != nullptr ? vcl::GetParentForm(WrappedControl()) : nullptr)
        form->SetModalResult(m_ModalResult);
    Repaint();
    TWinControlWrapper::Click();
}

void TCustomGDIButton::GetHintInfo(std::string&, bool&, vcl::THintInfo& a_HintInfo)
{
    if (m_Definition == nullptr)
        return;
    // Stops other application-event components from handling this hint after the button has
    // claimed it.
    m_ApplicationEvents->CancelDispatch();
    a_HintInfo.HintWindowClass = &vcl::MakeHintWindow<TGDIHintWindow>;
    a_HintInfo.HintData = m_Definition;
}

void TCustomGDIButton::DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect)
{
    DrawButtonFace(a_Canvas, a_Rect, StandardButtonColors, 0);
}

// The first match wins: disabled beats pressed or checked, which beats hover, which beats focus. A
// focused button under the mouse therefore shows the hovered picture, and a disabled one never
// looks pressed.
void TCustomGDIButton::UpdateState()
{
    if (!Enabled())
        SetState(gbsDisabled);
    else if (m_Pressed || GetChecked())
        SetState(gbsDown);
    else if (m_MouseInside)
        SetState(gbsHovered);
    else if (IsFocusedOrDefault())
        SetState(gbsFocused);
    else
        SetState(gbsUp);
}

// The definition's event fires before m_State changes, so a handler that asks State() still gets
// the old state. Setting the same state again fires nothing.
void TCustomGDIButton::SetState(TGDIButtonState a_New)
{
    if (a_New == m_State)
        return;
    if (m_Definition != nullptr)
        m_Definition->DoButtonStateChange(this, m_State, a_New);
    m_State = a_New;
}

vcl::TDIB* TCustomGDIButton::GetStateImage()
{
    return m_Definition != nullptr ? PaintableDIB(m_Definition->GetStateGraphic(m_State)) : nullptr;
}

void TCustomGDIButton::Paint()
{
    if (m_Painting)
        return;
    // From here until the flag is cleared, a nested Paint returns at once and Invalidate does
    // nothing.
    m_Painting = true;
    try
    {
        // GetStateImage picks the picture by m_State, so the state has to be brought up to date
        // first. A non-null picture also implies a definition, which the blending call below
        // relies on.
        UpdateState();
        const RECT client = ClientRect();
        vcl::TDIB* picture = GetStateImage();
        if (picture == nullptr || picture->Empty())
            DrawButton(Canvas(), client);
        else
            PaintBlended(Canvas(), client, m_Buffer, *picture, m_Definition->Translucent(),
                         m_Definition->TranslucencyFactor());
        DrawCaption();
        if (Designing(*this))
            Canvas().DrawFocusRect(client);
    }
    catch (...)
    {
        // If the flag stayed set after an exception, the button would ignore later paints and
        // invalidations for good.
        m_Painting = false;
        throw;
    }
    m_Painting = false;
}

void TCustomGDIButton::DrawCaption()
{
    RECT rect = ClientRect();
    UINT flags = PLAIN_CAPTION_FLAGS;
    if (m_Definition != nullptr)
    {
        Canvas().Font().Assign(m_Definition->Font());
        flags = m_Definition->GetTextFlags();
        const RECT caption = m_Definition->CaptionRect().Rect();
        // Both extents must be above zero: 10, 5, 90, 45 is used as it is, while the initial 0, 0,
        // 0, 0 leaves the whole client area to the caption.
        if (caption.right - caption.left > 0 && caption.bottom - caption.top > 0)
            rect = caption;
    }
    else
        Canvas().Font().Assign(Font());
    // A clear brush keeps the text from filling its background over the picture.
    Canvas().Brush().Style = vcl::TBrushStyle::bsClear;
    const std::string& text = Caption();
    if (Enabled())
    {
        DrawTextA(Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &rect, flags);
        return;
    }
    // Disabled text is drawn twice: a highlight copy one pixel right and down, then the shadow
    // copy on top. The reverse order would let the highlight cover the shadow.
    RECT embossed = rect;
    OffsetRect(&embossed, 1, 1);
    Canvas().Font().SetColor(vcl::clBtnHighlight);
    DrawTextA(Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &embossed, flags);
    Canvas().Font().SetColor(vcl::clBtnShadow);
    DrawTextA(Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

// Answers 1 for a hit and 0 for a miss. Without a definition the whole control counts; otherwise a
// non-empty click-region picture decides, or failing that the picture of the current state.
int TCustomGDIButton::HitTest(int a_X, int a_Y)
{
    if (m_Definition == nullptr)
        return 1;
    vcl::TDIB* picture =
        dynamic_cast<vcl::TDIB*>(&m_Definition->GetGraphic(TGDIButtonDefinition::CLICK_REGION_LINK));
    if (picture != nullptr && !picture->Empty())
    {
        // GetGraphic has just applied the definition's transparency to this picture, so the
        // automatic mode is set again on each call.
        picture->SetTransparentMode(vcl::TTransparentMode::tmAuto);
        picture->SetTransparent(true);
    }
    else
        picture = GetStateImage();
    // A picture may be smaller than the button; points to its right or below it miss, and are
    // turned away before Pixel is read.
    if (picture == nullptr || picture->Empty() || a_X >= picture->Width() || a_Y >= picture->Height())
        return 0;
    // The mask removes the top byte, so only the three colour bytes are compared.
    if (picture->Transparent() &&
        (picture->Pixel(a_X, a_Y) & 0xFFFFFF) == (picture->EffectiveTransparentColor() & 0xFFFFFF))
        return 0;
    return 1;
}

// Space only arms the click, which KeyUp carries out. Escape in between clears m_Clicked, so
// letting go of the space key then does nothing.
void TCustomGDIButton::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (a_Key == VK_SPACE)
    {
        m_Pressed = true;
        m_Clicked = true;
        Repaint();
    }
    else if (a_Key == VK_ESCAPE)
    {
        m_Clicked = false;
        m_Pressed = false;
        Repaint();
    }
    TWinControlWrapper::KeyDown(a_Key, a_Shift);
}

void TCustomGDIButton::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (a_Key == VK_SPACE)
    {
        m_Pressed = false;
        Repaint();
        if (m_Clicked)
        {
            // Cleared before Click, so that code run by the click doesn't find one still in
            // progress.
            m_Clicked = false;
            Click();
        }
    }
    TWinControlWrapper::KeyUp(a_Key, a_Shift);
}

void TCustomGDIButton::MouseEnter()
{
    m_MouseInside = true;
    // A click begun on the button looks pressed again when the mouse comes back before the
    // release.
    if (m_Clicked)
        m_Pressed = true;
    m_ApplicationEvents->SetOnShowHint(
        [this](std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo)
        { GetHintInfo(a_HintStr, a_CanShow, a_HintInfo); });
    Repaint();
    TWinControlWrapper::MouseEnter();
}

void TCustomGDIButton::MouseLeave()
{
    // m_Clicked is deliberately left alone; MouseEnter needs it to restore the pressed look.
    m_Pressed = false;
    m_MouseInside = false;
    m_ApplicationEvents->SetOnShowHint({});
    Repaint();
    TWinControlWrapper::MouseLeave();
}

void TCustomGDIButton::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    m_Pressed = true;
    m_MouseInside = true;
    // Any mouse button shows the pressed look, but only the left one marks a click in progress.
    m_Clicked = a_Button == vcl::TMouseButton::mbLeft;
    Repaint();
    TWinControlWrapper::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TCustomGDIButton::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    m_Pressed = false;
    m_MouseInside = a_X >= 0 && a_X <= Width() && a_Y >= 0 && a_Y <= Height();
    if (a_Button == vcl::TMouseButton::mbLeft)
        m_Clicked = false;
    Repaint();
    TWinControlWrapper::MouseUp(a_Button, a_Shift, a_X, a_Y);
}

// The definition's notices end here without reaching the wrapper. Dialog keys and characters stop
// with result 1 when they clicked the button, and otherwise go on to the wrapper.
void TCustomGDIButton::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case GDM_TRANSPARENCY:
    case GDM_CAPTION:
        Repaint();
        return;
    case GDM_SIZE:
        // The current size is passed as a formality: SetBounds replaces it with the definition's.
        SetBounds(Left(), Top(), Width(), Height());
        Repaint();
        return;
    case GDM_GRAPHIC:
        GraphicChanged(static_cast<int>(a_Message.WParam));
        return;
    case GDM_DETACHED:
        Detach();
        return;
    case GDM_DESTROYED:
        // Cleared first, because Detach puts back whatever pointer it finds and this one is about
        // to become invalid.
        m_Definition = nullptr;
        Detach();
        return;
    case WM_GETDLGCODE:
        a_Message.Result = DLGC_BUTTON;
        return;
    case vcl::CM_DIALOGKEY:
        if (DialogKey(a_Message.WParam, a_Message.LParam))
        {
            a_Message.Result = 1;
            return;
        }
        break;
    case vcl::CM_DIALOGCHAR:
        if (DialogChar(static_cast<char>(a_Message.WParam)))
        {
            a_Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TWinControlWrapper::WndProc(a_Message);
}

bool TCustomGDIButton::DialogKey(WPARAM a_Key, LPARAM a_Shift)
{
    // Enter clicks the focused button, or the default one while the focus is on no button.
    const HWND focus = GetFocus();
    const bool focusOnButton =
        focus != nullptr && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
    const bool active = Focused() || (m_Default && !focusOnButton);
    // Enter depends on focus: a default button reacts while an edit field has it, but not while
    // another button does. Escape needs only Cancel.
    const bool wanted = (a_Key == VK_RETURN && active) || (a_Key == VK_ESCAPE && m_Cancel);
    if (!wanted || (a_Shift & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt)) != 0 || !CanFocus())
        return false;
    Click();
    return true;
}

bool TCustomGDIButton::DialogChar(char a_Character)
{
    if (!vcl::IsAccel(a_Character, Caption()) || !Enabled() || !Visible() || Parent() == nullptr ||
        !Parent()->Showing())
        return false;
    Click();
    return true;
}

// Link indexes 0 to 4 match the state values. If hovered (3) has no picture of its own, the up
// picture stands in for it, so a change to link 0 must repaint too; that is what the Empty test
// covers. A change to a picture not on show repaints nothing.
void TCustomGDIButton::GraphicChanged(int a_Index)
{
    if (a_Index == m_State)
    {
        Repaint();
        return;
    }
    UpdateState();
    if (a_Index == m_State || m_Definition == nullptr || m_Definition->GetGraphic(m_State).Empty())
        Repaint();
}

void TCustomGDIButton::Detach()
{
    // The definition being dropped still lists the button or is going: not its size.
    TGDIButtonDefinition* const definition = m_Definition;
    // SetBounds would otherwise take the definition's size instead of 100 x 50. The pointer is put
    // back afterwards for the caller, and SetDefinition then overwrites it.
    m_Definition = nullptr;
    SetBounds(Left(), Top(), DEFAULT_WIDTH, DEFAULT_HEIGHT);
    m_Definition = definition;
    Repaint();
}

// When there is no showing parent window or the cursor can't be read, inside stays false and the
// button is treated as left.
void TCustomGDIButton::CheckMouse(vcl::TObject*)
{
    POINT point{};
    bool inside = false;
    if (Parent() != nullptr && Parent()->HandleAllocated() && Showing() && GetCursorPos(&point) &&
        ScreenToClient(Parent()->Handle(), &point))
    {
        // The point is in the parent's client coordinates: 130, 60 on a button at 100, 50 becomes
        // 30, 10.
        const int x = point.x - Left();
        const int y = point.y - Top();
        // The range test comes before HitTest, which therefore gets coordinates within the button;
        // ControlAtPos rules out places where another control lies on top.
        inside = x >= 0 && x < Width() && y >= 0 && y < Height() &&
                 Parent()->ControlAtPos(point.x, point.y) == this && HitTest(x, y) == 1;
    }
    // Acts only on a crossing. MouseEnter and MouseLeave update m_MouseInside, so the next tick
    // with the same answer does nothing.
    if (inside && !m_MouseInside)
        MouseEnter();
    else if (!inside && m_MouseInside)
        MouseLeave();
}

void TCustomGDIButton::Repaint()
{
    Invalidate();
}

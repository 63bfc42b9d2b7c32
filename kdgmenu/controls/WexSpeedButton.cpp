/*
 * Draws a button without a window of its own and turns mouse input, dialog keys and accelerators
 * into clicks. m_Down is the lasting group state, while m_State is what Paint shows, including a
 * passing press or the disabled look. Buttons of a group have no common list: one that changes
 * performs CM_WEXBUTTONPRESSED on its parent's controls, and the others adjust themselves in
 * ButtonPressed. The checkered pattern of down buttons is one bitmap shared by the module and
 * counted by the living buttons.
 */
#include "WexSpeedButton.h"

#include "WexWin32Utils.h"

#include "vcl/Form.h"

#include "win32/Cursor.h"
#include "win32/GdiBlit.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

namespace
{
constexpr int kPatternSize = 8;
// The width of a raised or sunken face's two rings.
constexpr int kBevel = 2;
// Built at first use by Pattern and released by the destructor of the last button.
std::unique_ptr<vcl::TBitmap> MODULE_Pattern;
int MODULE_ButtonCount = 0;

bool TransparentWindow(vcl::TWinControl* a_Control)
{
    // A control without a window yet counts as not transparent.
    return a_Control->HandleAllocated() &&
           (GetWindowLongA(a_Control->Handle(), GWL_EXSTYLE) & static_cast<LONG_PTR>(WS_EX_TRANSPARENT)) != 0;
}

// The nearest parent whose window is not transparent, and the offset of a_Control's
// parent's client area in it; null when there is none.
vcl::TWinControl* OpaqueParent(const vcl::TControl* a_Control, POINT& a_Offset)
{
    a_Offset = {0, 0};
    for (vcl::TWinControl* parent = a_Control->Parent(); parent != nullptr; parent = parent->Parent())
    {
        if (!TransparentWindow(parent))
        {
            return parent;
        }
        // Each transparent parent passed adds its own position: for a button in a transparent
        // panel at (10, 20) on an opaque form, the offset is (10, 20).
        a_Offset.x += parent->Left();
        a_Offset.y += parent->Top();
    }
    return nullptr;
}

// Button face with button highlight where row and column are both even or both odd,
// the face taken from the nearest opaque parent.
const vcl::TBitmap& Pattern(const vcl::TControl* a_Control)
{
    if (MODULE_Pattern == nullptr)
    {
        POINT offset;
        const vcl::TWinControl* parent = OpaqueParent(a_Control, offset);
        auto pattern = std::make_unique<vcl::TBitmap>();
        pattern->SetSize(kPatternSize, kPatternSize);
        pattern->Canvas().Brush().Color = parent != nullptr ? parent->Color() : vcl::clBtnFace;
        pattern->Canvas().FillRect({0, 0, kPatternSize, kPatternSize});
        // Row 0 marks columns 0, 2, 4, 6 and row 1 marks 1, 3, 5, 7. The size is even, so the
        // checks run on without a seam from tile to tile.
        for (int y = 0; y < kPatternSize; ++y)
            for (int x = (y % 2); x < kPatternSize; x += 2)
                pattern->Canvas().SetPixel(x, y, vcl::clBtnHighlight);
        MODULE_Pattern = std::move(pattern);
    }
    return *MODULE_Pattern;
}
} // namespace

TWexSpeedButton::TWexSpeedButton(vcl::TComponent* a_Owner)
    : vcl::TGraphicControl(a_Owner), m_Glyph(std::make_unique<TButtonGlyph>()),
      m_Colors(std::make_unique<TWexColors>(this))
{
    SetBounds(0, 0, 25, 25);
    SetControlStyle(vcl::csCaptureMouse | vcl::csOpaque);
    // Changes inside the glyph object repaint the button through this event, which is why SetGlyph
    // has no Invalidate of its own.
    m_Glyph->SetOnChange(vcl::TNotifyEvent::Of<&TWexSpeedButton::GlyphChanged>(this));
    ++MODULE_ButtonCount;
}

TWexSpeedButton::~TWexSpeedButton() noexcept(false)
{
    m_Glyph.reset();
    if (--MODULE_ButtonCount == 0)
    {
        // A button created later builds the pattern again.
        MODULE_Pattern.reset();
    }
}

void TWexSpeedButton::SetAllowAllUp(bool a_Value)
{
    if (a_Value != m_AllowAllUp)
    {
        // Stored before the broadcast, because the other buttons read the new value back from the
        // sender and copy it.
        m_AllowAllUp = a_Value;
        UpdateExclusive();
    }
}

void TWexSpeedButton::SetGroupIndex(int a_Value)
{
    if (a_Value != m_GroupIndex)
    {
        m_GroupIndex = a_Value;
        // A button that is down when it joins a group raises the one that was down there.
        UpdateExclusive();
    }
}

void TWexSpeedButton::SetDown(bool a_Value)
{
    if (m_GroupIndex == 0)
    {
        a_Value = false;
    }
    // Without AllowAllUp a down button refuses to be released here; it comes up when another
    // button of the group goes down, through ButtonPressed.
    if (a_Value == m_Down || (m_Down && !m_AllowAllUp))
    {
        return;
    }
    // Set before UpdateExclusive, since the receivers ask the sender whether it is down.
    m_Down = a_Value;
    if (a_Value)
    {
        // From the Down state the face is already sunken, and MouseUp does its own repaint for the
        // pattern.
        if (m_State == TWexButtonState::Up)
        {
            Invalidate();
        }
        m_State = TWexButtonState::Exclusive;
        UpdateExclusive();
    }
    else
    {
        m_State = TWexButtonState::Up;
        Invalidate();
    }
}

void TWexSpeedButton::SetFlat(bool a_Value)
{
    if (a_Value == m_Flat)
    {
        return;
    }
    m_Flat = a_Value;
    // An opaque control promises to cover its whole rectangle; a flat one may leave its background
    // to the parent.
    SetControlStyle(a_Value ? ControlStyle() & ~vcl::csOpaque : ControlStyle() | vcl::csOpaque);
    Invalidate();
}

void TWexSpeedButton::SetTransparentWhenFlat(bool a_Value)
{
    m_TransparentWhenFlat = a_Value;
    Invalidate();
}

void TWexSpeedButton::SetShowCaption(bool a_Value)
{
    m_ShowCaption = a_Value;
    Invalidate();
}

void TWexSpeedButton::SetGlyph(const vcl::TBitmap* a_Value)
{
    m_Glyph->SetGlyph(a_Value);
    m_GlyphAssigned = true;
}

TWexButtonKind TWexSpeedButton::Kind() const
{
    if (m_Kind != bkCustom && m_GlyphAssigned)
    {
        // The change to bkCustom is made when the kind is read, hence the mutable field.
        m_Kind = bkCustom;
    }
    return m_Kind;
}

void TWexSpeedButton::SetKind(TWexButtonKind a_Value)
{
    if (a_Value == m_Kind)
    {
        return;
    }
    m_Kind = a_Value;
    if (a_Value == bkCustom)
    {
        return;
    }
    const TWexButtonKindInfo& info = ButtonKindInfo(a_Value);
    // While loading, a caption that has already been read is kept, and the hint is then left alone
    // too.
    if ((ComponentState() & vcl::csLoading) == 0 || Caption().empty())
    {
        SetCaption("");
        if (*info.Hint != '\0' && Hint().empty())
        {
            SetHint(info.Hint);
            SetShowHint(true);
        }
    }
    // Goes to the glyph object directly, and the flag is cleared afterwards, so this image does
    // not count as one set by hand.
    m_Glyph->SetGlyph(&GetBitBtnGlyph(a_Value));
    m_Glyph->SetNumGlyphs(2);
    m_GlyphAssigned = false;
}

void TWexSpeedButton::SetLayout(TWexButtonLayout a_Value)
{
    m_Layout = a_Value;
    Invalidate();
}

void TWexSpeedButton::SetMargin(int a_Value)
{
    if (a_Value >= -1 && a_Value != m_Margin)
    {
        m_Margin = a_Value;
        Invalidate();
    }
}

void TWexSpeedButton::SetSpacing(int a_Value)
{
    m_Spacing = a_Value;
    Invalidate();
}

void TWexSpeedButton::Paint()
{
    if (Enabled())
    {
        if (m_State == TWexButtonState::Disabled)
        {
            // Enabled again after being disabled: the look is recovered from m_Down, which
            // disabling does not touch.
            m_State = m_Down && m_GroupIndex != 0 ? TWexButtonState::Exclusive : TWexButtonState::Up;
        }
    }
    else
    {
        m_State = TWexButtonState::Disabled;
        // Disabling ends a press in progress, so the MouseUp that follows does not click.
        m_Dragging = false;
    }
    vcl::TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    RECT paintRect = ClientRect();
    const bool pressed = m_State == TWexButtonState::Down || m_State == TWexButtonState::Exclusive;
    const TFacePalette colours = m_Colors->FacePalette();
    if (m_Flat)
    {
        const bool designing = (ComponentState() & vcl::csDesigning) != 0;
        // A flat button gets a face only while pressed, under the mouse or in the designer.
        if (pressed || (m_MouseInControl && m_State != TWexButtonState::Disabled) || designing)
        {
            DrawButtonFace(canvas, paintRect, colours, pressed ? 6 : 5);
        }
        else if (!m_TransparentWhenFlat)
        {
            canvas.Brush().Color = m_Colors->BtnFace();
            canvas.FillRect(paintRect);
        }
        // The glyph and caption keep clear of the one-pixel edge whether or not it is drawn: 25 x
        // 25 leaves (1, 1) to (24, 24).
        InflateRect(&paintRect, -1, -1);
    }
    else
    {
        DrawButtonFace(canvas, paintRect, colours, pressed ? 0 : 4);
    }
    POINT offset = {0, 0};
    if (pressed)
    {
        // The glyph and caption move one pixel right and down with the pressed face.
        offset = {1, 1};
        if (m_State == TWexButtonState::Exclusive && (!m_Flat || !m_MouseInControl))
        {
            // Inside the bevel, which stays sunken; a flat button's rectangle is inside already.
            RECT pattern = paintRect;
            if (!m_Flat)
            {
                InflateRect(&pattern, -kBevel, -kBevel);
            }
            // Drawn after the face and before the glyph, which would otherwise be covered.
            FillPattern(pattern);
        }
    }
    m_Glyph->Draw(canvas, paintRect, offset, Caption(), m_Layout, m_Margin, m_Spacing, m_State, true,
                  m_ShowCaption);
}

void TWexSpeedButton::FillPattern(const RECT& a_Rect)
{
    const vcl::TBitmap& pattern = Pattern(this);
    const HDC target = Canvas().Handle();
    // Tiles aligned to the canvas's origin, as a pattern brush lies.
    for (int y = a_Rect.top - a_Rect.top % kPatternSize; y < a_Rect.bottom; y += kPatternSize)
    {
        for (int x = a_Rect.left - a_Rect.left % kPatternSize; x < a_Rect.right; x += kPatternSize)
        {
            RECT tile = {x, y, x + kPatternSize, y + kPatternSize};
            // The first tile may begin left of or above the rectangle. With left = 2 it begins at
            // 0, is clipped to 2, and the source column becomes 2 as well, so the checks stay in
            // phase.
            IntersectRect(&tile, &tile, &a_Rect);
            BitBlt(target, tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top,
                   pattern.DeviceContext(), tile.left - x, tile.top - y, SRCCOPY);
        }
    }
}

void TWexSpeedButton::GlyphChanged(vcl::TObject*)
{
    Invalidate();
}

bool TWexSpeedButton::Inside(int a_X, int a_Y) const
{
    return a_X >= 0 && a_X < Width() && a_Y >= 0 && a_Y <= Height();
}

void TWexSpeedButton::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TGraphicControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (a_Button != vcl::TMouseButton::mbLeft || !Enabled())
    {
        return;
    }
    // A button already down keeps its Exclusive look, but the press is still tracked so that
    // MouseUp can release it.
    if (!m_Down)
    {
        m_State = TWexButtonState::Down;
        Invalidate();
    }
    m_Dragging = true;
}

void TWexSpeedButton::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TGraphicControl::MouseMove(a_Shift, a_X, a_Y);
    if (!m_Dragging)
    {
        return;
    }
    // While the press lasts, leaving the button raises it and coming back sinks it again; a button
    // that is down looks the same either way.
    TWexButtonState state = m_Down ? TWexButtonState::Exclusive : TWexButtonState::Up;
    if (Inside(a_X, a_Y))
    {
        state = m_Down ? TWexButtonState::Exclusive : TWexButtonState::Down;
    }
    if (state != m_State)
    {
        m_State = state;
        Invalidate();
    }
}

void TWexSpeedButton::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TGraphicControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (!m_Dragging)
    {
        return;
    }
    // Must be cleared before UpdateTracking, because MouseLeave ignores a leave during a press.
    m_Dragging = false;
    const bool click = Inside(a_X, a_Y);
    if (m_GroupIndex == 0)
    {
        m_State = TWexButtonState::Up;
        // Forgotten so that UpdateTracking can enter afresh: MouseEnter acts only when this is
        // false.
        m_MouseInControl = false;
        if (click)
        {
            Invalidate();
        }
    }
    else if (click)
    {
        SetDown(!m_Down);
        // Covers both a button that just went down, which now needs its pattern, and one whose
        // release SetDown refused.
        if (m_Down)
        {
            Invalidate();
        }
    }
    else
    {
        if (m_Down)
        {
            m_State = TWexButtonState::Exclusive;
        }
        Invalidate();
    }
    if (click)
    {
        // Comes after the state change, so a handler sees the new Down. The button is used again
        // afterwards, so a handler must not destroy it.
        Click();
    }
    UpdateTracking();
}

void TWexSpeedButton::UpdateExclusive()
{
    if (m_GroupIndex == 0 || Parent() == nullptr)
    {
        return;
    }
    // The message reaches this button as well, and ButtonPressed drops it by comparing the sender.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
    {
        Parent()->Controls(i)->Perform(CM_WEXBUTTONPRESSED, static_cast<WPARAM>(m_GroupIndex),
                                       reinterpret_cast<LPARAM>(this));
    }
}

void TWexSpeedButton::ButtonPressed(int a_GroupIndex, TWexSpeedButton* a_Sender)
{
    if (a_GroupIndex != m_GroupIndex || a_Sender == this)
    {
        return;
    }
    // A sender that is not down only passes on its AllowAllUp.
    if (a_Sender->Down() && m_Down)
    {
        // Written directly, since SetDown would refuse without AllowAllUp.
        m_Down = false;
        m_State = TWexButtonState::Up;
        Invalidate();
    }
    // The setter would broadcast again from each receiver.
    m_AllowAllUp = a_Sender->AllowAllUp();
}

void TWexSpeedButton::UpdateTracking()
{
    if (!m_Flat || !Enabled() || Parent() == nullptr || !Parent()->HandleAllocated())
    {
        return;
    }
    // Settles the hover state from the real cursor position when a press or a change of Enabled
    // may have left it stale.
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(Parent()->Handle(), &point);
    const bool over = Parent()->ControlAtPos(point.x, point.y) == this;
    Perform(over ? vcl::CM_MOUSEENTER : vcl::CM_MOUSELEAVE, 0, 0);
}

void TWexSpeedButton::MouseEnter()
{
    DoMouseEnter();
    if (m_Flat && !m_MouseInControl && Enabled())
    {
        m_MouseInControl = true;
        Invalidate();
    }
}

void TWexSpeedButton::MouseLeave()
{
    DoMouseLeave();
    // The events fire for any button, but only a flat one changes its look. During a press the
    // hover stays, and MouseUp settles it.
    if (m_Flat && m_MouseInControl && Enabled() && !m_Dragging)
    {
        m_MouseInControl = false;
        Invalidate();
        // A flat button may paint no background, so the parent must erase the old face. The bounds
        // are shifted into the opaque parent's coordinates: (5, 5) in a transparent panel at (10,
        // 20) becomes (15, 25).
        POINT offset;
        vcl::TWinControl* parent = OpaqueParent(this, offset);
        RECT bounds = BoundsRect();
        OffsetRect(&bounds, offset.x, offset.y);
        InvalidateControlRect(parent, bounds, true);
    }
}

void TWexSpeedButton::DoMouseEnter()
{
    if (m_OnMouseEnter.Method != nullptr)
    {
        m_OnMouseEnter(this);
    }
}

void TWexSpeedButton::DoMouseLeave()
{
    if (m_OnMouseLeave.Method != nullptr)
    {
        m_OnMouseLeave(this);
    }
}

bool TWexSpeedButton::CanClick() const
{
    for (const vcl::TControl* control = this; control != nullptr; control = control->Parent())
    {
        if (!control->Visible() || !control->Enabled())
        {
            return false;
        }
        // The form itself is tested before the walk stops; whatever contains the form does not
        // count.
        if (dynamic_cast<const vcl::TForm*>(control) != nullptr)
        {
            break;
        }
    }
    return true;
}

bool TWexSpeedButton::DialogKey(WPARAM a_Key, LPARAM a_Shift)
{
    const bool taken = (a_Key == VK_RETURN && m_Default) || (a_Key == VK_ESCAPE && m_Cancel);
    // Ctrl+Enter or Shift+Esc is not taken, and a refused key goes on to the inherited handling.
    if (!taken || (a_Shift & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt)) != 0 || !CanClick() ||
        !DialogKeysEnabled)
    {
        return false;
    }
    Click();
    return true;
}

void TWexSpeedButton::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case CM_WEXBUTTONPRESSED:
        ButtonPressed(static_cast<int>(a_Message.WParam),
                      reinterpret_cast<TWexSpeedButton*>(a_Message.LParam));
        return;
    case vcl::CM_DIALOGKEY:
        if (DialogKey(a_Message.WParam, a_Message.LParam))
        {
            // A result of 1 reports the key as handled.
            a_Message.Result = 1;
            return;
        }
        break;
    case vcl::CM_DIALOGCHAR:
        // The caption's accelerator clicks an enabled button.
        if (Enabled() && vcl::IsAccel(static_cast<char>(a_Message.WParam), Caption()))
        {
            Click();
            a_Message.Result = 1;
            return;
        }
        break;
    case vcl::CM_MOUSEENTER:
        MouseEnter();
        return;
    case vcl::CM_MOUSELEAVE:
        MouseLeave();
        return;
    case vcl::CM_ENABLEDCHANGED:
        // Has the glyph image for the new state made before the repaint asks for it.
        m_Glyph->CreateButtonGlyph(Enabled() ? TWexButtonState::Up : TWexButtonState::Disabled);
        UpdateTracking();
        Invalidate();
        return;
    case vcl::CM_TEXTCHANGED:
        Invalidate();
        return;
    default:
        break;
    }
    vcl::TGraphicControl::WndProc(a_Message);
}

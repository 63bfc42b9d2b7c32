/*
 * Turns track clicks, keys and needle drags into a position between m_Min and m_Max, and draws the
 * track. The needle is a button owned by the slider but placed on the slider's parent, so both use
 * the same coordinates. SetPosition clamps, moves the needle through UpdateNeedle and raises
 * Change, while a drag moves the needle first and derives the position from it. A click on the
 * track moves by one large step and starts the delay timer, which starts the repeat timer; its
 * ticks call MouseDown again until the cursor is on the needle.
 */
#include "GDISlider.h"

#include "GDIPaint.h"

#include "vcl/SysUtils.h"

#include "win32/Cursor.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

#include <algorithm>

namespace
{
constexpr LRESULT DLGC_WANTARROWS = 1;
constexpr int NEEDLE_SIZE = 20;
} // namespace

TGDISliderNeedle::TGDISliderNeedle(vcl::TComponent* a_Owner) : TCustomGDIButton(a_Owner)
{
    m_Slider = dynamic_cast<TCustomGDISlider*>(a_Owner);
    // The needle's handlers use m_Slider without a test, so any other owner is refused here.
    VCL_ASSERT(m_Slider != nullptr, "Assertion failure");
    SetBounds(Left(), Top(), NEEDLE_SIZE, NEEDLE_SIZE);
}

void TGDISliderNeedle::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    m_Slider->KeyDown(a_Key, a_Shift);
    TCustomGDIButton::KeyDown(a_Key, a_Shift);
}

void TGDISliderNeedle::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomGDIButton::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (a_Button == vcl::TMouseButton::mbLeft)
        m_DragStartX = a_X;
}

void TGDISliderNeedle::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomGDIButton::MouseMove(a_Shift, a_X, a_Y);
    if ((a_Shift & vcl::ssLeft) == 0)
        return;
    // a_X is relative to the needle, which moves along, so the grab point stays valid for the
    // whole drag. Grabbed at 5 with the cursor now at 12, the distance is -7 and the needle moves
    // 7 to the right, which puts the cursor back at 5.
    const int distance = m_DragStartX - a_X;
    if (distance == 0)
        return;
    int left = Left() - distance;
    const int trackRight = m_Slider->Left() + m_Slider->Width();
    // Holds the needle inside the track: a left of 290 with width 20 and a track ending at 300 is
    // 10 too far and becomes 280. The left edge is checked last and wins if the track is narrower
    // than the needle.
    if (left + Width() > trackRight)
        left -= left + Width() - trackRight;
    left = std::max(left, m_Slider->Left());
    SetLeft(left);
    // This path bypasses SetPosition, so Change is raised by hand, and on every move, even when
    // rounding leaves the position as it was.
    m_Slider->UpdatePositionFromNeedle();
    m_Slider->Change();
}

void TGDISliderNeedle::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomGDIButton::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if ((a_Shift & vcl::ssLeft) != 0)
        m_Slider->UpdateNeedle();
}

void TGDISliderNeedle::WndProc(vcl::TMessage& a_Message)
{
    TCustomGDIButton::WndProc(a_Message);
    // Added after the base call has set its result; without this flag a dialog would use the arrow
    // keys to move between controls.
    if (a_Message.Msg == WM_GETDLGCODE)
        a_Message.Result |= DLGC_WANTARROWS;
    else if (a_Message.Msg == WM_SETFOCUS)
        m_Slider->SetFocus();
}

TCustomGDISlider::TCustomGDISlider(vcl::TComponent* a_Owner) : TWinControlWrapper(a_Owner)
{
    // The needle must exist before SetBounds below, which takes its height and positions it.
    m_Needle = new TGDISliderNeedle(this);
    m_LinkedGraphic.SetOnGraphicChange(vcl::TNotifyEvent::Of<&TCustomGDISlider::GraphicChanged>(this));
    m_LinkedGraphic.SetOnChangeFile(vcl::TNotifyEvent::Of<&TCustomGDISlider::GraphicFileChanged>(this));
    m_DelayTimer.SetEnabled(false);
    m_DelayTimer.SetOnTimer(vcl::TNotifyEvent::Of<&TCustomGDISlider::DelayElapsed>(this));
    m_RepeatTimer.SetEnabled(false);
    m_RepeatTimer.SetOnTimer(vcl::TNotifyEvent::Of<&TCustomGDISlider::RepeatElapsed>(this));
    SetBounds(Left(), Top(), 200, m_Needle->Height());
}

TCustomGDISlider::~TCustomGDISlider() noexcept(false)
{
    StopTimers();
}

void TCustomGDISlider::SetMin(int a_Value)
{
    // The range can't turn inside out, since each end stops at the other. To go from 0..10 to
    // 20..30 set the maximum first; otherwise the minimum stops at 10.
    m_Min = std::min(a_Value, m_Max);
    UpdateNeedle();
}

void TCustomGDISlider::SetMax(int a_Value)
{
    m_Max = std::max(a_Value, m_Min);
    UpdateNeedle();
}

void TCustomGDISlider::SetPosition(int a_Value)
{
    if (a_Value == m_Position)
        return;
    a_Value = std::max(std::min(a_Value, m_Max), m_Min);
    // The clamp can lead back to the current value: at a maximum of 100, a request for 110 from
    // position 100 ends here without a Change.
    if (a_Value == m_Position)
        return;
    m_Position = a_Value;
    UpdateNeedle();
    Change();
}

void TCustomGDISlider::SetDefinition(TGDIButtonDefinition* a_Value)
{
    m_Definition = a_Value;
    if (m_Needle != nullptr)
        m_Needle->SetDefinition(a_Value);
    if (a_Value != nullptr)
        SetHeight(a_Value->Height());
    UpdateNeedle();
}

void TCustomGDISlider::SetLinkedGraphic(const TWexLinkedGraphic& a_Value)
{
    m_LinkedGraphic.Assign(a_Value);
    Invalidate();
}

template <class T> void TCustomGDISlider::StoreAndRepaint(T& a_Field, T a_Value)
{
    if (a_Field == a_Value)
        return;
    a_Field = a_Value;
    Invalidate();
}

void TCustomGDISlider::SetTransparent(bool a_Value)
{
    StoreAndRepaint(m_Transparent, a_Value);
}

void TCustomGDISlider::SetTransparentMode(vcl::TTransparentMode a_Value)
{
    StoreAndRepaint(m_TransparentMode, a_Value);
}

void TCustomGDISlider::SetTransparentColor(vcl::TColor a_Value)
{
    StoreAndRepaint(m_TransparentColor, a_Value);
}

void TCustomGDISlider::SetTranslucent(bool a_Value)
{
    StoreAndRepaint(m_Translucent, a_Value);
}

void TCustomGDISlider::SetTranslucencyFactor(uint8_t a_Value)
{
    if (a_Value == m_TranslucencyFactor)
        return;
    m_TranslucencyFactor = a_Value;
    // Without translucency the factor is only stored; switching translucency on repaints anyway.
    if (m_Translucent)
        Invalidate();
}

void TCustomGDISlider::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    const vcl::TGraphic& track = m_LinkedGraphic.Graphic();
    // A track picture dictates the size, whatever is asked; without one the requested size holds.
    if (!track.Empty())
    {
        a_Width = track.Width();
        a_Height = track.Height();
    }
    if (a_Width != m_Buffer.Width() || a_Height != m_Buffer.Height())
        m_Buffer.SetSize(a_Width, a_Height, 32);
    TWinControlWrapper::SetBounds(a_Left, a_Top, a_Width, a_Height);
    // The needle does not move with the slider by itself, as it sits on the parent.
    UpdateNeedle();
}

void TCustomGDISlider::SetParent(vcl::TWinControl* a_Parent)
{
    TWinControlWrapper::SetParent(a_Parent);
    if (a_Parent != nullptr && m_Needle != nullptr)
        m_Needle->SetParent(a_Parent);
}

void TCustomGDISlider::SetZOrder(bool a_TopMost)
{
    // The order of calls keeps the needle above the track. Going to the front, the slider moves
    // first and the needle passes it; going to the back, the needle moves first and the slider
    // ends up below it.
    if (a_TopMost)
        TWinControlWrapper::SetZOrder(true);
    if (m_Needle != nullptr)
    {
        if (a_TopMost)
            m_Needle->BringToFront();
        else
            m_Needle->SendToBack();
    }
    if (!a_TopMost)
        TWinControlWrapper::SetZOrder(false);
}

void TCustomGDISlider::Invalidate()
{
    // GetTrackImage writes to the picture during a paint; a change event raised there must not ask
    // for yet another paint.
    if (!m_Painting)
        TWinControlWrapper::Invalidate();
}

void TCustomGDISlider::UpdateNeedle()
{
    if (m_Needle == nullptr)
        return;
    int left = Left();
    // The needle travels the track's width less its own, so at m_Max it ends flush with the right
    // edge. Range 0..100, position 25, track 200 and needle 20 give 25 * 180 / 100 = 45 pixels
    // from Left(). An empty range would divide by zero, so the position is set to m_Min instead.
    if (m_Max != m_Min)
        left += (m_Position - m_Min) * (Width() - m_Needle->Width()) / (m_Max - m_Min);
    else
        m_Position = m_Min;
    m_Needle->SetBounds(left, Top(), m_Needle->Width(), m_Needle->Height());
}

void TCustomGDISlider::UpdatePositionFromNeedle()
{
    if (m_Needle == nullptr)
        return;
    // Without room to travel the division below would be by zero, so the needle is put back to the
    // left edge and the position to the minimum.
    if (Width() == m_Needle->Width())
    {
        m_Position = m_Min;
        m_Needle->SetLeft(Left());
        return;
    }
    // The inverse of UpdateNeedle, rounded by integer division: at 45 of 180 pixels the range
    // 0..100 gives 25, and at 46 still 25.
    m_Position = m_Min + (m_Needle->Left() - Left()) * (m_Max - m_Min) / (Width() - m_Needle->Width());
}

void TCustomGDISlider::Change()
{
    if (m_OnChange.Method != nullptr)
        m_OnChange(this);
}

void TCustomGDISlider::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    // The base call takes a_Key by reference, so the switch sees whatever key it leaves.
    TWinControlWrapper::KeyDown(a_Key, a_Shift);
    int position = m_Position;
    switch (a_Key)
    {
    case VK_PRIOR:
        position -= m_LargeChange;
        break;
    case VK_NEXT:
        position += m_LargeChange;
        break;
    case VK_END:
        position = m_Max;
        break;
    case VK_HOME:
        position = m_Min;
        break;
    case VK_LEFT:
    case VK_UP:
        position -= m_SmallChange;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        position += m_SmallChange;
        break;
    default:
        return;
    }
    // The steps may overshoot, as SetPosition clamps: 95 plus a step of 10 ends at a maximum of
    // 100.
    SetPosition(position);
}

void TCustomGDISlider::Paint()
{
    if (m_Painting)
        return;
    m_Painting = true;
    try
    {
        const RECT client = ClientRect();
        if (vcl::TDIB* track = GetTrackImage(); track != nullptr && !track->Empty())
            PaintBlended(Canvas(), client, m_Buffer, *track, m_Translucent, m_TranslucencyFactor);
        if ((ComponentState() & vcl::csDesigning) != 0)
            Canvas().DrawFocusRect(client);
    }
    catch (...)
    {
        // Reset on an exception as well, or the slider would never paint again.
        m_Painting = false;
        throw;
    }
    m_Painting = false;
}

vcl::TDIB* TCustomGDISlider::GetTrackImage()
{
    vcl::TGraphic& picture = m_LinkedGraphic.Graphic();
    ApplyPictureTransparency(picture, m_Transparent, m_TransparentMode, m_TransparentColor);
    return PaintableDIB(picture);
}

void TCustomGDISlider::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWinControlWrapper::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (a_Button != vcl::TMouseButton::mbLeft || m_Needle == nullptr)
        return;
    // a_X is relative to the slider, the needle's Left to the parent, hence the added Left(). With
    // the slider at 50 and a needle 20 wide at 100, the middle is 110: a click at a_X 55 is 105
    // and steps back, one at 65 is 115 and steps forward.
    if (a_X + Left() < m_Needle->Left() + m_Needle->Width() / 2)
        SetPosition(m_Position - m_LargeChange);
    else
        SetPosition(m_Position + m_LargeChange);
    m_DelayTimer.SetInterval(m_DelayTime);
    m_DelayTimer.SetEnabled(true);
}

void TCustomGDISlider::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWinControlWrapper::MouseUp(a_Button, a_Shift, a_X, a_Y);
    StopTimers();
}

void TCustomGDISlider::WndProc(vcl::TMessage& a_Message)
{
    TWinControlWrapper::WndProc(a_Message);
    switch (a_Message.Msg)
    {
    case vcl::CM_VISIBLECHANGED:
    case vcl::CM_ENABLEDCHANGED:
        // As a control of its own on the parent, the needle does not follow the slider's state; it
        // is hidden while the slider is invisible or disabled.
        if (m_Needle != nullptr)
            m_Needle->SetVisible(Visible() && Enabled());
        break;
    case WM_GETDLGCODE:
        a_Message.Result |= DLGC_WANTARROWS;
        break;
    default:
        break;
    }
}

void TCustomGDISlider::Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation)
{
    TWinControlWrapper::Notification(a_Component, a_Operation);
    // The needle can be freed before the slider, which is why the other methods test m_Needle for
    // null.
    if (a_Operation == vcl::TOperation::opRemove && a_Component == m_Needle)
        m_Needle = nullptr;
}

void TCustomGDISlider::DelayElapsed(vcl::TObject*)
{
    // The delay runs once per start, then the repeat timer takes over.
    m_DelayTimer.SetEnabled(false);
    m_RepeatTimer.SetInterval(m_RepeatTime);
    m_RepeatTimer.SetEnabled(true);
}

void TCustomGDISlider::RepeatElapsed(vcl::TObject*)
{
    POINT point{};
    // Without a needle, a parent window or a cursor position there is nothing to aim at, so the
    // repetition ends.
    if (m_Needle == nullptr || Parent() == nullptr || !Parent()->HandleAllocated() || !GetCursorPos(&point) ||
        !ScreenToClient(Parent()->Handle(), &point))
    {
        StopTimers();
        return;
    }
    const int needleX = point.x - m_Needle->Left();
    const int needleY = point.y - m_Needle->Top();
    // The rectangle is tested first; only then is the needle asked, with the point in its own
    // coordinates.
    const bool onNeedle = needleX >= 0 && needleX < m_Needle->Width() && needleY >= 0 &&
                          needleY < m_Needle->Height() &&
                          m_Needle->Perform(vcl::CM_HITTEST, 0, vcl::PointToLParam(needleX, needleY)) == 1;
    if (onNeedle)
    {
        StopTimers();
        return;
    }
    // point is in the parent's coordinates and MouseDown expects the slider's. As the cursor is
    // read afresh on each tick, moving it to the other side of the needle reverses the direction.
    MouseDown(vcl::TMouseButton::mbLeft, vcl::ssLeft, point.x - Left(), point.y - Top());
}

void TCustomGDISlider::GraphicChanged(vcl::TObject*)
{
    Invalidate();
}

void TCustomGDISlider::GraphicFileChanged(vcl::TObject*)
{
    // With a picture SetBounds replaces this size by the picture's; without one the slider keeps
    // its size.
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

void TCustomGDISlider::StopTimers()
{
    // The button may be released during the delay or during the repetition, so both timers stop.
    m_DelayTimer.SetEnabled(false);
    m_RepeatTimer.SetEnabled(false);
}

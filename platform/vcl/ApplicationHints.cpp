/*
 * Runs a hint from pause to hiding with a single timer. HintMouseMessage takes a control and
 * starts the pause, HintTimerExpired then calls ActivateHint, and the same timer, started again
 * there, later hides the hint. m_HintShowing tells the two waits apart. CancelHint returns to the
 * idle state: no timer, no hint showing and no control.
 */
#include "vcl/ApplicationEvents.h"
#include "vcl/Forms.h"

#include "win32/Cursor.h"
#include "win32/Window.h"

#include <algorithm>

namespace vcl
{
namespace
{
// Screen pixels between the mouse's hot spot and the hint's top edge.
constexpr int kHintBelowCursor = 20;
} // namespace

void TApplication::SetShowHint(bool a_Value)
{
    m_ShowHint = a_Value;
    if (!a_Value)
    {
        CancelHint();
    }
}

void TApplication::RemoveEvents(TApplicationEvents* a_Events)
{
    std::erase(m_Events, a_Events);
}

void TApplication::CancelHint()
{
    StopHintTimer();
    if (m_HintShowing)
    {
        m_HintShowing = false;
        m_HintWindow->ReleaseHandle();
    }
    m_HintControl = nullptr;
}

void TApplication::HintMouseMessage(TControl* a_Control)
{
    TControl* control =
        m_ShowHint && a_Control != nullptr && a_Control->ShowHint() && !a_Control->Hint().empty() ? a_Control
                                                                                                  : nullptr;
    // Also true when both are null. Repeated messages for one control must not restart the pause,
    // or a moving mouse would keep putting the hint off.
    if (control == m_HintControl)
    {
        return;
    }
    CancelHint();
    m_HintControl = control;
    if (control != nullptr)
    {
        StartHintTimer(m_HintPause);
    }
}

void TApplication::ControlDestroyed(TControl* a_Control)
{
    if (a_Control == m_HintControl)
    {
        CancelHint();
    }
}

void TApplication::StartHintTimer(int a_Pause)
{
    StopHintTimer();
    m_HintTimer =
        SetTimer(nullptr, 0, static_cast<UINT>(std::max(a_Pause, 1)), &TApplication::HintTimerExpired);
}

void TApplication::StopHintTimer()
{
    if (m_HintTimer != 0)
    {
        KillTimer(nullptr, m_HintTimer);
        m_HintTimer = 0;
    }
}

void TApplication::HintTimerExpired(HWND, UINT, UINT_PTR, DWORD)
{
    TApplication& application = Application();
    // A Windows timer repeats until killed, so it is stopped first to fire once per start;
    // ActivateHint may start it again.
    application.StopHintTimer();
    if (application.m_HintShowing)
    {
        application.CancelHint();
    }
    else if (application.m_HintControl != nullptr)
    {
        application.ActivateHint();
    }
}

void TApplication::ActivateHint()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    TControl* control = m_HintControl;
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = m_HintWindowClass;
    info.HintPos = {cursor.x, cursor.y + kHintBelowCursor};
    info.HintMaxWidth = Screen().Width();
    info.CursorRect = control->ClientRect();
    info.CursorPos = cursor;
    // CursorPos goes from screen to parent to control coordinates: (130, 45) in the parent, with
    // the control at Left 100 and Top 40, becomes (30, 5).
    if (TWinControl* parent = control->Parent(); parent != nullptr && parent->HandleAllocated())
    {
        ScreenToClient(parent->Handle(), &info.CursorPos);
        info.CursorPos.x -= control->Left();
        info.CursorPos.y -= control->Top();
    }
    info.HintStr = control->Hint();
    bool canShow = true;
    if (m_OnShowHint)
    {
        m_OnShowHint(info.HintStr, canShow, info);
    }
    for (auto events = m_Events.rbegin(); events != m_Events.rend(); ++events)
    {
        if (!(*events)->DoShowHint(info.HintStr, canShow, info))
        {
            break;
        }
    }
    // Leaving here keeps m_HintControl set, so a refused hint is not asked for again until
    // HintMouseMessage gets a different control or CancelHint runs.
    if (!canShow || info.HintStr.empty() || info.HintWindowClass == nullptr)
    {
        return;
    }
    // The hint window is kept between hints and made anew only when the chosen class differs from
    // the one that made it.
    if (!m_HintWindow || m_HintWindowMadeBy != info.HintWindowClass)
    {
        m_HintWindow.reset(info.HintWindowClass(nullptr));
        m_HintWindowMadeBy = info.HintWindowClass;
    }
    RECT bounds = m_HintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(&bounds, info.HintPos.x, info.HintPos.y);
    m_HintWindow->ActivateHintData(bounds, info.HintStr, info.HintData);
    m_HintShowing = true;
    m_HintControl = control;
    StartHintTimer(m_HintHidePause);
}
} // namespace vcl

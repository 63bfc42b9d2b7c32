#pragma once
// The window timer component: calls OnTimer every Interval milliseconds while it is
// enabled and has a handler, from the message loop's WM_TIMER.

#include "vcl/NotifyEvent.h"

#include "win32/Window.h"

#include <cstdint>

namespace vcl
{
class TTimer : public TObject
{
public:
    TTimer() = default;
    ~TTimer() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool a_Value);
    uint32_t Interval() const { return m_Interval; }
    // 0 stops the timer.
    void SetInterval(uint32_t a_Value);
    const TNotifyEvent& OnTimer() const { return m_OnTimer; }
    void SetOnTimer(TNotifyEvent a_Event);

    // True while a system timer runs for it.
    bool Running() const { return m_Id != 0; }

private:
    static void Procedure(HWND a_Window, UINT a_Message, UINT_PTR a_Id, DWORD a_Time);
    void UpdateTimer();

    bool m_Enabled = true;
    uint32_t m_Interval = 1000;
    TNotifyEvent m_OnTimer;
    UINT_PTR m_Id = 0;
};
} // namespace vcl

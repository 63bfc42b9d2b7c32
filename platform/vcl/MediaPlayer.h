#pragma once
// The media player: an invisible component that opens an uncompressed AVI movie and
// plays its video stream, stretched over DisplayRect of its Display control, at the
// stream's own frame rate from the message loop's timer. A command can notify its end
// through OnNotify; Wait and Notify apply to the next command only. It owns its movie
// and timer; the display it only draws on.

#include "vcl/Component.h"
#include "vcl/NotifyEvent.h"
#include "vcl/SysUtils.h"
#include "vcl/Timer.h"

#include "win32/Avi.h"

#include <memory>
#include <string>

namespace vcl
{
class TWinControl;

enum class TMPModes
{
    mpNotReady,
    mpStopped,
    mpPlaying,
    mpRecording,
    mpSeeking,
    mpPaused,
    mpOpen,
};

enum class TMPNotifyValues
{
    nvSuccessful,
    nvSuperseded,
    nvAborted,
    nvFailure,
};

class TMediaPlayer : public TComponent
{
public:
    explicit TMediaPlayer(TComponent* a_Owner);
    ~TMediaPlayer() noexcept(false) override;

    const std::string& FileName() const { return m_FileName; }
    void SetFileName(std::string a_Value) { m_FileName = std::move(a_Value); }
    // The control the frames are drawn on; none draws nowhere.
    TWinControl* Display() const { return m_Display; }
    void SetDisplay(TWinControl* a_Value) { m_Display = a_Value; }
    // In the display's client coordinates; the whole client area until set.
    RECT DisplayRect() const;
    void SetDisplayRect(const RECT& a_Value);
    // The next command only: Play waits until the movie ended; every other command
    // completes before it returns whatever Wait says.
    void SetWait(bool a_Value);
    // The next command only: OnNotify follows its completion. Unset, only Play notifies.
    void SetNotify(bool a_Value);
    TMPNotifyValues NotifyValue() const { return m_NotifyValue; }
    const TNotifyEvent& OnNotify() const { return m_OnNotify; }
    void SetOnNotify(TNotifyEvent a_Event) { m_OnNotify = a_Event; }

    // Opens FileName: EMCIDeviceError "Cannot open <file>" when it is no movie with an
    // uncompressed video stream this player reads; the player is then not ready.
    void Open();
    // From the position on to the last frame. EMCIDeviceError when not open.
    void Play();
    // The picture stays; a pending notification of Play is dropped.
    void Stop();
    // Position 0.
    void Rewind();
    // Forgets the movie; nothing when none is open.
    void Close();

    TMPModes Mode() const { return m_Mode; }
    // In frames; the length once the last frame was shown.
    int Position() const { return m_Position; }
    int Length() const { return m_Length; }

private:
    struct TMovie;
    // The command's notify and wait choices; both go back to unset.
    bool TakeNotify(bool a_Default);
    bool TakeWait();
    void NotifyLater(bool a_Notify);
    void Tick(TObject* a_Sender);
    void DrawFrame();
    void EndOfMovie();

    std::string m_FileName;
    TWinControl* m_Display = nullptr;
    RECT m_DisplayRect{};
    bool m_HasDisplayRect = false;
    bool m_Wait = false;
    bool m_UseWait = false;
    bool m_Notify = false;
    bool m_UseNotify = false;
    bool m_NotifyPending = false;
    bool m_PlayNotify = false;
    TMPNotifyValues m_NotifyValue = TMPNotifyValues::nvSuccessful;
    TNotifyEvent m_OnNotify;
    TMPModes m_Mode = TMPModes::mpNotReady;
    int m_Position = 0;
    int m_Length = 0;
    std::unique_ptr<TMovie> m_Movie;
    TTimer m_Timer;
};

// A media command that failed.
class EMCIDeviceError : public Exception
{
public:
    using Exception::Exception;
};
} // namespace vcl

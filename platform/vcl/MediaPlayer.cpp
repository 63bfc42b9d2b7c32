/*
 * Opens a movie through the Video for Windows calls and draws one frame per timer tick. Play sets
 * the mode and starts the timer; Tick calls DrawFrame until the position reaches the length, when
 * EndOfMovie stops the movie. NotifyLater only flags a notification and Tick delivers it, so
 * OnNotify does not run inside the command. Each command first uses up the Wait and Notify
 * choices, so they cannot leak into the one after.
 */
#include "vcl/MediaPlayer.h"

#include "vcl/WinControl.h"

#include "win32/Gdi.h"
#include "win32/GdiBlit.h"
#include "win32/Time.h"

#include <algorithm>

namespace vcl
{
// The open movie's file, video stream and frame reader.
struct TMediaPlayer::TMovie
{
    // Released in reverse order of opening, since the reader comes from the stream and the stream
    // from the file; the null checks cover an Open that failed half way.
    ~TMovie()
    {
        if (Frames != nullptr)
            AVIStreamGetFrameClose(Frames);
        if (Stream != nullptr)
            AVIStreamRelease(Stream);
        if (File != nullptr)
            AVIFileRelease(File);
    }

    PAVIFILE File = nullptr;
    PAVISTREAM Stream = nullptr;
    PGETFRAME Frames = nullptr;
    int Start = 0;
    UINT Period = 100; // milliseconds per frame
};

TMediaPlayer::TMediaPlayer(TComponent* a_Owner) : TComponent(a_Owner)
{
    m_Timer.SetEnabled(false);
    m_Timer.SetOnTimer(TNotifyEvent::Of<&TMediaPlayer::Tick>(this));
}

// Defined here because deleting m_Movie needs the complete TMovie.
TMediaPlayer::~TMediaPlayer() noexcept(false) = default;

RECT TMediaPlayer::DisplayRect() const
{
    if (m_HasDisplayRect || m_Display == nullptr)
        return m_DisplayRect;
    return m_Display->ClientRect();
}

void TMediaPlayer::SetDisplayRect(const RECT& a_Value)
{
    m_DisplayRect = a_Value;
    m_HasDisplayRect = true;
}

void TMediaPlayer::SetWait(bool a_Value)
{
    m_Wait = a_Value;
    m_UseWait = true;
}

void TMediaPlayer::SetNotify(bool a_Value)
{
    m_Notify = a_Value;
    m_UseNotify = true;
}

bool TMediaPlayer::TakeNotify(bool a_Default)
{
    const bool notify = m_UseNotify ? m_Notify : a_Default;
    m_UseNotify = false;
    return notify;
}

bool TMediaPlayer::TakeWait()
{
    const bool wait = m_UseWait && m_Wait;
    m_UseWait = false;
    return wait;
}

void TMediaPlayer::NotifyLater(bool a_Notify)
{
    if (!a_Notify)
        return;
    m_NotifyValue = TMPNotifyValues::nvSuccessful;
    m_NotifyPending = true;
    m_Timer.SetEnabled(true);
}

void TMediaPlayer::Open()
{
    // Taken before Close, which uses up both choices itself and would lose them.
    const bool notify = TakeNotify(false);
    TakeWait();
    Close();
    // Built in a local pointer: if a step fails, the throw frees what was opened and the player
    // stays as Close left it, not ready.
    auto movie = std::make_unique<TMovie>();
    AVISTREAMINFOA info{};
    if (AVIFileOpenA(&movie->File, m_FileName.c_str(), OF_READ, nullptr) != AVIERR_OK ||
        AVIFileGetStream(movie->File, &movie->Stream, streamtypeVIDEO, 0) != AVIERR_OK ||
        AVIStreamInfoA(movie->Stream, &info, sizeof info) != AVIERR_OK ||
        (movie->Frames = AVIStreamGetFrameOpen(movie->Stream, nullptr)) == nullptr)
        throw EMCIDeviceError("Cannot open " + m_FileName);
    movie->Start = AVIStreamStart(movie->Stream);
    // Rate over scale is frames per second: scale 1 and rate 25 give 1000 / 25 = 40 ms. A zero
    // rate keeps the default period.
    if (info.dwRate != 0)
        movie->Period =
            std::clamp<UINT>(static_cast<UINT>(uint64_t(info.dwScale) * 1000 / info.dwRate), 1, 10000);
    m_Length = std::max<LONG>(AVIStreamLength(movie->Stream), 0);
    m_Position = 0;
    m_Movie = std::move(movie);
    m_Timer.SetInterval(m_Movie->Period);
    m_Mode = TMPModes::mpStopped;
    NotifyLater(notify);
}

void TMediaPlayer::Play()
{
    const bool notify = TakeNotify(true);
    const bool wait = TakeWait();
    if (m_Movie == nullptr)
        throw EMCIDeviceError("Cannot play: no movie is open");
    if (m_Position >= m_Length)
        m_Position = 0;
    m_Mode = TMPModes::mpPlaying;
    m_PlayNotify = notify;
    if (!wait)
    {
        m_Timer.SetEnabled(true);
        return;
    }
    // Blocks the thread until the end. With 2 frames it draws, sleeps, draws, sleeps, and the
    // third DrawFrame ends the movie; a notification flagged there waits for a tick after Play has
    // returned.
    while (m_Mode == TMPModes::mpPlaying)
    {
        DrawFrame();
        if (m_Mode == TMPModes::mpPlaying)
            Sleep(m_Movie->Period);
    }
}

void TMediaPlayer::Stop()
{
    TakeNotify(false);
    TakeWait();
    if (m_Movie != nullptr)
        m_Mode = TMPModes::mpStopped;
    m_PlayNotify = false;
}

void TMediaPlayer::Rewind()
{
    TakeNotify(false);
    TakeWait();
    m_Position = 0;
}

void TMediaPlayer::Close()
{
    TakeNotify(false);
    TakeWait();
    m_Timer.SetEnabled(false);
    m_Movie.reset();
    m_Mode = TMPModes::mpNotReady;
    m_Position = 0;
    m_Length = 0;
    m_PlayNotify = false;
    m_NotifyPending = false;
}

void TMediaPlayer::Tick(TObject*)
{
    // DrawFrame can end the movie and flag the notification, which then goes out below in this
    // same tick; the next idle tick turns the timer off.
    if (m_Mode == TMPModes::mpPlaying)
        DrawFrame();
    else if (!m_NotifyPending)
        m_Timer.SetEnabled(false);
    // Last: the handler may close or free the player.
    if (m_NotifyPending)
    {
        m_NotifyPending = false;
        if (m_OnNotify.Method != nullptr)
            m_OnNotify(this);
    }
}

// Shows the frame at the position and moves on; past the last one the movie ends.
void TMediaPlayer::DrawFrame()
{
    if (m_Position >= m_Length)
    {
        EndOfMovie();
        return;
    }
    const auto* packed =
        static_cast<const BITMAPINFO*>(AVIStreamGetFrame(m_Movie->Frames, m_Movie->Start + m_Position));
    // Moves on before the checks, so the movie keeps its time and reaches its end even without a
    // display or a readable frame.
    ++m_Position;
    if (packed == nullptr || m_Display == nullptr)
        return;
    const BITMAPINFOHEADER& header = packed->bmiHeader;
    // Header, colour table and pixels lie in one block: a 40-byte header with 256 colours puts the
    // pixels at 40 + 256 * 4 = 1064.
    const auto* bits =
        reinterpret_cast<const uint8_t*>(packed) + header.biSize + header.biClrUsed * sizeof(RGBQUAD);
    const RECT rect = DisplayRect();
    const HWND window = m_Display->Handle();
    const HDC context = GetDC(window);
    StretchDIBits(context, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                  header.biWidth, std::abs(header.biHeight), bits, packed, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(window, context);
}

void TMediaPlayer::EndOfMovie()
{
    m_Mode = TMPModes::mpStopped;
    if (m_PlayNotify)
    {
        m_PlayNotify = false;
        NotifyLater(true);
    }
}
} // namespace vcl

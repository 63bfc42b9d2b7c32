// The media player: a movie played on a form to its end with the notifications asked
// for, one-shot Wait and Notify, stopping and rewinding, and files it cannot play.

#include "vcl/MediaPlayer.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "win32/Message.h"
#include "win32/WindowCompositor.h"
#include "win32/WindowSystem.h"

#include "AviWriter.h"
#include "host/HeadlessHost.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace
{
using namespace vcl;

class TNotifyCounter : public TObject
{
public:
    void Notified(TObject*) { ++Count; }
    int Count = 0;
};

class MediaPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        ResetForms();
        // Four 8 x 8 frames at 100 per second, the last one red.
        movies::Movie movie;
        movie.Width = 8;
        movie.Height = 8;
        movie.FramesPerSecond = 100;
        for (int frame = 0; frame < 4; ++frame)
        {
            std::vector<uint8_t> pixels(8 * 3 * 8, 0);
            for (size_t i = 2; frame == 3 && i < pixels.size(); i += 3)
                pixels[i] = 0xFF;
            movie.Frames.push_back(pixels);
        }
        const std::vector<uint8_t> bytes = movies::Write(movie);
        m_Folder.WriteFile("movie.avi", std::string(bytes.begin(), bytes.end()));
        m_Folder.WriteFile("text.avi", "no movie");
        m_Form = new TForm(nullptr);
        m_Form->SetBounds(0, 0, 80, 40);
        m_Form->Show();
        m_Player = new TMediaPlayer(m_Form);
        m_Player->SetDisplay(m_Form);
        m_Player->SetOnNotify(TNotifyEvent::Of<&TNotifyCounter::Notified>(&m_Notifications));
    }
    void TearDown() override
    {
        FreeComponent(m_Form);
        ResetForms();
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    // Takes messages until a_Done or a second has gone; a timer of its own keeps them
    // coming.
    static void Until(const std::function<bool()>& a_Done)
    {
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!a_Done() && std::chrono::steady_clock::now() < end)
            Application().HandleMessage();
        KillTimer(nullptr, timer);
    }

    static uint32_t ScreenPixel(int a_X, int a_Y)
    {
        std::vector<uint32_t> frame;
        win32::compositor::Compose(frame, 100, 50, 0, 0);
        return frame[static_cast<size_t>(a_Y) * 100 + a_X];
    }

    testing_support::TempGameFolder m_Folder;
    TForm* m_Form = nullptr;
    TMediaPlayer* m_Player = nullptr;
    // Held apart: its destructor may throw, the fixture's may not.
    std::unique_ptr<TNotifyCounter> m_Counter = std::make_unique<TNotifyCounter>();
    TNotifyCounter& m_Notifications = *m_Counter;
};

TEST_F(MediaPlayerTest, PlayShowsEveryFrameStretchedAndNotifiesItsEnd)
{
    m_Player->SetFileName("movie.avi");
    m_Player->Open();
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(m_Player->Length(), 4);
    m_Player->Play();
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpPlaying);
    Until([&] { return m_Notifications.Count > 0; });

    EXPECT_EQ(m_Notifications.Count, 1);
    EXPECT_EQ(m_Player->NotifyValue(), TMPNotifyValues::nvSuccessful);
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(m_Player->Position(), 4);
    // The last frame over the whole client area.
    EXPECT_EQ(ScreenPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(79, 39), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(85, 20), 0u);
}

TEST_F(MediaPlayerTest, WaitAndNotifyHoldForTheNextCommandOnly)
{
    m_Player->SetFileName("movie.avi");
    m_Player->SetWait(true);
    m_Player->SetNotify(true);
    m_Player->Open();
    m_Player->SetNotify(false);
    m_Player->SetWait(true);
    m_Player->Play();
    // Waited for: played to the end before it returned.
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(m_Player->Position(), 4);
    Until([&] { return m_Notifications.Count > 1; });
    EXPECT_EQ(m_Notifications.Count, 1); // the open's

    // Stopped before its end, a play notifies nothing; rewound, it starts again.
    m_Player->Rewind();
    EXPECT_EQ(m_Player->Position(), 0);
    m_Player->Play();
    m_Player->Stop();
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpStopped);
    Until([&] { return m_Notifications.Count > 1; });
    EXPECT_EQ(m_Notifications.Count, 1);
    m_Player->Close();
    EXPECT_EQ(m_Player->Mode(), TMPModes::mpNotReady);
}

TEST_F(MediaPlayerTest, WhatItCannotPlayIsAnError)
{
    for (const char* name : {"missing.avi", "text.avi", ""})
    {
        m_Player->SetFileName(name);
        EXPECT_THROW(m_Player->Open(), EMCIDeviceError) << name;
        EXPECT_EQ(m_Player->Mode(), TMPModes::mpNotReady);
    }
    EXPECT_THROW(m_Player->Play(), EMCIDeviceError);
}
} // namespace

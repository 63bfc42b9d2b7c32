/*
 * Runs the SDL host on SDL's dummy drivers and checks two conversions that need no running host.
 * The fixture chooses the drivers through the environment, creates the host and destroys it after
 * the test; where creation fails, the test body is skipped. One test takes a window from opening
 * through frames and events to closing, another waits for the audio callback to raise a shared
 * counter. The scan code and message box tests stand outside the fixture and so run even where SDL
 * cannot start.
 */
#include "host/SdlHost.h"
#include "host/SdlMessageBox.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
// Runs only where SDL starts with its dummy video and audio drivers.
class SdlHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both variables must be set before Create, as SDL reads them when it starts its drivers;
        // the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_Host = host::SdlHost::Create();
        if (!m_Host)
        {
            GTEST_SKIP() << "SDL cannot start here";
        }
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when m_Host is null and reset does nothing.
        m_Host.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<host::Host> m_Host;
};

TEST_F(SdlHostTest, OpensAWindowAndPresentsFrames)
{
    EXPECT_FALSE(m_Host->IsHeadless());
    EXPECT_GT(m_Host->GetScreenWidth(), 0);
    ASSERT_TRUE(m_Host->OpenWindow("kadro test", 0, 0, 64, 48));
    m_Host->ShowWindow(true);
    std::vector<uint32_t> pixels(64 * 48, 0x00FF8000);
    m_Host->PresentFrame(pixels.data(), 64, 48, 64);
    // A 32x24 frame out of the same buffer: its rows still lie 64 pixels apart, so the last
    // argument stays 64.
    m_Host->PresentFrame(pixels.data(), 32, 24, 64);
    m_Host->SetWindowGeometry(10, 10, 80, 60);
    m_Host->PumpEvents();
    host::Event event;
    while (m_Host->PollEvent(event))
    {
    }
    m_Host->CloseWindow();
    EXPECT_FALSE(m_Host->HasWindow());
}

TEST_F(SdlHostTest, AudioCallbackRunsOnTheDummyDriver)
{
    // Atomic, since the callback may add to it on an audio thread while the loop below reads it.
    std::atomic<int> frames{0};
    if (!m_Host->OpenAudio(22050, [&frames](int16_t*, int a_Frames) { frames += a_Frames; }))
    {
        GTEST_SKIP() << "no dummy audio driver";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (frames == 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The callback holds a reference to frames, so the audio is closed before that local goes out
    // of scope.
    m_Host->CloseAudio();
    EXPECT_GT(frames.load(), 0);
}

TEST(SdlScanCodes, MapToPcSetOneCodes)
{
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_ESCAPE), 0x01);
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_A), 0x1E);
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_RSHIFT), 0x36);
    // Keys with an extended prefix carry the high bit: keypad Enter is 0x1C + 0x80 = 0x9C, the
    // right arrow 0x4D + 0x80 = 0xCD.
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_KP_ENTER), 0x9C);
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_RIGHT), 0xCD);
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    // Values just outside SDL's range, below and above, give 0 like the unknown key.
    EXPECT_EQ(host::ScanCodeFromSdl(-1), 0);
    EXPECT_EQ(host::ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}
// The system's texts come in Windows-1252; SDL draws UTF-8 ("ge\xEFnstalleerd" showed as
// "genstalleerd").
TEST(SdlMessageBoxRequest, TextsReachSdlInUtf8WithTheKindsFlags)
{
    const char* buttons[] = {"OK", "Annuleren"};
    const host::SdlMessageBoxRequest request = host::MakeSdlMessageBoxRequest(
        host::MessageBoxKind::Error, nullptr, "Kadro \x96 fout",
        "Controleer of Wex-Service op uw computer is ge\xEFnstalleerd.", buttons, 2, 1);
    EXPECT_EQ(request.Flags, static_cast<unsigned>(SDL_MESSAGEBOX_ERROR));
    // Byte 0x96 is the en dash, U+2013, three bytes in UTF-8; the 0xEF in the text below is U+00EF
    // and becomes the two bytes C3 AF.
    EXPECT_EQ(request.Title, "Kadro \xE2\x80\x93 fout");
    EXPECT_EQ(request.Text, "Controleer of Wex-Service op uw computer is ge\xC3\xAFnstalleerd.");
    EXPECT_EQ(request.Buttons, (std::vector<std::string>{"OK", "Annuleren"}));
    EXPECT_EQ(request.DefaultButton, 1);
    EXPECT_EQ(
        host::MakeSdlMessageBoxRequest(host::MessageBoxKind::Warning, nullptr, "", "", buttons, 1, 0).Flags,
        static_cast<unsigned>(SDL_MESSAGEBOX_WARNING));
}
} // namespace

/*
 * Checks the headless host with GoogleTest: the tests post input, frames, signals and audio
 * demands, then read back the event queue, the input state and the buffers. Each HeadlessHostTest
 * takes a fresh host and resets it afterwards, so no queued event or open window reaches the next
 * test. The last test goes through GetHost instead and changes environment variables to see which
 * kind of host is chosen.
 */
#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace
{
class HeadlessHostTest : public ::testing::Test
{
protected:
    void TearDown() override { host::ResetHost(); }

    host::HeadlessHost& m_Host = host::UseFreshHeadlessHost();
};

TEST_F(HeadlessHostTest, KeepsTheLastFrameWithoutItsPadding)
{
    // Two rows of three pixels, each row padded to five.
    const uint32_t pixels[] = {1, 2, 3, 0xDEAD, 0xDEAD, 4, 5, 6, 0xDEAD, 0xDEAD};
    m_Host.PresentFrame(pixels, 3, 2, 5);
    // Neither this null frame nor the next one, whose pitch of 2 is less than its width of 3, may
    // count or replace the last frame.
    m_Host.PresentFrame(nullptr, 3, 2, 5);
    m_Host.PresentFrame(pixels, 3, 2, 2);

    EXPECT_EQ(m_Host.GetFrameCount(), 1);
    const host::HeadlessHost::Frame& frame = m_Host.GetLastFrame();
    EXPECT_EQ(frame.Width, 3);
    EXPECT_EQ(frame.Height, 2);
    EXPECT_EQ(frame.Pixels, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(HeadlessHostTest, TheFrameObserverSeesEveryPresentedFrameUntilRemoved)
{
    const uint32_t pixel = 7;
    std::vector<int> seen;
    // The observer records the frame count at the time it is called: the first frame must already
    // be counted as 1, and the refused null frame must not use up a number, so the next one gives
    // 2.
    m_Host.SetFrameObserver([this, &seen](const host::HeadlessHost::Frame&)
                            { seen.push_back(m_Host.GetFrameCount()); });
    m_Host.PresentFrame(&pixel, 1, 1, 1);
    m_Host.PresentFrame(nullptr, 1, 1, 1);
    m_Host.PresentFrame(&pixel, 1, 1, 1);
    m_Host.SetFrameObserver(nullptr);
    m_Host.PresentFrame(&pixel, 1, 1, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "a refused frame is not seen";
}

TEST_F(HeadlessHostTest, PostedEventsQueueUpAndChangeTheInputState)
{
    m_Host.PostKey(0x1E, true);
    // The key is still down, so this second press must arrive as a repeat.
    m_Host.PostKey(0x1E, true);
    m_Host.PostMouseMove(10, 20);
    m_Host.PostMouseMove(15, 18);
    // Bare motion adds to the totals but leaves the position where the last move put it, at 15,
    // 18.
    m_Host.PostMouseMotion(-7, 3);
    m_Host.PostMouseButton(host::MouseButton::Right, true);
    m_Host.PostMouseWheel(-2);

    EXPECT_TRUE(m_Host.IsKeyDown(0x1E));
    EXPECT_FALSE(m_Host.IsKeyDown(0x1F));
    // Codes just outside the valid range, -1 and kScanCodeCount, must read as not down.
    EXPECT_FALSE(m_Host.IsKeyDown(-1));
    EXPECT_FALSE(m_Host.IsKeyDown(host::kScanCodeCount));
    EXPECT_TRUE(m_Host.IsMouseButtonDown(host::MouseButton::Right));
    const host::MouseTotals totals = m_Host.GetMouseTotals();
    // Both moves and the motion add up: 10 + 5 - 7 = 8 across, and 20 - 2 + 3 = 21 down.
    EXPECT_EQ(totals.X, 8);
    EXPECT_EQ(totals.Y, 21);
    EXPECT_EQ(totals.Wheel, -2);
    int x = 0;
    int y = 0;
    m_Host.GetMousePosition(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 18);

    host::Event event;
    ASSERT_TRUE(m_Host.PollEvent(event));
    EXPECT_EQ(event.Type, host::EventType::KeyDown);
    EXPECT_FALSE(event.Repeat);
    ASSERT_TRUE(m_Host.PollEvent(event));
    EXPECT_TRUE(event.Repeat);
    ASSERT_TRUE(m_Host.PollEvent(event));
    EXPECT_EQ(event.Type, host::EventType::MouseMove);
    // The pointer starts at 0, so the first move to 10 is a step of 10.
    EXPECT_EQ(event.DeltaX, 10);
    // Of the seven posted events three are taken; the second move, the motion, the button and the
    // wheel are left, and the wheel must come last.
    for (int remaining = 4; remaining > 0; --remaining)
    {
        ASSERT_TRUE(m_Host.PollEvent(event));
    }
    EXPECT_EQ(event.Type, host::EventType::MouseWheel);
    EXPECT_FALSE(m_Host.PollEvent(event));
}

TEST_F(HeadlessHostTest, AStopSignalClosesTheOpenWindow)
{
    ASSERT_TRUE(m_Host.OpenWindow("Kadro", 0, 0, 640, 480));
    // raise returns only after the handler has run, so the request is set by the next line. The
    // handler has to be installed by now, since SIGTERM would otherwise end the test process.
    std::raise(SIGTERM);
    host::Event event;
    EXPECT_TRUE(m_Host.WaitEvent(0));
    ASSERT_TRUE(m_Host.PollEvent(event));
    EXPECT_EQ(event.Type, host::EventType::Close);
    // Pumping again must not queue a second close, because the first gathering took the request.
    m_Host.PumpEvents();
    EXPECT_FALSE(m_Host.PollEvent(event)) << "one signal, one close";
}

TEST_F(HeadlessHostTest, ACloseWaitsUntilTheProgramTakesIt)
{
    ASSERT_TRUE(m_Host.OpenWindow("Kadro", 0, 0, 640, 480));
    EXPECT_FALSE(m_Host.IsCloseWaiting());
    std::raise(SIGTERM);
    // The close is reported from the stop request alone here, and after the pump from the queued
    // event; there must be no gap between the two.
    EXPECT_TRUE(m_Host.IsCloseWaiting()) << "a stop signal not gathered yet";
    m_Host.PumpEvents();
    EXPECT_TRUE(m_Host.IsCloseWaiting()) << "its close event not taken yet";
    host::Event event;
    ASSERT_TRUE(m_Host.PollEvent(event));
    EXPECT_FALSE(m_Host.IsCloseWaiting());
    m_Host.PostClose();
    EXPECT_TRUE(m_Host.IsCloseWaiting());
}

TEST_F(HeadlessHostTest, AudioPlayedOutIsPulledAsTimePassesAndDropped)
{
    int64_t pulled = 0;
    const auto opened = std::chrono::steady_clock::now();
    // The callback only counts frames and leaves the samples unwritten, as the amount asked for is
    // all that matters here.
    ASSERT_TRUE(m_Host.OpenAudio(20000, [&pulled](int16_t*, int a_Frames) { pulled += a_Frames; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_Host.PumpEvents();
    EXPECT_EQ(pulled, 0) << "only what a test renders is played, unless asked";

    m_Host.SetAudioPlayedOut(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m_Host.PumpEvents();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - opened);
    // Played from the audio's opening, as a device plays, at most a quarter second at once.
    EXPECT_GE(pulled, 20000 * 150 / 1000);
    // The elapsed time is cut to whole milliseconds, hence the 1 added. A slow run meets the cap
    // instead: 400 ms would allow 8020 frames, but a quarter second is 5000.
    EXPECT_LE(pulled, std::min<int64_t>(20000 * (elapsed.count() + 1) / 1000, 20000 / 4));
    EXPECT_TRUE(m_Host.GetAudioBuffer().empty()) << "what is played out is not kept";
}

TEST_F(HeadlessHostTest, FocusFollowsPostedFocusEvents)
{
    EXPECT_TRUE(m_Host.HasFocus());
    m_Host.PostFocus(false);
    EXPECT_FALSE(m_Host.HasFocus());
    m_Host.PostFocus(true);
    EXPECT_TRUE(m_Host.HasFocus());
}

TEST_F(HeadlessHostTest, AudioIsPulledIntoTheBufferThroughTheCallback)
{
    // A rate of 0 is refused and must leave the audio closed, or the next opening would fail.
    EXPECT_FALSE(m_Host.OpenAudio(0, [](int16_t*, int) {}));
    int calls = 0;
    ASSERT_TRUE(m_Host.OpenAudio(22050,
                                 [&calls](int16_t* a_Samples, int a_Frames)
                                 {
                                     for (int frame = 0; frame < a_Frames; ++frame)
                                     {
                                         // Samples are interleaved, two to a frame; opposite signs
                                         // show up swapped channels.
                                         a_Samples[frame * 2] = static_cast<int16_t>(frame);
                                         a_Samples[frame * 2 + 1] = static_cast<int16_t>(-frame);
                                     }
                                     ++calls;
                                 }));
    // A second opening is refused while the first is in use, and the rate stays as it was.
    EXPECT_FALSE(m_Host.OpenAudio(44100, [](int16_t*, int) {}));
    EXPECT_EQ(m_Host.GetAudioRate(), 22050);

    m_Host.RenderAudio(3);
    m_Host.RenderAudio(2);
    EXPECT_EQ(calls, 2);
    // Three frames give 0, 0, 1, -1, 2, -2; the second call is appended and counts from 0 again,
    // as the callback sees only its own block.
    EXPECT_EQ(m_Host.GetAudioBuffer(), (std::vector<int16_t>{0, 0, 1, -1, 2, -2, 0, 0, 1, -1}));

    m_Host.CloseAudio();
    m_Host.ClearAudioBuffer();
    m_Host.RenderAudio(4);
    EXPECT_TRUE(m_Host.GetAudioBuffer().empty());
}

TEST_F(HeadlessHostTest, JoysticksAreThoseTheTestPlugsIn)
{
    host::JoystickState state;
    EXPECT_FALSE(m_Host.GetJoystickState(0, state));

    host::JoystickState plugged;
    plugged.AxisCount = 2;
    plugged.Axes[0] = -100;
    plugged.Buttons = 0b101;
    // Plugging in at index 1 alone makes the count 2, so the count is the highest index plus one
    // and index 0 is an empty place with no state.
    m_Host.SetJoystick(1, "Pad", plugged);
    EXPECT_EQ(m_Host.GetJoystickCount(), 2);
    EXPECT_TRUE(m_Host.GetJoystickState(1, state));
    EXPECT_EQ(state.Axes[0], -100);
    EXPECT_EQ(state.Buttons, 0b101u);
    EXPECT_EQ(m_Host.GetJoystickName(1), "Pad");
    EXPECT_FALSE(m_Host.GetJoystickState(0, state)) << "nothing plugged in below";
    EXPECT_FALSE(m_Host.GetJoystickState(2, state));

    m_Host.RemoveJoysticks();
    EXPECT_EQ(m_Host.GetJoystickCount(), 0);
}

TEST_F(HeadlessHostTest, WindowIsARecordOfWhatWasAsked)
{
    EXPECT_FALSE(m_Host.HasWindow());
    ASSERT_TRUE(m_Host.OpenWindow("Title", 5, 6, 320, 200));
    // Opening does not show the window; that takes a ShowWindow call.
    EXPECT_FALSE(m_Host.IsWindowShown());
    m_Host.ShowWindow(true);
    m_Host.SetWindowGeometry(7, 8, 640, 480);
    int x = 0, y = 0, width = 0, height = 0;
    m_Host.GetWindowGeometry(x, y, width, height);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(height, 480);
    EXPECT_TRUE(m_Host.IsWindowShown());
    EXPECT_EQ(m_Host.GetWindowTitle(), "Title");
    m_Host.CloseWindow();
    EXPECT_FALSE(m_Host.HasWindow());
    // With nobody to answer, the box gives -1, the same as a box that could not be shown.
    EXPECT_EQ(m_Host.ShowMessageBox(host::MessageBoxKind::Error, "t", "x", nullptr, 0, 0), -1);
}

// Sets environment variables for the length of a test and puts the old values back.
class ScopedEnvironment
{
public:
    void Set(const char* a_Name, const char* a_Value)
    {
        const char* old = std::getenv(a_Name);
        // The old value is copied, since setenv may invalidate what getenv returned. An empty
        // optional means the variable was not set, which differs from set but empty.
        m_Saved.push_back({a_Name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (a_Value != nullptr)
        {
            setenv(a_Name, a_Value, 1);
        }
        else
        {
            unsetenv(a_Name);
        }
    }
    ~ScopedEnvironment()
    {
        // Going backwards lets the oldest value win when one name was set twice: after A became B
        // and then C, it puts back B, then A.
        for (auto saved = m_Saved.rbegin(); saved != m_Saved.rend(); ++saved)
        {
            if (saved->second)
            {
                setenv(saved->first.c_str(), saved->second->c_str(), 1);
            }
            else
            {
                unsetenv(saved->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

TEST(HostChoice, HeadlessWhenAskedOrWithoutADisplay)
{
    struct Case
    {
        const char* Choice;
        const char* Display;
    };
    // The first case asks for headless although a display is named; the others have no display to
    // open a window on, even with an unknown choice.
    const Case cases[] = {{"headless", ":0"}, {nullptr, nullptr}, {"", nullptr}, {"unknown", nullptr}};
    for (const Case& c : cases)
    {
        ScopedEnvironment environment;
        environment.Set("KADRO_HOST", c.Choice);
        environment.Set("DISPLAY", c.Display);
        environment.Set("WAYLAND_DISPLAY", nullptr);
        // Drops any host made earlier, so that GetHost chooses again under the variables just set.
        host::ResetHost();
        EXPECT_TRUE(host::GetHost().IsHeadless()) << (c.Choice != nullptr ? c.Choice : "(unset)");
        EXPECT_EQ(host::GetHost().GetScreenWidth(), host::HeadlessHost::kScreenWidth);
        // Runs before the environment is put back at the end of the round, so the host chosen here
        // is not left for later tests.
        host::ResetHost();
    }
}
} // namespace

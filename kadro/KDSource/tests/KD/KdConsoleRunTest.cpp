// The console in play, with the secret commands on: opened by its key, "help" typed with
// taps that each last less than a frame, its reply drawn over the level and the HUD. The
// frame is saved for a person to look at ("/tmp/kd-run-console-help.png").
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "KdViewerPlayer.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int MAX_PLAY_FRAMES = 200;
// The characters of the last taps arrive a frame or two after their keys.
constexpr int FRAMES_AFTER_TYPING = 5;

class KdConsoleRunTest : public CKdDemoRunTest
{
protected:
    void TearDown() override
    {
        CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
        CKdDemoRunTest::TearDown();
    }

    // One tap, down and up before the next frame.
    void Tap(int a_Key)
    {
        m_Host->PostKey(a_Key, true);
        m_Host->PostKey(a_Key, false);
    }
};

TEST_F(KdConsoleRunTest, HelpTypedInTheOpenConsoleShowsItsLinesAboveThePlay)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    m_Game.WriteFile("VEDUZUV.INI",
                     m_Game.ReadFile("VEDUZUV.INI").value_or("") + "\n[Debug]\nDebugSecretCommands=1\n");
    CKDGame::SetPlayerFactoryForTests(nullptr);
    const std::vector<int> typed = {DIK_H, DIK_E, DIK_L, DIK_P, DIK_RETURN};
    int playFrames = 0;
    size_t typedKeys = 0;
    int framesAfterTyping = 0;
    bool consoleShown = false;
    Frame helpFrame;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr || !hero->IsControlEnabled())
                return;
            CZephConsole& console = CZephApplication::Instance()->GetConsole();
            ++playFrames;
            if (playFrames == 1)
                m_Host->PostKey(DIK_GRAVE, true);
            else if (playFrames == 3)
                m_Host->PostKey(DIK_GRAVE, false);
            else if (playFrames > 5 && console.IsVisible() && typedKeys < typed.size())
            {
                consoleShown = true;
                Tap(typed[typedKeys++]);
            }
            else if (typedKeys == typed.size() && helpFrame.Width == 0 &&
                     ++framesAfterTyping == FRAMES_AFTER_TYPING)
            {
                helpFrame = a_Frame;
                CZephApplication::Instance()->SetQuit(true);
            }
            if (playFrames > MAX_PLAY_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_TRUE(consoleShown);
    EXPECT_EQ(typedKeys, typed.size());
    const std::deque<std::string>& lines = CZephApplication::Instance()->GetConsole().GetLines();
    std::string lastLines;
    for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
        lastLines += lines[i] + "\n";
    EXPECT_THAT(lines, Contains("CONSOLE: Supported commands are:")) << lastLines;
    EXPECT_THAT(lines, Contains("CONSOLE:   <setting> = <new value>"));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_NE(helpFrame.Width, 0);
    EXPECT_TRUE(KeepFrame(helpFrame, "kd-run-console-help.png"));
}
} // namespace
} // namespace kd_game_test

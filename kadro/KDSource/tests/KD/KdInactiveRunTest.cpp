// The game while its window is not the active one: the main loop goes on pumping the
// window messages but runs no frame of the game, and takes up play where it stopped once
// the window is active again.
#include "KdDemoRunTest.h"

#include "WexMainWindow.h"
#include "WexTraceCapture.h"
#include "ZephSubLevel.h"

#include <gmock/gmock.h>

#include <string>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int PLAY_FRAMES_BEFORE = 3;
constexpr int PUMPS_WHILE_INACTIVE = 60;
constexpr int PLAY_FRAMES_AFTER = 3;

class KdInactiveRunTest : public CKdDemoRunTest
{
protected:
    void SetUp() override
    {
        CKdDemoRunTest::SetUp();
        m_Host->SetPumpObserver([this] { SeePump(); });
    }

    void TearDown() override
    {
        m_Host->SetPumpObserver(nullptr);
        CKdDemoRunTest::TearDown();
    }

    void See()
    {
        const SStretch& stretch = CountFrame();
        if (stretch.m_State != GS_GAME)
            return;
        ++m_PlayFrames;
        if (m_Inactive)
            m_FramesWhileInactive++;
        if (m_PlayFrames == PLAY_FRAMES_BEFORE)
        {
            m_StepsAtFocusLoss = Game()->GetCurrentSubLevel()->GetFrameCallSteps();
            m_Host->PostFocus(false);
            m_Inactive = true;
        }
        if (m_PlayFrames == PLAY_FRAMES_BEFORE + PLAY_FRAMES_AFTER)
            CZephApplication::Instance()->SetQuit(true);
    }

    // While inactive: the window says so, the sub level's steps stand still; after enough
    // pumps the window is made active again.
    void SeePump()
    {
        if (!m_Inactive)
            return;
        const CWexMainWindow* window = CZephApplication::Instance()->GetMainWindow();
        if (window->IsApplicationActive())
            return; // the focus loss is still on its way
        ++m_PumpsWhileInactive;
        if (Game()->GetCurrentSubLevel()->GetFrameCallSteps() != m_StepsAtFocusLoss)
            m_StepsMovedWhileInactive = true;
        if (m_PumpsWhileInactive == PUMPS_WHILE_INACTIVE)
        {
            m_Inactive = false;
            m_Host->PostFocus(true);
        }
    }

    int m_PlayFrames = 0;
    bool m_Inactive = false;
    int m_FramesWhileInactive = 0;
    int m_PumpsWhileInactive = 0;
    int m_StepsAtFocusLoss = 0;
    bool m_StepsMovedWhileInactive = false;
};

TEST_F(KdInactiveRunTest, NoFrameRunsWhileTheWindowIsInactiveAndPlayGoesOnOnceItIsActiveAgain)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    const CWexTraceCapture trace;
    RunGame([this](const Frame&) { See(); });

    EXPECT_EQ(m_PumpsWhileInactive, PUMPS_WHILE_INACTIVE);
    EXPECT_EQ(m_FramesWhileInactive, 0);
    EXPECT_FALSE(m_StepsMovedWhileInactive);
    EXPECT_EQ(m_PlayFrames, PLAY_FRAMES_BEFORE + PLAY_FRAMES_AFTER);
    EXPECT_THAT(trace.Text(), HasSubstr("OnActivateApplication() : active 0"));
    EXPECT_THAT(trace.Text(), HasSubstr("OnActivateApplication() : active 1"));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}
} // namespace
} // namespace kd_game_test

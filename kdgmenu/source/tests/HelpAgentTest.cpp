// The help agent's narrow interface on the silent agent: its files, the context stack,
// the panels it is lent and the balloon.

#include "MenuTest.h"

#include "HelpAgent.h"

#include "vcl/SysUtils.h"

namespace
{
using HelpAgentTest = MenuTest;

TEST_F(HelpAgentTest, TheSilentAgentKeepsContextsPanelsAndBalloon)
{
    auto* agent = dynamic_cast<TSilentHelpAgent*>(GetAgent());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(GetAgent(), agent);
    agent->SetDatabaseFile("a.adb");
    agent->SetHelpFile("a.hlp");
    agent->SetBalloonPosition(bpTopLeft);
    EXPECT_EQ(agent->DatabaseFile(), "a.adb");
    EXPECT_EQ(agent->HelpFile(), "a.hlp");
    EXPECT_EQ(agent->BalloonPosition(), bpTopLeft);

    EXPECT_EQ(agent->PopContext(false), -1);
    agent->PushContext(3, false);
    agent->PushContext(7, false);
    EXPECT_EQ(agent->PopContext(true), 7);
    EXPECT_EQ(agent->Contexts(), std::vector<int>{3});

    // At home the balloon stays hidden; lent to a panel, it shows until hidden.
    agent->ReopenBalloon();
    EXPECT_FALSE(agent->BalloonShowing());
    std::vector<TTransparentControl*> panels;
    for (size_t i = 0; i <= TSilentHelpAgent::MAX_PANELS; ++i)
        panels.push_back(reinterpret_cast<TTransparentControl*>(i + 1));
    agent->ShowAgentIn(panels[0]);
    agent->ShowAgentIn(panels[0]); // the same panel again: still one step from home
    agent->ReopenBalloon();
    EXPECT_TRUE(agent->AgentShowing());
    EXPECT_TRUE(agent->BalloonShowing());
    agent->HideAgent();
    agent->HideBalloon();
    agent->RestoreAgentParent();
    EXPECT_FALSE(agent->AgentShowing());
    EXPECT_FALSE(agent->BalloonShowing());
    EXPECT_EQ(agent->Panel(), nullptr);

    for (size_t i = 0; i < TSilentHelpAgent::MAX_PANELS; ++i)
        agent->ShowAgentIn(panels[i]);
    EXPECT_THROW(agent->ShowAgentIn(panels.back()), vcl::ERangeError);
    agent->RestoreAgentParent();
    EXPECT_EQ(agent->Panel(), panels[TSilentHelpAgent::MAX_PANELS - 2]);

    // The finalization list frees it; the next call makes a new one.
    TFinalizationList::Finalize();
    EXPECT_EQ(static_cast<TSilentHelpAgent*>(GetAgent())->Contexts().size(), 0u);
}
} // namespace

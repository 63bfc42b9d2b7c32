// The help agent: the balloon built from the database for the context stack, its links
// and their help topics, and the picture lent to the screens' panels.

#include "AgentFixture.h"
#include "MenuTest.h"

#include "AgentHelp.h"
#include "FormAgent.h"
#include "FormBalloon.h"
#include "TransparentControl.h"
#include "WexLinkLabel.h"
#include "WexSpeedButton.h"

#include "App.h"
#include "WexObj.h"

#include "sqlite/SqlDatabase.h"
#include "vcl/SysUtils.h"
#include "win32/Help.h"

#include <memory>

namespace
{
// Balloons 1 and 2, for the contexts 7 and 40.
constexpr const char* kBalloons = "TAgentBln\tAgentContextMode=7\tDialogKind=0\n"
                                  "TAgentBln\tAgentContextMode=40\tDialogKind=3\n";

// Builds an agent over a small database written for each test, and reads the balloon back through
// its link controls. The tests push and pop contexts and compare the captions that result.
class HelpAgentTest : public MenuTest
{
protected:
    void TearDown() override
    {
        // The recorded help calls are shared by the whole process; left in place, they would be
        // counted by the next test that expects a certain number.
        win32::ClearHelpCalls();
        MenuTest::TearDown();
    }

    // Writes the files and makes the agent over them, as the program body does.
    TfrmAgent* MakeAgent(const std::string& a_Items)
    {
        // The balloon rows go before the items, so that the balloons get the keys 1 and 2 to which
        // the items refer.
        WriteAgentFiles(m_Folder, std::string(kBalloons) + a_Items);
        CreateApp();
        SetHelpContextFile(".\\Agent\\Kadro.ghc");
        // The finalization list owns the agent, so callers must not free this pointer, nor use it
        // after TFinalizationList::Finalize().
        TfrmAgent* agent = GetAgent();
        agent->SetDatabaseFile(".\\Agent\\Kadro.adb");
        agent->SetHelpFile(".\\Agent\\Kadro.HLP");
        return agent;
    }
    // The links come in the order of the balloon's controls, which the tests take as the order of
    // display. The result describes the balloon at this moment, so ask again after a push or pop.
    static std::vector<TWexLinkLabel*> Links(const TfrmAgent* a_Agent)
    {
        std::vector<TWexLinkLabel*> links;
        TfrmBalloon* balloon = a_Agent->Balloon();
        for (int index = 0; index < balloon->ControlCount(); ++index)
        {
            // Controls of other types in the balloon are passed over.
            if (auto* link = dynamic_cast<TWexLinkLabel*>(balloon->Controls(index)))
                links.push_back(link);
        }
        return links;
    }
    static std::vector<std::string> Texts(const TfrmAgent* a_Agent)
    {
        std::vector<std::string> texts;
        for (const TWexLinkLabel* link : Links(a_Agent))
            texts.push_back(link->Caption());
        return texts;
    }
    // Gives the item of a_Text the key a_Id, past the keys the database gave.
    void Renumber(const std::string& a_Text, int a_Id) const
    {
        // Opens the file beside the agent, so call this before the push that builds the balloon
        // from it. The function given here compares texts byte by byte.
        sqlite::Database file(m_Folder.HostPath("Agent/Kadro.adb").string(), sqlite::OpenMode::ReadWrite,
                              [](std::string_view a_Left, std::string_view a_Right)
                              { return a_Left.compare(a_Right); });
        // The item is found by its text, so that text must occur once in the table, and the new
        // key must not be in use yet.
        file.Execute("UPDATE AgentBlnItem SET ID = ? WHERE DisplayText = ?", {int64_t{a_Id}, a_Text});
    }
    // A row of an item of balloon a_Balloon; the database numbers the items in order.
    static std::string Item(int a_Balloon, const std::string& a_Text, const std::string& a_Kind,
                            const std::string& a_Action = "")
    {
        // Fields are separated by tabs: Item(1, "Vijf", "0") gives the row type, FKAgentBlnID=1,
        // DisplayText=Vijf and BlnItemKind=0.
        std::string row =
            "TAgentBlnItem\tFKAgentBlnID=" + std::to_string(a_Balloon) + "\tDisplayText=" + a_Text;
        // An empty kind leaves the field out altogether, which is how a test makes an item that
        // the agent cannot read.
        if (!a_Kind.empty())
            row += "\tBlnItemKind=" + a_Kind;
        if (!a_Action.empty())
            row += "\tActionText=" + a_Action;
        return row + "\n";
    }
};

// Returns the text of the exception that a_Action throws, or an empty text when it throws none. A
// search for an expected message then fails, so a missing exception does not go unnoticed.
template <class Action> std::string MessageOf(Action a_Action)
{
    try
    {
        a_Action();
    }
    catch (const std::exception& a_Error)
    {
        return a_Error.what();
    }
    return "";
}

TEST_F(HelpAgentTest, AContextsBalloonShowsItsItemsInIdOrder)
{
    TfrmAgent* agent =
        MakeAgent(Item(1, "Zeven", "1", "HELP_MAIN") + Item(1, "Drie", "2", "HELP_MAIN") +
                  Item(1, "Vijf", "0") + Item(1, "Wat wil je weten?   ", "5") + Item(2, "Elders", "1"));
    // The new keys make the order of the keys, Drie 30, Vijf 50, Zeven 70, differ from the order
    // in which the rows were written. They lie above the five keys already given out, so none
    // collides.
    Renumber("Zeven", 70);
    Renumber("Vijf", 50);
    Renumber("Drie", 30);
    // The caption used as long as no context has supplied one.
    EXPECT_EQ(agent->Balloon()->BlnCaption(), "Waar kan ik je mee helpen?");
    agent->PushContext(7, false);
    EXPECT_EQ(Texts(agent), (std::vector<std::string>{"Drie", "Vijf", "Zeven"}));
    // The item of kind 5 becomes the caption, without its trailing spaces, and is not among the
    // links.
    EXPECT_EQ(agent->Balloon()->BlnCaption(), "Wat wil je weten?");
    const std::vector<TWexLinkLabel*> links = Links(agent);
    EXPECT_TRUE(links[0]->Enabled());
    EXPECT_FALSE(links[1]->Enabled()) << "kind 0 is a disabled link";
    // The tag carries the item's key from the database, not its place in the balloon.
    EXPECT_EQ(links[2]->Tag(), 70);
    EXPECT_EQ(agent->Balloon()->BalloonHeight(), agent->Balloon()->Bottom() + 6);

    // A kind-1 link shows its help topic; kind 2 shows none.
    links[2]->Click();
    links[0]->Click();
    // Two links were clicked but one call was recorded, the one from Zeven of kind 1.
    ASSERT_EQ(win32::HelpCalls().size(), 1u);
    EXPECT_EQ(win32::HelpCalls()[0].File, ".\\Agent\\Kadro.HLP");
    EXPECT_EQ(win32::HelpCalls()[0].Command, HELP_CONTEXTPOPUP);
    // The item's action HELP_MAIN reaches the help call as topic number 12.
    EXPECT_EQ(win32::HelpCalls()[0].Data, 12u);

    // The stack: the context under the top comes back when the top goes.
    agent->PushContext(40, false);
    EXPECT_EQ(Texts(agent), std::vector<std::string>{"Elders"});
    // Context 99 has no balloon of its own. With true as second argument the links of the contexts
    // below it are shown as well, from the top of the stack down: those of 40 first, then those of
    // 7.
    agent->PushContext(99, true);
    EXPECT_EQ(Texts(agent), (std::vector<std::string>{"Elders", "Drie", "Vijf", "Zeven"}));
    // A pop returns the context it removed, and the balloon is then built again from what remains.
    EXPECT_EQ(agent->PopContext(true), 99);
    EXPECT_EQ(agent->PopContext(true), 40);
    EXPECT_EQ(Texts(agent), (std::vector<std::string>{"Drie", "Vijf", "Zeven"}));
}

TEST_F(HelpAgentTest, ABalloonShowsAtMostFifteenLinksAndStopsAtABadItem)
{
    std::string items;
    for (int id = 1; id <= 20; ++id)
        items += Item(1, "Regel " + std::to_string(id), "3");
    // In balloon 2 the item without a kind stands between two good ones, so the result shows
    // whether reading stops there or goes on to the third.
    items += Item(2, "Eerst", "3") + Item(2, "Zonder soort", "") + Item(2, "Daarna", "3");
    TfrmAgent* agent = MakeAgent(items);
    agent->PushContext(7, false);
    EXPECT_EQ(Links(agent).size(), 15u);
    // The items are taken in key order, so the first fifteen of the twenty remain.
    EXPECT_EQ(Texts(agent).back(), "Regel 15");

    const std::string failure = MessageOf([&] { agent->PushContext(40, false); });
    EXPECT_NE(failure.find("Fout bij het benaderen van de agent database."), std::string::npos);
    EXPECT_NE(failure.find("<TfrmAgent.AddLinksOfContext> <TfrmAgent.AddLinksFromContextList>"),
              std::string::npos)
        << failure;
    EXPECT_EQ(Texts(agent), std::vector<std::string>{"Eerst"}) << "links added before the error stay";
}

TEST_F(HelpAgentTest, AnUnknownKindFailsAndAnEmptyStackOpensNothing)
{
    // Without the database an empty stack and the context -1 still build nothing.
    CreateApp();
    TfrmAgent* agent = GetAgent();
    agent->SetDatabaseFile(".\\Agent\\Kadro.adb");
    agent->ReloadBalloon(false);
    agent->PushContext(-1, false);
    EXPECT_TRUE(Links(agent).empty());
    // The first pop returns the -1 that was pushed; the second meets an empty stack and gives -1
    // as well, so the value alone does not tell the two apart.
    EXPECT_EQ(agent->PopContext(false), -1);
    EXPECT_EQ(agent->PopContext(false), -1);
    // Each method the failure passes adds its class and name, innermost first.
    const std::string failure = MessageOf([&] { agent->PushContext(7, false); });
    EXPECT_NE(failure.find("Agent database not found."), std::string::npos);
    EXPECT_NE(failure.find("<TfrmAgent.OpenDatabase> <TfrmAgent.AddLinksFromContextList> "
                           "<TfrmAgent.ReloadBalloon> <TfrmAgent.PushContext>"),
              std::string::npos)
        << failure;
    // Frees the agent that has no database, so that MakeAgent gets a new one; the old pointer is
    // replaced on the next line.
    TFinalizationList::Finalize();

    agent = MakeAgent(Item(1, "Vier", "4", "HELP_MAIN") + Item(2, "Zes", "6"));
    agent->PushContext(7, false);
    // Kind 4 is accepted while the balloon is built and fails only when its link is clicked. Kind
    // 6 below fails already during the push.
    EXPECT_NE(MessageOf([&] { Links(agent)[0]->Click(); }).find("Unhandled case-part"), std::string::npos);
    EXPECT_NE(MessageOf([&] { agent->PushContext(40, false); }).find("Unhandled case-part"),
              std::string::npos);
}

TEST_F(HelpAgentTest, ThePictureIsLentToPanelsAndTheBalloonRespectsTheClosingPlayer)
{
    TfrmAgent* agent = MakeAgent("");
    vcl::TForm screen(nullptr);
    screen.SetBounds(0, 0, 800, 600);
    // Declared after the screen, so the panels are destroyed before the form that is their parent.
    std::vector<std::unique_ptr<TTransparentControl>> panels;
    // One panel more than the agent can remember parents for; the last serves to pass the limit.
    for (size_t i = 0; i <= TfrmAgent::MAX_PARENTS; ++i)
    {
        panels.push_back(std::make_unique<TTransparentControl>(nullptr));
        panels.back()->SetParent(&screen);
        panels.back()->SetBounds(12, 104, 44, 66);
    }
    agent->SetBalloonPosition(bpTopLeft);
    agent->ShowAgentIn(panels[0].get());
    // The timer's handler is called directly, so the balloon opens without waiting for the timer.
    agent->tmrShowBlnTimer(nullptr);
    EXPECT_EQ(agent->pnlAgent()->Parent(), panels[0].get());
    EXPECT_TRUE(agent->Balloon()->Visible());
    // The panel lies at 12, 104 and is 66 high. The balloon starts 2 to the right of its left
    // edge, 12 + 2 = 14, and at its lower edge, 104 + 66 = 170.
    EXPECT_EQ(agent->Balloon()->Left(), 14);
    EXPECT_EQ(agent->Balloon()->Top(), 170);
    EXPECT_EQ(agent->Balloon()->Width(), 140);

    // Closed by the player, it stays closed on the next panel until reopened.
    agent->Balloon()->btnClose()->Click();
    EXPECT_TRUE(agent->UserClosed());
    agent->ShowAgentIn(panels[1].get());
    agent->tmrShowBlnTimer(nullptr);
    EXPECT_FALSE(agent->Balloon()->Visible());
    agent->ReopenBalloon();
    EXPECT_TRUE(agent->Balloon()->Visible());
    // A click on the picture hides it, another shows it.
    agent->BalloonShow(nullptr);
    EXPECT_FALSE(agent->Balloon()->Visible());
    agent->BalloonShow(nullptr);
    EXPECT_TRUE(agent->Balloon()->Visible());

    agent->HideAgent();
    agent->HideBalloon();
    // Each ShowAgentIn remembered the parent before it, so the restores go back in reverse: from
    // the second panel to the first, then to the agent's own form.
    agent->RestoreAgentParent();
    EXPECT_EQ(agent->pnlAgent()->Parent(), panels[0].get());
    agent->RestoreAgentParent();
    EXPECT_EQ(agent->pnlAgent()->Parent(), agent);
    agent->RestoreAgentParent(); // at home: nothing

    for (size_t i = 0; i < TfrmAgent::MAX_PARENTS; ++i)
        agent->ShowAgentIn(panels[i].get());
    // MAX_PARENTS loans are open at this point, and one more is refused with an exception.
    EXPECT_THROW(agent->ShowAgentIn(panels.back().get()), vcl::ERangeError);
    // As many restores as successful loans, so the picture is home again before the next check.
    for (size_t i = 0; i < TfrmAgent::MAX_PARENTS; ++i)
        agent->RestoreAgentParent();

    agent->SetHelpFile(".\\Agent\\Missing.HLP");
    EXPECT_NE(MessageOf([&] { agent->ShowAgentIn(panels[0].get()); })
                  .find("Agent Helpfile .\\Agent\\Missing.HLP not found!"),
              std::string::npos);
    // The finalization list frees the agent; the next call makes a new one.
    TFinalizationList::Finalize();
    EXPECT_TRUE(GetAgent()->Contexts().empty());
}

TEST_F(HelpAgentTest, ANoThanksLinkClosesTheBalloonAsItsCloseButtonDoes)
{
    TfrmAgent* agent = MakeAgent(Item(1, "Verder", "3", "NONE") + Item(1, "Nee, dank je", "2", "NONE"));
    // Counts the notifications, to prove that the balloon's closing is reported once and that a
    // link without effect reports nothing.
    struct SScreen : vcl::TObject
    {
        int m_Closed = 0;
        void BalloonClosed(vcl::TObject*) { ++m_Closed; }
    } screenHandler;
    agent->OnBalloonClosed = vcl::TNotifyEvent::Of<&SScreen::BalloonClosed>(&screenHandler);
    vcl::TForm screen(nullptr);
    screen.SetBounds(0, 0, 800, 600);
    TTransparentControl panel(nullptr);
    panel.SetParent(&screen);
    panel.SetBounds(12, 104, 44, 66);
    agent->PushContext(7, false);
    agent->ShowAgentIn(&panel);
    agent->tmrShowBlnTimer(nullptr);
    ASSERT_TRUE(agent->Balloon()->Visible());
    const std::vector<TWexLinkLabel*> links = Links(agent);
    ASSERT_EQ(Texts(agent), (std::vector<std::string>{"Verder", "Nee, dank je"}));

    links[0]->Click();
    EXPECT_TRUE(agent->Balloon()->Visible()) << "kind 3 does nothing";
    EXPECT_EQ(screenHandler.m_Closed, 0);
    links[1]->Click();
    EXPECT_FALSE(agent->Balloon()->Visible());
    // The link counts as closing by the player, the same state that the close button leaves
    // behind.
    EXPECT_TRUE(agent->UserClosed());
    EXPECT_EQ(screenHandler.m_Closed, 1) << "the screen takes the agent away";
    EXPECT_TRUE(win32::HelpCalls().empty());
    // Takes the picture back out of the local panel before that panel is destroyed at the end of
    // the test.
    agent->RestoreAgentParent();
}
} // namespace

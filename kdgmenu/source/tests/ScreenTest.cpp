// The main screen as the base screen: one live screen per class, hiding and showing
// it on the main form, the focus, the help button lending the help agent its panel,
// and movies that a key or a click cuts short.

#include "AgentFixture.h"
#include "MenuRunTest.h"

#include "Data.h"
#include "FormAgent.h"
#include "FormBalloon.h"
#include "IntroForm.h"
#include "MainForm.h"
#include "ReqMessage.h"

#include <chrono>

namespace
{
// The host takes keys as scan codes; the key goes down and up again in two separate calls.
constexpr int SPACE_SCAN_CODE = 0x39;

using ScreenTest = MenuRunTest;

// Receives a screen's OnShowScreen event. The event is bound to an object and a member function
// taking the sender, hence the base class and the unused parameter. The object must live as long
// as the screen can still raise the event, so the test declares it outside the run.
class TShowCounter : public vcl::TObject
{
public:
    void Shown(vcl::TObject*) { ++Count; }
    int Count = 0;
};

// The movie window showing now; null when none is.
TfrmIntro* ShowingIntro()
{
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    {
        // The cast picks movie windows out of all open forms, and the visibility test skips one
        // that exists but is hidden.
        if (auto* intro = dynamic_cast<TfrmIntro*>(vcl::Screen().Forms(i));
            intro != nullptr && intro->Visible())
            return intro;
    }
    return nullptr;
}

TEST_F(ScreenTest, OneScreenPerClassShownOnTheMainFormWithTheFocusOnNext)
{
    // Run calls the function it is given again and again while the menu is busy; this flag lets
    // the checks run once, in the first call that finds a main screen.
    bool checked = false;
    TShowCounter shows;
    Run({"/FIRSTTIME"},
        [&]
        {
            TfrmMainScreen* screen = MainScreen();
            if (screen == nullptr || checked)
                return;
            // Set before the checks, so calls that come before the posted close has been handled
            // do nothing more.
            checked = true;
            // Asking for the class again must hand back the same object rather than make a second
            // screen.
            EXPECT_EQ(GetSingletonForm<TfrmMainScreen>(), screen);
            EXPECT_EQ(screen->Parent(), frmMain);
            EXPECT_EQ(screen->BoundsRect().right, 800);
            EXPECT_TRUE(screen->BtnNext->Focused());
            EXPECT_FALSE(screen->imgBlack->Visible());

            // Hiding also detaches the screen from the main form, and RefreshScreen has to attach
            // it again.
            screen->HideScreen();
            EXPECT_FALSE(screen->Visible());
            EXPECT_EQ(screen->Parent(), nullptr);
            // Connected while the screen is hidden, so the count of 1 stands for the RefreshScreen
            // below and not for the first showing.
            screen->OnShowScreen = vcl::TNotifyEvent::Of<&TShowCounter::Shown>(&shows);
            // A hidden control can't take the focus, so RefreshScreen has to manage here without
            // the button that held it at first.
            screen->BtnNext->SetVisible(false);
            screen->RefreshScreen();
            EXPECT_EQ(screen->Parent(), frmMain);
            EXPECT_TRUE(screen->Showing());
            EXPECT_EQ(shows.Count, 1);
            EXPECT_FALSE(screen->BtnPrevious->Visible()) << "the main screen is the first";

            // The overlay covers every control, also those the main screen made after it.
            screen->Disable();
            EXPECT_TRUE(screen->imgBlack->Visible());
            // Children are painted in list order, so the last one lies on top of the others and
            // index 0 lies beneath them. Disable moves the overlay to the end and Enable moves it
            // back to the front of the list.
            EXPECT_EQ(screen->Controls(screen->ControlCount() - 1), screen->imgBlack);
            screen->Enable();
            EXPECT_FALSE(screen->imgBlack->Visible());
            EXPECT_EQ(screen->Controls(0), screen->imgBlack);
            // Posted, not sent: this function returns before the form starts to close, so the
            // screen isn't destroyed while it is still in use here.
            PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
        });
    EXPECT_TRUE(checked);
    // Looks the screen up without making one; after the run none may be left registered.
    EXPECT_EQ(TSingletonForm::FindSingletonForm(typeid(TfrmMainScreen)), nullptr);
}

TEST_F(ScreenTest, TheHelpButtonLendsTheAgentItsPanelAndQuitTakesItAway)
{
    m_Folder.WriteFile("Menu.hlp", "help");
    // The section carries the screen's class name. Its number 7 is the context the agent must
    // report, and the same 7 marks the balloon in the agent's data below.
    m_Folder.WriteFile("Settings/agent.ini", "[TfrmMainScreen]\r\nContextId=7\r\n");
    m_Folder.WriteFile("Sound/Mn_kdo21.WAV", WaveFile(64));
    WriteAgentFiles(m_Folder, "TAgentBln\tAgentContextMode=7\tDialogKind=0\n"
                              "TAgentBlnItem\tFKAgentBlnID=1\tDisplayText=Spelen\tBlnItemKind=3\n");
    // At most one step is taken per call, so what a click brings about is examined in a later
    // call, after the menu has had time to handle it.
    enum
    {
        WAITING,
        HELP_CLICKED,
        QUIT_CLICKED,
        QUIT_CONFIRMED
    } step = WAITING;
    TTransparentControl* panel = nullptr;
    Run({"/FIRSTTIME"},
        [&]
        {
            TfrmMainScreen* screen = MainScreen();
            if (screen == nullptr)
                return;
            TfrmAgent* agent = GetAgent();
            if (step == WAITING)
            {
                EXPECT_TRUE(screen->btnHelp->Enabled());
                // Before the click the agent still has its own panel, which makes the change of
                // parent below meaningful.
                EXPECT_EQ(agent->pnlAgent()->Parent(), agent);
                panel = screen->pnlAgent;
                // The help button's left edge is at 448, so 120 to the right and 30 down lands on
                // the button.
                ClickAt(448 + 120, 30);
                step = HELP_CLICKED;
            }
            else if (step == HELP_CLICKED)
            {
                // The click moves the agent's panel into the main screen's panel, remembered in
                // the first step.
                EXPECT_EQ(agent->pnlAgent()->Parent(), panel);
                EXPECT_TRUE(agent->pnlAgent()->Visible());
                EXPECT_TRUE(agent->Balloon()->Visible());
                EXPECT_EQ(agent->Balloon()->BalloonPosition(), bpTopLeft);
                EXPECT_EQ(panel->ClientOrigin().x, 12);
                EXPECT_EQ(panel->ClientOrigin().y, 104);
                EXPECT_EQ(agent->Balloon()->Left(), 14);
                EXPECT_EQ(agent->Balloon()->Top(), 170);
                EXPECT_EQ(agent->Balloon()->Width(), 140);
                EXPECT_EQ(agent->Balloon()->ControlCount(), 3) << "caption, close button and one link";
                EXPECT_EQ(agent->Contexts(), std::vector<int>{7});
                EXPECT_EQ(agent->DatabaseFile(), ".\\Agent\\Kadro.adb");
                EXPECT_EQ(agent->HelpFile(), ".\\Agent\\Kadro.HLP");
                // The quit button's left edge is at 624; the same distances as before land on it.
                ClickAt(624 + 120, 30);
                step = QUIT_CLICKED;
            }
            else if (step == QUIT_CLICKED && frmReqMessage->Showing())
            {
                // Quitting asks first. The step waits until the question is showing, because a
                // later call may still come before it appears.
                frmReqMessage->btnReqOk->Click();
                step = QUIT_CONFIRMED;
            }
        });
    // The last value can be reached only through the earlier steps, so this also proves that their
    // checks have run.
    EXPECT_EQ(step, QUIT_CONFIRMED);
    EXPECT_EQ(TraceCount("TfrmMainScreen.btnHelpClick"), 1);
    EXPECT_EQ(TraceCount("TfrmMainScreen.BtnQuitClick"), 1);
    EXPECT_EQ(General("EXITCODE"), "255");
}

TEST_F(ScreenTest, AKeyOrAClickEndsEachMovie)
{
    // Ten seconds each unless cut short.
    movies::Movie movie;
    movie.Width = 8;
    movie.Height = 8;
    // 100 frames at 10 a second make the ten seconds of each movie.
    movie.FramesPerSecond = 10;
    // A frame is 8 pixels of 3 bytes on 8 rows, 192 bytes in all; a row of 24 bytes is a multiple
    // of four and needs no padding.
    for (int frame = 0; frame < 100; ++frame)
        movie.Frames.emplace_back(8 * 3 * 8, static_cast<uint8_t>(frame));
    const std::vector<uint8_t> bytes = movies::Write(movie);
    for (const char* name : {"Leader.avi", "Intro.avi"})
        m_Folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    int cut = 0;
    std::string last; // a new window may take the old one's address, not its movie
    const auto start = std::chrono::steady_clock::now();
    Run({"/FIRSTTIME"},
        [&]
        {
            TfrmIntro* intro = ShowingIntro();
            // Acts once per movie. Without the comparison, calls during the same movie would post
            // more input, which could cut the next one or reach the main screen.
            if (intro != nullptr && intro->MoviePath != last)
            {
                EXPECT_EQ(intro->MenuIntro->Mode(), vcl::TMPModes::mpPlaying);
                auto& headless = static_cast<host::HeadlessHost&>(host::GetHost());
                // The count is still 0 for the first movie, which gets the key; the second gets
                // the click.
                if (cut++ == 0)
                {
                    headless.PostKey(SPACE_SCAN_CODE, true);
                    headless.PostKey(SPACE_SCAN_CODE, false);
                }
                else
                    ClickAt(400, 300);
                last = intro->MoviePath;
            }
            if (MainScreen() != nullptr)
                PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
        });
    EXPECT_EQ(cut, 2);
    // Below the ten seconds of even one movie, so neither can have played to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    // Shown once: the screen's handler and the base's each trace the show.
    EXPECT_EQ(TraceCount("TfrmMainScreen.FormShow"), 2);
}

TEST_F(ScreenTest, MissingMoviesAreTracedAndSearchedOnlyInTheProgramFolder)
{
    // Makes sure neither movie lies in the program folder itself; removing a file that isn't there
    // is no error.
    std::filesystem::remove(m_Folder.HostPath("Leader.avi"));
    std::filesystem::remove(m_Folder.HostPath("Intro.avi"));
    m_Folder.WriteFile("Movies/Leader.avi", MovieFile());
    WriteMenuIni("INTROAVI=E:\\Movies\\Intro.avi\r\n");
    Run({"/FIRSTTIME"},
        []
        {
            if (MainScreen() != nullptr)
                PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
        });
    // The leader's setting names a folder inside the program folder; the intro's a drive.
    EXPECT_EQ(TraceCount("intro not found : .\\Leader.avi"), 1);
    // The leader is missed in the program folder at first and then found in its subfolder, so it
    // still plays.
    EXPECT_EQ(TraceCount("ShowIntroMovie  ( _.\\Movies\\Leader.avi )"), 1);
    EXPECT_EQ(TraceCount("intro not found : .\\Intro.avi"), 1);
    // Once for each movie: the leader's search passes this point too, although it ends with a
    // find.
    EXPECT_EQ(TraceCount("now searching drives c to z"), 2);
    EXPECT_EQ(TraceCount("search on cd: intro not found - {:\\E:\\Movies\\Intro.avi"), 1);
    // Only the intro gets as far as the last search and fails there; the main screen appears all
    // the same.
    EXPECT_EQ(TraceCount("final search: intro not found : "), 1);
    // Shown once: the screen's handler and the base's each trace the show.
    EXPECT_EQ(TraceCount("TfrmMainScreen.FormShow"), 2);
}
} // namespace

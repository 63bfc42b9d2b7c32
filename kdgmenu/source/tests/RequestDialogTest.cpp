// The request dialog over the running menu: the key notices show OK alone and put the
// buttons back, the delete question names the player, every request sets all three
// voices, and the main screen's quit question darkens the screen until it is answered.

#include "MenuRunTest.h"

#include "Data.h"
#include "MainForm.h"
#include "ReqMessage.h"

#include <array>
#include <fstream>

namespace
{
// These tests open the request dialog over a running menu and answer it from the callback that Run
// keeps calling. A request returns its answer only after a button is clicked, and the callback
// goes on being called in the meantime, so the first test can start a request in one call and
// answer it in a nested one. The second test opens the dialog with the main screen's own Quit
// button. Both use the one dialog in frmReqMessage, whose state carries over from request to
// request. The trace, read after the run, shows which voices were played.
constexpr uint8_t DIALOG_BACKGROUND[3] = {0x60, 0x20, 0x10};

class RequestDialogTest : public MenuRunTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the text appended below continues the settings file
        // it leaves.
        MenuRunTest::SetUp();
        // The picture sizes matter: the test expects the dialog to be 448 by 311 and its buttons
        // 175 by 67, and works out their places from that.
        m_Folder.WriteFile("MenuGfx/MessBgnd.tga", OpaqueTarga(448, 311, DIALOG_BACKGROUND));
        for (const char* state : {"0000", "0001", "0002", "0003"})
            m_Folder.WriteFile(std::string("MenuGfx/0217") + state + ".tga", OpaqueTarga(175, 67, BUTTON));
        // [MenuStrings] is the file's last section.
        std::ofstream(m_Folder.HostPath("settings/menu.ini"), std::ios::app)
            << "4=%s wissen?\r\n15=Wil je stoppen?\r\n26=Die toets mag niet\r\n27=Die toets is al in "
               "gebruik\r\n"
               "58=Ok\r\n60=Ja\r\n61=Nee\r\n";
    }

    // An array can be compared and printed as a whole, which a RECT cannot. Right and bottom are
    // edges, not sizes.
    static std::array<int, 4> Bounds(const vcl::TControl* a_Control)
    {
        const RECT rect = a_Control->BoundsRect();
        return {rect.left, rect.top, rect.right, rect.bottom};
    }

    // Aims at the middle of the control, so that the click follows a button that has moved, as OK
    // does in a notice.
    static void Click(vcl::TControl* a_Control)
    {
        const POINT origin = a_Control->ClientOrigin();
        ClickAt(origin.x + a_Control->Width() / 2, origin.y + a_Control->Height() / 2);
    }

    // Clicks a_Button of the request dialog once it shows; true when it did.
    static bool ClickWhenShowing(TGDIButton* TfrmReqMessage::*a_Button)
    {
        // Safe to call on every turn: before the dialog exists or shows, it clicks nothing and the
        // caller tries again.
        if (frmReqMessage == nullptr || !frmReqMessage->Showing())
            return false;
        // The button is passed as a pointer to member, so callers can name it without touching a
        // dialog that may not exist yet.
        Click(frmReqMessage->*a_Button);
        return true;
    }
};

TEST_F(RequestDialogTest, NoticesShowOkAloneAndPutTheButtonsBack)
{
    enum
    {
        WAITING,
        NOTICE,
        DELETE_QUESTION,
        QUIT_QUESTION,
        DONE
    } step = WAITING;
    // A dialog may still show for some calls after its click; the flag limits each request to one
    // answer and is cleared before the next.
    bool clicked = false;
    std::vector<bool> results;
    Run({"/FIRSTTIME"},
        [&]
        {
            if (MainScreen() == nullptr)
                return;
            TfrmReqMessage* dialog = frmReqMessage;
            if (step == WAITING)
            {
                EXPECT_EQ(dialog->Width(), 448);
                EXPECT_EQ(dialog->Height(), 311);
                // Buttons are placed from the right edge: 448 - 175 = 273 for Help and Cancel, and
                // 273 - 175 = 98 for OK. The lower ones end at 242 + 67 = 309.
                EXPECT_EQ(Bounds(dialog->btnReqHelp), (std::array<int, 4>{273, 0, 448, 67}));
                EXPECT_EQ(Bounds(dialog->btnReqCancel), (std::array<int, 4>{273, 242, 448, 309}));
                EXPECT_EQ(Bounds(dialog->btnReqOk), (std::array<int, 4>{98, 242, 273, 309}));
                EXPECT_EQ(dialog->btnReqOk->Caption(), "Ja");
                EXPECT_EQ(dialog->btnReqCancel->Caption(), "Nee");
                // The step must be set before the request, because the nested calls that answer it
                // run before ShowKeyInUse returns.
                step = NOTICE;
                clicked = false;
                results.push_back(ShowKeyInUse());
                // The notice has changed the shared dialog, so these checks look for the
                // two-button layout again once it has been answered.
                EXPECT_TRUE(dialog->btnReqCancel->Visible());
                EXPECT_EQ(dialog->btnReqOk->Left(), 98);
                EXPECT_EQ(dialog->btnReqOk->Caption(), "Ja");
                EXPECT_FALSE(dialog->btnReqHelp->Visible());

                step = DELETE_QUESTION;
                clicked = false;
                results.push_back(ConfirmDeletePlayer("Anna"));
                step = QUIT_QUESTION;
                clicked = false;
                results.push_back(ConfirmQuit());
                step = DONE;
                // Posted, not sent, so this call of the callback can finish before the main form
                // handles the close.
                PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
            }
            else if (step == NOTICE && !clicked && dialog->Showing())
            {
                EXPECT_EQ(dialog->lblMessageBlock->Caption(), "Die toets is al in gebruik");
                EXPECT_FALSE(dialog->btnReqCancel->Visible());
                // OK moves to 273, the place of the hidden Cancel button.
                EXPECT_EQ(dialog->btnReqOk->Left(), 448 - 175);
                EXPECT_EQ(dialog->btnReqOk->Caption(), "Ok");
                EXPECT_EQ(dialog->ShowVoice(), "");
                clicked = ClickWhenShowing(&TfrmReqMessage::btnReqOk);
            }
            else if (step == DELETE_QUESTION && !clicked && dialog->Showing())
            {
                EXPECT_EQ(dialog->lblMessageBlock->Caption(), "Anna wissen?");
                EXPECT_EQ(dialog->ShowVoice(), "KdMn8");
                clicked = ClickWhenShowing(&TfrmReqMessage::btnReqCancel);
            }
            else if (step == QUIT_QUESTION && !clicked && dialog->Showing())
            {
                EXPECT_EQ(dialog->lblMessageBlock->Caption(), "Wil je stoppen?");
                EXPECT_EQ(dialog->ShowVoice(), "KdMn8") << "a request keeps the voices it does not set";
                EXPECT_EQ(dialog->OkVoice(), "KDMn3");
                EXPECT_EQ(dialog->CancelVoice(), "KDMn4");
                clicked = ClickWhenShowing(&TfrmReqMessage::btnReqOk);
            }
        });
    EXPECT_EQ(step, DONE);
    // OK, Cancel, OK: a notice answered with OK also returns true.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(TraceCount("( _KdMn8 )"), 2) << "the delete question's, kept by the quit question";
    // Cancel was clicked once, in the delete question. OK was clicked twice but its voice counts
    // once, so the notice's OK did not play it.
    EXPECT_EQ(TraceCount("( _KDMn4 )"), 1);
    EXPECT_EQ(TraceCount("( _KDMn3 )"), 1);
}

TEST_F(RequestDialogTest, DecliningTheQuitQuestionRemovesTheDarkeningAndChangesNothing)
{
    enum
    {
        WAITING,
        ASKED,
        DECLINED,
        ASKED_AGAIN,
        CONFIRMED
    } step = WAITING;
    Run({"/FIRSTTIME"},
        [&]
        {
            TfrmMainScreen* screen = MainScreen();
            if (screen == nullptr)
                return;
            switch (step)
            {
            case WAITING:
                Click(screen->BtnQuit);
                step = ASKED;
                break;
            case ASKED:
                // The click on Quit takes effect in a later call, so the step waits for the dialog
                // before it looks at the screen behind it.
                if (frmReqMessage->Showing())
                {
                    EXPECT_TRUE(screen->imgBlack->Visible());
                    EXPECT_EQ(frmReqMessage->lblMessageBlock->Caption(), "Wil je stoppen?");
                    ClickWhenShowing(&TfrmReqMessage::btnReqCancel);
                    step = DECLINED;
                }
                break;
            case DECLINED:
                // Only when the dialog has gone can the picture and the exit request be judged;
                // asking again then shows that the Quit button still works.
                if (!frmReqMessage->Showing())
                {
                    EXPECT_FALSE(screen->imgBlack->Visible());
                    EXPECT_FALSE(Data->ExitRequested());
                    Click(screen->BtnQuit);
                    step = ASKED_AGAIN;
                }
                break;
            case ASKED_AGAIN:
                // The step stays put until the click has really been made, so CONFIRMED means that
                // OK was pressed.
                if (ClickWhenShowing(&TfrmReqMessage::btnReqOk))
                    step = CONFIRMED;
                break;
            case CONFIRMED:
                break;
            }
        });
    EXPECT_EQ(step, CONFIRMED);
    // One for each of the two clicks on Quit, the declined one included.
    EXPECT_EQ(TraceCount("( _Mn_kdo23 )"), 2);
    EXPECT_EQ(TraceCount("( _Mn_Kdo28 )"), 1) << "only after the confirmation";
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
}
} // namespace

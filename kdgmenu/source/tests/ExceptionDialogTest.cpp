// The exception logger over the running menu: the log entry and the dialog's details,
// the log's size rule, the close box, the support tool started without a shell, and a
// missing tool that is logged while the menu still ends.

#include "MenuRunTest.h"

#include "ExceptionLogger.h"
#include "FormException2.h"
#include "MainForm.h"
#include "MainScreen.h"
#include "StartGameScreen.h"

#include "WexObj.h"

#include "host/HeadlessHost.h"
#include "vcl/Clipbrd.h"
#include "win32/Clipboard.h"
#include "win32/Shell.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
// The exception dialog showing now; null when none is.
TfrmException2* ShowingDialog()
{
    // The screen's form list holds other forms as well, so the cast picks out the exception
    // dialog, and Showing() passes over one that exists without being on the screen.
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    {
        if (auto* dialog = dynamic_cast<TfrmException2*>(vcl::Screen().Forms(i));
            dialog != nullptr && dialog->Showing())
            return dialog;
    }
    return nullptr;
}

// Adds to MenuRunTest a run in which one error is raised on the main screen. Checks on the dialog
// belong in the answer callback, while it is up; checks on the log, the exit code and the shell
// command follow the run.
class ExceptionDialogTest : public MenuRunTest
{
protected:
    void SetUp() override
    {
        // The shell and clipboard records outlive a single test. Without the resets, the checks
        // for an empty command or empty clipboard would depend on which test ran before.
        MenuRunTest::SetUp();
        win32::ResetShell();
        win32::clipboard::Reset();
    }

    // A log that does not exist reads as an empty text, so a search in it fails the expectation
    // instead of the read.
    std::string Log() const { return m_Folder.ReadFile("kdgmenu.log").value_or(""); }

    // Runs the menu; on the main screen an EHarlowe reaches the logger, and a_Answer
    // answers the dialog once it shows.
    void RunWithError(const std::function<void(TfrmException2*)>& a_Answer)
    {
        // The callback is called again and again during the run; these two flags make the error
        // and the answer happen once each.
        bool raised = false;
        bool answered = false;
        Run({"/FIRSTTIME"},
            [&]
            {
                if (!raised && MainScreen() != nullptr)
                {
                    // Set before the logger is called: HandleException returns only after the
                    // dialog is answered, and until then this same callback is entered again to
                    // find and answer it.
                    raised = true;
                    const EHarlowe error("TData", "Laad", "technical", "Het laden mislukte");
                    TWexExceptionLogger::HandleException(&error);
                    // An answer that ends the program has already terminated the application.
                    // After an ignored error the menu runs on, so it must be closed here or Run
                    // would not return.
                    if (!vcl::Application().Terminated())
                        PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                }
                else if (TfrmException2* dialog = ShowingDialog(); dialog != nullptr && !answered)
                {
                    // Set before the answer runs, because an answer may process messages itself
                    // and so re-enter this callback while the dialog still shows.
                    answered = true;
                    a_Answer(dialog);
                }
            });
        // Without this check a run in which the dialog never appeared would pass, since none of
        // the expectations in the answer would have been reached.
        EXPECT_TRUE(answered);
    }

    // The composed screen as a PNG when KDGMENU_SHOT names a file.
    static void SaveShot()
    {
        const char* target = std::getenv("KDGMENU_SHOT");
        if (target == nullptr)
            return;
        const std::vector<uint32_t> frame = Frame();
        const std::string ppm = std::string(target) + ".ppm";
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << SCREEN_WIDTH << " " << SCREEN_HEIGHT << "\n255\n";
        // Each pixel is 0x00RRGGBB and is written as three bytes, red first: 0x00123456 becomes 12
        // 34 56. Binary mode keeps a byte of value 10 from being changed into a line end.
        for (const uint32_t pixel : frame)
            out << static_cast<char>(pixel >> 16) << static_cast<char>(pixel >> 8)
                << static_cast<char>(pixel);
        // Closing flushes the file; the converter started next reads it from disk and could
        // otherwise find it incomplete.
        out.close();
        const std::string command = "pnmtopng " + ppm + " > " + target;
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
};

TEST_F(ExceptionDialogTest, AnErrorIsLoggedAndShownWithItsDetails)
{
    RunWithError(
        [](TfrmException2* a_Dialog)
        {
            EXPECT_EQ(a_Dialog->Caption(), "Kadro Menu");
            EXPECT_TRUE(a_Dialog->radioService->Checked());
            EXPECT_EQ(a_Dialog->radioCloseApp->Caption(), "Kadro Menu &afsluiten");
            EXPECT_FALSE(a_Dialog->memoMsg->Visible());
            // With the details hidden, 89 + 8 is taken off the full height of 356, which leaves a
            // client height of 259 and puts the bottom panel at 219, 40 above the lower edge.
            // Showing the details moves it to 316.
            EXPECT_EQ(a_Dialog->pnlBottom->Top(), 356 - 89 - 8 - 40);
            EXPECT_EQ(a_Dialog->ClientWidth(), 436);
            EXPECT_EQ(a_Dialog->ClientHeight(), 356 - 89 - 8);
            EXPECT_EQ(a_Dialog->pnlBottom->Width(), 436);
            // Character 3 is what Ctrl+C delivers as WM_CHAR. It is sent twice: with the details
            // hidden the clipboard must stay empty, with them shown it receives the memo's text.
            char key = 3;
            a_Dialog->Perform(WM_CHAR, static_cast<WPARAM>(key), 0);
            EXPECT_EQ(vcl::ClipboardText(), "") << "nothing while the details are hidden";
            a_Dialog->btnDetails->Click();
            EXPECT_EQ(a_Dialog->pnlBottom->Top(), 356 - 40);
            EXPECT_EQ(a_Dialog->ClientHeight(), 356);
            EXPECT_TRUE(a_Dialog->memoMsg->Visible());
            EXPECT_FALSE(a_Dialog->btnDetails->Visible());
            // Only the last argument of the EHarlowe reaches the memo, ended by a line break; the
            // class, the method and the word "technical" are absent.
            EXPECT_EQ(a_Dialog->memoMsg->Text(), "Het laden mislukte\r\n");
            a_Dialog->Perform(WM_CHAR, static_cast<WPARAM>(key), 0);
            EXPECT_EQ(vcl::ClipboardText(), "Het laden mislukte\r\n");
            // Lets the pending messages, the repaint among them, be handled before the picture is
            // taken.
            vcl::Application().ProcessMessages();
            SaveShot();
            // Service is the choice at the start, so OK alone would try to start the support tool.
            // Choosing to ignore also has to clear that first choice.
            a_Dialog->radioIgnore->Click();
            EXPECT_FALSE(a_Dialog->radioService->Checked());
            a_Dialog->btnOk->Click();
        });
    // Read only after the run, because the line that ends the logging is written as the menu shuts
    // down.
    const std::string log = Log();
    EXPECT_NE(log.find("** Exception logging started ** \r\n\r\n"), std::string::npos);
    EXPECT_NE(
        log.find("\r\nAn error occurred in TWexExceptionLogger.HandleException:Het laden mislukte\r\n\r\n"),
        std::string::npos);
    EXPECT_NE(log.find("**Destroy: Exception logging ended ** "), std::string::npos);
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(TraceCount("GameMenuExceptionLogger : Het laden mislukte"), 1);
}

// Keys only: Alt+D shows the details, the arrows move the choice to ignoring the error,
// Return answers through the default OK button; the main screen gets the focus back on
// the control that had it, so Return there goes on to the next screen (the player's
// adventure has begun: the start screen).
TEST_F(ExceptionDialogTest, TheKeyboardAnswersTheDialogAndTheMenuKeepsItAfterwards)
{
    constexpr int ALT_SCAN_CODE = 0x38;
    constexpr int D_SCAN_CODE = 0x20;
    constexpr int DOWN_SCAN_CODE = 0xD0;
    constexpr int RETURN_SCAN_CODE = 0x1C;
    // A bound over all steps together, so that a key without effect makes the test fail instead of
    // hang.
    constexpr int MAX_FRAMES = 500;
    auto& headless = static_cast<host::HeadlessHost&>(host::GetHost());
    const auto press = [&headless](int a_ScanCode)
    {
        headless.PostKey(a_ScanCode, true);
        headless.PostKey(a_ScanCode, false);
    };
    // Each step posts its keys and then waits, in later calls of the callback, until their effect
    // can be seen. Posting everything at once would not show which key failed.
    enum
    {
        MAIN,
        ASKED,
        DETAILS,
        IGNORING,
        ANSWERED,
        NEXT_SCREEN,
        DONE
    } step = MAIN;
    int frames = 0;
    bool reached = false;
    vcl::TWinControl* opener = nullptr;
    Run({"/FIRSTTIME"},
        [&]
        {
            if (step != DONE && ++frames == MAX_FRAMES)
            {
                ADD_FAILURE() << "stuck at step " << step;
                step = DONE;
                PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                return;
            }
            TfrmException2* dialog = ShowingDialog();
            switch (step)
            {
            case MAIN:
                if (TfrmMainScreen* screen = MainScreen())
                {
                    opener = screen->ActiveControl();
                    // A failed assertion leaves only this call of the lambda. The step stays MAIN,
                    // so the next frame tries again until the frame limit closes the menu.
                    ASSERT_NE(opener, nullptr);
                    EXPECT_TRUE(opener->Focused());
                    // Must come before the logger call: the later steps run while HandleException
                    // is still waiting. Set afterwards, it would throw the step back from ANSWERED
                    // to ASKED, and the test would wait for a dialog that is gone.
                    step = ASKED;
                    const EHarlowe error("TData", "Laad", "technical", "Het laden mislukte");
                    TWexExceptionLogger::HandleException(&error);
                }
                break;
            case ASKED:
                if (dialog != nullptr)
                {
                    EXPECT_TRUE(dialog->radioService->Focused()) << "the first tab stop has the focus";
                    // Alt stays down while D is pressed and released, which makes it the shortcut
                    // and not two separate keys.
                    headless.PostKey(ALT_SCAN_CODE, true);
                    press(D_SCAN_CODE);
                    headless.PostKey(ALT_SCAN_CODE, false);
                    step = DETAILS;
                }
                break;
            case DETAILS:
                if (dialog != nullptr && dialog->memoMsg->Visible())
                {
                    // Two moves are needed to take the choice from radioService to radioIgnore;
                    // the focus goes along with it.
                    press(DOWN_SCAN_CODE);
                    press(DOWN_SCAN_CODE);
                    step = IGNORING;
                }
                break;
            case IGNORING:
                if (dialog != nullptr && dialog->radioIgnore->Checked())
                {
                    EXPECT_TRUE(dialog->radioIgnore->Focused());
                    EXPECT_FALSE(dialog->radioService->Checked());
                    press(RETURN_SCAN_CODE);
                    step = ANSWERED;
                }
                break;
            case ANSWERED:
                if (dialog == nullptr && MainScreen() != nullptr)
                {
                    EXPECT_TRUE(opener->Focused()) << "the focus is back where it was";
                    press(RETURN_SCAN_CODE);
                    step = NEXT_SCREEN;
                }
                break;
            case NEXT_SCREEN:
                for (int i = 0; i < vcl::Screen().FormCount(); ++i)
                    if (auto* next = dynamic_cast<TfrmStartGame*>(vcl::Screen().Forms(i));
                        next != nullptr && next->Showing())
                    {
                        reached = true;
                        step = DONE;
                        // The close is posted, not sent, so the form list does not change under
                        // the loop that is walking it.
                        PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                    }
                break;
            case DONE:
                break;
            }
        });
    EXPECT_TRUE(reached) << "Return on the main screen went on to the next screen";
    EXPECT_EQ(TraceCount("GameMenuExceptionLogger : Het laden mislukte"), 1);
}

TEST_F(ExceptionDialogTest, ALogPast40000BytesIsCutToItsLast10000First)
{
    // The two sizes lie on either side of the limit: 40001 bytes are cut, exactly 40000 are kept
    // whole.
    for (const size_t size : {size_t{40001}, size_t{40000}})
    {
        std::string old(size, 'a');
        // Marks the first byte that must survive. For 40001 bytes the B stands at index 30001,
        // with 9999 letters after it, so a correct cut makes it the first byte of the log.
        old.replace(size - 10000, 1, "B");
        m_Folder.WriteFile("kdgmenu.log", old);
        InstallExceptionLogger();
        const std::string log = Log();
        if (size > 40000)
        {
            EXPECT_EQ(log.substr(0, 1), "B") << "the last 10000 bytes first";
            EXPECT_LT(log.size(), 10100U);
        }
        else
            EXPECT_EQ(log.substr(0, size), old) << "not cut";
        // The search starts behind the old text that was kept, which proves that the new start
        // line is appended after it.
        EXPECT_NE(log.find("** Exception logging started ** ", size > 40000 ? 10000 : size),
                  std::string::npos);
        // Ends this logger, so that the next size begins with one installed afresh over the file
        // written for it.
        TFinalizationList::Finalize();
        EXPECT_FALSE(HasLogFile());
    }
}

TEST_F(ExceptionDialogTest, TheCloseBoxIgnoresTheError)
{
    RunWithError([](TfrmException2* a_Dialog) { PostMessageA(a_Dialog->Handle(), WM_CLOSE, 0, 0); });
    EXPECT_TRUE(win32::LastShellCommand().empty());
    EXPECT_EQ(General("EXITCODE"), "255") << "closed from outside afterwards";
    // The exit code in menu.ini is 255 for an ignored error and for a program ended by the dialog
    // alike; only EndedByError() tells them apart.
    EXPECT_FALSE(EndedByError()) << "the error was ignored";
}

TEST_F(ExceptionDialogTest, TheSupportToolStartsWithTheTitleAndTheMenuEnds)
{
    const std::filesystem::path tool = m_Folder.HostPath("SERVICE.EXE");
    const std::filesystem::path seen = m_Folder.HostPath("seen.txt");
    // The script writes each argument followed by a bar, so the result shows where one argument
    // ends and the next begins.
    m_Folder.WriteFile("SERVICE.EXE", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + seen.string() + "\"\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    RunWithError([](TfrmException2* a_Dialog) { a_Dialog->btnOk->Click(); });
    // The title "Kadro Menu" contains a space and is passed unquoted, so it arrives as two
    // arguments, "-rKadro" and "Menu".
    EXPECT_EQ(win32::LastShellCommand(), (std::vector<std::string>{tool.string(), "-rKadro", "Menu"}));
    // The tool runs as a process of its own, so its output may come after the menu has ended. The
    // wait lasts at most 200 times 10 ms, two seconds.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(seen); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the output file before printf fills it, so the file's existence does not
    // yet mean that its text is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_Folder.ReadFile("seen.txt"), "-rKadro|Menu|");
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_TRUE(EndedByError()) << "the dialog ended the program: a failure status";
}

TEST_F(ExceptionDialogTest, AMissingToolIsLoggedAndTheMenuStillEnds)
{
    RunWithError([](TfrmException2* a_Dialog) { a_Dialog->btnOk->Click(); });
    EXPECT_TRUE(win32::LastShellCommand().empty());
    // The two literals join without a space or line break between them, just as the log has
    // "ExecuteWexService" directly followed by "Error:".
    EXPECT_NE(Log().find("An error occurred in ExecuteWexService"
                         "Error: could not start Wex-Service, returnvalue 2"),
              std::string::npos);
    EXPECT_NE(m_DebugOutput.find("Kadro Menu heeft Wex-Service niet kunnen opstarten."), std::string::npos);
    EXPECT_EQ(General("EXITCODE"), "255");
}
} // namespace

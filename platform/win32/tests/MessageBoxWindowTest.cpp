// The message box window of the platform: what it draws (the icon of its kind left of
// the wrapped text, the buttons in the game folder's language) and how the keyboard
// and the mouse answer it.
#include "TempGameFolder.h"
#include "win32/Message.h"
#include "win32/MessageBox.h"
#include "win32/WindowSystem.h"

#include "dinput/DirectInput.h"
#include "host/HeadlessHost.h"
#include "host/StopSignal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Frame = host::HeadlessHost::Frame;

constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t WHITE = 0xFFFFFF;
// Where the icon and the text start in the client area.
constexpr int ICON_LEFT = 12;
constexpr int ICON_TOP = 12;
constexpr int TEXT_LEFT = 56;

uint32_t At(const Frame& a_Frame, int a_X, int a_Y)
{
    return a_Frame.Pixels[static_cast<size_t>(a_Y * a_Frame.Width + a_X)] & 0xFFFFFF;
}

int CountIn(const Frame& a_Frame, int a_Left, int a_Top, int a_Right, int a_Bottom, uint32_t a_Colour)
{
    int count = 0;
    for (int y = a_Top; y < a_Bottom; ++y)
        for (int x = a_Left; x < a_Right; ++x)
            count += At(a_Frame, x, y) == a_Colour ? 1 : 0;
    return count;
}

class MessageBoxWindowTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        m_Game.WriteFile("Settings/GAME.INI", "[General]\r\nLanguage=NL\r\n");
    }

    void TearDown() override
    {
        m_Host->SetFrameObserver(nullptr);
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    // Runs the box of the call; a_OnFirstFrame sees the first frame and posts input.
    int Run(const char* a_Text, UINT a_Type, const std::function<void(const Frame&)>& a_OnFirstFrame)
    {
        bool seen = false;
        m_Host->SetFrameObserver(
            [&](const Frame& a_Frame)
            {
                if (seen)
                    return;
                seen = true;
                a_OnFirstFrame(a_Frame);
            });
        const int answer =
            win32::msgbox::RunMessageBoxWindow(win32::msgbox::MakeRequest(nullptr, a_Text, "Kadro", a_Type));
        m_Host->SetFrameObserver(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(m_Host->HasWindow()) << "the box's window is gone";
        return answer;
    }

    void Tap(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
    }

    host::HeadlessHost* m_Host = nullptr;
};

// Each kind draws its symbol at the box's top left, on its own colours: a point of the
// inside (off the mark) and a point of the mark. The text starts right of it.
TEST_F(MessageBoxWindowTest, EachKindDrawsItsIconLeftOfTheText)
{
    const struct
    {
        UINT Type;
        int InsideX, InsideY;
        uint32_t Inside;
        int MarkX, MarkY;
        uint32_t Mark;
    } cases[] = {
        {MB_ICONHAND, 16, 3, 0xCC0000, 16, 16, WHITE},
        {MB_ICONEXCLAMATION, 8, 26, 0xFFCC00, 16, 14, BLACK},
        {MB_ICONQUESTION, 4, 16, 0x0040CC, 16, 26, 0x0040CC},
        {MB_ICONASTERISK, 6, 16, 0x0040CC, 16, 8, WHITE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type);
        Run("Kan het bestand niet openen.", MB_OK | c.Type,
            [&](const Frame& a_Frame)
            {
                EXPECT_EQ(At(a_Frame, ICON_LEFT + c.InsideX, ICON_TOP + c.InsideY), c.Inside);
                EXPECT_EQ(At(a_Frame, ICON_LEFT + c.MarkX, ICON_TOP + c.MarkY), c.Mark);
                EXPECT_GT(CountIn(a_Frame, TEXT_LEFT, ICON_TOP, a_Frame.Width, ICON_TOP + 32, BLACK), 20)
                    << "the text right of the icon";
                Tap(DIK_RETURN);
            });
    }
    // The "?" is drawn white on the blue disc.
    Run("Opslaan?", MB_YESNO | MB_ICONQUESTION,
        [&](const Frame& a_Frame)
        {
            EXPECT_GT(CountIn(a_Frame, ICON_LEFT + 8, ICON_TOP + 4, ICON_LEFT + 24, ICON_TOP + 28, WHITE),
                      30);
            Tap(DIK_RETURN);
        });
    // Without an icon the text takes the icon's place.
    Run("Klaar.", MB_OK,
        [&](const Frame& a_Frame)
        {
            EXPECT_EQ(CountIn(a_Frame, ICON_LEFT, ICON_TOP, ICON_LEFT + 32, ICON_TOP + 32, 0xCC0000), 0);
            EXPECT_GT(CountIn(a_Frame, ICON_LEFT, ICON_TOP, TEXT_LEFT, ICON_TOP + 32, BLACK), 10);
            Tap(DIK_RETURN);
        });
}

// A long text wraps within a sensible width and the box grows to hold its lines; the
// buttons sit centred below the text.
TEST_F(MessageBoxWindowTest, ALongTextWrapsAndTheButtonsAreCentredBelowIt)
{
    const std::string text = "Er is een onverwachte fout opgetreden. Het spel wordt nu afgesloten; "
                             "de oorzaak staat in het logboek van de map van het spel. Start het spel "
                             "opnieuw en probeer het nog eens.";
    Run(text.c_str(), MB_OKCANCEL | MB_ICONHAND,
        [&](const Frame& a_Frame)
        {
            EXPECT_LE(a_Frame.Width, 500);
            EXPECT_GT(a_Frame.Height, 100) << "several lines of text";
            // Below the text only the buttons' dark edges: rows of them, left and right of the
            // middle alike.
            int top = a_Frame.Height - 1;
            while (top > 0 && CountIn(a_Frame, 0, top, a_Frame.Width, top + 1, BLACK) == 0)
                --top;
            int left = 0;
            while (left < a_Frame.Width && At(a_Frame, left, top) != BLACK)
                ++left;
            int right = a_Frame.Width - 1;
            while (right > 0 && CountIn(a_Frame, right, top - 20, right + 1, top + 1, 0x808080) +
                                        CountIn(a_Frame, right, top - 20, right + 1, top + 1, BLACK) ==
                                    0)
                --right;
            EXPECT_NEAR(left + right, a_Frame.Width - 1, 4) << "buttons from " << left << " to " << right;
            EXPECT_GT(top, 3 * 16) << "the buttons are below the text";
            Tap(DIK_ESCAPE);
        });
}

// The keyboard as the platform takes it in a message box: the default button has the
// focus and Return or Space presses it; Escape presses Cancel or the only button and does
// nothing in a box without Cancel; Tab, Shift+Tab and the arrows move the focus around;
// Yes, No, Abort, Retry and Ignore answer their first letter, in the system language.
TEST_F(MessageBoxWindowTest, TheKeyboardAnswersAsThePlatformsBoxDoes)
{
    const struct
    {
        UINT Type;
        std::vector<int> Keys;
        int Answer;
    } cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, {DIK_RETURN}, 1},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {DIK_SPACE}, 2},
        {MB_OKCANCEL, {DIK_ESCAPE}, 1},
        {MB_OK, {DIK_ESCAPE}, 0},
        {MB_YESNO, {DIK_ESCAPE, DIK_TAB, DIK_RETURN}, 1},
        {MB_YESNOCANCEL, {DIK_TAB, DIK_TAB, DIK_TAB, DIK_RETURN}, 0},
        {MB_YESNOCANCEL, {DIK_LSHIFT + 0x1000, DIK_TAB, DIK_LSHIFT + 0x2000, DIK_RETURN}, 2},
        {MB_ABORTRETRYIGNORE, {DIK_RIGHT, DIK_DOWN, DIK_LEFT, DIK_RETURN}, 1},
        {MB_YESNO | MB_DEFBUTTON2, {DIK_J}, 0},
        {MB_YESNOCANCEL, {DIK_N}, 1},
        {MB_ABORTRETRYIGNORE, {DIK_N}, 2},
        {MB_OKCANCEL, {DIK_A, DIK_O, DIK_RETURN}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << ", first key " << c.Keys.front());
        const int answer = Run("Opslaan?", c.Type,
                               [&](const Frame&)
                               {
                                   for (int key : c.Keys)
                                   {
                                       if (key >= 0x1000)
                                           m_Host->PostKey(key & 0xFFF, key < 0x2000);
                                       else
                                           Tap(key);
                                   }
                               });
        EXPECT_EQ(answer, c.Answer);
    }
}

// A click answers through the button under the pointer; a press that is let go
// elsewhere answers nothing.
TEST_F(MessageBoxWindowTest, AClickOnAButtonAnswersIt)
{
    const int answer = Run("Opslaan?", MB_YESNO | MB_ICONQUESTION,
                           [&](const Frame& a_Frame)
                           {
                               const int y = a_Frame.Height - 12 - 12;
                               const int noX = a_Frame.Width / 2 + 4 + 40;
                               m_Host->PostMouseMove(noX, y);
                               m_Host->PostMouseButton(host::MouseButton::Left, true);
                               m_Host->PostMouseMove(noX, 4);
                               m_Host->PostMouseButton(host::MouseButton::Left, false);
                               m_Host->PostMouseMove(noX, y);
                               m_Host->PostMouseButton(host::MouseButton::Left, true);
                               m_Host->PostMouseButton(host::MouseButton::Left, false);
                           });
    EXPECT_EQ(answer, 1);
}
// The host's close (its window's close button, a stop signal) ends a box that cannot
// be cancelled as closed from outside: on the box's own frame, and on the game's
// window under it, which then gets the close.
int MODULE_GameCloses = 0;

LRESULT GameWindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    if (a_Message == WM_CLOSE)
    {
        ++MODULE_GameCloses;
        return 0;
    }
    return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
}

TEST_F(MessageBoxWindowTest, TheHostsCloseEndsTheBox)
{
    const auto closeOnFirstFrame = [this](const Frame&) { m_Host->PostClose(); };
    EXPECT_EQ(Run("Opslaan?", MB_OKCANCEL, closeOnFirstFrame), 1) << "the frame's close presses Cancel";
    EXPECT_EQ(Run("Opslaan?", MB_YESNO, closeOnFirstFrame), host::MESSAGE_BOX_STOPPED);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &GameWindowProc;
    windowClass.lpszClassName = "Game";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND game =
        CreateWindowExA(0, "Game", "Kadro", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(game, SW_SHOW);
    MODULE_GameCloses = 0;
    bool seen = false;
    m_Host->SetFrameObserver(
        [&](const Frame&)
        {
            if (!seen)
                m_Host->PostClose();
            seen = true;
        });
    EXPECT_EQ(win32::msgbox::RunMessageBoxWindow(win32::msgbox::MakeRequest(game, "Fout", "", MB_YESNO)),
              host::MESSAGE_BOX_STOPPED);
    m_Host->SetFrameObserver(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(IsWindowEnabled(game)) << "the owner is enabled again";
    EXPECT_EQ(MODULE_GameCloses, 0);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_EQ(MODULE_GameCloses, 1) << "the close goes on to the game's window";
    DestroyWindow(game);
}
} // namespace

/*
 * Checks the order in which messages leave the queue, how filters select them, and how keys turn
 * into characters. Tests fill the queue through PostMessageA, PostQuitMessage or the host's
 * keyboard, then drain it with PeekMessageA or GetMessageA. Characters appear only when the loop
 * calls TranslateMessage, which posts them back into the queue being drained. Tests that show a
 * window validate it first, so that painting doesn't mix with the messages under test.
 */
#include "WindowTestSupport.h"

#include "win32/Keyboard.h"

namespace
{
using MessageQueue = win32_test::WindowTest;

TEST_F(MessageQueue, PostedMessagesComeBeforeQuitAndInput)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    // A pending WM_PAINT isn't removed by PM_REMOVE, so without this the loop below would keep
    // finding it and not end.
    ValidateRect(window, nullptr);
    m_Host->PostKey(0x1E, true);
    PostMessageA(window, WM_USER, 1, 2);
    // Quit waits until the posted messages are gone: WM_USER + 1 is posted after it and still
    // comes out first. The key, posted before them all, comes last.
    PostQuitMessage(3);
    PostMessageA(nullptr, WM_USER + 1, 0, 0);

    std::vector<UINT> order;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        order.push_back(message.message);
        if (message.message == WM_QUIT)
        {
            EXPECT_EQ(message.wParam, 3u);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_QUIT, WM_KEYDOWN}));
}

// A key's character is posted, so it is taken before any key still waiting: the
// menu sees a numeric-pad minus as its key-down and then its "-", and only then the next
// key.
TEST_F(MessageQueue, ACharacterFollowsItsKeyDownBeforeTheNextKey)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    ValidateRect(window, nullptr);
    m_Host->PostKey(0x4A, true);
    m_Host->PostKey(0xCD, true);
    std::vector<std::pair<UINT, WPARAM>> order;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        order.emplace_back(message.message, message.wParam);
        // Translating inside the loop puts the "-" in the queue while the right arrow is still
        // waiting there.
        TranslateMessage(&message);
    }
    EXPECT_EQ(order, (std::vector<std::pair<UINT, WPARAM>>{
                         {WM_KEYDOWN, VK_SUBTRACT}, {WM_CHAR, '-'}, {WM_KEYDOWN, VK_RIGHT}}));
}

TEST_F(MessageQueue, FiltersChooseByWindowAndNumber)
{
    // These windows are not visible, so no paint message gets among the posted ones.
    const HWND window = CreateTopLevel(WS_POPUP);
    const HWND child = CreateChild(window, 0, 0, 5, 5, 0);
    const HWND other = CreateTopLevel(WS_POPUP);
    PostMessageA(other, WM_USER, 0, 0);
    PostMessageA(child, WM_USER + 2, 0, 0);
    PostMessageA(window, WM_USER + 1, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);

    MSG message{};
    // The oldest message belongs to the other window and is passed over. PM_NOREMOVE leaves the
    // child's message queued for later.
    ASSERT_TRUE(PeekMessageA(&message, window, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.hwnd, child) << "a window's filter takes its children's messages too";
    ASSERT_TRUE(PeekMessageA(&message, window, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(message.hwnd, window);
    // A window handle of -1 selects only messages posted with a null window.
    ASSERT_TRUE(PeekMessageA(&message, reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 3u);
    // The only WM_USER left belongs to the other window, so this filter finds nothing.
    EXPECT_FALSE(PeekMessageA(&message, window, WM_USER, WM_USER, PM_REMOVE));
    // Without a filter the oldest message comes first, ahead of the child's, which is also still
    // queued.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, other);

    DestroyWindow(other);
    EXPECT_FALSE(PeekMessageA(&message, other, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageA(other, WM_USER, 0, 0));
    // The answer for a destroyed window is -1, not the 0 that stands for WM_QUIT, so a loop that
    // tests only for nonzero would go on.
    EXPECT_EQ(GetMessageA(&message, other, 0, 0), -1);
}

TEST_F(MessageQueue, MessagesOfADestroyedWindowAreDropped)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    PostMessageA(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message{};
    // The message was posted while the window existed, so destroying the window has to take it out
    // of the queue.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, GetMessageAnswersFalseForQuit)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    PostMessageA(window, WM_USER, 0, 0);
    PostQuitMessage(0);
    MSG message{};
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
    // The record is filled in even though the call answers FALSE.
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(MessageQueue, SentMessagesRunAtOnceAndDispatchReachesTheProcedure)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    // The reaction doubles wParam, so the result proves that the procedure ran and that its answer
    // came back: 21 gives 42 when sent, 5 gives 10 when dispatched.
    Reaction() = [](HWND, UINT a_Message, WPARAM a_WParam, LPARAM, LRESULT& a_Result)
    {
        a_Result = static_cast<LRESULT>(a_WParam) * 2;
        return a_Message == WM_USER;
    };
    EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
    MSG message{window, WM_USER, 5, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&message), 10);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
}

TEST_F(MessageQueue, TranslateMessagePostsCharactersOfKeyDowns)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    ValidateRect(window, nullptr);
    struct Stroke
    {
        int ScanCode;
        bool Down;
    };
    // "a", shift "1", Enter, Alt "x", then the releases.
    const Stroke strokes[] = {{0x1E, true},  {0x1E, false}, {0x2A, true}, {0x02, true},
                              {0x02, false}, {0x2A, false}, {0x1C, true}, {0x38, true},
                              {0x2D, true},  {0x2D, false}, {0x38, false}};
    for (const Stroke& stroke : strokes)
    {
        m_Host->PostKey(stroke.ScanCode, stroke.Down);
    }
    std::vector<std::pair<UINT, WPARAM>> characters;
    int keyMessages = 0;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        // The answer tells whether the message was a key message, not whether it made a character:
        // releases and Shift give TRUE too, while the posted characters give FALSE.
        const BOOL isKey = TranslateMessage(&message);
        if (message.message == WM_CHAR || message.message == WM_SYSCHAR)
        {
            EXPECT_FALSE(isKey);
            characters.emplace_back(message.message, message.wParam);
        }
        else
        {
            EXPECT_TRUE(isKey);
            ++keyMessages;
        }
    }
    // One message for each of the eleven strokes, the releases included.
    EXPECT_EQ(keyMessages, 11);
    // Shift turns "1" into "!", and Alt turns the "x" into WM_SYSCHAR. Shift, Alt and the releases
    // add no character.
    EXPECT_EQ(characters, (std::vector<std::pair<UINT, WPARAM>>{
                              {WM_CHAR, 'a'}, {WM_CHAR, '!'}, {WM_CHAR, '\r'}, {WM_SYSCHAR, 'x'}}));
    MSG notAKey{window, WM_USER, 0, 0, 0, {}};
    EXPECT_FALSE(TranslateMessage(&notAKey));
}

// A host that delivers typed text: its characters come in the code page that the text
// calls draw in, after their keys; the keys still make the control characters, and
// Alt with a key its menu character.
TEST_F(MessageQueue, TypedTextBecomesCharactersOfTheCodePage)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    ValidateRect(window, nullptr);
    // From here on printable characters come from PostText, so the "e" key adds no "e" of its own
    // to the list below.
    m_Host->SetDeliversText(true);
    m_Host->PostKey(0x12, true); // "e", which the machine's layout made into "é"
    m_Host->PostText("\xC3\xA9");
    m_Host->PostKey(0x12, false);
    // Eight bytes of UTF-8 make three characters, each one byte in the code page: 0xEB, 0x80 and
    // "?" for the letter it lacks.
    m_Host->PostText("\xC3\xAB\xE2\x82\xAC\xE4\xB8\x80"); // "ë", the euro sign, a letter the code page lacks
    m_Host->PostKey(0x0E, true);                          // Backspace
    m_Host->PostKey(0x38, true);
    m_Host->PostKey(0x2D, true); // Alt "x": the text that may come with it is no character
    m_Host->PostText("x");
    m_Host->PostKey(0x2D, false);
    m_Host->PostKey(0x38, false);
    std::vector<std::pair<UINT, WPARAM>> characters;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        if (message.message == WM_CHAR || message.message == WM_SYSCHAR)
        {
            EXPECT_EQ(message.hwnd, window);
            characters.emplace_back(message.message, message.wParam);
        }
    }
    // The "x" is there once, as WM_SYSCHAR from the key; the text posted with it adds no WM_CHAR.
    EXPECT_EQ(characters, (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 0xE9},
                                                                {WM_CHAR, 0xEB},
                                                                {WM_CHAR, 0x80},
                                                                {WM_CHAR, '?'},
                                                                {WM_CHAR, '\b'},
                                                                {WM_SYSCHAR, 'x'}}));
}
} // namespace

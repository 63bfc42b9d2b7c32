/*
 * Posts scan codes to the headless host and compares two views of the keyboard. GetAsyncKeyState
 * follows the host at once, while GetKeyState changes only as key messages are taken from the
 * queue, which Pump does. The last test calls the layout functions directly, with no window or
 * host. The order of posts, pumps and reads matters, because an asynchronous read also clears the
 * pressed bit of the key it asks about.
 */
#include "WindowTestSupport.h"

#include "win32/Keyboard.h"
#include "win32/KeyboardLayout.h"

namespace
{
using Keyboard = win32_test::WindowTest;

TEST_F(Keyboard, AsyncStateFollowsTheHostAtOnce)
{
    struct Case
    {
        int ScanCode;
        std::vector<int> DownKeys;
    };
    // One scan code can set two virtual keys, the side-neutral one and its own side's. Codes with
    // 0x80 added are the extended twins: 0x4B and 0xCB both give VK_LEFT.
    const Case cases[] = {
        {0x2A, {VK_SHIFT, VK_LSHIFT}},
        {0x36, {VK_SHIFT, VK_RSHIFT}},
        {0x9D, {VK_CONTROL, VK_RCONTROL}},
        {0xB8, {VK_MENU, VK_RMENU}},
        {0x1E, {'A'}},
        {0x4B, {VK_LEFT}},
        {0xCB, {VK_LEFT}},
        {0x9C, {VK_RETURN}},
        {0x0C, {VK_OEM_MINUS}},
    };
    for (const Case& c : cases)
    {
        // There is no Pump before the reads: the state must change without a message being taken.
        m_Host->PostKey(c.ScanCode, true);
        for (int key : c.DownKeys)
        {
            EXPECT_LT(GetAsyncKeyState(key), 0) << std::hex << c.ScanCode << " key " << key;
        }
        m_Host->PostKey(c.ScanCode, false);
        for (int key : c.DownKeys)
        {
            EXPECT_EQ(GetAsyncKeyState(key), 0) << std::hex << c.ScanCode << " key " << key;
        }
    }
    // Zero and 300 lie outside the virtual-key codes and must read as up.
    EXPECT_EQ(GetAsyncKeyState(0), 0);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
}

// Each key keeps its own "pressed since the last read" bit, so that a tap that
// starts and ends between two polls is still seen once.
TEST_F(Keyboard, AsyncStateReportsEachPressOnceOnItsNextRead)
{
    // The unsigned cast lets both bits be compared in one value: 0x8000 is down now, 0x0001 is
    // pressed since the last read.
    const auto async = [](int a_Key) { return static_cast<uint16_t>(GetAsyncKeyState(a_Key)); };
    CreateTopLevel(WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(async(VK_F8), 0);

    m_Host->PostKey(0x42, true); // F8 tapped between two reads.
    m_Host->PostKey(0x42, false);
    Pump();
    EXPECT_EQ(async(VK_F8), 0x0001);
    EXPECT_EQ(async(VK_F8), 0) << "cleared by the read";

    m_Host->PostKey(0x1D, true); // Left Ctrl held.
    Pump();
    EXPECT_EQ(async(VK_CONTROL), 0x8001);
    // The key is still held, but the read above used up its pressed bit.
    EXPECT_EQ(async(VK_CONTROL), 0x8000);
    EXPECT_EQ(async(VK_LCONTROL), 0x8001) << "reading the side-neutral key leaves the side key's bit";
    EXPECT_EQ(async(VK_RCONTROL), 0);

    m_Host->PostMouseButton(host::MouseButton::Right, true);
    m_Host->PostMouseButton(host::MouseButton::Right, false);
    Pump();
    EXPECT_EQ(async(VK_RBUTTON), 0x0001);

    m_Host->PostKey(0x1E, true);
    Pump();
    win32::ResetWindowSystem();
    // Only the low bit is tested, since the host was never told that the key went up.
    EXPECT_EQ(async('A') & 0x0001, 0) << "the reset forgets presses";
}

TEST_F(Keyboard, KeyStateFollowsTheMessagesTaken)
{
    CreateTopLevel(WS_POPUP | WS_VISIBLE);
    m_Host->PostKey(0x2A, true);
    m_Host->PostKey(0x3A, true);
    m_Host->PostKey(0x3A, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "nothing taken yet";

    Pump();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_RSHIFT), 0);
    // Caps Lock went down and up once, so the toggle bit is 1 and the down bit is clear.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1) << "toggled, not down";

    m_Host->PostKey(0x3A, true);
    m_Host->PostKey(0x2A, false);
    Pump();
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    // The second press turns the toggle off while the key is held: negative for down, with the low
    // bit 0.
    EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST(KeyboardLayout, CharactersFollowShiftCapsAndControl)
{
    using win32::keyboard::CharacterFromVirtualKey;
    EXPECT_EQ(CharacterFromVirtualKey('Q', false, false, false), 'q');
    EXPECT_EQ(CharacterFromVirtualKey('Q', true, false, false), 'Q');
    // Shift and Caps Lock cancel each other for letters.
    EXPECT_EQ(CharacterFromVirtualKey('Q', true, true, false), 'q');
    EXPECT_EQ(CharacterFromVirtualKey('C', false, false, true), 3);
    EXPECT_EQ(CharacterFromVirtualKey('7', true, false, false), '&');
    EXPECT_EQ(CharacterFromVirtualKey(VK_OEM_2, true, false, false), '?');
    EXPECT_EQ(CharacterFromVirtualKey(VK_F1, false, false, false), 0);
    EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_VSC), 0x1Eu);
    // The scan code comes back without the extended bit: 0x4D, not 0xCD.
    EXPECT_EQ(MapVirtualKeyA(VK_RIGHT, MAPVK_VK_TO_VSC), 0x4Du);
    EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_CHAR), static_cast<UINT>('A'));
}
} // namespace

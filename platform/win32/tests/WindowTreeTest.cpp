/*
 * Checks the life of windows and the ties between them: registering classes, creating, owning,
 * destroying, the values stored with a window, replacing its procedure and finding it by name.
 * Each test starts with the recording class registered by the fixture and no windows. The order of
 * messages is read from the fixture's log, which RecordingProc fills before a test's reaction or
 * the default procedure sees the message.
 */
#include "WindowTestSupport.h"

namespace
{
using WindowTree = win32_test::WindowTest;

TEST_F(WindowTree, ClassesRegisterOnceWithoutRegardToCase)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "RECORDER";
    // SetUp has already registered "Recorder", so the same name in capitals counts as a duplicate
    // and is refused.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    windowClass.lpszClassName = "Other";
    windowClass.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);

    WNDCLASSA found{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "recorder", &found));
    // The lookup ignores case too, but hands back the name as it was first registered.
    EXPECT_STREQ(found.lpszClassName, kClassName);
    EXPECT_EQ(CreateWindowExA(0, "Missing", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTree, CreationSendsItsMessagesInOrder)
{
    const HWND window = CreateTopLevel(WS_POPUP, 10, 20, 300, 200);
    ASSERT_NE(window, nullptr);
    // WM_SIZE and WM_MOVE follow WM_CREATE, so a procedure that sets up its data in WM_CREATE has
    // it ready when the first size arrives.
    EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(Find(WM_SIZE)->LParam, MAKELPARAM(300, 200));
    EXPECT_EQ(Find(WM_MOVE)->LParam, MAKELPARAM(10, 20));
    char title[16];
    EXPECT_EQ(GetWindowTextA(window, title, sizeof(title)), 6);
    EXPECT_STREQ(title, "Window");
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowTree, RefusedCreationLeavesNoWindow)
{
    Reaction() = [](HWND, UINT a_Message, WPARAM, LPARAM, LRESULT& a_Result)
    {
        if (a_Message == WM_CREATE)
        {
            // A result of -1 from WM_CREATE refuses the window. CreateWindowExA then returns null,
            // yet the half-made window still gets WM_NCDESTROY, where a procedure can release what
            // it set up.
            a_Result = -1;
            return true;
        }
        return false;
    };
    EXPECT_EQ(CreateTopLevel(), nullptr);
    EXPECT_NE(Find(WM_NCDESTROY), nullptr);
}

TEST_F(WindowTree, DestructionReachesParentsAndChildrenInTheirOrder)
{
    const HWND parent = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    const HWND child = CreateChild(parent, 0, 0, 10, 10);
    const HWND grandChild = CreateChild(child, 0, 0, 5, 5);
    ASSERT_TRUE(IsChild(parent, grandChild));
    EXPECT_EQ(GetParent(child), parent);
    Log().clear();

    ASSERT_TRUE(DestroyWindow(parent));

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& received : Log())
    {
        if (received.Message == WM_DESTROY || received.Message == WM_NCDESTROY)
        {
            order.emplace_back(received.Window, received.Message);
        }
    }
    // WM_DESTROY travels from the parent down and WM_NCDESTROY from the deepest child up. A parent
    // told of its destruction can therefore still reach its children, while at its WM_NCDESTROY
    // they have had theirs.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {grandChild, WM_DESTROY},
                                                         {grandChild, WM_NCDESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {parent, WM_NCDESTROY}}));
    for (HWND gone : {parent, child, grandChild})
    {
        EXPECT_FALSE(IsWindow(gone));
        // A message to a destroyed window is dropped with the result 0; it must not reach
        // RecordingProc's class through the old handle.
        EXPECT_EQ(SendMessageA(gone, WM_USER, 0, 0), 0);
        EXPECT_FALSE(DestroyWindow(gone));
    }
    // A handle is never used again, so the old one cannot reach a new window.
    const HWND next = CreateTopLevel();
    EXPECT_NE(next, parent);
    EXPECT_NE(next, child);
    EXPECT_FALSE(IsWindow(parent));
}

TEST_F(WindowTree, ChildCreationNeedsALiveParent)
{
    EXPECT_EQ(CreateChild(nullptr, 0, 0, 1, 1), nullptr);
    const HWND parent = CreateTopLevel();
    DestroyWindow(parent);
    // A handle that was valid once is refused just like null.
    EXPECT_EQ(CreateChild(parent, 0, 0, 1, 1), nullptr);
}

TEST_F(WindowTree, DestroyingAnOwnerDestroysWhatItOwns)
{
    const HWND owner = CreateTopLevel();
    const HWND owned =
        CreateWindowExA(0, kClassName, "Pop-up", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    // The pop-up has no WS_CHILD, so the parent argument makes it an owned window, and GetParent
    // then reports the owner.
    EXPECT_EQ(GetParent(owned), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTree, WindowLongsHoldStylesDataAndTheProcedure)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), static_cast<LONG_PTR>(WS_POPUP));

    LONG_PTR style = GetWindowLongA(window, GWL_STYLE);
    // The cast comes before the complement so that the mask has the full width of the style and
    // clears nothing but WS_POPUP.
    style = (style | WS_CAPTION) & ~static_cast<LONG_PTR>(WS_POPUP);
    SetWindowLongA(window, GWL_STYLE, style);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), static_cast<LONG_PTR>(WS_CAPTION));
    SetWindowLongA(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));

    int data = 0;
    // SetWindowLongA returns the value it replaces, which is 0 in a new window.
    EXPECT_EQ(SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&data)), 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&data));

    // The class asks for 16 extra bytes: two pointer-sized slots.
    EXPECT_EQ(SetWindowLongA(window, 8, 1234), 0);
    EXPECT_EQ(GetWindowLongA(window, 8), 1234);
    // A value must fit wholly inside the extra bytes 0 to 15. Eight bytes from offset 9 would end
    // at byte 16, and offset 16 starts past the end; both give 0, as does an unknown negative
    // index.
    EXPECT_EQ(SetWindowLongA(window, 9, 1), 0);
    EXPECT_EQ(GetWindowLongA(window, 16), 0);
    EXPECT_EQ(GetWindowLongA(window, -100), 0);
}

// A subclass that answers one message itself and hands the rest to the old procedure.
WNDPROC MODULE_OldProcedure = nullptr;

// MODULE_OldProcedure must hold the replaced procedure before a message other than WM_USER gets
// here. WM_USER stops here with 77, so the recording procedure behind it does not log it.
LRESULT Subclass(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    if (a_Message == WM_USER)
    {
        return 77;
    }
    return CallWindowProcA(MODULE_OldProcedure, a_Window, a_Message, a_WParam, a_LParam);
}

TEST_F(WindowTree, SubclassingChainsWindowProcedures)
{
    const HWND window = CreateTopLevel();
    MODULE_OldProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    // The replaced procedure comes back as the very pointer given at registration, so it can be
    // compared and called.
    EXPECT_EQ(MODULE_OldProcedure, &RecordingProc);
    Log().clear();

    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 77);
    SendMessageA(window, WM_USER + 1, 0, 0);
    // Only the message that was passed on shows up in the log, which proves that the chain was
    // used for one and cut for the other.
    EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_USER + 1}));
    // A window never goes without a procedure.
    EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, 0), 0);
    // The refused null left the subclass in place.
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
}
} // namespace

namespace
{
TEST_F(WindowTree, TopLevelWindowsAreFoundByClassAndTitle)
{
    const HWND window = CreateTopLevel();
    ASSERT_NE(window, nullptr);
    const HWND child = CreateChild(window, 0, 0, 10, 10);
    ASSERT_NE(child, nullptr);
    // A null class or title matches anything. Class names are compared without regard to case but
    // titles exactly, which is why "window" finds nothing further down.
    EXPECT_EQ(FindWindowA("recorder", nullptr), window);
    EXPECT_EQ(FindWindowA(nullptr, "Window"), window);
    EXPECT_EQ(FindWindowA(kClassName, "Window"), window);
    // Children are not looked at, and neither are other classes or titles.
    EXPECT_EQ(FindWindowA(nullptr, "Child"), nullptr);
    EXPECT_EQ(FindWindowA("Progman", nullptr), nullptr);
    EXPECT_EQ(FindWindowA(kClassName, "window"), nullptr);
    DestroyWindow(window);
    // The class is still registered here; it is the window that is gone.
    EXPECT_EQ(FindWindowA(kClassName, nullptr), nullptr);
}
} // namespace

/*
 * Checks how keys and mouse movement from a simulated host reach code that asks through an input
 * handle. Input is posted to m_Host, the window collects it in ReadInputDevices or, without
 * DirectInput, takes it from the host more directly, and queries then answer for one handle. While
 * an exclusive handle is active, the other handles see no input. SetActiveInputHandle returns the
 * handle it replaces, so a caller can put it back later.
 */
#include "WexMainWindowTest.h"

#include "win32/Keyboard.h"

using WexInputHandleTest = CWexMainWindowTest;

TEST_F(WexInputHandleTest, AKeyPressedOnTheHostShowsThroughTheActiveHandle)
{
    CWexMainWindow& window = CreateWindow();
    ASSERT_TRUE(window.IsUsingDInput());
    // A reference to the stored pointer, not a copy, so that a test can see it turn null when the
    // handle is destroyed.
    CWexInputHandle*& game = MakeHandle(window, "Game", false);
    EXPECT_EQ(window.SetActiveInputHandle(game), nullptr);

    // The right shift has to show as VK_RSHIFT and as the general VK_SHIFT, but not as VK_LSHIFT.
    m_Host->PostKey(DIK_RSHIFT, true);
    m_Host->PostKey(DIK_NUMPAD8, true);
    EXPECT_FALSE(window.IsKeyDown(VK_SHIFT, game)) << "nothing read yet";
    window.ReadInputDevices();
    EXPECT_TRUE(window.IsKeyDown(VK_SHIFT, game));
    EXPECT_TRUE(window.IsKeyDown(VK_RSHIFT, game));
    EXPECT_FALSE(window.IsKeyDown(VK_LSHIFT, game));
    EXPECT_TRUE(window.IsKeyDown(VK_UP, game)) << "the keypad's 8 is also up";
    EXPECT_FALSE(window.IsKeyDown(VK_NUMPAD0, game)) << "no translation";

    m_Host->PostKey(DIK_RSHIFT, false);
    // The release, like the press, is not seen until the devices are read again.
    window.ReadInputDevices();
    EXPECT_FALSE(window.IsKeyDown(VK_SHIFT, game));
}

TEST_F(WexInputHandleTest, AnExclusiveActiveHandleBlocksEveryOtherHandle)
{
    CWexMainWindow& window = CreateWindow();
    CWexInputHandle*& game = MakeHandle(window, "Game", false);
    CWexInputHandle*& console = MakeHandle(window, "Console", true);
    CWexInputHandle*& debugKeys = MakeHandle(window, "DebugKeys", false);
    window.SetActiveInputHandle(game);
    m_Host->PostKey(DIK_A, true);
    m_Host->PostMouseMotion(4, 6);
    window.ReadInputDevices();

    // A non-exclusive active handle leaves input to every handle.
    EXPECT_TRUE(window.HasInput(console));
    EXPECT_TRUE(window.IsKeyDown('A', debugKeys));

    EXPECT_EQ(window.SetActiveInputHandle(console), game);
    for (CWexInputHandle* blocked : {game, debugKeys})
    {
        EXPECT_FALSE(window.HasInput(blocked));
        EXPECT_FALSE(window.IsKeyDown('A', blocked));
        // Starting at -1 shows that a blocked query writes 0 and does not just leave the variables
        // alone.
        int dx = -1, dy = -1;
        window.GetMouseMovement(dx, dy, blocked);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
    }
    EXPECT_TRUE(window.IsKeyDown('A', console));
    int dx = 0, dy = 0;
    // A query clears the movement it returns. Had the blocked queries done so, 0 would come back
    // here instead of 4 and 6.
    window.GetMouseMovement(dx, dy, console);
    EXPECT_EQ(dx, 4) << "the blocked handles left the movement";
    EXPECT_EQ(dy, 6);

    // Passing the previous handle back restores the earlier state.
    EXPECT_EQ(window.SetActiveInputHandle(game), console);
    EXPECT_TRUE(window.HasInput(debugKeys));
}

TEST_F(WexInputHandleTest, MouseMovementIsCollectedAndCleared)
{
    CWexMainWindow& window = CreateWindow();
    CWexInputHandle*& game = MakeHandle(window, "Game", false);
    window.SetActiveInputHandle(game);

    // Motions between two reads add up: 5 + 2 gives 7 and -3 + 1 gives -2. The second query then
    // finds 0, as the first one took the sum.
    m_Host->PostMouseMotion(5, -3);
    m_Host->PostMouseMotion(2, 1);
    m_Host->PostMouseButton(host::MouseButton::Right, true);
    window.ReadInputDevices();
    EXPECT_TRUE(window.GetRightButton());
    EXPECT_FALSE(window.GetLeftButton());
    int dx = 0, dy = 0;
    window.GetMouseMovement(dx, dy, game);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, -2);
    window.GetMouseMovement(dx, dy, game);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    // Each read replaces what the last one left.
    m_Host->PostMouseMotion(1, 1);
    window.ReadInputDevices();
    // The read before collected 1 and 1, but nobody asked for them. This read finds nothing new
    // and replaces them with 0.
    window.ReadInputDevices();
    window.GetMouseMovement(dx, dy, game);
    EXPECT_EQ(dx, 0);
}

TEST_F(WexInputHandleTest, WithoutDirectInputTheCursorIsHeldAtTheCentre)
{
    // The setting has to be in the file before the window is created, since it decides how that
    // window gets its input.
    m_Game.WriteFile("VEDUZUV.INI", "[Engine]\nUseDirectInput=0\n");
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    window->SetRestrictMouse(true);
    ASSERT_TRUE(window->Create(INSTANCE, "Kadro", WIDTH, HEIGHT, true));
    CWexInputHandle*& game = MakeHandle(*window, "Game", false);
    window->SetMouseCenter(500, 400);
    ProcessAll(*window);

    POINT origin{0, 0};
    ClientToScreen(window->GetHWnd(), &origin);
    // The host takes positions within the window, while the centre and GetCursorPos use the
    // screen, so the origin is subtracted. The target is 509, 396 on the screen, which gives the
    // movement 9, -4 from the centre.
    m_Host->PostMouseMove(500 - origin.x + 9, 400 - origin.y - 4);
    ProcessAll(*window);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 500) << "pulled back to the centre";
    EXPECT_EQ(cursor.y, 400);
    int dx = 0, dy = 0;
    window->GetMouseMovement(dx, dy, game);
    EXPECT_EQ(dx, 9);
    EXPECT_EQ(dy, -4);

    m_Host->PostKey(DIK_LCONTROL, true);
    EXPECT_TRUE(window->IsKeyDown(VK_CONTROL, game)) << "keys come from the host at once";
    m_Host->PostMouseMove(0, 0);
    ProcessAll(*window);
    // Throws away the jump to the window's corner before anyone asks for it, so dx is 0 although
    // the mouse did move.
    window->ClearMouseMovements();
    window->GetMouseMovement(dx, dy, game);
    EXPECT_EQ(dx, 0);
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 500);
}

TEST_F(WexInputHandleTest, BeforeTheFirstActivationKeysComeFromTheHost)
{
    // Create is not called, so the window has never been activated, and the key shows without a
    // ReadInputDevices.
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    CWexInputHandle*& game = MakeHandle(*window, "Game", false);
    m_Host->PostKey(DIK_SPACE, true);
    EXPECT_TRUE(window->IsKeyDown(VK_SPACE, game));
    EXPECT_FALSE(window->IsKeyDown(VK_RETURN, game));
}

TEST_F(WexInputHandleTest, DestroyingTheActiveHandleGivesTheInputBackToTheOthers)
{
    CWexMainWindow& window = CreateWindow();
    CWexInputHandle*& active = MakeHandle(window, "A", true);
    CWexInputHandle*& other = MakeHandle(window, "B", false);
    window.SetActiveInputHandle(active);
    m_Host->PostKey(DIK_A, true);
    window.ReadInputDevices();
    ASSERT_FALSE(window.IsKeyDown('A', other)) << "shut out by the exclusive handle";

    // The key was read while the other handle was shut out, and it stays available: no new read is
    // needed once the exclusive handle is gone.
    window.DestroyInputHandle(active);
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(window.IsKeyDown('A', other));
    EXPECT_EQ(window.SetActiveInputHandle(other), nullptr) << "no handle was left active";
}

TEST_F(WexInputHandleTest, DestroyingAHandleNullsItAndMisusedHandlesAreAssertions)
{
    CWexMainWindow& window = CreateWindow();
    CWexInputHandle*& game = MakeHandle(window, "Game", false);
    CWexInputHandle*& console = MakeHandle(window, "Console", true);
    window.SetActiveInputHandle(console);

    // This handle is not the active one, so destroying it must leave the console active. Setting
    // the console again returns the console itself.
    window.DestroyInputHandle(game);
    EXPECT_EQ(game, nullptr);
    EXPECT_EQ(window.SetActiveInputHandle(console), console) << "another handle stays active";

    // DestroyInputHandle takes the pointer by reference, so null has to come from a variable.
    CWexInputHandle* missing = nullptr;
    EXPECT_WEXASSERT(window.DestroyInputHandle(missing), "a_Handle != 0");
    EXPECT_WEXASSERT(window.SetActiveInputHandle(nullptr), "a_Handle != 0");
    // Made directly and not by the window, which asserts on a handle it does not know.
    CWexInputHandle stranger("Stranger", false);
    CWexInputHandle* strangerPointer = &stranger;
    EXPECT_WEXASSERT(window.DestroyInputHandle(strangerPointer), "false");
}

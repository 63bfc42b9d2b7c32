// The in-game menu in a run of the program on the demo content: the game's own main
// loop on the headless host, with keys posted between its frames as a player types them.
#include "KdGameTest.h"

#include "RunFolder.h"
#include "WexIniFileSystem.h"
#include "ZephEngine.h"
#include "ZephGameState.h"
#include "ZephGameState_GS_MENU.h"
#include "ZephMenuCursor.h"
#include "ZephMenuLayout.h"
#include "ZephScreenShot.h"
#include "ZephSubLevel.h"

#include "dinput/DirectInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace kd_game_test
{
namespace
{
constexpr uint32_t TITLE_COLOUR = 0xB5B5B5;
constexpr uint32_t DISABLED_COLOUR = 0xA0A0A0;

bool IsNear(uint32_t a_Pixel, uint32_t a_Colour, int a_Tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a_Pixel >> shift) & 0xFF) -
                     static_cast<int>((a_Colour >> shift) & 0xFF)) > a_Tolerance)
            return false;
    return true;
}

class CKdGameMenuRunTest : public CKdGameTest
{
protected:
    // The demo content with the driver and mode as the driver dialog chose them last (the
    // headless host takes its OK button), laid out by its own program in the game folder;
    // the test is skipped without the programs.
    void PrepareDemoRun()
    {
        for (const char* program : {"democontent", "fxraster.so"})
            testing_support::SkipTestUnlessBuilt(program);
        ASSERT_TRUE(testing_support::WriteDemoContentInto(m_Game.Path())) << "democontent failed";
        // The game appears at once, without its fade-in.
        m_DefaultIni = m_Game.ReadFile("VEDUZUV.INI").value_or("") + "[GS_GAME]\nFadeInTime=0\n";
        CWexIniFileSystem::DeleteInstance();
        ASSERT_TRUE(InstallGlide());
        m_Game.WriteFile("VEDUZUV.INI", m_DefaultIni + "[Engine]\nDriver=" +
                                            zeph_engine_test::GLIDE_DRIVER_NAME + "\nMode=640x480\n");
        CZephEngine::SetAutoSelectDriverAllowed(false);
        PlayAsTheHero();
    }

    // A run adds every registered 3D bitmap to the world it loads; the tests' file system
    // starts without the registered names, so the menu's bitmaps and the game's black
    // backdrop are added here.
    void AddMenuBitmaps()
    {
        const CZephMenuCursor menuBitmaps;
        const CZephGame::SubLevelPointer& subLevel = Game()->GetCurrentSubLevel();
        for (const auto& bitmap :
             {menuBitmaps.GetMenuBitmap1(), menuBitmaps.GetMenuBitmap2(), Game()->m_BlackBitmapHandle})
            if (!subLevel->GetBitmapHasBeenAdded(bitmap))
                subLevel->AddBitmap(bitmap);
    }

    // Pixels (0x00RRGGBB) of the menu's frame and of the game's frame before it.
    uint32_t Pixel(int a_X, int a_Y) const { return FramePixel(m_MenuFrame, a_X, a_Y); }
    uint32_t GamePixel(int a_X, int a_Y) const { return FramePixel(m_GameFrame, a_X, a_Y); }
    static uint32_t FramePixel(const host::HeadlessHost::Frame& a_Frame, int a_X, int a_Y)
    {
        return a_Frame.Pixels.at(static_cast<size_t>(a_Y) * a_Frame.Width + a_X) & 0xFFFFFF;
    }

    // Pixels of the box of the menu's frame near the colour.
    int CountNear(int a_Left, int a_Top, int a_Right, int a_Bottom, uint32_t a_Colour) const
    {
        return CountNear(m_MenuFrame, {a_Left, a_Top, a_Right, a_Bottom}, a_Colour, 24);
    }
    static int CountNear(const host::HeadlessHost::Frame& a_Frame, const RECT& a_Box, uint32_t a_Colour,
                         int a_Tolerance)
    {
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
            for (int x = a_Box.left; x < a_Box.right; ++x)
                count += IsNear(FramePixel(a_Frame, x, y), a_Colour, a_Tolerance) ? 1 : 0;
        return count;
    }

    host::HeadlessHost::Frame m_GameFrame;
    host::HeadlessHost::Frame m_MenuFrame;
    std::string m_SubLevelName;
};

// Escape during play opens the menu over the level; Down, Down, Enter on its third line
// leaves the game: the run ends with the quit flag and its shutdown, without an error.
TEST_F(CKdGameMenuRunTest, EscapeOpensTheMenuOverLevel1_1AndItsThirdLineEndsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(PrepareDemoRun());
    CZephApplication* application = CZephApplication::Instance();

    // A key counts for an action only once it has been seen up again, so every press
    // spans a frame. Stage by stage, one per presented frame.
    int stage = 0;
    // A run that does not end is closed, and the checks below fail. Frames come faster
    // with more drawing threads: the limit is a time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool closed = false;
    m_Host->SetFrameObserver(
        [&](const host::HeadlessHost::Frame& a_Frame)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                closed = true;
                m_Host->PostClose();
                return;
            }
            switch (stage)
            {
            case 0: // Playing, faded in: the level is on the screen.
                if (Game()->GetCurrentState() != GS_GAME || Game()->GetState(GS_GAME)->GetFadeState() != 2)
                    return;
                m_GameFrame = a_Frame;
                m_SubLevelName = Game()->GetCurrentSubLevel()->GetName();
                AddMenuBitmaps();
                m_Host->PostKey(DIK_ESCAPE, true);
                break;
            case 1:
            case 2:
            case 3: // Escape held over three frames; the menu opens on the way.
                if (stage == 3)
                    m_Host->PostKey(DIK_ESCAPE, false);
                break;
            case 4:
                m_MenuFrame = a_Frame;
                for (int key : {DIK_DOWN, DIK_DOWN, DIK_RETURN})
                {
                    m_Host->PostKey(key, true);
                    m_Host->PostKey(key, false);
                }
                break;
            default:
                return;
            }
            ++stage;
        });
    // The program's run: window, engine, level structure, intro, main loop, shutdown.
    application->Start();
    m_Host->SetFrameObserver(nullptr);

    EXPECT_EQ(m_SubLevelName, "SubLevel1_1");
    EXPECT_TRUE(application->GetQuit());
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr) << "the shutdown has freed the engine";
    EXPECT_EQ(ErrorLog().find("caught"), std::string::npos) << ErrorLog();
    EXPECT_FALSE(closed) << "the run ended by the menu; it stopped at stage " << stage;
    ASSERT_EQ(m_MenuFrame.Width, 640);
    ASSERT_EQ(m_MenuFrame.Height, 480);
    const std::filesystem::path shot = m_Game.HostPath("kd-menu-run.png");
    EXPECT_TRUE(zeph_testing::WriteFramePng(m_MenuFrame, shot));
    std::error_code error;
    std::filesystem::copy_file(shot, "/tmp/kd-menu-run.png",
                               std::filesystem::copy_options::overwrite_existing, error);

    // The game's black picture darkens the level between the bars.
    const int barTop = static_cast<int>(ZEPH_MENU_TOP_BAR_BOTTOM * 480.0f) + 2;
    const int barBottom = static_cast<int>(ZEPH_MENU_BOTTOM_BAR_TOP * 480.0f) - 2;
    int darker = 0;
    int brighter = 0;
    for (int y = barTop; y < barBottom; y += 4)
        for (int shift : {0, 8, 16})
        {
            const int menu = static_cast<int>((Pixel(600, y) >> shift) & 0xFF);
            const int game = static_cast<int>((GamePixel(600, y) >> shift) & 0xFF);
            darker += menu < game ? 1 : 0;
            brighter += menu > game ? 1 : 0;
        }
    EXPECT_GT(darker, (barBottom - barTop) / 8) << "the black backdrop lies over the level";
    EXPECT_EQ(brighter, 0) << "the black backdrop lies over the level";
    // Both bars cover the level.
    EXPECT_NE(Pixel(8, 4), GamePixel(8, 4)) << "the top bar";
    EXPECT_NE(Pixel(8, 476), GamePixel(8, 476)) << "the bottom bar";
    // The title "Menu" in the middle of the top bar, in the title's grey.
    EXPECT_GT(CountNear(260, 0, 380, barTop - 2, TITLE_COLOUR),
              20 + CountNear(0, 0, 120, barTop - 2, TITLE_COLOUR));
}
// The brightness slider of the display menu applies its value under the wait text: the
// run draws a frame of the menu while the cursor waits, the text in its title bar turned
// from the title's grey to the grey of disabled lines.
TEST_F(CKdGameMenuRunTest, TheBrightnessSliderShowsItsWaitFrameInTheRun)
{
    ASSERT_NO_FATAL_FAILURE(PrepareDemoRun());
    CZephApplication* application = CZephApplication::Instance();

    int stage = 0;
    bool waited = false;
    host::HeadlessHost::Frame beforeWait;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    m_Host->SetFrameObserver(
        [&](const host::HeadlessHost::Frame& a_Frame)
        {
            const auto* menuState = dynamic_cast<CZephGameState_GS_MENU*>(Game()->GetState(GS_MENU));
            const CZephMenuCursor* cursor = menuState ? menuState->GetMenuCursor() : nullptr;
            if (cursor && cursor->IsWaiting() && !waited)
            {
                waited = true;
                m_MenuFrame = a_Frame;
            }
            else if (cursor && !waited)
                beforeWait = a_Frame;
            if (waited || std::chrono::steady_clock::now() > deadline)
            {
                m_Host->PostClose();
                return;
            }
            switch (stage)
            {
            case 0:
                if (Game()->GetCurrentState() != GS_GAME || Game()->GetState(GS_GAME)->GetFadeState() != 2)
                    return;
                AddMenuBitmaps();
                m_Host->PostKey(DIK_ESCAPE, true);
                break;
            case 1:
            case 2:
            case 3:
                if (stage == 3)
                    m_Host->PostKey(DIK_ESCAPE, false);
                break;
            case 4: // The display menu, its brightness slider one step up.
                for (int key : {DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_RETURN, DIK_RIGHT})
                {
                    m_Host->PostKey(key, true);
                    m_Host->PostKey(key, false);
                }
                break;
            default:
                return;
            }
            ++stage;
        });
    application->Start();
    m_Host->SetFrameObserver(nullptr);

    ASSERT_TRUE(waited) << "the slider waited; the run stopped at stage " << stage;
    ASSERT_EQ(m_MenuFrame.Width, 640);
    const std::filesystem::path shot = m_Game.HostPath("kd-menu-wait.png");
    EXPECT_TRUE(zeph_testing::WriteFramePng(m_MenuFrame, shot));
    std::error_code error;
    std::filesystem::copy_file(shot, "/tmp/kd-menu-wait.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    // The title bar of the frame before, with the display menu's title, and of the wait.
    const RECT title = {200, 0, 440, static_cast<int>(ZEPH_MENU_TOP_BAR_BOTTOM * 480.0f) - 2};
    ASSERT_EQ(beforeWait.Width, 640) << "a menu frame before the wait";
    const int titleBefore = CountNear(beforeWait, title, TITLE_COLOUR, 8);
    const int disabledBefore = CountNear(beforeWait, title, DISABLED_COLOUR, 8);
    const int titleWaiting = CountNear(m_MenuFrame, title, TITLE_COLOUR, 8);
    const int disabledWaiting = CountNear(m_MenuFrame, title, DISABLED_COLOUR, 8);
    EXPECT_GT(titleBefore, 20);
    EXPECT_LT(disabledBefore, titleBefore / 4) << "the title before the wait";
    EXPECT_GT(disabledWaiting, 20);
    EXPECT_LT(titleWaiting, disabledWaiting / 4) << "the wait text";
}
} // namespace
} // namespace kd_game_test

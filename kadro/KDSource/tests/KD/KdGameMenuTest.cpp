// The in-game menus over the running game: continuing, restarting, the options' values and
// where they are stored, and the refusal outside the game state.
#include "KdGameTest.h"

#include "WexFloatSetting.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephGameMenuOptions.h"
#include "ZephPlayerFile.h"
#include "ZephSoundSystem.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
class CKdGameMenuTest : public CKdGameTest
{
protected:
    // Keys pressed and released, waiting in the window's queue for the menu.
    void Type(std::initializer_list<int> a_ScanCodes)
    {
        // DisplayMenu runs the menu to its end before it returns, so its keys must be in the queue
        // beforehand. Each key gets a press and then a release, in the order of the list.
        for (int scanCode : a_ScanCodes)
        {
            m_Host->PostKey(scanCode, true);
            m_Host->PostKey(scanCode, false);
        }
    }
};

TEST_F(CKdGameMenuTest, ContinuePlaysOnWhileRestartWaitsForTheNextFrame)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    CKDGame* game = Game();
    Type({DIK_RETURN});
    EXPECT_TRUE(game->DisplayMenu());
    // An empty name means that no change of sub level was asked for.
    EXPECT_EQ(game->GetNewSubLevelName(), "");
    EXPECT_FALSE(CZephApplication::Instance()->GetQuit());
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);

    // One step down from the first line reaches restart. The menu only leaves "restart" as the
    // requested sub level name; the current sub level is not replaced inside the call.
    Type({DIK_DOWN, DIK_RETURN});
    EXPECT_TRUE(game->DisplayMenu());
    EXPECT_EQ(game->GetNewSubLevelName(), "restart");
    EXPECT_FALSE(CZephApplication::Instance()->GetQuit());
}

TEST_F(CKdGameMenuTest, OutsideTheGameStateTheMenuIsRefusedAndLogged)
{
    StartGame();
    if (IsSkipped())
        return;
    // EnterGameState is left out on purpose: StartGame alone does not bring the game into GS_GAME.
    EXPECT_FALSE(Game()->DisplayMenu());
    EXPECT_THAT(ErrorLog(), testing::HasSubstr("CZephGame::DisplayMenu(): menu can only be invoked during GS_GAME"));
}

TEST_F(CKdGameMenuTest, TheOptionsShowTheNearestValuesAndStoreWhatIsSet)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    CZephEngine* engine = CZephEngine::Instance();
    // These start values match none of the expected ones, so a getter that left its arguments
    // untouched would fail the checks.
    int value = -1;
    bool enabled = false;
    engine->SetGamma(1.25f);
    ZephGetBrightness(&value, &enabled, MAX_MENU_GAMMA_VALUE);
    EXPECT_EQ(value, 2) << "midway between 1.0 and 1.5 shows the lower";
    EXPECT_TRUE(enabled);
    ZephSetBrightness(3, MAX_MENU_GAMMA_VALUE);
    EXPECT_FLOAT_EQ(engine->GetGamma(), 1.5f);
    EXPECT_THAT(m_Game.ReadFile("Settings/Player1.ini").value_or(""), testing::HasSubstr("Gamma=1.500000"));

    engine->GetSoundSystem()->SetMasterVolume(0.9f);
    ZephGetVolume(&value, &enabled, 10);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(enabled, CZephSoundSystem::IsSoundAllowed() && engine->GetSoundSystem()->IsInitialized());
    // This switch belongs to the class and not to one sound system, so it is turned on again below
    // before the volume is set.
    CZephSoundSystem::SetSoundAllowed(false);
    ZephGetVolume(&value, &enabled, 10);
    EXPECT_FALSE(enabled) << "shown, but not to be used, while sound is not allowed";
    CZephSoundSystem::SetSoundAllowed(true);
    // Step 5 of 10 gives a master volume of 0.5, while the player file keeps the same setting as a
    // percentage, 50.
    ZephSetVolume(5, 10);
    EXPECT_FLOAT_EQ(engine->GetSoundSystem()->GetMasterVolume(), 0.5f);
    // The player file's music volume, which the next run's game starts its music with.
    EXPECT_THAT(m_Game.ReadFile("Settings/Player1.ini").value_or(""),
                testing::HasSubstr("MusicVolume=50.000000"));

    ZephSetScreenSize(0, MAX_MENU_SCREEN_SIZE);
    EXPECT_FLOAT_EQ(engine->GetCurrentCamera()->GetRenderRectPercentage(), 60.0f);
    ZephGetScreenSize(&value, &enabled, MAX_MENU_SCREEN_SIZE);
    EXPECT_EQ(value, 0);

    // The value 0.625 lies 0.125 from both 0.5 and 0.75, and all three are exact as floats, so it
    // is a true tie and the lower index 0 wins. The value 9.0 lies beyond the table and gives its
    // last index, 2.
    const float table[] = {0.5f, 0.75f, 1.0f};
    EXPECT_EQ(ZephFindNearestValue(0.625f, table, 3), 0);
    EXPECT_EQ(ZephFindNearestValue(9.0f, table, 3), 2);
}
} // namespace
} // namespace kd_game_test

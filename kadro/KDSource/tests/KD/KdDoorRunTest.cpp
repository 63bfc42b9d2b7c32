// Whole runs of "kadro -game" on the demo content, on the headless host: right held from
// the first frame of play walks the hero along the start wall of Level1_1 to the door
// there ("Door1", open on touch), which opens as he comes near; the button on the ledge
// ("Switch1") opens the vault door ("Kluis") through the level's script.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "ZephButtonModel.h"
#include "ZephDoorModel.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <string>

namespace kd_game_test
{
namespace
{
template <typename T> T* Find(CZephSubLevel& a_SubLevel, const std::string& a_WexName)
{
    for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
        if (auto* object = dynamic_cast<T*>(node->m_Object); object && object->GetWexName() == a_WexName)
            return object;
    return nullptr;
}

using KdDoorRunTest = CKdDemoRunTest;

TEST_F(KdDoorRunTest, InLevel1_1TheDoorOpensAsTheHeroWalksUp)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    int playFrames = 0;
    int openedAt = -1;
    bool closedAtStart = false;
    kyVec3d heroStart = {};
    kyVec3d heroAtOpening = {};
    RunGame(
        [&](const Frame&)
        {
            CKDGame* game = Game();
            CZephSubLevel* subLevel = game->GetCurrentSubLevel().Get();
            auto* hero = subLevel ? dynamic_cast<CKDPlayer*>(subLevel->GetPlayer()) : nullptr;
            if (game->GetCurrentState() != GS_GAME || hero == nullptr)
                return;
            auto* door = Find<CZephDoorModel>(*subLevel, "Door1");
            ++playFrames;
            if (playFrames == 1)
            {
                closedAtStart = door != nullptr && door->IsClosed();
                heroStart = hero->GetPosition();
                m_Host->PostKey(DIK_RIGHT, true);
            }
            if (openedAt < 0 && door != nullptr && !door->IsClosed())
            {
                openedAt = playFrames;
                heroAtOpening = hero->GetPosition();
                m_Host->PostKey(DIK_RIGHT, false);
            }
            if (openedAt >= 0 || playFrames > 3000)
                CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_TRUE(closedAtStart) << "the door starts closed";
    ASSERT_GT(openedAt, 1) << "the door did not open in " << playFrames << " frames; the hero from x "
                           << heroStart.X << " to " << heroAtOpening.X;
    EXPECT_GT(heroAtOpening.X - heroStart.X, 10.0f) << "the hero walked up to it";
    EXPECT_THAT(ErrorLog(), ::testing::Not(::testing::HasSubstr("caught")));
    EXPECT_THAT(ErrorLog(), ::testing::Not(::testing::HasSubstr("bytes of data"))) << "an entity is short";
}

// The button is pressed as the hero's touch presses it; the script's switch handler opens
// the vault, which stays shut until then.
TEST_F(KdDoorRunTest, InLevel1_1TheButtonOnTheLedgeOpensTheVault)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    int playFrames = 0;
    int pressedAt = -1;
    int openedAt = -1;
    RunGame(
        [&](const Frame&)
        {
            CKDGame* game = Game();
            CZephSubLevel* subLevel = game->GetCurrentSubLevel().Get();
            if (game->GetCurrentState() != GS_GAME || subLevel == nullptr || subLevel->GetPlayer() == nullptr)
                return;
            auto* vault = Find<CZephDoorModel>(*subLevel, "Kluis");
            auto* button = Find<CZephButtonModel>(*subLevel, "Switch1");
            ++playFrames;
            if (vault != nullptr && !vault->IsClosed() && openedAt < 0)
                openedAt = playFrames;
            if (playFrames == 50 && button != nullptr && openedAt < 0)
            {
                button->RequestSwitch();
                pressedAt = playFrames;
            }
            if (openedAt >= 0 || playFrames > 500)
                CZephApplication::Instance()->SetQuit(true);
        });

    ASSERT_EQ(pressedAt, 50) << "the vault was open before the button was pressed, or there is no button";
    EXPECT_GT(openedAt, pressedAt) << "the vault did not open in " << playFrames - pressedAt << " frames";
    EXPECT_THAT(ErrorLog(), ::testing::Not(::testing::HasSubstr("Can't call script event")));
}
} // namespace
} // namespace kd_game_test

// A whole run of "kadro -game" on the demo content, on the headless host: right held from
// the first frame of play walks the hero along the start wall of Level1_1 to the door
// there ("Door1", open on touch), which opens as he comes near.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "ZephDoorModel.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <string>

namespace kd_game_test
{
namespace
{
CZephDoorModel* FindDoor(CZephSubLevel& a_SubLevel, const std::string& a_WexName)
{
    for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
        if (auto* door = dynamic_cast<CZephDoorModel*>(node->m_Object);
            door && door->GetWexName() == a_WexName)
            return door;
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
            CZephDoorModel* door = FindDoor(*subLevel, "Door1");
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
} // namespace
} // namespace kd_game_test

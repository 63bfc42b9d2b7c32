// The sub level's player picks items up: its HUD hears of each item taken, and an item
// out of the world still gets the actor's frame call.
#include "ZephPlayerTest.h"

#include "ZephTestCoin.h"

#include <gtest/gtest.h>

namespace zeph_player_test
{
namespace
{
class ZephItemPickUpTest : public CZephPlayerTest
{
protected:
    void SetUp() override
    {
        CZephPlayerTest::SetUp();
        // The settings are written and read before an item is made. An empty section leaves the
        // defaults in force, among them the 20 second respawn time.
        m_Game.WriteFile("Settings/Items.ini", "[General]\n");
        CZephItem::ReadSettings();
        EnterRoomWith(PlayerStart({-64.0f, FLOOR_Y, 64.0f}, 0.0f));
        m_Player = CreatePlayer();
    }

    CZephTestCoin* AddCoin(bool a_Respawns, bool a_CanBeTaken = true)
    {
        auto* coin = new CZephTestCoin(a_Respawns, a_CanBeTaken);
        coin->SetEnabled(true);
        // The coin lies 128 units from the player's start. The tests call OnCollide themselves, so
        // a pick-up happens when they say so and not because the two touch.
        coin->SetPosition({64.0f, -64.0f, 64.0f});
        m_SubLevel->AddGameObject(coin);
        return coin;
    }

    CTestPlayer* m_Player = nullptr;
};
} // namespace

TEST_F(ZephItemPickUpTest, OnlyThePlayerTakesAnItemThatMayBeTakenAndItsHUDHearsOfIt)
{
    CZephTestCoin* coin = AddCoin(false);
    CZephTestCoin* fixed = AddCoin(false, false);
    // Two refusals for different reasons: the first coin may be taken but meets another item, the
    // second meets the player but may not be taken.
    coin->OnCollide(fixed);
    fixed->OnCollide(m_Player);
    EXPECT_EQ(coin->m_PickUps, 0);
    EXPECT_EQ(fixed->m_PickUps, 0);
    EXPECT_EQ(m_Player->HUD().m_PickUps, 0) << "nothing taken, nothing told";

    coin->OnCollide(m_Player);
    // The second collision finds the item already picked up, so neither the coin nor the HUD
    // counts it again.
    coin->OnCollide(m_Player);
    EXPECT_EQ(coin->m_PickUps, 1);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_PICKED_UP);
    EXPECT_EQ(m_Player->HUD().m_PickUps, 1) << "once, for the one taken";

    // Without respawn the item settles out of the world.
    coin->OnFrameCall(1000, 16);
    coin->OnFrameCall(1016, 16);
    // ITEM_PRESENT does not mean the item can be seen: one that never respawns ends in this state
    // too, so IsInWorld has to be asked as well.
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_PRESENT);
    EXPECT_FALSE(coin->IsInWorld());
}

TEST_F(ZephItemPickUpTest, AnItemOutOfTheWorldStillGetsTheActorsFrameCall)
{
    CZephTestCoin* coin = AddCoin(true);
    coin->OnFrameCall(1000, 16);
    coin->OnCollide(m_Player);
    coin->OnFrameCall(1016, 16);
    ASSERT_FALSE(coin->IsInWorld());
    // Counted from after the item has left the world, so the two later frames are the only ones
    // measured. They end 32 ms after the wait began, far short of the respawn time.
    const int before = coin->GetFrameCallCount();
    coin->OnFrameCall(1032, 16);
    coin->OnFrameCall(1048, 16);
    EXPECT_FALSE(coin->IsInWorld()) << "still waiting to respawn";
    EXPECT_EQ(coin->GetFrameCallCount(), before + 2);
}
} // namespace zeph_player_test

// Items hover above their floor, are taken by their sub level's player only, and a
// respawning item grows back into view once the respawn time has passed.
#include "ZephActorWorldTest.h"

#include "ZephTestCoin.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
class ZephItemTest : public CZephActorWorldTest
{
protected:
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        // The float phase comes from a count shared by all items; without the reset it would
        // depend on how many items earlier tests had made.
        CZephItem::ResetFloatPhasesForTests();
    }

    // Items.ini of the text, read before anything else reads it.
    void UseSettings(const std::string& a_Ini)
    {
        // Items take their settings from what ReadSettings last stored, so this has to run before
        // a test adds its coins.
        m_Game.WriteFile("Settings/Items.ini", a_Ini);
        CZephItem::ReadSettings();
    }

    CZephTestCoin* AddCoin(bool a_Respawns, bool a_CanBeTaken = true)
    {
        auto* coin = new CZephTestCoin(a_Respawns, a_CanBeTaken);
        coin->SetEnabled(true);
        AddActor(coin, {64.0f, -64.0f, 64.0f});
        return coin;
    }

    static constexpr float PI = std::numbers::pi_v<float>;
};
} // namespace

TEST_F(ZephItemTest, SettingsAndFloatPhasesOfSuccessiveItems)
{
    UseSettings("[General]\nRespawnTime=2.5009\nItemYOffset=10\nFloat=1\nFloatSpeed=0\n");
    const SZephItemSettings& settings = CZephItem::GetItemSettings();
    // Seconds become whole milliseconds by cutting: 2.5009 s is 2500.9 ms and gives 2500, where
    // rounding would give 2501.
    EXPECT_EQ(settings.m_RespawnTime, 2500);
    EXPECT_FLOAT_EQ(settings.m_ItemYOffset, 10.0f);
    EXPECT_TRUE(settings.m_Float);
    // A FloatSpeed of 0 does not stop the phase: its speed comes out as one full turn.
    EXPECT_FLOAT_EQ(settings.m_FloatPhaseSpeed, 2.0f * PI);

    std::vector<float> phases;
    for (int i = 0; i < 5; ++i)
    {
        // Each coin is gone before the next is made, so the phase follows the number of items
        // created and not the number alive.
        CZephTestCoin coin(true);
        phases.push_back(coin.GetFloatPhase());
        // The figure has no "bounce": the item does not float.
        EXPECT_FALSE(coin.GetFloat());
    }
    // Successive items are a quarter turn apart. The fourth would reach 2 * PI and starts again at
    // 0, so neighbouring items do not move in step.
    EXPECT_EQ(phases, (std::vector<float>{PI / 2.0f, PI, 3.0f * PI / 2.0f, 0.0f, PI / 2.0f}));
}

TEST_F(ZephItemTest, ARespawnTimeBeyondTheClocksRangeIsReportedAndHeld)
{
    UseSettings("[General]\nRespawnTime=1e30\n");
    // The limit is in milliseconds and stays below half the range of an int, which leaves room to
    // add it to a clock time.
    EXPECT_EQ(CZephItem::GetItemSettings().m_RespawnTime, 1000000000);
    EXPECT_NE(m_Game.ReadFile("ZephError01.log").value_or("").find("Items.ini: RespawnTime"),
              std::string::npos);
}

TEST_F(ZephItemTest, TakenAt5000ReappearsAfter25000AndIsPresent20SecondsLater)
{
    UseSettings("[General]\n");
    EnterRoom();
    CZephTestCoin* coin = AddCoin(true);
    // One frame runs before the pick-up, which shows that an item can be taken while it is still
    // appearing.
    coin->OnFrameCall(4984, 16);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_APPEARING);
    EXPECT_TRUE(coin->TryPickUp());
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_PICKED_UP);
    // The wait is counted from this frame and not from the pick-up itself. It has to exceed 20000
    // ms: at 25000 the item still waits, and 25001 ends it.
    coin->OnFrameCall(5000, 16);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_WAITING);
    EXPECT_FALSE(coin->IsInWorld());
    // A waiting item refuses, and the refusal leaves the pick-up count alone, which is why it is
    // still 1 at the end.
    EXPECT_FALSE(coin->TryPickUp());

    coin->OnFrameCall(25000, 20000);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_WAITING);
    coin->OnFrameCall(25001, 1);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_APPEARING);

    // Rising from the floor to the hover height in the first second.
    int now = 25001;
    for (const int step : {500, 500})
    {
        now += step;
        // The height grows in a straight line over the first 1000 ms: 500 ms gives 9 units, 1000
        // ms the full 18.
        coin->OnFrameCall(now, step);
        EXPECT_TRUE(coin->IsInWorld());
        EXPECT_NEAR(coin->GetPosition().Y - coin->GetBasePosition().Y,
                    18.0f * coin->GetAppearTime() / 1000.0f, 1e-3f);
    }
    // This is 26001 + 19000 = 45001, exactly 20000 ms after the item reappeared. Again the limit
    // itself is not enough, and the next millisecond makes the item present.
    coin->OnFrameCall(now + 19000, 19000);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_APPEARING);
    coin->OnFrameCall(now + 19001, 1);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_PRESENT);
    EXPECT_FLOAT_EQ(coin->GetScale().X, 1.0f);
    EXPECT_EQ(coin->m_PickUps, 1);
}

TEST_F(ZephItemTest, UnseenBeforeItsFirstFrameAndDestroyedInAnyCase)
{
    UseSettings("[General]\n");
    EnterRoom();
    CZephTestCoin* coin = AddCoin(false);
    coin->OnRender();
    // Until a frame has set it up, the item is drawn at a thousandth of its size, too small to
    // notice at a place it may not keep.
    EXPECT_FLOAT_EQ(coin->GetScale().X, 0.001f);
    coin->OnFrameCall(1000, 16);
    // An item that does not respawn skips the growing: its first frame gives it full size and the
    // full hover height at once.
    EXPECT_FLOAT_EQ(coin->GetScale().X, 1.0f);
    EXPECT_NEAR(coin->GetPosition().Y - coin->GetBasePosition().Y, 18.0f, 1e-3f);
    EXPECT_TRUE(coin->OnCommand("destroy", nullptr, {}));
    // The command marks the coin and does not delete it on the spot, so the pointer can still be
    // asked here.
    EXPECT_TRUE(coin->GetScheduledForDestroy());
}

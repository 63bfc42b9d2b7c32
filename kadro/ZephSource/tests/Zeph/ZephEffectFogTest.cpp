// The fog object writes its values into the engine wrapper's fog settings while it is in
// its sub level, moves the fog end with the player's distance, and switches the fog off
// when it leaves.
#include "ZephEffectFog.h"
#include "ZephEffectObjectTest.h"

#include "ZephBitmapMgr.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephTestPlayer.h"

#include "glide/BoardState.h"

#include <array>

namespace
{
// Checks the fog object through what it leaves behind: the engine's distance fog settings and,
// after a rendered frame, the state of the Glide board. A test describes the fog as level text,
// enters a room with it and adds the object, which writes its settings on joining. Later frame
// calls, commands and removal change those settings. The m_Changed flag tells whether something
// was written, so tests clear it before the step they watch.
class ZephEffectFogTest : public CZephEffectObjectTest
{
protected:
    // Takes both distances in one string, "100 900" giving a minimum of 100 and a maximum of 900.
    // Without a space both get the whole text, since npos + 1 wraps to 0.
    static worldfiles::Entity Fog(const std::string& a_Distances, int a_DistanceDependent = 0,
                                  int a_FogOn = 1)
    {
        const size_t space = a_Distances.find(' ');
        return {{"classname", "EffectFogEntity"},
                {"origin", "10 20 30"},
                {"name", "Mist"},
                {"color", "128 128 160"},
                {"mindistance", a_Distances.substr(0, space)},
                {"maxdistance", a_Distances.substr(space + 1)},
                {"distancedependent", std::to_string(a_DistanceDependent)},
                {"fogon", std::to_string(a_FogOn)}};
    }

    CZephEffectFog* AddFog() { return AddFirst<CZephEffectFog, SZephEffectFogEntity>("EffectFogEntity"); }

    // Returns a reference to the live settings, so a test can also reset them through it.
    CDistanceFogSettings& Engine() const { return m_Engine->m_DistanceFog; }

    // A stand-in player at a position, in a room without its own; the test takes it out of
    // the player's role again.
    CZephGO* AddPlayer(const kyVec3d& a_Position)
    {
        CZephActor* player = AddActor(NewActor("Player#0"), a_Position);
        m_SubLevel->SetPlayer(player);
        return player;
    }
};
} // namespace

TEST_F(ZephEffectFogTest, JoiningWritesTheEntitysFogAndLaterFramesWriteNothing)
{
    EnterRoomWithEffects({Fog("100 900")});
    // The settings are cleared after entering the room and before the fog is added, so everything
    // checked below was written by the joining object.
    Engine() = CDistanceFogSettings();
    Engine().m_Changed = false;
    CZephEffectFog* fog = AddFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->GetName(), "Mist#0");
    EXPECT_EQ(fog->GetWexName(), "Mist");
    EXPECT_TRUE(fog->GetEnabled());
    EXPECT_TRUE(Engine().m_Changed);
    EXPECT_TRUE(Engine().m_Enabled);
    // The level gives three colour components; the fourth is expected as zero.
    EXPECT_EQ(std::vector<float>(std::begin(Engine().m_Color), std::end(Engine().m_Color)),
              (std::vector<float>{128.0f, 128.0f, 160.0f, 0.0f}));
    EXPECT_FLOAT_EQ(Engine().m_Start, 100.0f);
    EXPECT_FLOAT_EQ(Engine().m_End, 900.0f);

    Engine().m_Changed = false;
    fog->OnFrameCall(1000, 20);
    fog->OnFrameCall(1020, 20);
    EXPECT_FALSE(Engine().m_Changed) << "nothing changed, nothing applied";
}

TEST_F(ZephEffectFogTest, TheNextFrameGivesTheRasteriserTheFogColourAndTable)
{
    EnterRoomWithEffects({Fog("100 900")});
    // Frames with fog start with the hide-fog bitmap, which a world must list.
    m_SubLevel->AddBitmap(m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("hidefog.bmp"));
    CZephEffectFog* fog = AddFog();
    ASSERT_NE(fog, nullptr);
    // The settings reach the board when a frame is drawn, so a whole frame has to pass before its
    // state is read.
    m_Engine->BeginFrame();
    m_Engine->EndFrame();
    const glide::BoardState& board = glide::State();
    EXPECT_EQ(board.m_FogMode, GR_FOG_WITH_TABLE);
    // The entity's third component, 160, lands in bits 16 to 23, and the first one in the lowest
    // byte.
    EXPECT_EQ(board.m_FogColor, GrColor_t{160u << 16 | 128u << 8 | 128u});
    // The reference table comes from the Glide utility itself, with both distances multiplied by
    // the camera's depth scale.
    std::array<GrFog_t, GR_FOG_TABLE_SIZE> expected{};
    guFogGenerateLinear(expected.data(), 100.0f * CZephCamera::HARDWARE_ZSCALE,
                        900.0f * CZephCamera::HARDWARE_ZSCALE);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(board.m_FogTable)));
    EXPECT_EQ(board.m_FogTable[0], 0) << "no fog before the start";
    EXPECT_EQ(board.m_FogTable[GR_FOG_TABLE_SIZE - 1], 255) << "all fog beyond the end";

    fog->OnCommand("disable", nullptr, {});
    m_Engine->BeginFrame();
    m_Engine->EndFrame();
    EXPECT_EQ(glide::State().m_FogMode, GR_FOG_DISABLE);
}

TEST_F(ZephEffectFogTest, ADistanceDependentFogEndsTwiceThePlayersDistanceFurther)
{
    EnterRoomWithEffects({Fog("100 900", 1)});
    // The room brings its own player, who must go first so that the case without a player can be
    // seen.
    ZephRemovePlayerForTests(*m_SubLevel);
    CZephEffectFog* fog = AddFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_FLOAT_EQ(Engine().m_End, 900.0f) << "no player: the maximum distance";
    CZephGO* player = AddPlayer(fog->GetPosition());
    fog->OnFrameCall(1000, 20);
    EXPECT_FLOAT_EQ(Engine().m_End, 900.0f);
    // The fog stands at x 10, so this is 150 away along one axis. The end becomes 900 + 2 * 150 =
    // 1200.
    player->SetPosition({10.0f + 150.0f, 20.0f, 30.0f});
    Engine().m_Changed = false;
    fog->OnFrameCall(1020, 20);
    EXPECT_FLOAT_EQ(fog->GetPlayerDistance(), 150.0f);
    EXPECT_FLOAT_EQ(Engine().m_End, 1200.0f);
    EXPECT_TRUE(Engine().m_Changed);
    m_SubLevel->SetPlayer(nullptr);
    fog->OnFrameCall(1040, 20);
    EXPECT_FLOAT_EQ(Engine().m_End, 900.0f) << "no player any more";
}

TEST_F(ZephEffectFogTest, CommandsSwitchTheFogAndLeavingSwitchesItOffUntilEnabled)
{
    EnterRoomWithEffects({Fog("100 900", 0, 0)});
    CZephEffectFog* fog = AddFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(Engine().m_Enabled) << "fog off in the entity";
    // Command names are matched without regard to case, as the mixed spellings here and below
    // show.
    EXPECT_TRUE(fog->OnCommand("ENABLE", nullptr, {}));
    EXPECT_TRUE(Engine().m_Enabled);
    EXPECT_FLOAT_EQ(Engine().m_Start, 100.0f);
    EXPECT_TRUE(fog->OnCommand("dIsAbLe", nullptr, {}));
    EXPECT_FALSE(Engine().m_Enabled);
    EXPECT_TRUE(fog->GetEnabled()) << "the object keeps its frame calls";
    EXPECT_FALSE(fog->OnCommand("thicken", nullptr, {})) << "other names go to the base";

    // The fog is switched on again before leaving; otherwise it would be off already and the check
    // after the removal would prove nothing.
    fog->OnCommand("enable", nullptr, {});
    m_SubLevel->RemoveGameObject(fog);
    EXPECT_FALSE(Engine().m_Enabled) << "leaving switches the fog off";
    EXPECT_FALSE(fog->GetFogOn()) << "and keeps it off for the next sub level";
    // Once removed from the sub level, the object belongs to the test.
    delete fog;
}

TEST_F(ZephEffectFogTest, NegativeDistancesOfTheLevelAreReportedAndBecomeZero)
{
    EnterRoomWithEffects({Fog("-5 -1")});
    CZephEffectFog* fog = AddFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{
                  "CZephEffectFog::CreateFromEntity() : Invalid MinDistance value -5.000000, 0 is used",
                  "CZephEffectFog::CreateFromEntity() : Invalid MaxDistance value -1.000000, 0 is used"}));
    EXPECT_FLOAT_EQ(fog->GetMinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(Engine().m_End, 0.0f);
    // Level data is corrected with a report, but a negative distance passed in code breaks the
    // setter's precondition and asserts.
    EXPECT_WEXASSERT(fog->SetMaxDistance(-1.0f), "a_MaxDistanceTexels >= 0");
}

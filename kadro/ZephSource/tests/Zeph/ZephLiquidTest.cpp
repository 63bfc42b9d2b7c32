// The liquid: its initialisation limits, the ripple's mapping of the untouched copy onto
// the texture, its standstill while unseen, and the texture's pixels given back.
#include "ZephEffectLiquid.h"
#include "ZephLiquidAnimation.h"
#include "ZephTextureWorldTest.h"

#include <cmath>

namespace
{
constexpr float TWO_PI = 6.2831855f;
constexpr float PI = 3.1415927f;

// The shift of each of a_Count strips for a phase: one cosine period across the
// texture width, the first strip one step past the phase.
std::vector<int> Shifts(float a_Phase, int a_Count, int a_Amplitude, int a_StripsAcross)
{
    std::vector<int> shifts;
    float angle = a_Phase;
    float step = TWO_PI / static_cast<float>(a_StripsAcross);
    for (int i = 0; i < a_Count; ++i)
    {
        // The step comes before the use, so strip 0 has the angle phase + step and not the phase
        // itself.
        angle += step;
        // The angle is folded back into 0 to PI and the direction turned round. The cosine does
        // not change, since cos(2 PI - a) = cos(a): 3.3 becomes about 2.98, and the following
        // strips count down from there.
        if (angle > PI)
        {
            step = -step;
            angle = PI - (angle - PI);
        }
        else if (angle < 0.0f)
        {
            step = -step;
            angle = -angle;
        }
        // The factor (cos + 1) / 2 lies from 0 to 1, so a shift lies from 0 to the amplitude and
        // is cut to a whole pixel. With amplitude 5, a cosine of 1 gives 5, 0 gives 2 (from 2.5)
        // and -1 gives 0.
        shifts.push_back(static_cast<int>((std::cos(angle) + 1.0f) * static_cast<float>(a_Amplitude) * 0.5f));
    }
    return shifts;
}

class ZephLiquidTest : public CZephTextureWorldTest
{
protected:
    void TearDown() override
    {
        // The exit comes before the base class takes its world down, because it still needs
        // m_World. It also runs after tests that have already called it or never called Init, so
        // it must accept an animation that holds nothing.
        ZephLiquidExit(&m_Liquid, &m_Entity, m_World);
        CZephTextureWorldTest::TearDown();
    }

    SZephEffectLiquidEntity Entity(int a_RowAmplitude, int a_ColumnAmplitude, float a_RowSpeed = 1.0f,
                                   float a_ColumnSpeed = 2.0f) const
    {
        return {"Slime1",       "Liquids",         {1.0f, 2.0f, 3.0f},
                a_RowAmplitude, a_ColumnAmplitude, a_RowSpeed,
                a_ColumnSpeed,  TEXTURE_NAME,      1};
    }

    int Init(const SZephEffectLiquidEntity& a_Entity)
    {
        // The entity is kept in the fixture because the later update and exit calls are given its
        // address too; a caller's temporary would be gone by then.
        m_Entity = a_Entity;
        return ZephLiquidInit(&m_Liquid, &m_Entity, m_World);
    }

    // texture(x, y) = source((x - D(y)) mod W, (y - A(x')) mod H) with x' = (x - D(y)) mod W.
    std::vector<uint32_t> Rippled(const std::vector<uint32_t>& a_Source) const
    {
        const int w = TEXTURE_WIDTH;
        const int h = TEXTURE_HEIGHT;
        const std::vector<int> columns = Shifts(m_Liquid.m_ColumnPhase, w, m_Liquid.m_ColumnAmplitude, w);
        // Rows also divide the period by the width, not the height, so both directions ripple with
        // the same wavelength in pixels.
        const std::vector<int> rows = Shifts(m_Liquid.m_RowPhase, h, m_Liquid.m_RowAmplitude, w);
        std::vector<uint32_t> expected(a_Source.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Adding w first keeps the left side of % from going negative, which C++ would
                // carry into the result: x = 0 with a shift of 3 would otherwise give -3. Adding
                // it once is enough, as a shift stays below w.
                const int sourceX = (x - rows[y] + w) % w;
                // The column shift is looked up by sourceX, not x. The columns slide first, and
                // the row slide then carries the finished column to x, so swapping the two steps
                // would give another picture.
                const int sourceY = (y - columns[sourceX] + h) % h;
                expected[y * w + x] = a_Source[sourceY * w + sourceX];
            }
        return expected;
    }

    SZephEffectLiquidEntity m_Entity{};
    ZephLiquidAnimation m_Liquid{};
};
} // namespace

TEST_F(ZephLiquidTest, AmplitudesMustLieFromZeroToBelowTheTextureSize)
{
    // Each limit is tried from both sides: the size itself is refused, one less is accepted, and
    // so is 0, while -1 is refused. The row amplitude is a horizontal shift and is held against
    // the width, the column amplitude against the height.
    const struct
    {
        int m_RowAmplitude;
        int m_ColumnAmplitude;
        int m_Result;
    } cases[] = {{TEXTURE_WIDTH, 0, 0},
                 {TEXTURE_WIDTH - 1, 0, 1},
                 {0, TEXTURE_HEIGHT, 0},
                 {0, TEXTURE_HEIGHT - 1, 1},
                 {-1, 0, 0},
                 {0, -1, 0}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(Init(Entity(test.m_RowAmplitude, test.m_ColumnAmplitude)), test.m_Result)
            << test.m_RowAmplitude << " x " << test.m_ColumnAmplitude;
        EXPECT_EQ(m_Liquid.m_Work != nullptr, test.m_Result == 1);
        // Called after refused initialisations as well, so the exit has to cope with copies that
        // were never made.
        ZephLiquidExit(&m_Liquid, &m_Entity, m_World);
        EXPECT_EQ(m_Liquid.m_Source, nullptr) << "the exit frees the copies";
    }
}

TEST_F(ZephLiquidTest, AMissingTextureFailsWithoutTouchingTheWorld)
{
    SZephEffectLiquidEntity entity = Entity(1, 1);
    // An unknown name and a null name must end the same way: result 0 and no texture held.
    for (const char* name : {"NoSuchTexture", static_cast<const char*>(nullptr)})
    {
        entity.m_TextureName = name;
        EXPECT_EQ(Init(entity), 0);
        EXPECT_EQ(m_Liquid.m_Texture, nullptr);
        ZephLiquidExit(&m_Liquid, &m_Entity, m_World);
    }
}

TEST_F(ZephLiquidTest, EveryUpdateSlidesTheColumnsAndThenTheRowsOfTheUntouchedCopy)
{
    // The rows cover no ripple, an ordinary one, the largest amplitudes with a phase running
    // backwards, and a standing phase. The last still distorts the picture, since phase 0 has
    // shifts of its own.
    const struct
    {
        int m_RowAmplitude;
        int m_ColumnAmplitude;
        float m_RowSpeed;
        float m_ColumnSpeed;
    } cases[] = {{0, 0, 1.0f, 2.0f},
                 {5, 3, 2.0f, 3.0f},
                 {TEXTURE_WIDTH - 1, TEXTURE_HEIGHT - 1, -1.5f, 0.5f},
                 {7, 2, 0.0f, 0.0f}};
    SetTextureVisible(true);
    for (const auto& test : cases)
    {
        ASSERT_EQ(
            Init(Entity(test.m_RowAmplitude, test.m_ColumnAmplitude, test.m_RowSpeed, test.m_ColumnSpeed)),
            1);
        // Read after Init, because initialising may change the texture's pixel format; the
        // animation's untouched copy corresponds to this state.
        const std::vector<uint32_t> source = Pixels(Texture());
        for (int update = 1; update <= 3; ++update)
        {
            EXPECT_EQ(ZephLiquidUpdate(&m_Liquid, &m_Entity, m_World, 0.2f), 1);
            // Phases start at 0 with each Init and grow by speed times seconds: speed -1.5 gives
            // -0.3, -0.6 and -0.9. No case gets near a full turn in three updates, so the restart
            // at zero does not interfere.
            EXPECT_FLOAT_EQ(m_Liquid.m_RowPhase, test.m_RowSpeed * 0.2f * update);
            EXPECT_FLOAT_EQ(m_Liquid.m_ColumnPhase, test.m_ColumnSpeed * 0.2f * update);
            // The comparison is with the source and not with the previous update, so a ripple
            // applied on top of an earlier one would fail here.
            EXPECT_EQ(Pixels(Texture()), Rippled(source)) << "amplitudes " << test.m_RowAmplitude << " x "
                                                          << test.m_ColumnAmplitude << ", update " << update;
        }
        if (test.m_RowAmplitude == 0 && test.m_ColumnAmplitude == 0)
        {
            EXPECT_EQ(Pixels(Texture()), source) << "no ripple, no change";
        }
        ZephLiquidExit(&m_Liquid, &m_Entity, m_World);
        EXPECT_EQ(Pixels(Texture()), source) << "the exit gives the texture its pixels back";
    }
}

TEST_F(ZephLiquidTest, APhasePastAFullTurnRestartsAtExactlyZero)
{
    SetTextureVisible(true);
    // In one second the column phase reaches 10, past 2 PI (about 6.28), and becomes 0 rather than
    // the remainder 3.72. The row phase stops at 4 first and passes the turn at 8 in the second
    // update.
    ASSERT_EQ(Init(Entity(4, 2, 4.0f, 10.0f)), 1);
    ZephLiquidUpdate(&m_Liquid, &m_Entity, m_World, 1.0f);
    EXPECT_FLOAT_EQ(m_Liquid.m_RowPhase, 4.0f);
    EXPECT_EQ(m_Liquid.m_ColumnPhase, 0.0f);
    ZephLiquidUpdate(&m_Liquid, &m_Entity, m_World, 1.0f);
    EXPECT_EQ(m_Liquid.m_RowPhase, 0.0f);
    EXPECT_EQ(m_Liquid.m_ColumnPhase, 0.0f);
}

TEST_F(ZephLiquidTest, AnUnseenTextureIsNotTouchedAndItsPhasesStandStill)
{
    ASSERT_EQ(Init(Entity(5, 3)), 1);
    const std::vector<uint32_t> source = Pixels(Texture());
    SetTextureVisible(false);
    // The update still reports 1: being unseen is not a failure, only a reason to do nothing.
    EXPECT_EQ(ZephLiquidUpdate(&m_Liquid, &m_Entity, m_World, 0.5f), 1);
    EXPECT_EQ(m_Liquid.m_RowPhase, 0.0f);
    EXPECT_EQ(m_Liquid.m_ColumnPhase, 0.0f);
    EXPECT_EQ(Pixels(Texture()), source);
    SetTextureVisible(true);
    ZephLiquidUpdate(&m_Liquid, &m_Entity, m_World, 0.5f);
    EXPECT_NE(Pixels(Texture()), source);
}

TEST_F(ZephLiquidTest, TheFactoryNamesEnablesAndPacesTheLiquid)
{
    SZephEffectLiquidEntity named = Entity(1, 1);
    SZephEffectLiquidEntity anonymous = Entity(1, 1);
    anonymous.m_WexName = nullptr;
    anonymous.m_GroupName = nullptr;
    anonymous.m_Enabled = 0;
    // The number after # comes from a counter shared by all game objects, so it must start at 0
    // for the expected names #0 and #1 to hold.
    CZephGO::ResetNameCounterForTests();
    const struct
    {
        const SZephEffectLiquidEntity* m_Entity;
        const char* m_Name;
        const char* m_WexName;
        const char* m_GroupName;
        bool m_Enabled;
    } cases[] = {{&named, "Slime1#0", "Slime1", "Liquids", true},
                 {&anonymous, "AnimatorLiquid#1", "", "", false}};
    // Null texts become empty strings, and without a name of its own the object falls back to
    // "AnimatorLiquid" before the counter.
    for (const auto& test : cases)
    {
        CZephGO* liquid = CZephEffectLiquid::CreateFromEntity(test.m_Entity);
        EXPECT_EQ(liquid->GetName(), test.m_Name);
        EXPECT_EQ(liquid->GetWexName(), test.m_WexName);
        EXPECT_EQ(liquid->GetGroupName(), test.m_GroupName);
        EXPECT_EQ(liquid->GetEnabled(), test.m_Enabled);
        EXPECT_EQ(liquid->GetFrameCallInterval(), 200);
        const kyVec3d position = liquid->GetPosition();
        EXPECT_EQ(position.Y, 2.0f);
        liquid->SetPosition({9.0f, 9.0f, 9.0f});
        EXPECT_EQ(liquid->GetPosition().X, 1.0f) << "a liquid stays at its entity";
        // The object never joined a sub-level, so the test has to delete it.
        delete liquid;
    }
}

TEST_F(ZephLiquidTest, TheObjectRipplesInItsSubLevelAndGivesThePixelsBackOnLeaving)
{
    const SZephEffectLiquidEntity entity = Entity(6, 3, 1.0f, 2.0f);
    auto* liquid = static_cast<CZephEffectLiquid*>(CZephEffectLiquid::CreateFromEntity(&entity));
    const std::vector<uint32_t> before = Pixels(Texture());
    m_SubLevel->AddGameObject(liquid);
    ASSERT_TRUE(liquid->GetInitialized());
    // Taken a second time because joining the sub-level initialises the liquid; the comparison
    // with the earlier pixels at the end shows that this lost no colour.
    const std::vector<uint32_t> source = Pixels(Texture());
    SetTextureVisible(true);

    // 200 milliseconds are 0.2 seconds, so speeds 1 and 2 give phases 0.2 and 0.4.
    liquid->OnFrameCall(200, 200);
    EXPECT_FLOAT_EQ(liquid->GetAnimation().m_RowPhase, 0.2f);
    EXPECT_FLOAT_EQ(liquid->GetAnimation().m_ColumnPhase, 0.4f);
    EXPECT_NE(Pixels(Texture()), source);

    // Removal ends the animation but leaves the object alive, which is why it can still be
    // questioned here and is deleted afterwards.
    m_SubLevel->RemoveGameObject(liquid);
    EXPECT_FALSE(liquid->GetInitialized());
    EXPECT_EQ(liquid->GetAnimation().m_Source, nullptr);
    EXPECT_EQ(Pixels(Texture()), source);
    EXPECT_EQ(Pixels(Texture()), before) << "the colours survive the change to 24-bit RGB";
    delete liquid;
}

TEST_F(ZephLiquidTest, ATextureTooSmallForTheRippleLeavesTheObjectIdle)
{
    // A row amplitude equal to the width is just past the limit, so initialisation is refused when
    // the object joins the sub-level.
    const SZephEffectLiquidEntity entity = Entity(TEXTURE_WIDTH, 0);
    auto* liquid = static_cast<CZephEffectLiquid*>(CZephEffectLiquid::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(liquid);
    EXPECT_FALSE(liquid->GetInitialized());
    SetTextureVisible(true);
    const std::vector<uint32_t> still = Pixels(Texture());
    // The frame call still arrives at the idle object, and it must leave both pixels and phases
    // alone even though the texture is visible.
    liquid->OnFrameCall(200, 200);
    EXPECT_EQ(Pixels(Texture()), still);
    EXPECT_EQ(liquid->GetAnimation().m_RowPhase, 0.0f);
    m_SubLevel->RemoveGameObject(liquid);
    delete liquid;
}

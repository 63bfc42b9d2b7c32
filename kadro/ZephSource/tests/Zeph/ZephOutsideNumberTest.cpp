// Numbers from entities and scripts far outside the int range, or no number at all,
// reach the framework's objects: each conversion to an int gives a defined value, and a
// value its object refuses is reported as that object's error.
#include "ZephEffectTest.h"

#include "WexNumber.h"
#include "ZephEffectBolt.h"
#include "ZephEffectDripOoze.h"
#include "ZephInterpolator.h"
#include "ZephLight.h"
#include "ZephOozeDrop.h"
#include "ZephWayPoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const float NO_NUMBER = std::nanf("");

// The outside values and what a conversion of each to an int gives.
struct SOutsideValue
{
    const char* m_Name;
    float m_Value;
    int m_Int;
};
// The sign of m_Int picks the expected outcome in the tests: above zero for a huge value, below
// zero for a hugely negative one and zero for no number.
const SOutsideValue MODULE_VALUES[] = {
    {"1e10", 1e10f, INT_MAX},
    {"-3e9", -3e9f, INT_MIN},
    {"nan", NO_NUMBER, 0},
};

class ZephOutsideNumberTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        CZephOozeDrop::ResetForTests();
        WriteBitmaps({"drop", "bolt", "Smoke_Green"}, true);
        // The room is entered here, so the tests can add objects to m_SubLevel at once.
        EnterRoom();
    }

    // Counts the drops in the room that are not about to be destroyed. Drops of earlier passes are
    // included, so a test compares the count before and after.
    int Drops() const
    {
        int count = 0;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* drop = dynamic_cast<CZephOozeDrop*>(node->m_Object);
                drop && !drop->GetScheduledForDestroy())
                ++count;
        return count;
    }
};
} // namespace

TEST(WexToIntTest, TruncatesTowardZeroClampsToTheIntRangeAndGivesZeroForNoNumber)
{
    // The edges are tried from both sides: 2147483647 fits and 2147483648 is one too many, while
    // -2147483648 still fits and -2147483649.5 is clamped. A double holds all four exactly.
    const std::pair<double, int> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, INT_MAX},
        {2147483648.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.5, INT_MIN},
        {1e300, INT_MAX},
        {-INFINITY, INT_MIN},
        {std::nan(""), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(WexToInt(value), expected) << value;
}

TEST_F(ZephOutsideNumberTest, ALightsRadiusOutsideTheIntRangeDecidesItsEngineLightByItsSign)
{
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        auto* light = new CZephLight(CZephGO::MakeNumberedName("Light"));
        light->SetRadius(value.m_Value);
        light->SetEnabled(true);
        m_SubLevel->AddGameObject(light);
        // 1e10 becomes INT_MAX and gives an engine light; -3e9 becomes INT_MIN and no number
        // becomes 0, and neither gives one.
        EXPECT_EQ(light->HasEngineLight(), value.m_Int > 0);
        light->SetRadius(1.0f);
        // Set again from a radius of 1, so the value is also tried as a change on a light already
        // in the room, not just as its starting radius.
        light->SetRadius(value.m_Value);
        EXPECT_EQ(light->HasEngineLight(), value.m_Int > 0);

        // A script's "SetRadius" takes a positive number only, however large.
        const bool accepted = light->OnCommand("SetRadius", nullptr, {CWSVnt(double(value.m_Value))});
        EXPECT_EQ(accepted, value.m_Int > 0);
        EXPECT_EQ(TakeReportedErrors().size(), accepted ? 0u : 1u);
        // A refused command leaves the radius as it was, so the light's state is the same whether
        // the script's value was taken or not.
        EXPECT_EQ(light->HasEngineLight(), value.m_Int > 0);
        // Its radius animation over that many seconds.
        light->OnCommand("SetRadiusTime", nullptr, {CWSVnt(double(value.m_Value))});
        // Whether this command reports an error is not checked here. The list is emptied so that
        // the next pass counts its own errors from zero.
        TakeReportedErrors();
        RunFrames(*light, 1000, 20, 3);
        // The room lets go of the light first and the test deletes it afterwards, so the room's
        // list never holds a deleted object.
        m_SubLevel->RemoveGameObject(light);
        delete light;
    }
}

TEST_F(ZephOutsideNumberTest, AnInterpolatorOverSecondsOutsideTheIntRangeTakesTheNearestTime)
{
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        for (int type : {ZEPH_INTERPOLATOR_LINEAR, ZEPH_INTERPOLATOR_ROUND, ZEPH_INTERPOLATOR_RANDOM, 0})
        {
            const std::unique_ptr<CZephInterpolator> interpolator =
                ZephCreateInterpolator(type, "az", value.m_Value);
            ASSERT_NE(interpolator, nullptr);
            // At least one ms per letter.
            EXPECT_EQ(interpolator->GetInterpolateTime(), value.m_Int > 0 ? INT_MAX : 2);
            for (int i = 0; i < 3; ++i)
            {
                const float f = interpolator->Interpolate(1000, 0.0f, 1.0f);
                EXPECT_TRUE(f >= 0.0f && f <= 1.0f) << f;
            }
        }
    }
}

TEST_F(ZephOutsideNumberTest, DripLimitsOutsideTheIntRangeWaitTheLongestTimeOrAreRefused)
{
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        SZephEffectDripOozeEntity entity{
            {64.0f, 100.0f, 64.0f}, "Slime",    "Slimes",     100.0f, value.m_Value,
            value.m_Value,          "drop.bmp", "drop_a.bmp", 1};
        auto* ooze = static_cast<CZephEffectDripOoze*>(CZephEffectDripOoze::CreateFromEntity(&entity));
        ASSERT_NE(ooze, nullptr);
        m_SubLevel->AddGameObject(ooze);
        const bool accepted = value.m_Int > 0;
        // -3e9 is exact as a float and so prints without rounding. Both limits carry the same
        // value, so the same message is expected twice.
        const std::string refused = "CZephEffectDripOoze::CreateFromEntity() : Invalid interval value " +
                                    std::string(value.m_Int < 0 ? "-3000000000.000000" : "nan");
        const std::vector<std::string> errors =
            accepted ? std::vector<std::string>{} : std::vector<std::string>{refused, refused};
        EXPECT_EQ(TakeReportedErrors(), errors);
        // An accepted limit is kept as the float it was, 1e10 here; the clamping concerns the
        // waiting time, not the stored value.
        EXPECT_EQ(ooze->GetFirstLimit(), accepted ? value.m_Value : 0.0f);
        // Drops of earlier passes are still in the room, so the difference is compared.
        const int before = Drops();
        RunFrames(*ooze, 1000, 20, 3);
        // The first frame drips; a refused limit drips every other frame, a huge one waits.
        EXPECT_EQ(Drops() - before, accepted ? 1 : 2);
        m_SubLevel->RemoveGameObject(ooze);
        delete ooze;
    }
}

TEST_F(ZephOutsideNumberTest, ABoltLongerThanTheIntRangeHasSegmentsOfTheLongestLength)
{
    // Declared outside the loop because the entity holds its address and the bolt must not outlive
    // the point.
    const kyVec3d end{100.0f, 64.0f, 64.0f};
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        // One segment from the start far out along X to the end.
        SZephEffectBoltEntity entity{"Zap", "Zaps",     {value.m_Value, 64.0f, 64.0f},
                                     1,     0.0f,       1,
                                     8,     "bolt.bmp", &end,
                                     0.25f, 0.25f,      0.125f,
                                     5.0f,  nullptr,    nullptr};
        auto* bolt = static_cast<CZephEffectBolt*>(CZephEffectBolt::CreateFromEntity(&entity));
        ASSERT_NE(bolt, nullptr);
        m_SubLevel->AddGameObject(bolt);
        // The single segment is as long as the whole bolt. A length has no sign, so the start at
        // -3e9 also gives a distance beyond INT_MAX and is clamped to it, whereas no number gives
        // 0.
        EXPECT_EQ(bolt->GetBolt().m_SegmentLength, value.m_Int == 0 ? 0 : INT_MAX);
        RunFrames(*bolt, 1000, 20, 20);
        m_SubLevel->RemoveGameObject(bolt);
        delete bolt;
    }
}

TEST_F(ZephOutsideNumberTest, AWayPointFarOutIsDescribedAtTheNearestWholePosition)
{
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        const CZephWayPoint point(m_SubLevel->GetKyrrexWorld(), value.m_Value, 1.5f, value.m_Value, "Far",
                                  CZephWayPointId(3), m_SubLevel->GetWayPointSystem());
        const std::string at = std::to_string(value.m_Int);
        // The fraction is cut off, so 1.5 is shown as 1. For 1e10 the text ends in
        // "(2147483647,1,2147483647)".
        EXPECT_EQ(point.GetDescription(), "waypoint \"Far\"#3 at (" + at + ",1," + at + ")");
    }
}

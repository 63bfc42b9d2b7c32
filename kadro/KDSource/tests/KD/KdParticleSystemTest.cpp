// The particle spout in the box room, seen from in front of it.
#include "KdParticleSystem.h"
#include "KdShowTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kd_show_test
{
namespace
{
using ::testing::HasSubstr;

const kyVec3d ORIGIN = {0.0f, -100.0f, 64.0f};

// A valid spout: red sparks rising from the origin, two a second.
KdEffectSpoutRecord ValidRecord()
{
    // The braces zero every field that is not set below, so Enabled and ColorCycle stay 0. A test
    // that wants a running spout must set Enabled or send the enable command.
    KdEffectSpoutRecord record{};
    record.Name = "Fontein";
    record.SecondName = "";
    record.Origin = ORIGIN;
    record.Color1 = {255.0f, 40.0f, 20.0f};
    record.Color2 = {40.0f, 40.0f, 255.0f};
    // Equal delays leave no chance in the launch times, so the tests can tell how many particles
    // are out after a given time.
    record.MinDelay = 0.5f;
    record.MaxDelay = 0.5f;
    // The shortest life outlasts the 1660 ms run that counts three particles, and the longest ends
    // within the 4000 ms that the disable test waits.
    record.MinLife = 2.0f;
    record.MaxLife = 3.0f;
    record.Scale = 1.0f;
    record.SizePercentageStart = 25.0f;
    record.SizePercentageEnd = 100.0f;
    record.AlphaPercentageStart = 100.0f;
    record.AlphaPercentageEnd = 20.0f;
    record.StartRadius = 3.0f;
    record.MinSpeed = 5.0f;
    record.MaxSpeed = 10.0f;
    record.BitmapFileName = "Spout.bmp";
    record.AlphaBitmapFileName = "Spout_a.bmp";
    record.MaxAngle = 30.0f;
    record.Gravity = 1.0f;
    return record;
}

class KdParticleSystemTest : public CKdShowTest
{
protected:
    void SetUp() override
    {
        // A skip in the base set-up returns only from that function, so the skipped state has to
        // be asked for before going on.
        CKdShowTest::SetUp();
        if (IsSkipped())
            return;
        m_Record = ValidRecord();
        PlaceCamera(V(0.0f, -60.0f, 120.0f));
    }

    CKdParticleSystem* AddSpout()
    {
        // Creation corrects bad values in m_Record itself, which is where the tests read the
        // replacements. Fields are to be changed before this call.
        return Enter<CKdParticleSystem>(CZephEffectSpout::CreateFromEntity(&m_Record));
    }

    void Run(CKdParticleSystem& a_Spout, int a_Ms, int a_Step = 20)
    {
        // A length that is no multiple of the step is rounded up: 50 ms in steps of 20 runs three
        // frames. The step must be above zero or the loop does not end.
        for (int ms = 0; ms < a_Ms; ms += a_Step)
            Frame(a_Spout, a_Step);
    }

    KdEffectSpoutRecord m_Record{};
};

TEST_F(KdParticleSystemTest, InvalidValuesAreReportedAndReplacedByTheirDefaults)
{
    const std::string prefix = "CZephEffectSpout::CreateFromEntity() : ";
    // Each row spoils a valid record, names the report expected and checks the record after
    // creation. A bad value can also reset its partner: a MinDelay of -1 turns the valid MaxDelay
    // of 0.5 into 1.
    const struct
    {
        void (*m_Break)(KdEffectSpoutRecord&);
        const char* m_Report;
        void (*m_Check)(const KdEffectSpoutRecord&);
    } cases[] = {
        {[](KdEffectSpoutRecord& r)
         {
             r.MinSpeed = 10.0f;
             r.MaxSpeed = 5.0f;
         },
         "Invalid Min/Max speed value",
         [](const KdEffectSpoutRecord& r)
         {
             // Speeds in the wrong order are swapped, not replaced: 10 and 5 become 5 and 10.
             EXPECT_EQ(r.MinSpeed, 5.0f);
             EXPECT_EQ(r.MaxSpeed, 10.0f);
         }},
        {[](KdEffectSpoutRecord& r) { r.BitmapFileName = nullptr; }, "Invalid (alpha)bitmapfilename",
         [](const KdEffectSpoutRecord& r)
         {
             // The two names are replaced as a pair, so the valid alpha name goes too when only
             // the bitmap name is missing.
             EXPECT_STREQ(r.BitmapFileName, "blast.bmp");
             EXPECT_STREQ(r.AlphaBitmapFileName, "blast_a.bmp");
         }},
        // Level data names bare files: a path counts as missing.
        {[](KdEffectSpoutRecord& r) { r.AlphaBitmapFileName = "..\\Settings\\GAME.INI"; },
         "Invalid (alpha)bitmapfilename",
         [](const KdEffectSpoutRecord& r) { EXPECT_STREQ(r.AlphaBitmapFileName, "blast_a.bmp"); }},
        {[](KdEffectSpoutRecord& r) { r.MinDelay = -1.0f; }, "Invalid Min/Max delay value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.MaxDelay, 1.0f); }},
        {[](KdEffectSpoutRecord& r) { r.MaxLife = 1.0f; }, "Invalid Min/Max delay value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.MinLife, 2.0f); }},
        {[](KdEffectSpoutRecord& r) { r.Scale = 0.0f; }, "Invalid scale value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.Scale, 1.0f); }},
        {[](KdEffectSpoutRecord& r) { r.SizePercentageEnd = 101.0f; }, "Invalid Sizepercentage value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.SizePercentageStart, 25.0f); }},
        {[](KdEffectSpoutRecord& r) { r.AlphaPercentageStart = NAN; }, "Invalid Alphapercentage value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.AlphaPercentageEnd, 100.0f); }},
        {[](KdEffectSpoutRecord& r) { r.StartRadius = -2.0f; }, "Invalid startradius value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.StartRadius, 3.0f); }},
        {[](KdEffectSpoutRecord& r) { r.MaxAngle = 90.0f; }, "Invalid Min/Max angle value",
         [](const KdEffectSpoutRecord& r) { EXPECT_EQ(r.MaxAngle, 30.0f); }},
    };
    for (const auto& c : cases)
    {
        // Starting afresh keeps one case's fault out of the next one's reports.
        m_Record = ValidRecord();
        c.m_Break(m_Record);
        // The log keeps earlier reports, so only the text added after this point belongs to this
        // spout.
        const size_t before = ErrorLog().size();
        CKdParticleSystem* spout = AddSpout();
        const std::string reports = ErrorLog().substr(before);
        EXPECT_THAT(reports, HasSubstr(prefix + c.m_Report)) << c.m_Report;
        EXPECT_THAT(reports, HasSubstr("Fontein")) << "the object's report";
        c.m_Check(m_Record);
        EXPECT_TRUE(spout != nullptr);
    }
    m_Record = ValidRecord();
    const size_t before = ErrorLog().size();
    AddSpout();
    EXPECT_EQ(ErrorLog().substr(before), "") << "a valid record";
}

TEST_F(KdParticleSystemTest, ParticlesLeaveOneAtATimeAlongTheAxisFromTheirOwnSlots)
{
    m_Record.MaxAngle = 0.0f;
    m_Record.Enabled = 1;
    CKdParticleSystem* spout = AddSpout();
    // The launches of all slots are already drawn at creation, before any frame has run.
    for (int slot = 0; slot < CKdParticleSystem::NR_PARTICLES; ++slot)
    {
        const CKdParticleSystem::SLaunch& launch = spout->GetLaunch(slot);
        EXPECT_EQ(launch.m_Velocity.X, 0.0f) << "straight up";
        EXPECT_EQ(launch.m_Velocity.Z, 0.0f);
        // The bounds are three times the record's speeds of 5 and 10, with the upper one left out.
        EXPECT_GE(launch.m_Velocity.Y, 15.0f);
        EXPECT_LT(launch.m_Velocity.Y, 30.0f);
        EXPECT_LE(std::fabs(launch.m_Position.X - ORIGIN.X), 3.0f) << "within the square";
        EXPECT_EQ(launch.m_Delay, 500);
    }
    // The delay starts with the first frame call.
    Run(*spout, 560);
    // Launches fall due about every 500 ms, so after 560 ms the first is out and the second is
    // not.
    ASSERT_EQ(spout->CountAlive(), 1);
    EXPECT_GT(spout->GetParticle(0).m_Position.Y, ORIGIN.Y) << "it rises";
    // This makes 1660 ms in all: launches near 500, 1000 and 1500 ms are out, the fourth is not
    // due, and none has lived its 2 s.
    Run(*spout, 1100);
    EXPECT_EQ(spout->CountAlive(), 3) << "one each half second";
    spout->OnRender();
    EXPECT_EQ(TakeOneFramePolys().size(), 3u);
}

TEST_F(KdParticleSystemTest, FifteenLivingParticlesHoldTheNextLaunchBack)
{
    m_Record.MinDelay = 0.0f;
    m_Record.MaxDelay = 0.0f;
    m_Record.MinLife = 10.0f;
    m_Record.MaxLife = 10.0f;
    m_Record.Enabled = 1;
    CKdParticleSystem* spout = AddSpout();
    // With no delay, 50 frames give ample chances for more than fifteen launches, and lives of 10
    // s free no slot meanwhile. Only the number of slots can stop the count.
    Run(*spout, 1000);
    EXPECT_EQ(spout->CountAlive(), CKdParticleSystem::NR_PARTICLES);
}

// The colour swings between the two colours and no channel ever leaves them, even
// when the red channels of the two are nearly the same.
TEST_F(KdParticleSystemTest, TheColourStaysBetweenTheTwoColours)
{
    m_Record.ColorCycle = 1;
    m_Record.Enabled = 1;
    m_Record.Color1 = {100.0f, 50.0f, 0.0f};
    m_Record.Color2 = {100.5f, 200.0f, 255.0f};
    CKdParticleSystem* spout = AddSpout();
    // Both extremes start outside the green range of 50 to 200, so the first sample replaces them.
    float highestGreen = 0.0f;
    float lowestGreen = 1000.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        // Length and step are equal, so this is a single frame and the colour is sampled after
        // each one, over 6 s in all.
        Run(*spout, 30, 30);
        const std::array<float, 3>& colour = spout->GetColour();
        highestGreen = std::max(highestGreen, colour[1]);
        lowestGreen = std::min(lowestGreen, colour[1]);
        EXPECT_GE(colour[2], 0.0f);
        EXPECT_LE(colour[2], 255.0f);
    }
    // Exact equality shows that the swing reaches each end and does not overshoot it.
    EXPECT_EQ(highestGreen, 200.0f);
    EXPECT_EQ(lowestGreen, 50.0f);
}

TEST_F(KdParticleSystemTest, EqualSizePercentagesKeepTheSizeAndDisableLetsTheLastParticleFinish)
{
    m_Record.SizePercentageStart = 40.0f;
    m_Record.SizePercentageEnd = 40.0f;
    m_Record.Scale = 2.0f;
    CKdParticleSystem* spout = AddSpout();
    EXPECT_FALSE(spout->GetEnabled());
    EXPECT_EQ(spout->GetLifeTime(), -1) << "no life time: unlimited";
    // 40 percent of scale 2 is 0.8, and the half size is ten times that. The argument makes no
    // difference while both percentages are equal.
    EXPECT_FLOAT_EQ(spout->GetHalfSize(1.0f), 8.0f);
    EXPECT_FLOAT_EQ(spout->GetHalfSize(0.3f), 8.0f);
    ASSERT_TRUE(spout->OnCommand("ENABLE", nullptr, CWSArgs()));
    Run(*spout, 1100);
    ASSERT_GT(spout->CountAlive(), 0);
    // Disabling stops new launches only. The spout stays enabled until its last particle has
    // ended, and commands are taken in either case.
    ASSERT_TRUE(spout->OnCommand("disable", nullptr, CWSArgs()));
    // The first particle left about 500 ms after enabling, so it is now some 1.6 s old, short of
    // the least life of 2 s.
    Run(*spout, 1000);
    EXPECT_TRUE(spout->GetEnabled()) << "its particles still fly";
    Run(*spout, 3000);
    EXPECT_EQ(spout->CountAlive(), 0);
    EXPECT_FALSE(spout->GetEnabled());
}
} // namespace
} // namespace kd_show_test

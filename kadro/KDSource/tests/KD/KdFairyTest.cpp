// The fairy's flight in the box room, seen from in front of it.
#include "KdFairy.h"
#include "KdShowTest.h"

#include "ZephApplication.h"
#include "ZephLight.h"
#include "ZephSound.h"

#include <cmath>
#include <vector>

namespace kd_show_test
{
namespace
{
// These points have static storage, so the record can hold their addresses for as long as a fairy
// reads them. The flight starts 40 units left of the first path point, at the same height and
// depth.
const kyVec3d ORIGIN = {-60.0f, -80.0f, 64.0f};
const std::vector<kyVec3d> PATH = {{-20, -80, 64}, {20, -60, 64}, {60, -80, 64}};

class KdFairyTest : public CKdShowTest
{
protected:
    void SetUp() override
    {
        // A skip in the base class returns only from the base's SetUp, so the flag has to be
        // tested here before the application instance is touched.
        CKdShowTest::SetUp();
        if (IsSkipped())
            return;
        // The setting belongs to the application and not to the fixture. It is written for each
        // test because the low-end test sets it to 1.
        CZephApplication::Instance()->GetIsLowEndPC().SetValue("0");
        m_Record.Origin = ORIGIN;
        m_Record.Name = "Fee";
        m_Record.FlightTime = 3.0f;
        m_Record.PathCount = 3;
        for (size_t i = 0; i < PATH.size(); ++i)
            m_Record.Path[i] = &PATH[i];
        PlaceCamera(V(0.0f, -60.0f, 120.0f));
    }

    CKdFairy* AddFairy() { return Enter<CKdFairy>(CKdFairy::CreateFromEntity(&m_Record)); }

    // Whole steps are run until a_Ms is reached, so 1000 ms at the default step gives 50 frames
    // and a remainder would add one more full step.
    void Run(CKdFairy& a_Fairy, int a_Ms, int a_Step = 20)
    {
        for (int ms = 0; ms < a_Ms; ms += a_Step)
            Frame(a_Fairy, a_Step);
    }

    KdFairyRecord m_Record{};
};

TEST_F(KdFairyTest, APathCountOf12ReadsTenAndTheBodyTakesTheCollectedPoints)
{
    // The limit is written back into the record itself, which is why 10 is read from m_Record. The
    // body then takes the smaller of that count and the path pointers that are set: 3 of 10 here,
    // and 2 of 3 in the second case.
    m_Record.PathCount = 12;
    CKdFairy* fairy = AddFairy();
    EXPECT_EQ(m_Record.PathCount, 10);
    EXPECT_EQ(fairy->GetBody().m_PathCount, 3) << "three path entities";
    EXPECT_TRUE(fairy->GetBody().m_HasPath);
    m_Record.PathCount = 2;
    EXPECT_EQ(AddFairy()->GetBody().m_PathCount, 2) << "the record's smaller count";
}

TEST_F(KdFairyTest, TheFlightShedsSparksAndEndsInABurstAfterItsTime)
{
    CKdFairy* fairy = AddFairy();
    EXPECT_FALSE(fairy->GetStarted()) << "waits for enable";
    ASSERT_TRUE(fairy->OnCommand("Enable", nullptr, CWSArgs()));
    EXPECT_TRUE(fairy->GetStarted());
    EXPECT_TRUE(fairy->GetTrailsOn());
    ASSERT_TRUE(fairy->GetSound(2).GetSound().IsNotNull());
    EXPECT_EQ(fairy->GetSound(2).GetSound()->GetVolume(), 0.4f) << "the idle loop";
    Run(*fairy, 1000);
    EXPECT_GT(fairy->CountLivingSparks(), 2);
    EXPECT_GT(Distance(fairy->GetFairyPosition(), ORIGIN), 5.0f) << "it flies";
    EXPECT_GE(fairy->GetPulse(), 1.0f);
    EXPECT_LE(fairy->GetPulse(), 2.0f);
    fairy->OnRender();
    EXPECT_GE(TakeOneFramePolys().size(), 4u + 5u) << "body, orbiters and sparks";
    // Together with the first second this makes 3100 ms, just past the FlightTime of 3 seconds, so
    // the end has been handled while the burst's sparks still live.
    Run(*fairy, 2100);
    EXPECT_FALSE(fairy->GetBody().m_Alive);
    EXPECT_FALSE(fairy->GetStarted());
    EXPECT_FALSE(fairy->GetTrailsOn());
    EXPECT_TRUE(fairy->GetSound(2).GetSound().IsNull()) << "the idle loop stops";
    EXPECT_TRUE(fairy->GetSound(1).GetSound().IsNotNull()) << "the end sound";
    EXPECT_GT(fairy->CountLivingSparks(), 20) << "the burst";
    ASSERT_TRUE(fairy->GetLight() != nullptr);
    EXPECT_TRUE(fairy->GetLight()->TestSubLevel());
}

// Without path points the body has no path: it goes out at its first frame.
TEST_F(KdFairyTest, WithoutPathPointsTheFlightEndsAtOnce)
{
    for (const int count : {0, -3})
    {
        m_Record.PathCount = count;
        CKdFairy* fairy = AddFairy();
        EXPECT_FALSE(fairy->GetBody().m_HasPath) << count;
        fairy->OnCommand("enable", nullptr, CWSArgs());
        Run(*fairy, 20);
        EXPECT_FALSE(fairy->GetBody().m_Alive) << count;
        EXPECT_FALSE(fairy->GetStarted()) << count;
    }
}

// A camera standing in the fairy (at its origin in its first frame) sees it level: the
// body stays finite.
TEST_F(KdFairyTest, ACameraAtTheFairyBreaksNothing)
{
    // With the camera on the fairy the offset between them has length zero, and a direction got by
    // dividing by that length would not be finite. The check covers each vertex of each quad,
    // since one bad coordinate spoils a whole polygon.
    PlaceCamera(ORIGIN);
    CKdFairy* fairy = AddFairy();
    fairy->OnCommand("enable", nullptr, CWSArgs());
    Frame(*fairy, 20);
    for (int quad = 0; quad < CKdFairy::NR_QUADS; ++quad)
        for (const kyLVertex& vertex : fairy->GetQuad(quad))
            EXPECT_TRUE(std::isfinite(vertex.X) && std::isfinite(vertex.Y) && std::isfinite(vertex.Z))
                << quad;
}

TEST_F(KdFairyTest, OnALowEndComputerOnlyTheBodyFlies)
{
    // The setting must be in place before the fairy is made: the low-end flag and the missing
    // light are checked before any command or frame.
    CZephApplication::Instance()->GetIsLowEndPC().SetValue("1");
    CKdFairy* fairy = AddFairy();
    EXPECT_TRUE(fairy->GetIsLowEnd());
    EXPECT_EQ(fairy->GetLight(), nullptr);
    fairy->OnCommand("enable", nullptr, CWSArgs());
    Run(*fairy, 1000);
    EXPECT_EQ(fairy->CountLivingSparks(), 0);
    EXPECT_FALSE(fairy->GetOrbiter(0).m_Alive);
    fairy->OnRender();
    // The count is exact here, while the full flight only gives a lower bound of nine because the
    // number of living sparks varies.
    EXPECT_EQ(TakeOneFramePolys().size(), 2u) << "core and halo";
}
} // namespace
} // namespace kd_show_test

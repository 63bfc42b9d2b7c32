// The save point's beam show in the box room, seen from in front of it.
#include "KdSavePoint.h"
#include "KdShowTest.h"

#include "ZephSound.h"

#include <cmath>
#include <vector>

namespace kd_show_test
{
namespace
{
// The expected heights and distances in the tests are counted from this point; the ring the beams
// rise from lies 23.5 under it, at a height of -123.5.
const kyVec3d ORIGIN = {0.0f, -100.0f, 64.0f};

// Each test fills or changes m_Record first, then creates the save point from it, and RunShow
// plays the frames.
class KdSavePointTest : public CKdShowTest
{
protected:
    void SetUp() override
    {
        CKdShowTest::SetUp();
        if (IsSkipped())
            return;
        m_Record.Origin = ORIGIN;
        m_Record.Name = "Bewaarplek";
        PlaceCamera(V(0.0f, -60.0f, 120.0f));
    }

    // The entity is built from m_Record as it stands at this call, so a test that wants another
    // name, place or enabled state has to set it before.
    CKdSavePoint* AddSavePoint() { return Enter<CKdSavePoint>(CKdSavePoint::CreateFromEntity(&m_Record)); }

    // Frames of a_Step ms until a_Ms after the show's first frame; a_Seen is called after
    // each with the time since that frame.
    template <class Seen> void RunShow(CKdSavePoint& a_SavePoint, int a_Ms, int a_Step, Seen a_Seen)
    {
        // A disabled object is never near the camera: measured again once enabled.
        MeasureNearCamera(a_SavePoint);
        // A frame of 0 ms lets the show begin before the start time is taken, so the times given
        // to a_Seen count from the show's own beginning.
        Frame(a_SavePoint, 0);
        const int start = NowMs();
        // The time is tested before the frame, so the last call of a_Seen is at a_Ms or just past
        // it: 600 ms in steps of 20 ends with a call at exactly 600.
        while (NowMs() - start < a_Ms)
        {
            Frame(a_SavePoint, a_Step);
            a_Seen(NowMs() - start);
        }
    }

    KdSavePointRecord m_Record{};
};

// Beams start 600 ms apart and each grows for 400 ms. The sixth starts at 3600 and arrives at
// 4000, when the corona appears; the seventh starts at 4200 and is done at 4600.
TEST_F(KdSavePointTest, BeamsCoronaAndTopBeamKeepTheirTimesAndSounds)
{
    CKdSavePoint* savePoint = AddSavePoint();
    ASSERT_TRUE(savePoint->OnCommand("Enable", nullptr, CWSArgs()));
    std::vector<int> beamStarts;
    std::vector<float> frequencies;
    int coronaFrom = -1;
    float coronaFirst = 0.0f;
    int finishedAt = -1;
    std::vector<std::pair<int, float>> coronaSizes;
    RunShow(*savePoint, 5000, 20,
            [&](int a_Time)
            {
                // The index is -1 before the first beam, so index + 1 is the number of beams
                // started. It exceeds the list's size just in the frame in which a new beam
                // starts.
                if (savePoint->GetBeamIndex() + 1 > static_cast<int>(beamStarts.size()))
                {
                    beamStarts.push_back(a_Time);
                    const CWexRCPointer<CZephSound>& sound = savePoint->GetSound().GetSound();
                    // In a lambda this leaves the lambda alone and the show runs on; the start is
                    // already stored, so the same beam is not checked again in the next frame.
                    ASSERT_TRUE(sound.IsNotNull()) << "beam " << savePoint->GetBeamIndex();
                    EXPECT_EQ(sound->GetVolume(), 0.75f);
                    frequencies.push_back(sound->GetFrequency());
                }
                if (savePoint->GetCoronaVisible() && coronaFrom < 0)
                {
                    coronaFrom = a_Time;
                    coronaFirst = savePoint->GetCoronaSize();
                }
                // Steps of 20 ms land exactly on both times, so comparing for equality is enough.
                if (a_Time == 4200 || a_Time == 4220)
                    coronaSizes.emplace_back(a_Time, savePoint->GetCoronaSize());
                if (savePoint->GetFinished() && finishedAt < 0)
                    finishedAt = a_Time;
            });
    EXPECT_EQ(beamStarts, (std::vector<int>{600, 1200, 1800, 2400, 3000, 3600, 4200}));
    EXPECT_EQ(frequencies, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f}));
    EXPECT_EQ(coronaFrom, 4000);
    EXPECT_NEAR(coronaFirst, 0.8f, 1e-5f);
    EXPECT_EQ(coronaSizes, (std::vector<std::pair<int, float>>{{4200, 50.0f}, {4220, 25.0f}}));
    EXPECT_EQ(finishedAt, 4600) << "the seventh beam reaches the ceiling";
    EXPECT_NEAR(savePoint->GetTopPoint().Y, CEILING_Y, 1e-3f);
    EXPECT_EQ(Distance(savePoint->GetBeam(6).m_End, savePoint->GetTopPoint()), 0.0f);
    for (int beam = 0; beam < 6; ++beam)
    {
        // The first six beams run from a ring of radius 11 to one shared meeting point; the
        // seventh, checked above, ends at the top point instead.
        EXPECT_EQ(Distance(savePoint->GetBeam(beam).m_End, savePoint->GetMeetPoint()), 0.0f) << beam;
        EXPECT_NEAR(Distance(savePoint->GetBeam(beam).m_Start, V(ORIGIN.X, ORIGIN.Y - 23.5f, ORIGIN.Z)),
                    11.0f, 1e-4f)
            << "on the ring";
    }
    // The run ends at 5000, 400 ms after the show finished, and the sound is still held.
    EXPECT_TRUE(savePoint->GetSound().GetSound().IsNotNull()) << "the top beam's sound plays out";
    savePoint->OnRender();
    EXPECT_EQ(TakeOneFramePolys().size(), 8u) << "seven beams and the corona";
}

// The first beam starts at 600, so at 800 it has had 200 of its 400 ms and half of the way is
// left.
TEST_F(KdSavePointTest, HalfWayABeamReachesHalfItsWay)
{
    CKdSavePoint* savePoint = AddSavePoint();
    savePoint->OnCommand("enable", nullptr, CWSArgs());
    RunShow(*savePoint, 800, 100, [](int) {});
    const CKdSavePoint::SBeam& beam = savePoint->GetBeam(0);
    const float whole = Distance(beam.m_Start, savePoint->GetMeetPoint());
    EXPECT_NEAR(Distance(beam.m_End, savePoint->GetMeetPoint()), whole * 0.5f, 1e-3f);
    EXPECT_TRUE(savePoint->GetGrowing());
    for (const kyLVertex& vertex : beam.m_Quad)
        EXPECT_EQ(vertex.A, 150.0f);
    // Corners 0 and 1 of the quad lie across the beam, not along it.
    EXPECT_NEAR(Distance(V(beam.m_Quad[0].X, beam.m_Quad[0].Y, beam.m_Quad[0].Z),
                         V(beam.m_Quad[1].X, beam.m_Quad[1].Y, beam.m_Quad[1].Z)),
                5.0f, 1e-3f)
        << "the beam's width";
}

TEST_F(KdSavePointTest, EnableWhileShowingKeepsTheShowAndDisableThenEnableStartsAgain)
{
    CKdSavePoint* savePoint = AddSavePoint();
    savePoint->OnCommand("enable", nullptr, CWSArgs());
    RunShow(*savePoint, 1300, 20, [](int) {});
    // 1300 ms is past the second start at 1200 and before the third at 1800.
    ASSERT_EQ(savePoint->GetBeamIndex(), 1);
    EXPECT_TRUE(savePoint->OnCommand("ENABLE", nullptr, CWSArgs()));
    EXPECT_EQ(savePoint->GetBeamIndex(), 1) << "not restarted";
    EXPECT_TRUE(savePoint->OnCommand("disable", nullptr, CWSArgs()));
    EXPECT_FALSE(savePoint->GetEnabled());
    savePoint->OnCommand("enable", nullptr, CWSArgs());
    // Enabling again sets the index back at once, before a frame has run.
    EXPECT_EQ(savePoint->GetBeamIndex(), -1);
    std::vector<int> starts;
    RunShow(*savePoint, 700, 20,
            [&](int a_Time)
            {
                if (savePoint->GetBeamIndex() == 0 && starts.empty())
                    starts.push_back(a_Time);
            });
    EXPECT_EQ(starts, std::vector<int>{600}) << "from the first beam again";
}

// An entity that enables the save point starts the same show as "enable" does.
TEST_F(KdSavePointTest, AnEnabledEntityStartsTheShowFromTheFirstBeam)
{
    m_Record.Enabled = 1;
    // Without a name in the record the save point makes one itself; the test looks at its
    // beginning alone.
    m_Record.Name = nullptr;
    CKdSavePoint* savePoint = AddSavePoint();
    EXPECT_EQ(savePoint->GetName().rfind("SavePoint", 0), 0u);
    EXPECT_TRUE(savePoint->GetEnabled());
    EXPECT_EQ(savePoint->GetBeamIndex(), -1);
    savePoint->OnRender();
    EXPECT_TRUE(TakeOneFramePolys().empty()) << "nothing before the first beam";
    RunShow(*savePoint, 600, 20, [](int) {});
    EXPECT_EQ(savePoint->GetBeamIndex(), 0);
}

TEST_F(KdSavePointTest, WithoutACeilingTheTopBeamEnds200AboveTheOrigin)
{
    // This far along X there is no ceiling of the box room overhead, so the top point falls back
    // to the origin's height plus 200: 0 + 200.
    m_Record.Origin = V(5000.0f, 0.0f, 64.0f);
    CKdSavePoint* savePoint = AddSavePoint();
    EXPECT_EQ(Distance(savePoint->GetTopPoint(), V(5000.0f, 200.0f, 64.0f)), 0.0f);
}
} // namespace
} // namespace kd_show_test

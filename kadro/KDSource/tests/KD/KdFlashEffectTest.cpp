// The placed star flash in the box room, seen along -Z from 100 in front of it.
#include "KdFlashEffect.h"
#include "KdEnemyEffectTest.h"

#include <cmath>

namespace kd_enemy_effect_test
{
namespace
{
const kyVec3d ORIGIN = {0.0f, -60.0f, 64.0f};
// The length of the ray template's outer vertex: |(-0.5, 2.5, 0)|.
const float OUTER = std::sqrt(0.5f * 0.5f + 2.5f * 2.5f);

class KdFlashEffectTest : public CKdEnemyEffectTest
{
protected:
    void SetUp() override
    {
        CKdEnemyEffectTest::SetUp();
        if (IsSkipped())
            return;
        m_Record.Name = "Star";
        m_Record.SecondName = "Second";
        m_Record.Origin = ORIGIN;
        PlaceCamera(V(ORIGIN.X, ORIGIN.Y, ORIGIN.Z + 100.0f));
    }

    // The flash goes through the same creation from an entity record as a placed one, and joins
    // the sub level before a test sends it commands. Changes to m_Record must therefore be made
    // before this call.
    CKdFlashEffect* AddFlash()
    {
        auto* flash = dynamic_cast<CKdFlashEffect*>(CKdFlashEffect::CreateFromEntity(&m_Record));
        m_SubLevel->AddGameObject(flash);
        return flash;
    }

    // The flash fired and measuring the camera's place.
    CKdFlashEffect* FiredFlash()
    {
        // The command comes first and the camera is measured afterwards. A test that moves the
        // camera later has to measure again, as the far-away case does.
        CKdFlashEffect* flash = AddFlash();
        flash->OnCommand("enable", nullptr, CWSArgs());
        MeasureNearCamera(*flash);
        return flash;
    }

    // The clock moves before the call, so the time handed over already includes the step. A step
    // of 0 gives a frame at an unchanged time, which the growth tests use as their starting frame.
    void Frame(CKdFlashEffect& a_Flash, int a_Step)
    {
        Now() += a_Step;
        a_Flash.OnFrameCall(static_cast<int>(Now()), a_Step);
    }

    // The distance from the centre does not change when a ray turns about it, so the growth can be
    // checked while the flash spins.
    static float Length(const kyLVertex& a_Vertex)
    {
        return Distance(V(a_Vertex.X, a_Vertex.Y, a_Vertex.Z), ORIGIN);
    }

    KdFlashEffectRecord m_Record{};
};
} // namespace

TEST_F(KdFlashEffectTest, TheEntityNamesTheFlashAndFiresItWhenEnabled)
{
    // A null name and an empty one both fall back to the class name as prefix. The disabled row
    // also shows that the position stays at zero until the flash is enabled.
    const struct
    {
        const char* m_Name;
        int m_Enabled;
        const char* m_Prefix;
    } cases[] = {{"Star", 1, "Star"}, {nullptr, 0, "FlashEffect"}, {"", 1, "FlashEffect"}};
    for (const auto& c : cases)
    {
        m_Record.Name = c.m_Name;
        m_Record.Enabled = c.m_Enabled;
        CKdFlashEffect* flash = AddFlash();
        // rfind with start position 0 can match only at the beginning, so this tests the prefix
        // and leaves room for a suffix after it.
        EXPECT_EQ(flash->GetName().rfind(c.m_Prefix, 0), 0u) << flash->GetName();
        // The null case is replaced by an empty text because a string must not be compared with a
        // null pointer.
        EXPECT_EQ(flash->GetWexName(), c.m_Name ? c.m_Name : "");
        EXPECT_EQ(flash->GetOwnerName(), "Second");
        EXPECT_EQ(flash->GetEnabled(), c.m_Enabled != 0);
        EXPECT_EQ(Distance(flash->GetPosition(), c.m_Enabled ? ORIGIN : V(0, 0, 0)), 0.0f);
    }
}

TEST_F(KdFlashEffectTest, TheRaysGrowToHalfTimeAndShrinkBack)
{
    // The frames fall at 0, 250, 500, 750 and 1000 ms, and the growth equals the seconds run up to
    // 0.5 and the seconds left after that. At 250 ms an odd ray has the scale 0.25 * 50 = 12.5 and
    // a length of about 31.9, an even one 0.25 * 32.5 = 8.125 and about 20.7.
    CKdFlashEffect* flash = FiredFlash();
    const struct
    {
        int m_Step;
        float m_Growth;
    } frames[] = {{0, 0.0f}, {250, 0.25f}, {250, 0.5f}, {250, 0.25f}, {250, 0.0f}};
    for (const auto& frame : frames)
    {
        Frame(*flash, frame.m_Step);
        for (int index = 0; index < CKdFlashEffect::NR_RAYS; ++index)
        {
            const float scale = frame.m_Growth * (index % 2 == 1 ? 50.0f : 32.5f);
            EXPECT_NEAR(Length(flash->GetRay(index)[0]), scale * OUTER, 1e-3f)
                << index << " at " << frame.m_Growth;
            EXPECT_NEAR(Length(flash->GetRay(index)[2]), 0.0f, 1e-4f) << "the inner vertex is the centre";
        }
    }
    // At exactly 1000 ms the flash still runs, with its rays shrunk to nothing; one millisecond
    // more ends it.
    EXPECT_TRUE(flash->GetEnabled());
    Frame(*flash, 1);
    EXPECT_FALSE(flash->GetEnabled()) << "one second";
}

TEST_F(KdFlashEffectTest, AtHalfTimeTheFirstEvenRayStandsUprightFacingTheCamera)
{
    CKdFlashEffect* flash = FiredFlash();
    Frame(*flash, 0);
    Frame(*flash, 500);
    const CKdFlashEffect::Ray& ray = flash->GetRay(0);
    // The scale at half time is 0.5 * 32.5 = 16.25. The template's outer vertex (-0.5, 2.5, 0)
    // thus lands 8.125 to the left of the centre and 40.625 above it, with Z unchanged because the
    // camera looks straight along that axis.
    EXPECT_NEAR(ray[0].X, ORIGIN.X - 8.125f, 1e-3f);
    EXPECT_NEAR(ray[0].Y, ORIGIN.Y + 40.625f, 1e-3f);
    EXPECT_NEAR(ray[0].Z, ORIGIN.Z, 1e-3f);
    EXPECT_NEAR(ray[1].X, ORIGIN.X + 8.125f, 1e-3f);
    EXPECT_EQ(ray[0].U, 1.0f);
    EXPECT_EQ(ray[2].R, 10.0f);
    EXPECT_EQ(ray[2].A, 180.0f);
}

TEST_F(KdFlashEffectTest, SpinAndOuterAlphaFollowTheFrames)
{
    CKdFlashEffect* flash = FiredFlash();
    std::vector<float> alphas;
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame(*flash, 40);
        alphas.push_back(flash->GetOuterAlpha());
    }
    // The outer alpha starts at 255, shows 0 after one frame and 180 after the next, and then
    // loses 6.4 for each 40 ms frame: 173.6, 167.2.
    EXPECT_EQ(alphas[0], 0.0f) << "255 falls below 180 only by wrapping";
    EXPECT_EQ(alphas[1], 180.0f);
    EXPECT_NEAR(alphas[2], 173.6f, 1e-3f);
    EXPECT_NEAR(alphas[3], 167.2f, 1e-3f);
    EXPECT_EQ(flash->GetRay(3)[0].A, alphas[3]);
    for (int frame = 4; frame < 24; ++frame)
        Frame(*flash, 40);
    // The speed gains 12 per second, or 0.48 a frame: 24 frames give 11.52 and the 25th reaches
    // 12.
    EXPECT_NEAR(flash->GetSpinSpeed(), 11.52f, 1e-3f);
    Frame(*flash, 40);
    EXPECT_NEAR(flash->GetSpinSpeed(), 12.0f, 1e-4f) << "reached after one second";
    Frame(*flash, 40);
    EXPECT_EQ(flash->GetSpinSpeed(), 12.0f) << "and no more";
}

TEST_F(KdFlashEffectTest, EnableRestartsARunningFlashAndDisableStopsIt)
{
    CKdFlashEffect* flash = FiredFlash();
    // These 400 ms and the 800 ms after the second command add up to 1200, so a flash that had
    // kept its old start time would be off by the later check.
    for (int frame = 0; frame < 10; ++frame)
        Frame(*flash, 40);
    ASSERT_GT(flash->GetSpinSpeed(), 0.0f);
    EXPECT_TRUE(flash->OnCommand("ENABLE", nullptr, CWSArgs()));
    // The start values are back as soon as the command returns, before another frame is run.
    EXPECT_EQ(flash->GetSpinSpeed(), 0.0f);
    EXPECT_EQ(flash->GetOuterAlpha(), 255.0f);
    for (int frame = 0; frame < 20; ++frame)
        Frame(*flash, 40);
    EXPECT_TRUE(flash->GetEnabled()) << "a new second";
    EXPECT_TRUE(flash->OnCommand("Disable", nullptr, CWSArgs()));
    EXPECT_FALSE(flash->GetEnabled());
}

TEST_F(KdFlashEffectTest, ACameraAtTheFlashOrFarAwayBreaksNothing)
{
    PlaceCamera(ORIGIN);
    CKdFlashEffect* flash = FiredFlash();
    Frame(*flash, 0);
    Frame(*flash, 500);
    for (int index = 0; index < CKdFlashEffect::NR_RAYS; ++index)
        for (const kyLVertex& vertex : flash->GetRay(index))
            EXPECT_TRUE(std::isfinite(vertex.X) && std::isfinite(vertex.Y) && std::isfinite(vertex.Z))
                << index;
    flash->OnRender();
    EXPECT_EQ(TakeOneFramePolys().size(), 10u);

    PlaceCamera(V(100000.0f, 0.0f, 0.0f));
    MeasureNearCamera(*flash);
    // The speed is taken after the new measurement and before the frames. The ten frames add 1000
    // ms to the 500 already run, so a flash whose time went on would have ended, and its being
    // enabled shows that its time rests too.
    const float spin = flash->GetSpinSpeed();
    for (int frame = 0; frame < 10; ++frame)
        Frame(*flash, 100);
    EXPECT_EQ(flash->GetSpinSpeed(), spin) << "not advanced far from the camera";
    EXPECT_TRUE(flash->GetEnabled());
    flash->OnRender();
    EXPECT_TRUE(TakeOneFramePolys().empty());
}
} // namespace kd_enemy_effect_test

// Volume, pan and frequency of a sound heard from a camera.
#include "Sound/kySound3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// The maximum distance factor is module state that outlives a test: the attenuation test leaves it
// at 4, while the volume test counts on 10. Resetting before and after each test keeps their order
// from mattering.
class Sound3D : public ::testing::Test
{
protected:
    void SetUp() override { kySound3D_Reset(); }
    void TearDown() override { kySound3D_Reset(); }

    // A camera at (1, 2, 3) turned a_Yaw about the up axis (0 looks along -Z).
    static kyXForm3d Camera(float a_Yaw)
    {
        kyXForm3d camera;
        kyXForm3d_SetYRotation(&camera, a_Yaw);
        kyXForm3d_Translate(&camera, 1.0f, 2.0f, 3.0f);
        return camera;
    }

    // The sound at an offset from the camera, in world space.
    static kySound3DConfig Heard(const kyXForm3d& a_Camera, float a_X, float a_Y, float a_Z,
                                 bool a_Visible = true, bool a_Blocked = false, float a_MinDistance = 2.0f,
                                 float a_S = 0.0f)
    {
        // The offset runs along the world axes whatever the camera's yaw, so its length is the
        // distance, and only the pan depends on the turn.
        const kyVec3d position{a_Camera.Translation.X + a_X, a_Camera.Translation.Y + a_Y,
                               a_Camera.Translation.Z + a_Z};
        kySound3DConfig config{-1.0f, -1.0f, -1.0f};
        kySound3D_ComputeHeard(&a_Camera, &position, a_MinDistance, a_S, a_Visible, a_Blocked, &config);
        return config;
    }
};

TEST_F(Sound3D, AttenuationFallsLogarithmicallyBetweenMinimumAndMaximum)
{
    EXPECT_EQ(kySound3D_GetMaxDistanceFactor(), 10.0f);
    struct Case
    {
        float Distance;
        float Expected;
    };
    // Between the limits the value is 1 - log(d / min) / log(max / min). With 2 and 20, a distance
    // of 2 * sqrt(10) is halfway through the one decade between them, hence 0.5; nearer than 2 it
    // stays at 1, beyond 20 at 0.
    const Case cases[] = {
        {1.0f, 1.0f}, {2.0f, 1.0f},   {2.0f * std::sqrt(10.0f), 0.5f}, {20.0f, 0.0f}, {20.01f, 0.0f},
        {0.0f, 1.0f}, {200.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(kySound3D_Attenuation(c.Distance, 2.0f, 20.0f), c.Expected, 1e-6f) << c.Distance;

    kySound3D_SetMaxDistanceFactor(1.0f);
    EXPECT_EQ(kySound3D_Attenuation(2.0f, 2.0f, 2.0f), 1.0f) << "minimum and maximum alike: no 0 / 0";
    EXPECT_EQ(kySound3D_Attenuation(2.5f, 2.0f, 2.0f), 0.0f);
    // The factor matches the limits passed: 2 * 4 = 8. Then log(4 / 2) / log(8 / 2) is one half.
    kySound3D_SetMaxDistanceFactor(4.0f);
    EXPECT_NEAR(kySound3D_Attenuation(4.0f, 2.0f, 8.0f), 0.5f, 1e-6f);
}

TEST_F(Sound3D, VolumeFollowsDistanceVisibilityAndWalls)
{
    const kyXForm3d camera = Camera(0.7f);
    struct Case
    {
        const char* What;
        kySound3DConfig Config;
        float Volume;
    };
    // The minimum is 2, so with the factor 10 silence starts at 20, the length of (12, 0, 16). The
    // wall case stands at about 4.22, which times 1.5 is 6.32, the same distance as the case
    // before it. The last case repeats the first offset, so visibility alone makes it silent.
    const Case cases[] = {
        {"half the minimum distance", Heard(camera, 0.0f, 1.0f, 0.0f), 1.0f},
        {"at the maximum distance", Heard(camera, 12.0f, 0.0f, 16.0f), 0.0f},
        {"beyond it", Heard(camera, 0.0f, -21.0f, 0.0f), 0.0f},
        {"halfway in the logarithm", Heard(camera, 0.0f, 0.0f, 2.0f * std::sqrt(10.0f)), 0.5f},
        {"a wall: half the distance again",
         Heard(camera, 0.0f, 0.0f, 2.0f * std::sqrt(10.0f) / 1.5f, true, true), 0.5f},
        {"not visible", Heard(camera, 0.0f, 1.0f, 0.0f, false), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.Config.Volume, c.Volume, 1e-5f) << c.What;
}

TEST_F(Sound3D, PanIsTheSideSeenFromTheCamera)
{
    constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
    struct Case
    {
        const char* What;
        float Yaw;
        float X, Z; // World offset of the sound.
        float Pan;
    };
    // Pan is a tenth of the rightward part of the unit direction to the sound, so ahead and behind
    // both give 0. Ahead and right is 45 degrees off, giving about 0.0707. A quarter turn left
    // makes the camera look along -X, which puts -Z on its right.
    const Case cases[] = {
        {"straight ahead", 0.0f, 0.0f, -5.0f, 0.0f},
        {"to the right", 0.0f, 5.0f, 0.0f, 0.1f},
        {"to the left", 0.0f, -5.0f, 0.0f, -0.1f},
        {"behind", 0.0f, 0.0f, 5.0f, 0.0f},
        {"ahead and right", 0.0f, 5.0f, -5.0f, 0.1f * std::sin(3.0f * kQuarter / 2.0f)},
        {"turned left, sound along -X is ahead", kQuarter, -5.0f, 0.0f, 0.0f},
        {"turned left, sound along -Z is to the right", kQuarter, 0.0f, -5.0f, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Heard(Camera(c.Yaw), c.X, 0.0f, c.Z).Pan, c.Pan, 1e-6f) << c.What;
}

TEST_F(Sound3D, FrequencyRisesWithTheSpeedTerm)
{
    const kyXForm3d camera = Camera(0.0f);
    EXPECT_EQ(Heard(camera, 1.0f, 0.0f, 0.0f).Frequency, 1.0f);
    // The result is 1 + a_S / 331: 0 gives 1, 331 gives 2 and -331 gives 0.
    EXPECT_NEAR(Heard(camera, 1.0f, 0.0f, 0.0f, true, false, 2.0f, 331.0f).Frequency, 2.0f, 1e-5f);
    EXPECT_NEAR(Heard(camera, 1.0f, 0.0f, 0.0f, false, false, 2.0f, -331.0f).Frequency, 0.0f, 1e-5f)
        << "written whether heard or not";
}
} // namespace

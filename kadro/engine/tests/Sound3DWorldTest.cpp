// A sound in the box room heard from a camera in it: the world's leaves and walls decide
// the volume.
#include "SurfaceFixtures.h"

#include "Sound/kySound3D.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

namespace
{
// The -1 values lie outside what a computed result is expected to be here, so a field that was not
// written can be told apart.
struct Heard
{
    float Volume = -1.0f, Pan = -1.0f, Frequency = -1.0f;
};

class Sound3DWorld : public ::testing::Test
{
protected:
    Sound3DWorld() { m_World = surface_fixtures::Create(worldfiles::BoxRoom()); }
    ~Sound3DWorld() override { kyWorld_Free(m_World); }

    Heard HeardAt(kyWorld* a_World, kyVec3d a_Eye, kyVec3d a_Sound)
    {
        kyXForm3d camera;
        kyXForm3d_SetIdentity(&camera); // looks along -Z
        camera.Translation = a_Eye;
        Heard heard;
        kySound3D_ComputeConfig(a_World, &camera, &a_Sound, 20.0f, 0.0f, &heard.Volume, &heard.Pan,
                                &heard.Frequency);
        return heard;
    }

    kyWorld* m_World = nullptr;
};

TEST_F(Sound3DWorld, LeavesAndWallsBetweenCameraAndSoundSetTheVolume)
{
    // A null world writes nothing, so a failed creation would otherwise show up only as wrong
    // volumes further down.
    ASSERT_NE(m_World, nullptr);
    struct Case
    {
        kyVec3d Eye, Sound;
        float Distance; // as heard; 0 for silence
        const char* What;
    };
    const Case cases[] = {
        {{-100, 0, 64}, {100, 0, 64}, 200.0f, "a clear line over the lift"},
        {{-100, 0, 8}, {100, 0, 8}, 300.0f, "the lift in between counts half again"},
        {{0, 0, 64}, {300, 0, 64}, 0.0f, "outside the room: no cluster sees it"},
    };
    for (const Case& c : cases)
    {
        const Heard heard = HeardAt(m_World, c.Eye, c.Sound);
        // Zero in the table marks silence and is not passed on, because the attenuation at
        // distance 0 is 1, full volume.
        const float expected = c.Distance == 0.0f ? 0.0f : kySound3D_Attenuation(c.Distance, 20.0f, 200.0f);
        EXPECT_NEAR(heard.Volume, expected, 1e-5f) << c.What;
        // Each sound lies along +X from an eye looking along -Z, so the pan is the full 0.1, and
        // it is written for the unseen sound as well.
        EXPECT_NEAR(heard.Pan, 0.1f, 1e-5f) << c.What << ": to the camera's right";
        EXPECT_EQ(heard.Frequency, 1.0f) << c.What;
    }
}

TEST_F(Sound3DWorld, NoWorldWritesNothing)
{
    const Heard heard = HeardAt(nullptr, {0, 0, 64}, {10, 0, 64});
    EXPECT_EQ(heard.Volume, -1.0f);
    EXPECT_EQ(heard.Pan, -1.0f);
    EXPECT_EQ(heard.Frequency, -1.0f);
}
} // namespace

// Sounds placed in the box room, heard from the engine wrapper's current camera: the
// distance sets the volume, the side sets the pan, and following sounds are heard
// again every frame.
#include "ZephEngineTest.h"
#include "ZephSoundTest.h"

#include "ZephCrashGuard.h"

#include <cmath>

namespace
{
using namespace zeph_sound_test;

// Full volume up to 32 units, silent from 160.
constexpr float MIN_DISTANCE = 32.0f;
// Has to agree with MaxDistanceFactor in the GAME.INI text that SetUp writes, as MIN_DISTANCE has
// to agree with MinDistanceMeters: one metre counts as 32 units here.
constexpr float FACTOR = 5.0f;

// Turns the engine's logarithmic attenuation into the linear factor by which a requested volume is
// multiplied. The expectations use the engine's own curve, so they check the distance and the way
// the factor is applied rather than the curve's shape.
float HeardVolume(float a_Distance)
{
    return CZephSoundSystem::LogToLin(kySound3D_Attenuation(a_Distance, MIN_DISTANCE, MIN_DISTANCE * FACTOR));
}

class ZephSound3DTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // The sound module and the settings are put in place before StartEngine, and the listener and
    // camera after it, since they need the running engine and the entered room.
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        zeph_sound_test::ResetSoundModules();
        const fs::path module = SoundModule();
        ASSERT_TRUE(fs::exists(module)) << module << " is built with the tests";
        fs::copy_file(module, m_Game.HostPath("dsound.so"));
        m_Game.WriteFile("Settings/GAME.INI", "[SubLevel1_1]\nMinDistanceMeters=1\nMaxDistanceFactor=5\n");
        StartEngine();
        // A skip raised inside StartEngine returns from that function only, so SetUp has to leave
        // by itself before it touches m_Engine.
        if (IsSkipped())
            return;
        m_SoundSystem = m_Engine->GetSoundSystem();
        ASSERT_TRUE(m_SoundSystem->IsInitialized());
        m_SoundSystem->Apply3DSettings("SubLevel1_1");
        m_SubLevel = EnterBoxRoom();
        // Apply3D refuses to work until a listener sub-level is set.
        m_SoundSystem->SetListenerSubLevel(m_SubLevel);
        PlaceCamera({-100.0f, 0.0f, 64.0f});
    }

    // Releases from the inside out: the fixture's own reference to the room, the room, then the
    // engine. m_SoundSystem is borrowed from the engine and must not be used after the reset.
    void TearDown() override
    {
        m_SubLevel = CZephEngine::SubLevelPointer();
        // The room's player lets go of the engine's player camera.
        ExitEnteredSubLevels();
        CZephEngine::ResetForTests();
        zeph_sound_test::ResetSoundModules();
        CZephEngineTest::TearDown();
    }

    // The current camera there, looking along -Z: +X is to its right.
    void PlaceCamera(const kyVec3d& a_Position)
    {
        const CZephEngine::CameraPointer camera = m_Engine->GetCurrentCamera();
        camera->SetPosition(a_Position);
        camera->SetRotation({0.0f, 0.0f, 0.0f});
        // Comes after both setters so that the transform is built from the new position and
        // rotation.
        ASSERT_TRUE(camera->UpdateXForm());
    }

    // Reads what the engine's buffer was really given, as opposed to the values the sound object
    // remembers. A missing channel fails the test but still returns, because ASSERT macros can't
    // be used in a function that returns a value.
    SChannel ChannelOf(const CZephSoundSystem::SoundPointer& a_Sound) const
    {
        SChannel values;
        const kySoundDef* channel =
            kySoundDef_Find(m_SoundSystem->GetSystem()->Manager, a_Sound->GetChannel());
        EXPECT_NE(channel, nullptr);
        if (channel)
        {
            channel->Buffer->GetVolume(&values.Volume);
            channel->Buffer->GetPan(&values.Pan);
        }
        return values;
    }

    CZephSoundSystem* m_SoundSystem = nullptr;
    CZephEngine::SubLevelPointer m_SubLevel;
};

TEST_F(ZephSound3DTest, DistanceAndSideSetVolumeAndPan)
{
    struct Row
    {
        kyVec3d Position;
        float Distance;
        float Pan;
    };
    // Distances are measured from the camera at (-100, 0, 64): x = -84 is 16 units away and still
    // at full volume, x = 60 is 160 away. The side alone sets the pan, 0.1 at 16 units as at 200;
    // a point straight below gives 0 and one to the left -0.1.
    const Row rows[] = {
        {{-84.0f, 0.0f, 64.0f}, 16.0f, 0.1f},   {{-68.0f, 0.0f, 64.0f}, 32.0f, 0.1f},
        {{0.0f, 0.0f, 64.0f}, 100.0f, 0.1f},    {{60.0f, 0.0f, 64.0f}, 160.0f, 0.1f},
        {{100.0f, 0.0f, 64.0f}, 200.0f, 0.1f},  {{-100.0f, 0.0f, 20.0f}, 44.0f, 0.0f},
        {{-120.0f, 0.0f, 64.0f}, 20.0f, -0.1f},
    };
    for (const Row& row : rows)
    {
        // None of the starting values is neutral, so the checks can tell that volume is
        // multiplied, pan is added (-0.25 + 0.1 = -0.15) and frequency is left alone.
        float volume = 0.5f;
        float frequency = 2.0f;
        float pan = -0.25f;
        EXPECT_TRUE(m_SoundSystem->Apply3D(row.Position, volume, frequency, pan)) << row.Distance;
        EXPECT_NEAR(volume, 0.5f * HeardVolume(row.Distance), 1e-6f) << row.Distance;
        EXPECT_FLOAT_EQ(frequency, 2.0f);
        EXPECT_NEAR(pan, -0.25f + row.Pan, 1e-6f) << row.Distance;
    }
    // Pins both ends of the curve, which the rows above only compare with itself.
    EXPECT_FLOAT_EQ(HeardVolume(32.0f), 1.0f);
    EXPECT_FLOAT_EQ(HeardVolume(160.0f), CZephSoundSystem::LogToLin(0.0f));
}

TEST_F(ZephSound3DTest, WithoutListenerOr3DSoundTheValuesStay)
{
    const kyVec3d position{0.0f, 0.0f, 64.0f};
    float volume = 0.5f;
    float frequency = 0.0f;
    float pan = 0.0f;
    // An empty pointer takes the listener away; setting it again shows that nothing else was in
    // the way.
    m_SoundSystem->SetListenerSubLevel(CZephEngine::SubLevelPointer());
    EXPECT_FALSE(m_SoundSystem->Apply3D(position, volume, frequency, pan));
    m_SoundSystem->SetListenerSubLevel(m_SubLevel);
    EXPECT_TRUE(m_SoundSystem->Apply3D(position, volume, frequency, pan));

    CWexSetting* allowed = FindSetting("3DSound", "Allowed");
    ASSERT_NE(allowed, nullptr);
    allowed->SetValue("0");
    // The successful call above changed both values, so they are set again before checking that a
    // refused call leaves them alone.
    volume = 0.5f;
    pan = 0.0f;
    EXPECT_FALSE(m_SoundSystem->Apply3D(position, volume, frequency, pan));
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(pan, 0.0f);
}

TEST_F(ZephSound3DTest, FollowingSoundsAreHeardAgainEveryFrame)
{
    const sounds::Bytes wave = ToneWave();
    m_Game.WriteFile("Sounds/Tone.wav", std::string(wave.begin(), wave.end()));
    ASSERT_TRUE(m_SoundSystem->GetSoundDefMgr().GetOrCreateSoundDef("Tone.wav").IsNotNull());
    const kyVec3d place{0.0f, 0.0f, 64.0f};
    // The two sounds differ only in the last argument, which asks for following.
    const CZephSoundSystem::SoundPointer following =
        m_SoundSystem->PlaySoundByName("Tone.wav", place, true, true);
    const CZephSoundSystem::SoundPointer fixed =
        m_SoundSystem->PlaySoundByName("Tone.wav", place, true, false);
    ASSERT_TRUE(following.IsNotNull() && fixed.IsNotNull());
    const LONG first = ExpectedBufferVolume(1.0f, HeardVolume(100.0f));
    EXPECT_EQ(ChannelOf(following).Volume, first);
    // A pan of 0.1 becomes 1000 on the buffer's scale, which runs from -10000 to 10000.
    EXPECT_EQ(ChannelOf(following).Pan, 1000);
    EXPECT_FLOAT_EQ(following->GetVolume(), 1.0f) << "the request is kept, not what was heard";
    EXPECT_TRUE(following->GetIs3D());

    // The camera passes the sounds: they are now 40 units away and on its left, so the pan of the
    // following one changes sign. The fixed one keeps the values from its start.
    PlaceCamera({40.0f, 0.0f, 64.0f});
    m_SoundSystem->UpdateSounds();
    EXPECT_EQ(ChannelOf(following).Volume, ExpectedBufferVolume(1.0f, HeardVolume(40.0f)));
    EXPECT_EQ(ChannelOf(following).Pan, -1000);
    EXPECT_EQ(ChannelOf(fixed).Volume, first);
    EXPECT_EQ(ChannelOf(fixed).Pan, 1000);

    // A volume change hears the sound from where the camera is now.
    m_SoundSystem->SetSoundVolume(0.5f);
    // The overall volume of 0.5 is multiplied by the factor for 40 units, not for the 100 at which
    // the sound was started. The request itself stays 1.0.
    EXPECT_EQ(ChannelOf(fixed).Volume, ExpectedBufferVolume(1.0f, 0.5f * HeardVolume(40.0f)));
}
} // namespace

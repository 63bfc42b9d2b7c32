// The sound wrapper on the engine's sound system: one spoken sample from the voices
// folder at a time, played once per load.
#include "KdSoundWrapper.h"

#include "WexTraceCapture.h"
#include "ZephEngineTest.h"
#include "ZephSoundTest.h"

#include <gmock/gmock.h>

namespace
{
using namespace zeph_sound_test;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test makes a wrapper, loads samples by name from the voices folder and looks at the sound
// definition and the playing sound it then holds. SetUp puts the sound module and two samples in
// the game folder before the engine starts, since the sound system has to be initialized for the
// tests. TearDown goes the other way, engine first. The traces tell a missing sample from a sound
// system that is off.
class KdSoundWrapperTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        zeph_sound_test::ResetSoundModules();
        const fs::path module = SoundModule();
        ASSERT_TRUE(fs::exists(module)) << module << " is built with the tests";
        // The copy has to be in place before StartEngine, after which the sound system is expected
        // to be initialized.
        fs::copy_file(module, m_Game.HostPath("dsound.so"));
        WriteVoice("Hello.wav");
        WriteVoice("Bye.wav");
        StartEngine();
        if (IsSkipped())
            return;
        m_SoundSystem = m_Engine->GetSoundSystem();
        ASSERT_TRUE(m_SoundSystem->IsInitialized());
    }

    void TearDown() override
    {
        // The engine goes before the modules are reset, because its sound system plays through
        // them.
        CZephEngine::ResetForTests();
        zeph_sound_test::ResetSoundModules();
        CZephEngineTest::TearDown();
    }

    void WriteVoice(const std::string& a_Name)
    {
        const sounds::Bytes wave = ToneWave();
        m_Game.WriteFile("VoiceNL/" + a_Name, std::string(wave.begin(), wave.end()));
    }

    static std::string NameOf(const CWexRCPointer<CZephSound>& a_Sound)
    {
        return a_Sound.IsNull() ? "<none>" : a_Sound->GetSoundDef()->GetName();
    }

    CZephSoundSystem* m_SoundSystem = nullptr;
};

TEST_F(KdSoundWrapperTest, ANewLoadStopsThePlayingSampleAndPlaysTheNext)
{
    CKdSoundWrapper wrapper;
    wrapper.LoadAndPlay("Hello.wav");
    // The test holds a pointer of its own, so it can still ask this sound after the wrapper has
    // gone on to the next.
    const CWexRCPointer<CZephSound> first = wrapper.GetSound();
    ASSERT_TRUE(first.IsNotNull());
    EXPECT_EQ(NameOf(first), "Hello.wav");
    EXPECT_TRUE(first->IsPlaying());

    wrapper.LoadAndPlay("Bye.wav");
    EXPECT_FALSE(first->IsPlaying()) << "stopped before the next sample loads";
    ASSERT_TRUE(wrapper.GetSound().IsNotNull());
    EXPECT_EQ(NameOf(wrapper.GetSound()), "Bye.wav");
    EXPECT_TRUE(wrapper.GetSound()->IsPlaying());
    EXPECT_EQ(wrapper.GetSoundDef()->GetName(), "Bye.wav");
}

TEST_F(KdSoundWrapperTest, OneLoadPlaysOnce)
{
    CKdSoundWrapper wrapper;
    ASSERT_TRUE(wrapper.LoadSound("Hello.wav"));
    EXPECT_TRUE(wrapper.GetSound().IsNull()) << "loading alone plays nothing";
    wrapper.Play("Hello.wav");
    const CWexRCPointer<CZephSound> sound = wrapper.GetSound();
    ASSERT_TRUE(sound.IsNotNull());
    const int sounds = m_SoundSystem->GetSoundCount();
    // The channel is stopped directly in the sound library, past the wrapper, to stand for a
    // sample that reached its end.
    EXPECT_TRUE(kySound_Stop(m_SoundSystem->GetSystem(), sound->GetChannel())) << "played through";
    wrapper.Play("Hello.wav");
    EXPECT_TRUE(wrapper.GetSound() == sound);
    EXPECT_FALSE(sound->IsPlaying()) << "the second play starts nothing";
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), sounds);
}

TEST_F(KdSoundWrapperTest, AMissingSampleIsTracedAndNotPlayed)
{
    CKdSoundWrapper wrapper;
    CWexTraceCapture trace;
    wrapper.LoadAndPlay("Missing.wav");
    EXPECT_THAT(trace.Text(), HasSubstr("CKdSoundWrapper::LoadSound, Cannot preload sound 'Missing.wav'"));
    EXPECT_TRUE(wrapper.GetSoundDef().IsNull());
    EXPECT_TRUE(wrapper.GetSound().IsNull());
    EXPECT_FALSE(wrapper.LoadSound("Missing.wav"));
}

TEST_F(KdSoundWrapperTest, WithSoundOffTheEarlierSampleStays)
{
    CKdSoundWrapper wrapper;
    wrapper.LoadAndPlay("Hello.wav");
    const CWexRCPointer<CZephSound> first = wrapper.GetSound();
    ASSERT_TRUE(first.IsNotNull());

    CZephSoundSystem::SetSoundAllowed(false);
    CWexTraceCapture trace;
    // With sound off a load answers true although nothing was loaded, whereas a missing file
    // answers false. The definition therefore stays that of Hello.wav.
    EXPECT_TRUE(wrapper.LoadSound("Bye.wav"));
    EXPECT_THAT(trace.Text(), HasSubstr("Soundsystem not available"));
    EXPECT_THAT(trace.Text(), Not(HasSubstr("Cannot preload")));
    EXPECT_EQ(wrapper.GetSoundDef()->GetName(), "Hello.wav");
    EXPECT_FALSE(first->IsPlaying()) << "the held sound is released all the same";
    EXPECT_TRUE(wrapper.GetSound().IsNull());
    // The name matches the definition still held, so a wrong name can't be why nothing plays.
    wrapper.Play("Hello.wav");
    EXPECT_TRUE(wrapper.GetSound().IsNull()) << "nothing plays with sound off";
}
} // namespace

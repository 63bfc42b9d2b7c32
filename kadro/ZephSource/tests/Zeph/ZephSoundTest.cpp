// Playing sounds: stopped and re-tuned through their counted objects, channels used
// again by the engine, and finished sounds dropped from a long list.
#include "ZephSoundTest.h"

#include "ZephFileSystem.h"

#include <vector>

namespace
{
using namespace zeph_sound_test;

// Follows single sounds through their life: played, re-tuned, stopped, finished, used again and
// dropped. The fixture starts a sound system and keeps one definition, from which Play makes the
// sounds. Tests reach a sound in two ways, through its counted object and through its channel in
// the engine, and compare the two. Calling the engine directly leaves a mark on a channel that
// shows whether the object touched it afterwards. Who still holds a counted pointer decides
// whether a sound is used again or dropped.
class ZephSoundTest : public CZephSoundTest
{
protected:
    // The order matters: the base fixture comes first, the sound file must exist before its
    // definition is made, and the definition needs the running sound system.
    void SetUp() override
    {
        CZephSoundTest::SetUp();
        WriteSound("Tone.wav");
        StartSoundSystem();
        m_Tone = m_SoundSystem->GetSoundDefMgr().GetOrCreateSoundDef("Tone.wav");
        ASSERT_TRUE(m_Tone.IsNotNull());
    }

    void TearDown() override
    {
        // Members outlive TearDown, so the definition has to be released by hand before the base
        // fixture cleans up.
        m_Tone = CZephSoundSystem::SoundDefPointer();
        CZephSoundTest::TearDown();
    }

    CZephSoundSystem::SoundPointer Play(float a_Volume = 1.0f)
    {
        return m_SoundSystem->CreateExistingSound("Tone.wav", false, a_Volume);
    }

    // Held, so that dropping unused definitions keeps it.
    CZephSoundSystem::SoundDefPointer m_Tone;
};

// A sound can fall silent by Stop or by reaching its end in the engine. Both must show in
// IsPlaying, the second without any call on the object.
TEST_F(ZephSoundTest, StoppedAndFinishedSoundsStayQuiet)
{
    const CZephSoundSystem::SoundPointer finished = Play();
    const CZephSoundSystem::SoundPointer stopped = Play();
    ASSERT_TRUE(finished.IsNotNull() && stopped.IsNotNull());
    EXPECT_TRUE(stopped->IsPlaying());
    stopped->Stop();
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FALSE(kySound_IsPlaying(m_SoundSystem->GetSystem(), stopped->GetChannel()));

    FinishInEngine(finished->GetChannel());
    EXPECT_FALSE(finished->IsPlaying());
    // A finished sound asks the engine nothing more and changes nothing.
    ASSERT_TRUE(kySound_Modify(m_SoundSystem->GetSystem(), finished->GetChannel(), 0.5f, 0.0f, 0.0f));
    finished->SetVolume(0.25f);
    finished->Modify();
    // -5000 is the mark set directly in the engine, (0.5 - 1) * 10000. Had SetVolume or Modify
    // gone through, 0.25 would have given about -2000.
    EXPECT_EQ(Channel(finished->GetChannel()).Volume, -5000);
}

TEST_F(ZephSoundTest, VolumeAndFrequencyRetuneAPlayingSound)
{
    const CZephSoundSystem::SoundPointer sound = Play(0.5f);
    ASSERT_TRUE(sound.IsNotNull());
    EXPECT_EQ(Channel(sound->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.5f));
    sound->SetVolume(0.25f);
    EXPECT_EQ(Channel(sound->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.25f));
    // 1 + log2(0.25) / 10 is 0.8.
    EXPECT_FLOAT_EQ(sound->GetLogVolume(), 0.8f);

    // The same volume is applied again; the same frequency is not.
    ASSERT_TRUE(kySound_Modify(m_SoundSystem->GetSystem(), sound->GetChannel(), 0.5f, 0.0f, 0.0f));
    // A new sound already has the frequency 0, so this call sends nothing and the mark in the
    // engine survives. SetVolume below sends its unchanged 0.25 and so overwrites the mark.
    sound->SetFrequency(0.0f);
    EXPECT_EQ(Channel(sound->GetChannel()).Volume, -5000);
    sound->SetVolume(0.25f);
    EXPECT_EQ(Channel(sound->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.25f));

    sound->SetFrequency(2.0f);
    EXPECT_FLOAT_EQ(sound->GetAppliedFrequency(), 2.0f);
    DWORD frequency = 0;
    const kySoundDef* channel = kySoundDef_Find(m_SoundSystem->GetSystem()->Manager, sound->GetChannel());
    ASSERT_NE(channel, nullptr);
    // The rate is read from the buffer itself, since GetAppliedFrequency tells only what the
    // object believes.
    channel->Buffer->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 44100u);
}

TEST_F(ZephSoundTest, AFinishedChannelIsUsedAgainBySoundOfItsDefinition)
{
    CZephSoundSystem::SoundPointer first = Play();
    const CZephSoundSystem::SoundPointer second = Play();
    ASSERT_TRUE(first.IsNotNull() && second.IsNotNull());
    EXPECT_NE(first->GetChannel(), second->GetChannel()) << "a duplicate while the first plays";
    FinishInEngine(first->GetChannel());
    // The raw address is kept for comparison only. The counted pointer is given up next, because a
    // sound still held by someone else would not be used again.
    const CZephSound* firstSound = first.Get();
    const int channel = first->GetChannel();
    first = CZephSoundSystem::SoundPointer();
    const CZephSoundSystem::SoundPointer again = Play(0.5f);
    ASSERT_TRUE(again.IsNotNull());
    EXPECT_EQ(again.Get(), firstSound) << "held by the list alone, the sound is used again";
    EXPECT_EQ(again->GetChannel(), channel);
    EXPECT_TRUE(again->IsPlaying());
    EXPECT_FLOAT_EQ(again->GetVolume(), 0.5f);
    // Two sounds were listed before and two are listed now: the third play took over an entry and
    // added none.
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), 2);
}

// A door keeps its last sound to see whether it still plays: once the channel went to
// another play, that old sound neither plays nor stops nor re-tunes the new one.
TEST_F(ZephSoundTest, AHeldFinishedSoundDoesNotControlThePlayThatTookItsChannel)
{
    const CZephSoundSystem::SoundPointer held = Play();
    ASSERT_TRUE(held.IsNotNull());
    FinishInEngine(held->GetChannel());
    const CZephSoundSystem::SoundPointer again = Play(0.5f);
    ASSERT_TRUE(again.IsNotNull());
    EXPECT_EQ(again->GetChannel(), held->GetChannel());
    // The channel is the same but the object is new, as the old one is still held. The old one
    // also leaves the list, which is why the count below is 1.
    EXPECT_NE(again, held);
    EXPECT_FALSE(held->IsPlaying());
    held->SetVolume(0.25f);
    // The volume must remain that of the new play, 0.5. The 0.25 given to the old sound would show
    // as about -2000 instead of -1000.
    EXPECT_EQ(Channel(again->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.5f));
    held->Stop();
    EXPECT_TRUE(again->IsPlaying());
    EXPECT_TRUE(kySound_IsPlaying(m_SoundSystem->GetSystem(), again->GetChannel()));
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), 1);
}

TEST_F(ZephSoundTest, RefusedVolumesPlayNothing)
{
    // Linear 4 is 1.2 on the logarithmic scale, beyond the engine's top of 1. The refused sound
    // must not stay in the list either.
    EXPECT_TRUE(Play(4.0f).IsNull()) << "above full volume the engine refuses";
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), 0);
}

TEST_F(ZephSoundTest, FinishedSoundsAreDroppedOnlyFromALongListOrOnRequest)
{
    // Clean-up happens while a new sound is created and needs more than 25 listed sounds. The
    // expected count is Listed, less the finished sounds that nobody holds, plus the new one: 26 -
    // 10 + 1 is 17, and with three held 26 - 7 + 1 is 20.
    struct Row
    {
        int Listed;
        int Finished;
        int Held; // of the finished sounds, those that a game object still holds
        int ListedAfterNext;
    };
    const Row rows[] = {
        {25, 10, 0, 26},
        {26, 10, 0, 17},
        {26, 10, 3, 20},
        {26, 0, 0, 27},
    };
    for (const Row& row : rows)
    {
        // Sounds of the previous row are no longer held here, since its vector ended with the loop
        // body, so this call can empty the list.
        m_SoundSystem->RemoveUnusedSounds(false);
        ASSERT_EQ(m_SoundSystem->GetSoundCount(), 0);
        // The first sound plays on, so that the engine makes a new channel for the next.
        std::vector<CZephSoundSystem::SoundPointer> held;
        for (int i = 0; i < row.Listed; ++i)
        {
            const CZephSoundSystem::SoundPointer sound = Play();
            ASSERT_TRUE(sound.IsNotNull());
            // Counts down to 1 for the last sound. With 26 listed and 10 finished, sounds 16 to 25
            // are ended, and the last three of them are also held if the row says so.
            const int fromEnd = row.Listed - i;
            if (fromEnd <= row.Finished)
                FinishInEngine(sound->GetChannel());
            if (fromEnd <= row.Held)
                held.push_back(sound);
        }
        // Makes sure that no play took over a finished sound on the way, which would leave fewer
        // entries than the row assumes.
        ASSERT_EQ(m_SoundSystem->GetSoundCount(), row.Listed);
        ASSERT_TRUE(Play().IsNotNull());
        EXPECT_EQ(m_SoundSystem->GetSoundCount(), row.ListedAfterNext) << row.Listed << " " << row.Finished;
        for (const CZephSoundSystem::SoundPointer& sound : held)
            EXPECT_FALSE(sound->IsPlaying());
    }

    // On request even playing sounds go, unless someone holds them.
    const CZephSoundSystem::SoundPointer kept = Play();
    // With true, sounds that still play are left alone. With false, being held is what saves an
    // ordinary sound, so just the kept one remains.
    m_SoundSystem->RemoveUnusedSounds(true);
    EXPECT_GT(m_SoundSystem->GetSoundCount(), 1) << "playing sounds are spared";
    m_SoundSystem->RemoveUnusedSounds(false);
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), 1);
    EXPECT_TRUE(kept->IsPlaying());
}

TEST_F(ZephSoundTest, MusicIsNeverDropped)
{
    const CZephSoundSystem::SoundPointer music = m_SoundSystem->CreateExistingMusic("Tone.wav", false);
    ASSERT_TRUE(music.IsNotNull());
    FinishInEngine(music->GetChannel());
    m_SoundSystem->RemoveUnusedSounds(false);
    EXPECT_EQ(m_SoundSystem->GetMusicCount(), 1);
}
} // namespace

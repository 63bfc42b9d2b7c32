// Channels: volume, pan and frequency scales, ids of duplicates, and the calls
// made on the device.
#include "SoundTestSupport.h"

#include "Engine/kyRam.h"

#include <gmock/gmock.h>

namespace
{
using sound_test::SoundTest;
using testing::EndsWith;

TEST_F(SoundTest, PlayScalesVolumePanAndFrequencyForTheDevice)
{
    struct Case
    {
        float Master;
        float Volume;
        float Pan;
        float Frequency;
        LONG DeviceVolume;
        LONG DevicePan;
        DWORD DeviceFrequency;
    };
    // Master and channel attenuations are added, not multiplied: 0.3 and 0.5 give -7000 and -5000,
    // and the sum is held at -10000, the device's floor. Fractions are cut off toward zero, so
    // -0.33333 becomes a pan of -3333 and half of 11025 becomes 5512. A frequency scale of 0
    // leaves the buffer at its own rate, just as 1 does.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 0.0f, -5000, 0, 11025},          {0.3f, 0.5f, 0.0f, 0.0f, -10000, 0, 11025},
        {0.8f, 1.0f, 0.25f, 1.0f, -1999, 2500, 11025}, // (1 - 0.8f) * -10000 is just above -2000
        {1.0f, 0.3f, -0.33333f, 2.0f, -7000, -3333, 22050}, {1.0f, 1.0f, 1.0f, 0.5f, 0, 10000, 5512},
    };
    CreateSystem();
    const int id = LoadMono(11025);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(kySound_SetMasterVolume(m_System, c.Master));
        ASSERT_EQ(kySound_PlayDef(m_System, id, c.Volume, c.Pan, c.Frequency, 1), id) << c.Volume;
        // Starts at a value that no case expects, so a getter that writes nothing cannot pass for
        // a centred pan.
        LONG pan = 1;
        DWORD frequency = 0;
        EXPECT_EQ(VolumeOf(id), c.DeviceVolume) << c.Master << " " << c.Volume;
        EXPECT_EQ(BufferOf(id)->GetPan(&pan), DS_OK);
        EXPECT_EQ(pan, c.DevicePan) << c.Pan;
        EXPECT_EQ(BufferOf(id)->GetFrequency(&frequency), DS_OK);
        EXPECT_EQ(frequency, c.DeviceFrequency) << c.Frequency;
        // Without the stop, the next round would find the channel playing and get a duplicate with
        // another id instead of this one.
        ASSERT_TRUE(kySound_Stop(m_System, id));
    }

    ASSERT_TRUE(kySound_SetMasterVolume(m_System, 1.0f));
    // By the same scale 1.5 comes to +5000, while the device's loudest volume is 0.
    EXPECT_EQ(kySound_PlayDef(m_System, id, 1.5f, 0.0f, 0.0f, 0), 0) << "above full volume";
    EXPECT_FALSE(kySound_IsPlaying(m_System, id));
    EXPECT_EQ(kySound_PlayDef(m_System, id, 1.0f, 1.5f, 0.0f, 0), 0) << "a pan the device refuses";
    EXPECT_THAT(LastError(), EndsWith("Sound buffer call failed"));
    EXPECT_EQ(kySound_PlayDef(m_System, id, 1.0f, 0.0f, -1.0f, 0), 0) << "a negative frequency";
    // 0.001 * 11025 is about 11 Hz, and DirectSound takes no rate below 100.
    EXPECT_EQ(kySound_PlayDef(m_System, id, 1.0f, 0.0f, 0.001f, 0), 0) << "below the device's lowest rate";
    EXPECT_FALSE(kySound_IsPlaying(m_System, id));
}

TEST_F(SoundTest, PlayingAPlayingChannelMakesADuplicateWithTheNextId)
{
    CreateSystem();
    const int first = LoadMono();
    const int second = LoadMono();
    ASSERT_EQ(first, 1);
    ASSERT_EQ(second, 2);
    // The last argument 1 loops the sound, so it is still playing when the next call asks for it
    // again. A one-shot, with 0, could have ended.
    ASSERT_EQ(kySound_PlayDef(m_System, first, 0.5f, 0.0f, 0.0f, 1), first);
    const int duplicate = kySound_PlayDef(m_System, first, 0.5f, 0.0f, 0.0f, 1);
    EXPECT_EQ(duplicate, 3) << "from the counter of definition ids";
    EXPECT_EQ(VolumeOf(duplicate), -5000);
    EXPECT_TRUE(kySound_IsPlaying(m_System, first));
    EXPECT_TRUE(kySound_IsPlaying(m_System, duplicate));
    // Definitions and duplicates draw on one counter: the duplicate took 3, so this load gets 4,
    // although it is only the third definition.
    EXPECT_EQ(LoadMono(), 4);
    EXPECT_EQ(m_System->Manager->NumDefs, 3) << "duplicates are no definitions";

    ASSERT_TRUE(kySound_Modify(m_System, duplicate, 0.25f, 0.5f, 0.0f));
    EXPECT_EQ(VolumeOf(duplicate), -7500);
    EXPECT_EQ(VolumeOf(first), -5000) << "each channel has its own values";

    ASSERT_TRUE(kySound_Stop(m_System, duplicate));
    EXPECT_FALSE(kySound_IsPlaying(m_System, duplicate));
    // This has to come before the definition is played again, since that play removes stopped
    // duplicates. The id 3 is not handed out again either: the new duplicate gets 5.
    EXPECT_TRUE(kySound_Modify(m_System, duplicate, 1.0f, 0.0f, 0.0f))
        << "a stopped duplicate still names a channel";
    const int third = kySound_PlayDef(m_System, first, 1.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(third, 5);
    EXPECT_FALSE(kySound_Stop(m_System, duplicate)) << "gone once its definition played again";
    EXPECT_FALSE(kySound_IsPlaying(m_System, duplicate));
    EXPECT_FALSE(kySound_Modify(m_System, 99, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(kySound_PlayDef(m_System, 99, 1.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(kyErrorLog_GetCount(), 0) << "unknown ids fail without an entry";

    ASSERT_TRUE(kySound_Stop(m_System, first));
    EXPECT_EQ(kySound_PlayDef(m_System, first, 1.0f, 0.0f, 0.0f, 0), first)
        << "a stopped definition plays itself";
}

TEST_F(SoundTest, OnlyChangedValuesReachTheDevice)
{
    CreateSystem();
    const int id = LoadMono();
    ASSERT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.25f, 2.0f, 1), id);
    // With all three setters failing, a Modify that succeeds proves that it called none of them
    // for values equal to the current ones.
    for (dsound::Call call : {dsound::Call::SetVolume, dsound::Call::SetPan, dsound::Call::SetFrequency})
        dsound::FailCall(call, DSERR_GENERIC);
    EXPECT_TRUE(kySound_Modify(m_System, id, 0.5f, 0.25f, 2.0f));
    EXPECT_EQ(kyErrorLog_GetCount(), 0);

    struct Case
    {
        float Volume;
        float Pan;
        float Frequency;
    };
    // Each case differs from the played values 0.5, 0.25 and 2 in one place, so each setter in
    // turn is shown to be reached by a change of its own value.
    for (const Case& c : {Case{0.6f, 0.25f, 2.0f}, Case{0.5f, 0.3f, 2.0f}, Case{0.5f, 0.25f, 1.0f}})
    {
        kyErrorLog_Reset();
        EXPECT_FALSE(kySound_Modify(m_System, id, c.Volume, c.Pan, c.Frequency));
        EXPECT_THAT(LastError(), EndsWith("Sound buffer call failed"));
    }
    dsound::ClearFailures();
    EXPECT_TRUE(kySound_Modify(m_System, id, 0.75f, 0.25f, 2.0f));
    EXPECT_EQ(VolumeOf(id), -2500);
    EXPECT_FALSE(kySound_Modify(m_System, id, 1.5f, 0.25f, 2.0f)) << "above full volume";
}

TEST_F(SoundTest, ADuplicateStartsAtTheRecordsLastAppliedValues)
{
    CreateSystem();
    const int id = LoadMono(11025);
    ASSERT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.25f, 2.0f, 1), id);
    // The duplicate is made directly from the record here, because kySound_PlayDef would also
    // apply the values passed to it and hide what the duplicate started with.
    kySoundDef* record = kySoundDef_Find(m_System->Manager, id);
    for (const bool deviceDuplicates : {true, false})
    {
        if (!deviceDuplicates)
        {
            // The second round forces the fallback, a newly created buffer, which does not inherit
            // volume, pan and frequency from the old one and has to be given them.
            dsound::FailCall(dsound::Call::DuplicateSoundBuffer, DSERR_OUTOFMEMORY);
        }
        const kySoundDef* duplicate = kySoundDef_MakeDuplicate(m_System->Manager, record);
        dsound::ClearFailures();
        ASSERT_NE(duplicate, nullptr) << deviceDuplicates;
        EXPECT_EQ(duplicate->Volume, 0.5f) << deviceDuplicates;
        EXPECT_EQ(duplicate->Pan, 0.25f) << deviceDuplicates;
        EXPECT_EQ(duplicate->Frequency, 2.0f) << deviceDuplicates;
        LONG volume = 1;
        LONG pan = 0;
        DWORD frequency = 0;
        ASSERT_EQ(duplicate->Buffer->GetVolume(&volume), DS_OK);
        ASSERT_EQ(duplicate->Buffer->GetPan(&pan), DS_OK);
        ASSERT_EQ(duplicate->Buffer->GetFrequency(&frequency), DS_OK);
        EXPECT_EQ(volume, -5000) << "the buffer has the values its record says: " << deviceDuplicates;
        EXPECT_EQ(pan, 2500) << deviceDuplicates;
        EXPECT_EQ(frequency, 22050u) << deviceDuplicates;
    }
    // A device that cannot duplicate is no error as long as the fallback works, so the log stays
    // empty.
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(SoundTest, ADuplicateTheDeviceCannotMakeIsAFreshBufferWithTheRecordsValues)
{
    CreateSystem();
    const int id = LoadMono();
    ASSERT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.0f, 0.0f, 1), id);
    dsound::FailCall(dsound::Call::DuplicateSoundBuffer, DSERR_OUTOFMEMORY);
    const int duplicate = kySound_PlayDef(m_System, id, 0.5f, 0.0f, 0.0f, 1);
    ASSERT_EQ(duplicate, 2);
    EXPECT_EQ(VolumeOf(duplicate), -5000) << "the fresh buffer gets the volume the record says it has";
    EXPECT_TRUE(kySound_IsPlaying(m_System, duplicate));

    // The failure of DuplicateSoundBuffer is still set, so now both ways to a buffer are closed.
    dsound::FailCall(dsound::Call::CreateSoundBuffer, DSERR_OUTOFMEMORY);
    EXPECT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.0f, 0.0f, 1), 0);
    EXPECT_THAT(LastError(), EndsWith("Sound buffer call failed"));
    dsound::ClearFailures();
    dsound::FailCall(dsound::Call::DuplicateSoundBuffer, DSERR_OUTOFMEMORY);
    // The fallback buffer can be created this time, but giving it the record's -5000 fails, and
    // the half-made channel has to be dropped again.
    dsound::FailCall(dsound::Call::SetVolume, DSERR_GENERIC);
    kyErrorLog_Reset();
    EXPECT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.0f, 0.0f, 1), 0) << "the record's volume cannot be given";
    EXPECT_EQ(kyErrorLog_GetCount(), 1);
    EXPECT_EQ(BufferOf(duplicate + 1), nullptr) << "no channel is left behind";
    dsound::ClearFailures();

    // Zero refuses the very first allocation, and -1 below lifts the limit. The device failures
    // are cleared before this, so memory alone causes the result.
    kyRam_FailAfter(0);
    EXPECT_EQ(kySound_PlayDef(m_System, id, 0.5f, 0.0f, 0.0f, 1), 0);
    kyRam_FailAfter(-1);
    EXPECT_THAT(LastError(), EndsWith("Out of memory"));
}

TEST_F(SoundTest, LoadedSamplesReachTheOutput)
{
    CreateSystem();
    // The wave has the host's own output rate, 22050, so each sample comes out as one frame,
    // unchanged.
    const int id = LoadMono(22050, {1000, -2000, 3000});
    ASSERT_EQ(kySound_PlayDef(m_System, id, 1.0f, -1.0f, 0.0f, 0), id);
    m_Host->ClearAudioBuffer();
    m_Host->RenderAudio(4);
    // Frames are left and right in turn. A pan of -1 silences the right side, and the fourth frame
    // is silence because the wave has only three samples.
    EXPECT_EQ(m_Host->GetAudioBuffer(), (std::vector<int16_t>{1000, 0, -2000, 0, 3000, 0, 0, 0}));
    EXPECT_FALSE(kySound_IsPlaying(m_System, id)) << "a one-shot ends";
}

TEST_F(SoundTest, DestroyStopsAndFreesEverythingEvenWhenTheDeviceFails)
{
    CreateSystem();
    const int first = LoadMono();
    LoadMono();
    ASSERT_EQ(kySound_PlayDef(m_System, first, 1.0f, 0.0f, 0.0f, 1), first);
    ASSERT_NE(kySound_PlayDef(m_System, first, 1.0f, 0.0f, 0.0f, 1), 0);
    // The extra reference keeps the buffer alive past the destruction. The final Release can then
    // show, by returning 0, that the system gave up its own reference.
    BufferOf(first)->AddRef();
    LPDIRECTSOUNDBUFFER kept = BufferOf(first);
    dsound::FailCall(dsound::Call::Stop, DSERR_GENERIC, 1);

    kySound_DestroySoundSystem(m_System);
    // TearDown destroys m_System too, so it must not keep the freed pointer; null is accepted
    // there.
    m_System = nullptr;
    EXPECT_EQ(kyErrorLog_GetCount(), 2)
        << "the duplicate's failing stop; the definition's stop and kept reference";
    EXPECT_FALSE(m_Host->IsAudioOpen());
    EXPECT_EQ(kept->Release(), 0u);
}
} // namespace

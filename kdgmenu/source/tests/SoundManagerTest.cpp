// The menu's sound: volumes as buffer attenuations, voice samples from the sound
// folder before the archive, the current sound, the looping music, and a run without
// a working device.

#include "MenuResourceTest.h"

#include "DataSound.h"
#include "MenuDirectSound.h"
#include "MenuVolume.h"
#include "SaveGame.h"

#include "host/HeadlessHost.h"
#include "win32/Time.h"
#include "win32/Window.h"

#include <climits>
#include <memory>

namespace
{
// Sets up a window, an archive and a sound folder for a sound manager. Klik is in both places with
// different lengths, which tells where a sample came from; Deur is only in the archive. The
// manager isn't made here but by the first call of Sound, so a test can still add files or arrange
// failures.
class SoundManagerTest : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        MenuResourceTest::SetUp();
        // The simulated device is shared by the whole process, so it is reset before and after
        // each test.
        dsound::ResetDirectSound();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.lpszClassName = "MenuMain";
        // Zero means the class was not registered, and the window below could not be made from it.
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        m_Window = CreateWindowExA(0, "MenuMain", "Menu", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
        WriteArchive("MenuRcs", {{"Klik.WAV", WaveFile(400)}, {"Deur.WAV", WaveFile(600)}});
        m_Folder.WriteFile("Sound/Klik.WAV", WaveFile(800));
        m_Resources = std::make_unique<TResourceManager>(".\\MenuRcs");
    }

    void TearDown() override
    {
        // The order matters: the manager holds a plain pointer to the resources and has buffers on
        // the device, so it goes first, then the resources, then the device.
        m_Sound.reset();
        m_Resources.reset();
        ReleaseDirectSound();
        dsound::ResetDirectSound();
        MenuResourceTest::TearDown();
    }

    TSoundManager& Sound()
    {
        // Made on first use and again after a test has reset m_Sound, which is how a test gets a
        // new manager under other conditions.
        if (!m_Sound)
            m_Sound = std::make_unique<TSoundManager>(m_Resources.get(), m_Window, ".\\Sound\\");
        return *m_Sound;
    }

    static LONG Volume(LPDIRECTSOUNDBUFFER a_Buffer)
    {
        // DirectSound counts volume in hundredths of a decibel: 0 is full, and lower numbers are
        // quieter.
        LONG volume = 0;
        EXPECT_EQ(a_Buffer->GetVolume(&volume), DS_OK);
        return volume;
    }

    static DWORD Status(LPDIRECTSOUNDBUFFER a_Buffer)
    {
        DWORD status = 0;
        EXPECT_EQ(a_Buffer->GetStatus(&status), DS_OK);
        // A set of flags; tests compare the whole value, so a looping buffer doesn't pass for one
        // that plays once.
        return status;
    }

    // Lets the device play a_Milliseconds of sound.
    static void Play(int a_Milliseconds)
    {
        auto& headless = dynamic_cast<host::HeadlessHost&>(host::GetHost());
        // Nothing plays by itself in the headless host; sound advances only by the samples drawn
        // here. Multiplying first keeps the division from losing parts of a second: at 44100 a
        // second, 100 milliseconds give 4410.
        headless.RenderAudio(headless.GetAudioRate() * a_Milliseconds / 1000);
    }

    HWND m_Window = nullptr;
    std::unique_ptr<TResourceManager> m_Resources;
    // Declared after the resources, so it is also destroyed before them.
    std::unique_ptr<TSoundManager> m_Sound;
};

TEST(MenuVolumeTest, VolumesMapOntoALogarithmicAttenuation)
{
    // The values follow 4000 divided by 40 to the power volume / 100, rounded and made negative:
    // 50 gives 4000 / 6.32 = 632, and 100 gives 4000 / 40 = 100. Volumes outside 0 to 100 count as
    // the nearest end, even at the limits of int.
    const struct
    {
        int Volume;
        LONG Attenuation;
    } volumes[] = {{100, -100},  {90, -145},     {80, -209},      {75, -251},      {50, -632},
                   {25, -1591},  {10, -2766},    {0, -4000},      {101, -100},     {-1, -4000},
                   {1000, -100}, {-1000, -4000}, {INT_MAX, -100}, {INT_MIN, -4000}};
    for (const auto& volume : volumes)
        EXPECT_EQ(VolumeToAttenuation(volume.Volume), volume.Attenuation) << volume.Volume;
}

TEST_F(SoundManagerTest, VoicesComeFromTheSoundFolderBeforeTheArchive)
{
    const struct
    {
        const char* Name;
        int Volume;
        DWORD Milliseconds; // 0: not found
    } voices[] = {{"Klik", 50, 18}, {"deur", 100, 13}, {"Stilte", 50, 0}, {"..\\Sound\\Klik", 50, 0}};
    // At 44100 samples a second the folder's Klik of 800 lasts 18 milliseconds, where the
    // archive's 400 would give 9. Deur's 600 give 13, found despite the small letter. The last
    // name leads to an existing file, but a name with a path in it is not accepted.
    for (const auto& voice : voices)
    {
        // Clears the current sound, so a voice that isn't found can't be mistaken for the one
        // before it.
        Sound().StopAll();
        Sound().PlayWaveFromFile(voice.Name, voice.Volume, true);
        TWexSoundBuffer* current = Sound().CurrentSound();
        ASSERT_EQ(current != nullptr, voice.Milliseconds != 0) << voice.Name;
        if (current == nullptr)
            continue;
        EXPECT_EQ(current->Milliseconds(), voice.Milliseconds) << voice.Name;
        EXPECT_EQ(Volume(current->Buffer()), VolumeToAttenuation(voice.Volume)) << voice.Name;
        EXPECT_EQ(Status(current->Buffer()), DSBSTATUS_PLAYING) << voice.Name;
    }
    EXPECT_EQ(TraceCount("Unable to load: Stilte.WAV"), 1);
    EXPECT_EQ(TraceCount("Unable to load: ..\\Sound\\Klik.WAV"), 1);
    // The last voice was not found, so there is nothing to wait for; 2 is the answer in that case.
    EXPECT_EQ(Sound().WaitForCurrentSound(), 2u);
}

TEST_F(SoundManagerTest, SamplesOverlapUntilStoppedOrFinished)
{
    Sound().PlayWaveFromFile("Klik", 80, true);
    TWexSoundBuffer* first = Sound().CurrentSound();
    Sound().PlayWaveFromFile("Deur", 80, true);
    TWexSoundBuffer* second = Sound().CurrentSound();
    // Starting a second sample neither stops nor replaces the first; only the current one changes.
    ASSERT_NE(first, second);
    EXPECT_EQ(Sound().PlayingCount(), 2);
    EXPECT_EQ(Status(first->Buffer()), DSBSTATUS_PLAYING);
    EXPECT_EQ(Sound().GetCurrentSoundStatus(), DSBSTATUS_PLAYING);

    // Stops the second sample alone. The first goes on playing without being current.
    Sound().StopCurrentSound();
    EXPECT_EQ(Sound().CurrentSound(), nullptr);
    EXPECT_EQ(Sound().PlayingCount(), 1);
    const DWORD start = GetTickCount();
    // Returns at once although a sample is still playing, because waiting looks only at the
    // current sound.
    EXPECT_EQ(Sound().WaitForCurrentSound(), 2u);
    EXPECT_LT(GetTickCount() - start, 100u);

    // A finished sample is freed by the next play, and stops being the current one.
    Sound().SetCurrentSound(first);
    // Much longer than Klik's 18 milliseconds, so the sample has ended and the wait returns 0 for
    // a buffer that no longer plays.
    Play(100);
    EXPECT_EQ(Sound().WaitForCurrentSound(), 0u);
    // The last argument keeps the new sample from becoming the current one. The call also frees
    // the finished sample, so first must not be used after this.
    Sound().PlayWaveFromFile("Deur", 80, false);
    EXPECT_EQ(Sound().CurrentSound(), nullptr);
    EXPECT_EQ(Sound().PlayingCount(), 1);
    Sound().StopAll();
    EXPECT_EQ(Sound().PlayingCount(), 0);
}

TEST_F(SoundManagerTest, WaitingEndsWhenTheDeviceStopsPlaying)
{
    m_Folder.WriteFile("Sound/Lang.WAV", WaveFile(4410));
    Sound().PlayWaveFromFile("Lang", 50, true);
    ASSERT_NE(Sound().CurrentSound(), nullptr);
    EXPECT_EQ(Sound().CurrentSound()->Milliseconds(), 100u);
    // Nothing pulls the samples: the wait gives up after the length and the grace.
    const DWORD start = GetTickCount();
    // The wait hands back the status it last saw, still playing, instead of hanging on a device
    // that makes no progress.
    EXPECT_EQ(Sound().WaitForCurrentSound(), DSBSTATUS_PLAYING);
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 100 + TSoundManager::WAIT_GRACE_MILLISECONDS);
    // The extra second leaves room for a slow machine; the lower bound above is the exact one.
    EXPECT_LT(waited, 100 + TSoundManager::WAIT_GRACE_MILLISECONDS + 1000);
}

TEST_F(SoundManagerTest, MusicLoopsAtThePlayersVolume)
{
    Sound().LoadMusic();
    EXPECT_FALSE(Sound().MusicAvailable());
    // The sound folder given to the manager ends in a backslash and another is added before the
    // name, hence the double one in the trace.
    EXPECT_EQ(TraceCount("unable to load music : .\\Sound\\\\MenuMuz.WAV"), 1);
    // Without loaded music this does nothing and makes no buffer.
    Sound().StartMusic(75);
    EXPECT_EQ(Sound().MusicBuffer(), nullptr);

    m_Folder.WriteFile("Muziek/MenuMuz.WAV", WaveFile(2000));
    Sound().SetMusicFolder(".\\Muziek");
    Sound().LoadMusic();
    ASSERT_TRUE(Sound().MusicAvailable());
    // Loading makes no buffer yet, so there is no volume to set and nothing is traced; the value
    // given to StartMusic counts later.
    Sound().SetMusicVolume(10);
    EXPECT_EQ(Sound().MusicBuffer(), nullptr);
    EXPECT_EQ(TraceCount("setting vol."), 0);

    Sound().StartMusic(75);
    ASSERT_NE(Sound().MusicBuffer(), nullptr);
    EXPECT_EQ(Status(Sound().MusicBuffer()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(Volume(Sound().MusicBuffer()), -251);
    // The music's 2000 samples last about 45 milliseconds, so 200 take it round several times.
    Play(200);
    EXPECT_EQ(Status(Sound().MusicBuffer()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Sound().SetMusicVolume(10);
    EXPECT_EQ(Volume(Sound().MusicBuffer()), -2766);
    Sound().StopMusic();
    EXPECT_EQ(Status(Sound().MusicBuffer()), 0u);
    // The buffer outlives StopMusic, and a new start sets its own volume over the 10 from before.
    Sound().StartMusic(100);
    EXPECT_EQ(Volume(Sound().MusicBuffer()), -100);
}

TEST_F(SoundManagerTest, LoadingAPlayerSetsTheMusicVolume)
{
    TSaveGame saved;
    saved.FSettings.FMusicVolume = 10;
    saved.SaveToFile(".\\SaveGame0.KDR");
    TSaveGame loaded;
    // A player can be loaded while no sound manager exists; the volume is then simply kept in the
    // settings.
    loaded.LoadFromFile(".\\SaveGame0.KDR");
    EXPECT_EQ(TSoundManager::Instance(), nullptr);

    m_Folder.WriteFile("Sound/MenuMuz.WAV", WaveFile(2000));
    Sound().LoadMusic();
    Sound().StartMusic(75);
    ASSERT_EQ(TSoundManager::Instance(), &Sound());
    ASSERT_NE(Sound().MusicBuffer(), nullptr);
    // The same load now finds the manager through Instance and sets the running music from 75 to
    // the player's 10, from -251 to -2766.
    loaded.LoadFromFile(".\\SaveGame0.KDR");
    EXPECT_EQ(Volume(Sound().MusicBuffer()), -2766);

    // Destroying the manager also clears the shared pointer, so later loads don't reach a dead
    // object.
    m_Sound.reset();
    EXPECT_EQ(TSoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, AFailingDeviceSwitchesSoundOffForTheRun)
{
    const struct
    {
        const char* Case;
        dsound::Call Call;
        // The first two failures show as soon as the manager is made. The other two come only when
        // a sample needs a buffer, so sound still seems available until the first play.
        bool OnAtStart;
    } failures[] = {
        {"no device", dsound::Call::Create, false},
        {"cooperative level", dsound::Call::SetCooperativeLevel, false},
        {"buffer", dsound::Call::CreateSoundBuffer, true},
        {"lock", dsound::Call::Lock, true},
    };
    for (const auto& failure : failures)
    {
        // The old manager must go before the device is reset, and the failure must be in place
        // before Sound makes the new one.
        m_Sound.reset();
        dsound::ResetDirectSound();
        dsound::FailCall(failure.Call, DSERR_GENERIC);
        EXPECT_EQ(Sound().SoundAvailable(), failure.OnAtStart) << failure.Case;
        Sound().PlayWaveFromFile("Klik", 50, true);
        EXPECT_EQ(Sound().CurrentSound(), nullptr) << failure.Case;
        EXPECT_FALSE(Sound().SoundAvailable()) << failure.Case;
        dsound::ClearFailures();
        // The device would work again now, but the manager doesn't try it: once switched off,
        // sound stays off.
        Sound().PlayWaveFromFile("Klik", 50, true);
        Sound().StartMusic(50);
        EXPECT_EQ(Sound().CurrentSound(), nullptr) << failure.Case;
        EXPECT_EQ(Sound().WaitForCurrentSound(), 2u) << failure.Case;
    }
}

TEST_F(SoundManagerTest, AWaveWithoutSamplesPlaysNothingAndKeepsSoundOn)
{
    // A sample of length zero is no device failure. It is skipped, and the Klik played afterwards
    // shows that sound is still on.
    m_Folder.WriteFile("Sound/Leeg.WAV", WaveFile(0));
    Sound().PlayWaveFromFile("Leeg", 50, true);
    EXPECT_EQ(Sound().CurrentSound(), nullptr);
    EXPECT_TRUE(Sound().SoundAvailable());
    Sound().PlayWaveFromFile("Klik", 50, true);
    EXPECT_NE(Sound().CurrentSound(), nullptr);
}
} // namespace

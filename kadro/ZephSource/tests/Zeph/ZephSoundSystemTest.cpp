// The sound system: linear volumes on the engine's logarithmic scale, starting under the
// crash guard, and the choice of the low-quality sound files.
#include "ZephSoundTest.h"

#include "WexFormat.h"
#include "ZephEngineTest.h"
#include "ZephFileSystem.h"
#include "ZephGlobalSettings.h"
#include "ZephTestApplication.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using namespace zeph_sound_test;
using ::testing::HasSubstr;
using zeph_engine_test::IniValue;

// Checks the sound system from its volume formulas up to the values that land in the engine's
// buffers and the INI files. A typical test writes the settings first, then starts the sound
// system, because volumes, distances and the permission to play are taken from those files. It
// then compares what the object reports with what the engine or the files hold. Tests that go
// through several settings call RestartRun between them, since only one sound system may exist and
// some decisions last for a whole run.
constexpr const char* COMPUTER_INI = "Settings/Computer.ini";

class ZephSoundSystemTest : public CZephSoundTest
{
};

// The expected pairs follow 1 + log2(linear) / 10, so each halving of the linear volume costs 0.1:
// 0.5 gives 0.9 and 0.25 gives 0.8. Full volume is 1 on both scales.
TEST(ZephSoundVolumeScale, LinearAndLogarithmicVolumes)
{
    struct Row
    {
        float Linear;
        float Logarithmic;
    };
    // Zero and negative volumes have no logarithm and must come out as 0. Nothing else is clamped:
    // 2^-20 falls below zero to -1, and 2 rises to 1.1.
    const Row toLog[] = {{0.0f, 0.0f},
                         {-1.0f, 0.0f},
                         {1.0f, 1.0f},
                         {0.5f, 0.9f},
                         {0.25f, 0.8f},
                         {std::exp2(-10.0f), 0.0f},
                         {std::exp2(-20.0f), -1.0f},
                         {2.0f, 1.1f}};
    for (const Row& row : toLog)
        EXPECT_NEAR(CZephSoundSystem::LinToLog(row.Linear), row.Logarithmic, 1e-6f) << row.Linear;
    // The way back does not restore silence: logarithmic 0 becomes 2^-10, about 0.001, and not
    // linear 0. That is why the rows for 0 and -1 are absent here.
    const Row toLin[] = {{1.0f, 1.0f}, {0.5f, 0.9f}, {0.25f, 0.8f}, {std::exp2(-10.0f), 0.0f}};
    for (const Row& row : toLin)
        EXPECT_NEAR(CZephSoundSystem::LogToLin(row.Logarithmic), row.Linear, 1e-6f) << row.Logarithmic;
}

TEST_F(ZephSoundSystemTest, VolumesOfSoundsReachTheEngine)
{
    struct Row
    {
        float Master, Sound, Music, Requested;
        bool IsMusic;
    };
    // The rows vary one factor at a time, then combine them. The music row sets the sound volume
    // to 0.25 and the music volume to 0.5, so picking the wrong one would show as about -2000 in
    // the buffer where -1000 is due. The last row requests volume 0, the special case of the
    // logarithm.
    const Row rows[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, false}, {1.0f, 1.0f, 1.0f, 0.5f, false}, {1.0f, 0.25f, 1.0f, 1.0f, false},
        {0.5f, 1.0f, 1.0f, 0.5f, false}, {1.0f, 0.25f, 0.5f, 1.0f, true}, {0.5f, 1.0f, 1.0f, 0.0f, false},
    };
    WriteSound("Tone.wav");
    for (const Row& row : rows)
    {
        // Each row needs a sound system of its own: the volumes come from the INI file at the
        // start, and a second instance beside the first would assert.
        RestartRun();
        m_Game.WriteFile("VEDUZUV.INI",
                         WexFormat("[Engine]\nMasterVolume=%f\nSoundVolume=%f\nMusicVolume=%f\n", row.Master,
                                   row.Sound, row.Music));
        CZephSoundSystem& soundSystem = StartSoundSystem();
        ASSERT_TRUE(soundSystem.GetSoundDefMgr().GetOrCreateSoundDef("Tone.wav").IsNotNull());
        const CZephSoundSystem::SoundPointer sound =
            row.IsMusic ? soundSystem.CreateExistingMusic("Tone.wav", false, row.Requested)
                        : soundSystem.CreateExistingSound("Tone.wav", false, row.Requested);
        ASSERT_TRUE(sound.IsNotNull());
        // The requested volume is multiplied by the music or the sound volume in linear terms,
        // while the master volume enters as a separate factor.
        const float channelVolume = row.IsMusic ? row.Music : row.Sound;
        EXPECT_EQ(Channel(sound->GetChannel()).Volume,
                  ExpectedBufferVolume(row.Master, channelVolume * row.Requested))
            << row.Master << " " << channelVolume << " " << row.Requested;
        EXPECT_EQ(sound->GetIsMusic(), row.IsMusic);
        EXPECT_EQ(soundSystem.GetMusicCount(), row.IsMusic ? 1 : 0);
    }
}

// Effect and music start at full volume, which is 0 in the buffer. Each setter is then followed by
// a look at both channels, so that a change reaching the wrong kind of sound is noticed too.
TEST_F(ZephSoundSystemTest, ChangedVolumesReapplyThePlayingSoundsTheyConcern)
{
    WriteSound("Effect.wav");
    WriteSound("Music.wav");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    soundSystem.GetSoundDefMgr().GetOrCreateSoundDef("Effect.wav");
    soundSystem.GetSoundDefMgr().GetOrCreateSoundDef("Music.wav");
    const CZephSoundSystem::SoundPointer effect = soundSystem.CreateExistingSound("Effect.wav", true);
    const CZephSoundSystem::SoundPointer music = soundSystem.CreateExistingMusic("Music.wav", true);
    ASSERT_TRUE(effect.IsNotNull() && music.IsNotNull());

    soundSystem.SetSoundVolume(0.5f);
    EXPECT_EQ(Channel(effect->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.5f));
    // Still the full volume from the start: the sound volume must not touch music.
    EXPECT_EQ(Channel(music->GetChannel()).Volume, 0);
    soundSystem.SetMusicVolume(0.25f);
    EXPECT_EQ(Channel(effect->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.5f));
    EXPECT_EQ(Channel(music->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.25f));
    soundSystem.SetMasterVolume(0.5f);
    EXPECT_EQ(Channel(effect->GetChannel()).Volume, ExpectedBufferVolume(0.5f, 0.5f));
    EXPECT_EQ(Channel(music->GetChannel()).Volume, ExpectedBufferVolume(0.5f, 0.25f));
    // Worked number: master 0.5 is 0.9 and music 0.25 is 0.8 on the logarithmic scale. Their
    // shortfalls of 0.1 and 0.2 add up to 0.3, and 10000 buffer units per whole step make that
    // -3000. One unit of tolerance covers rounding.
    EXPECT_NEAR(Channel(music->GetChannel()).Volume, -3000, 1);
    EXPECT_FLOAT_EQ(soundSystem.GetMasterVolume(), 0.5f);

    // The same value again leaves the channels as they are.
    ASSERT_TRUE(kySound_Modify(soundSystem.GetSystem(), effect->GetChannel(), 0.5f, 0.0f, 0.0f));
    // The engine was just given 0.5 behind the sound system's back. If either setter applied its
    // unchanged value again, it would overwrite that mark.
    soundSystem.SetMasterVolume(0.5f);
    soundSystem.SetSoundVolume(0.5f);
    // The mark was logarithmic, while the helper expects linear volumes. 2^-5 is its linear equal,
    // as 1 - 5 / 10 is 0.5.
    EXPECT_EQ(Channel(effect->GetChannel()).Volume, ExpectedBufferVolume(0.5f, std::exp2(-5.0f)));

    // A volume above the range is kept, and applied, as its top.
    soundSystem.SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(soundSystem.GetMasterVolume(), 1.0f);
    EXPECT_EQ(Channel(music->GetChannel()).Volume, ExpectedBufferVolume(1.0f, 0.25f));
}

// A forbidden start counts as a success: Init returns true although nothing is initialized.
// Callers therefore can't take its result as proof that sound works and have to ask IsInitialized.
TEST_F(ZephSoundSystemTest, WithoutSoundAllowedNothingStartsOrPlays)
{
    m_Game.WriteFile(COMPUTER_INI, "[Sound]\nAllowed=0\n");
    WriteSound("Tone.wav");
    m_SoundSystem = new CZephSoundSystem();
    EXPECT_TRUE(m_SoundSystem->Init(m_Window));
    EXPECT_FALSE(m_SoundSystem->IsInitialized());
    EXPECT_STREQ(kySound_GetModeText(), "Soundsystem not yet initialized.");
    const CZephSoundFileName tone(ZEPH_SOUNDS_FOLDER, "Tone.wav");
    EXPECT_TRUE(m_SoundSystem->CreateSound(tone, false).IsNull());
    EXPECT_TRUE(m_SoundSystem->PlaySound(tone, {0, 0, 0}, false, true).IsNull());
    EXPECT_EQ(m_SoundSystem->GetSoundCount(), 0);
    // The frame update and the clean-up must be harmless without an engine, so the game may call
    // them unconditionally. GetSystem, by contrast, asserts.
    m_SoundSystem->UpdateSounds();
    m_SoundSystem->RemoveUnusedSounds(false);
    EXPECT_WEXASSERT(m_SoundSystem->GetSystem(), "m_Initialized");
}

TEST_F(ZephSoundSystemTest, SecondInstanceFails)
{
    StartSoundSystem();
    // The constructor itself must raise the assertion. ADD_FAILURE is reached only if it returns
    // normally, and the catch is written out so that the message can be compared in full.
    try
    {
        CZephSoundSystem second;
        ADD_FAILURE() << "a second sound system was made";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "Cannot create more than one instance of CZephSoundSystem");
    }
}

// Two ways a start can go wrong leave different traces. A failure that the engine reports makes
// Init return false, stores result 1 and keeps sound allowed for the next run. A crash stores
// result 0, forbids sound and leaves a message for the player. A good start stores 2, as the test
// of the master volume shows.
TEST_F(ZephSoundSystemTest, StartIsGuardedAgainstCrashesAndFailures)
{
    m_Game.WriteFile(COMPUTER_INI, "[Messages]\nSoundHasBeenDisabledText=Sound is off\n");
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugFakeSoundFailure=1\n");
    m_SoundSystem = new CZephSoundSystem();
    EXPECT_FALSE(m_SoundSystem->Init(m_Window));
    EXPECT_FALSE(m_SoundSystem->IsInitialized());
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Sound", "Allowed"), "1");
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Sound", "Message"), "");
    EXPECT_EQ(IniValue(m_Game, "Settings/Startup.INI", "Sound", "ResultLastRun"), "1");
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                HasSubstr("CZephSoundSystem::Init(): kySound_CreateSoundSystem() fails (see Sound.log)"));
    RestartRun();
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugFakeSoundCrash=1\n");
    m_SoundSystem = new CZephSoundSystem();
    EXPECT_WEXASSERT(m_SoundSystem->Init(m_Window), "false");
    // These values must already be in the files when the assertion leaves Init, because after a
    // real crash no later code could write them.
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Sound", "Allowed"), "0");
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Sound", "Message"), "Sound is off");
    EXPECT_EQ(IniValue(m_Game, "Settings/Startup.INI", "Sound", "ResultLastRun"), "0");
}

TEST_F(ZephSoundSystemTest, StartSetsTheMasterVolumeAndDistanceFactor)
{
    m_Game.WriteFile(COMPUTER_INI, "[3DSound]\nMinDistanceMeters=2000\nMaxDistanceFactor=20\n");
    m_Game.WriteFile("VEDUZUV.INI", "[Engine]\nMasterVolume=0.5\n");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    // The engine gets the master volume on its logarithmic scale: 1 + log2(0.5) / 10 is 0.9.
    EXPECT_FLOAT_EQ(soundSystem.GetSystem()->MasterVolume, 0.9f);
    EXPECT_FLOAT_EQ(kySound3D_GetMaxDistanceFactor(), 20.0f);
    EXPECT_FLOAT_EQ(soundSystem.GetMinDistanceMeters(), 1000.0f) << "clamped to its range";
    EXPECT_STREQ(kySound_GetModeText(), "16bits, Stereo, 22KHz");
    EXPECT_EQ(IniValue(m_Game, "Settings/Startup.INI", "Sound", "ResultLastRun"), "2");
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Sound", "Allowed"), "1");
}

// An application as the game's: normal quality whatever the machine.
class CNormalQualityApplication : public CZephTestApplication
{
public:
    // The argument is ignored, so the application's answer outweighs whatever the settings ask
    // for.
    bool DecideUseLowQualitySound(bool) override { return false; }
};

// Each row is tried twice: with the default test application, where the settings decide, and with
// one that insists on normal quality, where they must not.
TEST_F(ZephSoundSystemTest, LowQualityIsDecidedOncePerRun)
{
    struct Row
    {
        const char* Computer;
        const char* Player;
        bool Low;
    };
    // Each row after the first sets one reason that is enough by itself. The memory threshold is
    // set far above what a machine has, so that row gives low quality wherever the test runs.
    const Row rows[] = {
        {"", "", false},
        {"[Sound]\nUseLowQuality=1\n", "", true},
        {"[Sound]\nAutoSelectLowQualityMemoryTresholdMB=1000000000\n", "", true},
        {"", "[Display]\nEffects=2\n", true},
        {"[Install]\nMinimal=1\n", "", true},
    };
    for (const Row& row : rows)
    {
        // Without a new run the decision of the previous row would still stand, and the files
        // written next would have no effect.
        RestartRun();
        m_Game.WriteFile(COMPUTER_INI, row.Computer);
        m_Game.WriteFile("Settings/Player1.ini", row.Player);
        EXPECT_EQ(CZephSoundSystem::GetUseLowQualitySound(), row.Low) << row.Computer << row.Player;
        // The setting is turned to the opposite of the expected answer. The second question must
        // still give the first answer, since a change during a run would mix sound files of both
        // qualities.
        GET_GLOBAL_SETTING_SoundUseLowQuality().SetValue(row.Low ? "0" : "1");
        EXPECT_EQ(CZephSoundSystem::GetUseLowQualitySound(), row.Low) << "kept for the run";

        // The decision is forgotten again before the other application exists, so that the next
        // question goes to that application.
        RestartRun();
        CNormalQualityApplication application;
        EXPECT_FALSE(CZephSoundSystem::GetUseLowQualitySound()) << row.Computer << row.Player;
    }
}
} // namespace

namespace
{
// Distances come in two layers: general values for the computer and, per sub-level, values in the
// game's own file that take precedence once Apply3DSettings names the sub-level.
TEST_F(ZephSoundSystemTest, SubLevelsOverrideTheDistances)
{
    m_Game.WriteFile(COMPUTER_INI, "[3DSound]\nMinDistanceMeters=2\nMaxDistanceFactor=50\n");
    m_Game.WriteFile("Settings/GAME.INI", "[SubLevel1_2]\nMinDistanceMeters=3\nMaxDistanceFactor=0.5\n");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    EXPECT_FLOAT_EQ(soundSystem.GetMinDistanceMeters(), 2.0f);

    // This sub-level has no section, so the general values 2 and 50 stay in force. They are also
    // written to its section as defaults, which means that a later change of the general values
    // would not reach a sub-level already listed there.
    soundSystem.Apply3DSettings("SubLevel1_1");
    EXPECT_FLOAT_EQ(soundSystem.GetMinDistanceMeters(), 2.0f);
    EXPECT_FLOAT_EQ(soundSystem.GetMaxDistanceFactor(), 50.0f);
    EXPECT_FLOAT_EQ(kySound3D_GetMaxDistanceFactor(), 50.0f);
    EXPECT_EQ(IniValue(m_Game, "Settings/GAME.INI", "SubLevel1_1", "MinDistanceMeters"), "2.000000");
    EXPECT_EQ(IniValue(m_Game, "Settings/GAME.INI", "SubLevel1_1", "MaxDistanceFactor"), "50.000000");

    // Values from a section are limited as well: the factor 0.5 is raised to 1, and the engine
    // must receive the limited value, not the one in the file.
    soundSystem.Apply3DSettings("SubLevel1_2");
    EXPECT_FLOAT_EQ(soundSystem.GetMinDistanceMeters(), 3.0f);
    EXPECT_FLOAT_EQ(soundSystem.GetMaxDistanceFactor(), 1.0f) << "clamped to its range";
    EXPECT_FLOAT_EQ(kySound3D_GetMaxDistanceFactor(), 1.0f);
}
} // namespace

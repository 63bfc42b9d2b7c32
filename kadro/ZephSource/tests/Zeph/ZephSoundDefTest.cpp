// Sound definitions: loaded once per name, their volumes in Volume.ini, kept while used
// or preloaded, and damaged or missing files reported while play goes on.
#include "ZephSoundTest.h"

#include "WexFormat.h"
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephEngineTest.h"
#include "ZephFileSystem.h"
#include "ZephTestApplication.h"

#include <gmock/gmock.h>

namespace
{
using namespace zeph_sound_test;
using ::testing::HasSubstr;
using zeph_engine_test::IniValue;

constexpr const char* VOLUME_INI = "Settings/Volume.ini";

class ZephSoundDefTest : public CZephSoundTest
{
protected:
    // Gives an empty text when no log was written, so a missing report shows up as a failed
    // substring check.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};

TEST_F(ZephSoundDefTest, DefinitionsAreSharedByExactName)
{
    WriteSound("Door.wav");
    WriteSound("door.wav");
    CZephSoundDefMgr& defs = StartSoundSystem().GetSoundDefMgr();
    EXPECT_TRUE(defs.FindSoundDef("Door.wav").IsNull()) << "finding loads nothing";
    const CZephSoundDefMgr::SoundDefPointer first = defs.GetOrCreateSoundDef("Door.wav");
    const CZephSoundDefMgr::SoundDefPointer second = defs.GetOrCreateSoundDef("Door.wav");
    ASSERT_TRUE(first.IsNotNull());
    EXPECT_EQ(first, second);
    EXPECT_EQ(defs.FindSoundDef("Door.wav"), first);
    // Once a definition is listed, its name alone finds it, so the same name in another folder
    // gives the definition already loaded.
    EXPECT_EQ(defs.GetOrCreateSoundDef(".\\Elsewhere", "Door.wav"), first)
        << "the folder is no part of the key";
    // Counted in the engine's own manager, so a second load hidden behind the same wrapper pointer
    // would show.
    EXPECT_EQ(m_SoundSystem->GetSystem()->Manager->NumDefs, 1) << "loaded once";

    const CZephSoundDefMgr::SoundDefPointer lower = defs.GetOrCreateSoundDef("door.wav");
    ASSERT_TRUE(lower.IsNotNull());
    EXPECT_NE(lower, first);
    EXPECT_EQ(defs.GetSoundDefCount(), 2);
    // Without an entry the volume defaults to 1, and loading the definition adds that default to
    // the file.
    EXPECT_EQ(IniValue(m_Game, VOLUME_INI, "Volumes", "Door.wav"), "1.000000") << "a missing key is written";
}

TEST_F(ZephSoundDefTest, VolumesComeFromVolumeIniWithinTheirRange)
{
    struct Row
    {
        const char* Value;
        float Volume;
        const char* Trace;
    };
    // Values outside 0 to 1 are clamped to the nearer end and traced, so 1.5 gives 1.0. Text that
    // is no number ends at 0 with the "too low" trace and doesn't fall back to the default of 1.
    const Row rows[] = {
        {"0.25", 0.25f, nullptr},
        {"1.5", 1.0f, "A.wav volume setting too high ( 0 <= volume <= 1.0 )"},
        {"-0.5", 0.0f, "A.wav volume setting too low ( 0 <= volume <= 1.0 )"},
        {"loud", 0.0f, "A.wav volume setting too low ( 0 <= volume <= 1.0 )"},
    };
    WriteSound("A.wav");
    for (const Row& row : rows)
    {
        // A definition reads its volume when it is loaded, and is loaded once per name, so each
        // row needs a new run with the file written before the system starts.
        RestartRun();
        m_Game.WriteFile(VOLUME_INI, std::string("[Volumes]\nA.wav=") + row.Value + "\n");
        CZephSoundSystem& soundSystem = StartSoundSystem();
        CWexTraceCapture trace;
        const CZephSoundDefMgr::SoundDefPointer soundDef =
            soundSystem.GetSoundDefMgr().GetOrCreateSoundDef("A.wav");
        ASSERT_TRUE(soundDef.IsNotNull());
        EXPECT_FLOAT_EQ(soundDef->GetVolume(), row.Volume) << row.Value;
        if (row.Trace)
        {
            EXPECT_THAT(trace.Text(), HasSubstr(row.Trace));
        }
        const CZephSoundSystem::SoundPointer sound = soundSystem.CreateExistingSound("A.wav", false);
        if (row.Volume > 0.0f)
        {
            // The sound asks for full volume and the definition's volume scales it: a setting of
            // 0.25 reaches the buffer as 1.0 times 0.25.
            EXPECT_EQ(Channel(sound->GetChannel()).Volume, ExpectedBufferVolume(1.0f, row.Volume))
                << row.Value;
        }
        // Clamping affects only the loaded volume; the file keeps "1.5" as it was written.
        EXPECT_EQ(IniValue(m_Game, VOLUME_INI, "Volumes", "A.wav"), row.Value) << "a set value stays";
    }
}

TEST_F(ZephSoundDefTest, UnusedDefinitionsAreDroppedUnlessPreloaded)
{
    WriteSound("Step.wav");
    WriteSound("Spark1.wav");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    CZephSoundDefMgr& defs = soundSystem.GetSoundDefMgr();
    const CZephSoundFileName spark(ZEPH_SOUNDS_FOLDER, "Spark1.wav");
    // Spark1.wav is requested through a CZephSoundFileName and Step.wav by its plain name; just
    // the first ends up marked as preloaded.
    ASSERT_TRUE(defs.GetOrCreateSoundDef(spark).IsNotNull());
    ASSERT_TRUE(defs.GetOrCreateSoundDef("Step.wav").IsNotNull());
    // A sound keeps its definition in use, which is what protects Step.wav in the first clean-up.
    CZephSoundSystem::SoundPointer step = soundSystem.CreateExistingSound("Step.wav", false);
    ASSERT_TRUE(step.IsNotNull());

    soundSystem.RemoveUnusedSounds(false);
    EXPECT_TRUE(defs.FindSoundDef("Step.wav").IsNotNull()) << "a sound still holds it";
    // Lets go of the last outside pointer to the sound. The next clean-up then leaves neither the
    // sound nor its definition, in a single call.
    step = CZephSoundSystem::SoundPointer();
    soundSystem.RemoveUnusedSounds(false);
    EXPECT_TRUE(defs.FindSoundDef("Step.wav").IsNull());
    EXPECT_EQ(soundSystem.GetSoundCount(), 0);
    EXPECT_TRUE(defs.FindSoundDef("Spark1.wav").IsNotNull()) << "preloaded";
    EXPECT_TRUE(defs.FindSoundDef("Spark1.wav")->GetPreload());
}

TEST_F(ZephSoundDefTest, TheStartUpPreloadKeepsTheDefinitionAndTracesItsFile)
{
    // Switches on the loading trace checked below, and is written before the sound system starts.
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugLoading=1\n");
    WriteSound("Spark1.wav");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    const CZephSoundFileName spark(ZEPH_SOUNDS_FOLDER, "Spark1.wav");
    const CZephSoundFileName missing(ZEPH_SOUNDS_FOLDER, "Missing.wav");
    CWexTraceCapture trace;
    EXPECT_TRUE(soundSystem.PreloadSoundFileName(spark));
    EXPECT_THAT(trace.Text(), HasSubstr("CZephSoundDefMgr::CreateSoundDefFromFile( "));
    EXPECT_THAT(trace.Text(), HasSubstr("Spark1.wav )"));
    EXPECT_FALSE(soundSystem.PreloadSoundFileName(missing));
    // No sound was ever made from the file, so only the preload mark can keep its definition
    // through this.
    soundSystem.RemoveUnusedSounds(false);
    EXPECT_TRUE(soundSystem.GetSoundDefMgr().FindSoundDef("Spark1.wav").IsNotNull()) << "kept for the run";
}

TEST_F(ZephSoundDefTest, LowQualityFilesComeFromTheLowQualityFolder)
{
    m_Game.WriteFile("Settings/Computer.ini", "[Sound]\nUseLowQuality=1\n");
    const sounds::Bytes wave = ToneWave();
    // The file exists in the low-quality folder only, while the request below names the usual one,
    // so getting a sound at all proves that the folder was switched.
    m_Game.WriteFile("SoundsLow/Spark1.wav", std::string(wave.begin(), wave.end()));
    CZephSoundSystem& soundSystem = StartSoundSystem();
    const CZephSoundFileName spark(ZEPH_SOUNDS_FOLDER, "Spark1.wav");
    const CZephSoundSystem::SoundPointer sound = soundSystem.CreateSound(spark, false);
    ASSERT_TRUE(sound.IsNotNull());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->GetSoundDef()->GetPreload());
}

TEST_F(ZephSoundDefTest, BadFilesAreReportedAndPlayGoesOn)
{
    WriteSound("Good.wav");
    // A wave with a format chunk but no data chunk: well formed as far as it goes, yet with
    // nothing to play.
    WriteSound("NoData.wav", sounds::WaveFileBytes({sounds::PcmFormatChunk(1, 22050, 16)}));
    // Ends after the RIFF tag and two of the four size bytes, so a reader must check the length
    // before it takes even the header.
    WriteSound("Short.wav", sounds::Bytes{'R', 'I', 'F', 'F', 4, 0});
    CZephTestApplication application;
    CZephSoundSystem& soundSystem = StartSoundSystem();
    struct Row
    {
        const char* Name;
        const char* Report;
    };
    const Row rows[] = {
        {"Missing.wav", "\\Missing.wav ): file not found"},
        {"NoData.wav", "\\NoData.wav holds no usable wave"},
        {"Short.wav", "\\Short.wav holds no usable wave"},
    };
    for (const Row& row : rows)
    {
        const CZephSoundFileName fileName(ZEPH_SOUNDS_FOLDER, row.Name);
        EXPECT_TRUE(soundSystem.CreateSound(fileName, false).IsNull()) << row.Name;
        // Each failure leaves two reports, the cause and the request that failed because of it.
        // The log keeps growing over the rows, so each check includes the row's own file name.
        EXPECT_THAT(ErrorLog(), HasSubstr(row.Report));
        EXPECT_THAT(ErrorLog(), HasSubstr(std::string("Couldn't get/create sound-def ") + row.Name));
        // A failed load must not leave an entry behind, or later requests would find a definition
        // without a wave.
        EXPECT_TRUE(soundSystem.GetSoundDefMgr().FindSoundDef(row.Name).IsNull()) << "nothing listed";
    }
    EXPECT_GE(application.GetDataErrorCount(), 2);

    // Both kinds of slash, a drive colon and the bare parent folder are refused, since such a name
    // could lead to something other than a file directly in the sounds folder.
    const char* outside[] = {"..\\Settings\\Computer.ini", "Sub/Good.wav", "C:Good.wav", ".."};
    for (const char* name : outside)
    {
        EXPECT_TRUE(soundSystem.GetSoundDefMgr().GetOrCreateSoundDef(name).IsNull()) << name;
        EXPECT_THAT(ErrorLog(), HasSubstr(WexFormat("Sound name '%s' is no file name", name)));
    }
    EXPECT_TRUE(soundSystem.CreateExistingSound("Missing.wav", false).IsNull()) << "not loaded: trace only";

    const CZephSoundSystem::SoundPointer good =
        soundSystem.CreateSound(CZephSoundFileName(ZEPH_SOUNDS_FOLDER, "Good.wav"), false);
    ASSERT_TRUE(good.IsNotNull());
    EXPECT_TRUE(good->IsPlaying());
}

TEST_F(ZephSoundDefTest, ADefinitionStillHeldAtTheEndFailsAndLeavesTheEngineAlone)
{
    WriteSound("Loop.wav");
    CZephSoundSystem& soundSystem = StartSoundSystem();
    CZephSoundSystem::SoundPointer held =
        soundSystem.CreateSound(CZephSoundFileName(ZEPH_SOUNDS_FOLDER, "Loop.wav"), true);
    ASSERT_TRUE(held.IsNotNull());
    // In tests a failed assertion arrives as an exception, so its expression and message can be
    // compared. The count of 2 is the manager's own reference plus the one held through the sound;
    // the manager expects to be the last holder.
    try
    {
        soundSystem.Free();
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "m_SoundDefs[ i ]->GetUseCount()==1");
        EXPECT_EQ(assertion.GetMessage(), "Sound-definition Loop.wav is still used 2 times");
    }
    // The exception leaves Free early, yet the system already counts as shut down by then.
    EXPECT_FALSE(soundSystem.IsInitialized());
    EXPECT_FALSE(held->IsPlaying()) << "stopped with the engine's system";
    // Calls on a sound that outlived the engine's system must do without it.
    held->SetVolume(0.5f);
    held->Stop();
    // The sound is released after the sound system on purpose, so that its clean-up also runs with
    // the system gone.
    DeleteSoundSystem();
    held = CZephSoundSystem::SoundPointer();
}
} // namespace

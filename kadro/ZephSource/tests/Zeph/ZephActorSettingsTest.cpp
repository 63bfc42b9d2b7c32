/*
 * Checks the settings that belong to an actor name: how they are read from an INI file in the
 * actors folder, completed with defaults, corrected, reported and cached. A test usually writes
 * the INI file, asks GetActorSettings for the object and compares its values, the file as it then
 * stands or the new part of the error log. The objects are kept by name, so trying another file
 * under the same name needs a reset first. The last fixture starts the engine as well, because
 * particle types look up their actor definitions through its manager.
 */
#include "ZephActorDefTest.h"
#include "ZephEngineTest.h"

#include "WexAssert.h"
#include "WexIniFileSystem.h"
#include "ZephActorDefMgr.h"
#include "ZephFileSystem.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace zeph_actor_test;
using zeph_engine_test::IniValue;

namespace
{
class ActorSettings : public CZephActorTest
{
protected:
    // An actors folder to hold the settings files, as the game folder has.
    void SetUp() override
    {
        CZephActorTest::SetUp();
        WriteActor("Kadro.act");
    }

    // Reads the value from the file on disk rather than from the settings object, which shows what
    // GetActorSettings wrote back.
    std::string KadroValue(const std::string& a_Section, const std::string& a_Key) const
    {
        return IniValue(m_Game, "Actors/Kadro.ini", a_Section, a_Key);
    }
};

TEST_F(ActorSettings, AnActorWithoutSettingsFileGetsOneWithEveryDefault)
{
    // This call reads the settings and also creates the missing file, so the checks of the file
    // have to come after it.
    const CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    EXPECT_EQ(settings->GetName(), "Kadro");
    EXPECT_EQ(settings->GetIniFileName(), ".\\actors\\Kadro.ini");
    EXPECT_EQ(settings->GetActorDefName(), "Kadro.act");
    EXPECT_EQ(settings->GetActorScale(), 1.0f);
    EXPECT_EQ(settings->GetActorInitialRotationX(), -90.0f);
    EXPECT_EQ(settings->GetActorMaxDamage(), 100.0f);
    EXPECT_TRUE(settings->GetActorBlocksPlayer());
    EXPECT_FALSE(settings->GetActorBlocksLOS());
    EXPECT_EQ(settings->GetActorLightingMaxNrDynLights(), 2);
    EXPECT_EQ(settings->GetAnimateColorString(), "adhkruxurkhd");
    EXPECT_EQ(settings->GetParticleTypeCount(), 0);

    struct SKey
    {
        const char* Section;
        const char* Key;
        const char* Value;
    };
    // Defaults are written as text in a fixed form: floats with six decimals, switches as 1 or 0.
    // The initial rotation stays in degrees, both in the file and in its getter.
    const std::vector<SKey> written = {
        {"Actor", "ActorDefName", "Kadro.act"},
        {"Actor", "ActorDescription", "Enter a meaningful description here"},
        {"Actor", "ActorBlocksPlayer", "1"},
        {"Actor", "ActorScale", "1.000000"},
        {"ActorLighting", "ActorLightingOverrideAmbientRed", "155.000000"},
        {"ActorLighting", "ActorLightingMaxNrDynLights", "2"},
        {"Actor", "ActorInitialRotationX", "-90.000000"},
        {"Actor", "ActorNrParticleTypes", "0"},
        {"ActorLightAnimation", "AnimateColorString", "adhkruxurkhd"},
        {"Explosion", "ExplodeParticleFallSoundDelaySeconds", "0.500000"},
        {"Particle", "ParticleAirFriction", "1.000000"},
    };
    for (const SKey& key : written)
        EXPECT_EQ(KadroValue(key.Section, key.Key), key.Value) << key.Key;
}

TEST_F(ActorSettings, ValuesOfTheFileAreReadAndEmptyKeysTakeTheirDefault)
{
    // Holds three kinds of keys: some with a value, some present but empty, and the rest missing.
    // The empty ones count as missing and get their default, also in the file.
    m_Game.WriteFile("Actors/Kadro.ini", "[Actor]\nActorScale=2.5\nActorBlocksPlayer=0\nActorBlocksLOS=7\n"
                                         "ActorDescription=\nActorRotationSpeedY=90\nActorNrParticleTypes=\n"
                                         "[ActorLighting]\nActorLightingMaxNrDynLights=4\n");
    const CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    EXPECT_EQ(settings->GetActorScale(), 2.5f);
    EXPECT_FALSE(settings->GetActorBlocksPlayer());
    EXPECT_TRUE(settings->GetActorBlocksLOS()) << "any value but 0 is on";
    EXPECT_EQ(settings->GetActorLightingMaxNrDynLights(), 4);
    // The file holds degrees per second and the getter returns radians: 90 becomes pi / 2.
    EXPECT_NEAR(settings->GetActorRotationSpeedY(), 1.5707963f, 1e-6f) << "radians per second";
    EXPECT_EQ(settings->GetDescription(), "Enter a meaningful description here");
    EXPECT_EQ(KadroValue("Actor", "ActorDescription"), "Enter a meaningful description here");
    EXPECT_EQ(KadroValue("Actor", "ActorNrParticleTypes"), "0");
    // A value that was read isn't written again in the default form, otherwise this would be
    // "2.500000".
    EXPECT_EQ(KadroValue("Actor", "ActorScale"), "2.5") << "values read stay as written";
}

TEST_F(ActorSettings, TheBodyIsTheNamePartOfActorDefNameAsActorFile)
{
    // Drive, folders and extension are dropped and ".act" is added, so "models\Body.mdl" and
    // "c:\Body" both give "Body.act". An empty value falls back to the actor's own name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Body", "Body.act"},
        {"models\\Body.mdl", "Body.act"},
        {"..\\..\\Body.act", "Body.act"},
        {"c:\\Body", "Body.act"},
        {"", "Kadro.act"},
    };
    for (const auto& [value, actorDefName] : cases)
    {
        // Both caches have to go between cases: the settings objects here, and the INI layer's
        // instance after the file is written. Otherwise a case could still see the value of the
        // one before.
        CZephActorSettings::ResetForTests();
        m_Game.WriteFile("Actors/Kadro.ini", "[Actor]\nActorDefName=" + value + "\n");
        CWexIniFileSystem::DeleteInstance();
        EXPECT_EQ(CZephActorSettings::GetActorSettings("Kadro.act")->GetActorDefName(), actorDefName)
            << value;
    }
}

TEST_F(ActorSettings, WrongValuesAreReportedAndTheRunGoesOn)
{
    struct SCase
    {
        const char* Ini;
        std::function<void(const CZephActorSettings&)> Check;
        const char* Report;
    };
    // Wrong values are corrected in different ways. A scale of 20 is cut to the limit 10, and
    // particle numbers are cut to 0 or 256. A sound type or a count of particle types out of range
    // becomes 0 rather than the nearest limit, and text that isn't a number gives the default.
    const std::vector<SCase> cases = {
        {"[Actor]\nActorScale=20\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetActorScale(), 10.0f); },
         "for setting ActorScale"},
        {"[Actor]\nActorMinDamage=50\nActorMaxDamage=10\n",
         [](const CZephActorSettings& a_S)
         {
             // A minimum above its maximum is reported, but both values stay as the file has them,
             // so code using the pair can meet 50 and 10 in this order.
             EXPECT_EQ(a_S.GetActorMinDamage(), 50.0f);
             EXPECT_EQ(a_S.GetActorMaxDamage(), 10.0f);
         },
         "ActorMinDamage should be <= ActorMaxDamage in INI file .\\actors\\Kadro.ini"},
        {"[Explosion]\nExplodeExtraSoundType=7\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetExplodeExtraSoundType(), 0); },
         "ExplodeExtraSoundType out of range (0..3)in INI file .\\actors\\Kadro.ini"},
        {"[Explosion]\nExplodeParticleFallSoundType=-1\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetExplodeParticleFallSoundType(), 0); },
         "ExplodeParticleFallSoundType out of range (0..3)in INI file .\\actors\\Kadro.ini"},
        {"[Particle]\nParticleMinLifeTimeSeconds=9\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetParticleMinLifeTimeSeconds(), 9.0f); },
         "ParticleMinLifeTimeSeconds should be <= ParticleMaxLifeTimeSeconds in INI file "
         ".\\actors\\Kadro.ini"},
        {"[Actor]\nActorNrParticleTypes=100000000\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetParticleTypeCount(), 0); },
         "ActorNrParticleTypes out of range (0..64)in INI file .\\actors\\Kadro.ini"},
        {"[Actor]\nActorNrParticleTypes=-3\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetActorNrParticleTypes(), 0); },
         "ActorNrParticleTypes out of range (0..64)"},
        {"[Actor]\nActorNrParticleTypes=1\n[ParticleType1]\nMinNr=-2147483648\nMaxNr=2147483647\n",
         [](const CZephActorSettings& a_S)
         {
             // The extremes of a 32-bit int are cut to the limits of the range, 0 and 256.
             EXPECT_EQ(a_S.GetParticleType(0).GetMinNr(), 0);
             EXPECT_EQ(a_S.GetParticleType(0).GetMaxNr(), 256);
         },
         "MaxNr out of range (0..256) in section ParticleType1, in INI file .\\actors\\Kadro.ini"},
        {"[Actor]\nActorNrParticleTypes=1\n[ParticleType1]\nMinNr=-2147483648\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetParticleType(0).GetMinNr(), 0); },
         "MinNr out of range (0..256) in section ParticleType1"},
        {"[Actor]\nActorScale=big\n",
         [](const CZephActorSettings& a_S) { EXPECT_EQ(a_S.GetActorScale(), 1.0f); },
         "Invalid floating point number for setting ActorScale"},
    };
    for (const SCase& test : cases)
    {
        CZephActorSettings::ResetForTests();
        m_Game.WriteFile("Actors/Kadro.ini", test.Ini);
        CWexIniFileSystem::DeleteInstance();
        // The log keeps growing over the cases. Searching from its earlier length makes sure that
        // the report comes from this case and not from one before.
        const std::string logBefore = ErrorLog();
        test.Check(*CZephActorSettings::GetActorSettings("Kadro.act"));
        EXPECT_NE(ErrorLog().find(test.Report, logBefore.size()), std::string::npos) << test.Ini;
    }
}

TEST_F(ActorSettings, ParticleTypesAreReadFromTheirNumberedSections)
{
    // Two types are announced but just the first has a section, so the second shows the defaults.
    m_Game.WriteFile("Actors/Kadro.ini", "[Actor]\nActorNrParticleTypes=2\n"
                                         "[ParticleType1]\nActorDefName=sparks\\Spark.mdl\nMinNr=1\nMaxNr=3\n"
                                         "MinVelocity=10\nMaxVelocity=2000\n");
    const CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    ASSERT_EQ(settings->GetParticleTypeCount(), 2);
    // Index 0 belongs to section ParticleType1: sections count from 1 and indexes from 0.
    const CZephActorContents& spark = settings->GetParticleType(0);
    EXPECT_EQ(spark.GetActorDefName(), "Spark.act");
    EXPECT_EQ(spark.GetMinNr(), 1);
    EXPECT_EQ(spark.GetMaxNr(), 3);
    EXPECT_EQ(spark.GetMinVelocity(), 10.0f);
    EXPECT_EQ(spark.GetMaxVelocity(), 1000.0f) << "clamped";
    const CZephActorContents& standard = settings->GetParticleType(1);
    EXPECT_EQ(standard.GetActorDefName(), "particle.act");
    EXPECT_EQ(standard.GetMinNr(), 5);
    EXPECT_EQ(standard.GetMaxNr(), 10);
    EXPECT_EQ(standard.GetMinVelocity(), 120.0f);
    EXPECT_EQ(standard.GetMaxVelocity(), 150.0f);
    // The missing second section is added to the file with its defaults, like missing keys
    // elsewhere.
    EXPECT_EQ(KadroValue("ParticleType2", "ActorDefName"), "particle.act");
    EXPECT_EQ(KadroValue("ParticleType2", "MaxVelocity"), "150.000000");
    // With two types the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_WEXASSERT(settings->GetParticleType(2), "a_Index>=0 && a_Index<GetParticleTypeCount()");
}

TEST_F(ActorSettings, AllNamesWithTheSameNamePartShareOneObjectReadOnce)
{
    m_Game.WriteFile("Actors/Kadro.ini", "[Actor]\nActorScale=3\n");
    CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    // Changes the file after the first read and drops the INI layer's instance, so that a scale
    // still at 3 can come only from the cached settings object.
    m_Game.WriteFile("Actors/Kadro.ini", "[Actor]\nActorScale=4\n");
    CWexIniFileSystem::DeleteInstance();
    // The lookup ignores upper and lower case, folder, drive and extension. The pointers are
    // compared, so these names share one object and not just equal values.
    for (const char* name : {"KADRO.ACT", "kadro", "figures\\kadro.mdl", "c:\\x\\Kadro.act"})
        EXPECT_EQ(CZephActorSettings::GetActorSettings(name), settings) << name;
    EXPECT_EQ(settings->GetActorScale(), 3.0f) << "read once per run";
    EXPECT_NE(CZephActorSettings::GetActorSettings("Other.act"), settings);
}

TEST_F(ActorSettings, TheCacheIsMadeOncePerRun)
{
    CZephActorSettings::GetActorSettings("Kadro.act");
    // GetActorSettings has already made the list by itself, so making it by hand is refused.
    EXPECT_WEXASSERT(CZephActorSettings::CreateList(), "m_CreatedList == false");
    CZephActorSettings::DeleteAll();
    // A second deletion is accepted without an assertion. The list still counts as created after
    // it, which is why the next request asserts instead of quietly building a new one.
    CZephActorSettings::DeleteAll();
    EXPECT_WEXASSERT(CZephActorSettings::GetActorSettings("Kadro.act"), "m_CreatedList == false");
}

TEST_F(ActorSettings, TheSoundTypesNameTheFallingStuffSounds)
{
    m_Game.WriteFile("Actors/Kadro.ini",
                     "[Explosion]\nExplodeParticleFallSoundType=2\nExplodeExtraSoundType=3\n");
    m_Game.WriteFile("Actors/Quiet.ini", "[Explosion]\nExplodeParticleFallSoundType=0\n");
    const CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    // The type is the number in the sound's name: 2 gives FallingStuff2.wav and 3 gives
    // FallingStuff3.wav.
    EXPECT_STREQ(settings->GetExplodeParticleFallSound().GetName(), "FallingStuff2.wav");
    EXPECT_STREQ(settings->GetExplodeExtraSound().GetName(), "FallingStuff3.wav");
    // Compares addresses: the sound refers to the shared folder object itself, not to a copy of
    // it.
    EXPECT_EQ(&settings->GetExplodeExtraSound().GetFolder(), &ZEPH_SOUNDS_FOLDER);
    const CZephActorSettings* quiet = CZephActorSettings::GetActorSettings("Quiet.act");
    // Type 0 stands for no sound, so asking for one is an error of the caller. The extra sound
    // isn't in this file and has type 0 by default.
    EXPECT_WEXASSERT(quiet->GetExplodeParticleFallSound(), "false");
    EXPECT_WEXASSERT(quiet->GetExplodeExtraSound(), "false");
}

namespace
{
// Returns instead of ending the call, so the code after a failed assertion runs on.
void IgnoreAssertion(const char*, const char*, int, const std::string&)
{
}
} // namespace

TEST_F(ActorSettings, PastAReturningAssertionHandlerASoundTypeWithoutSoundIsReportedAndTheFirstTaken)
{
    m_Game.WriteFile("Actors/Quiet.ini", "[Explosion]\nExplodeParticleFallSoundType=0\n");
    const CZephActorSettings* quiet = CZephActorSettings::GetActorSettings("Quiet.act");
    // With this handler the getter gets past its assertion and reaches its fallback, which reports
    // type 0 and returns the sound of type 1, so the caller still has a valid reference.
    WexSetAssertFunction(IgnoreAssertion);
    const std::string logBefore = ErrorLog();
    EXPECT_STREQ(quiet->GetExplodeParticleFallSound().GetName(), "FallingStuff1.wav");
    EXPECT_NE(ErrorLog().find("Sound type 0 out of range (1..3); sound type 1 is taken", logBefore.size()),
              std::string::npos);
}

TEST_F(ActorSettings, TheSettingsFileKeepsTheDriveOfTheActorFileName)
{
    struct SCase
    {
        const char* ActorFile;
        const char* IniFile;
    };
    // Folders in the actor file name are ignored, but a drive is put before the fixed relative
    // folder: "D:\Game\Bat.act" gives "D:" followed by ".\actors\Bat.ini".
    const SCase cases[] = {
        {"Kadro.act", ".\\actors\\Kadro.ini"},
        {"Levels\\Kadro.act", ".\\actors\\Kadro.ini"},
        {"D:\\Game\\Bat.act", "D:.\\actors\\Bat.ini"},
    };
    for (const SCase& test : cases)
    {
        CZephActorSettings::ResetForTests();
        EXPECT_EQ(CZephActorSettings::GetActorSettings(test.ActorFile)->GetIniFileName(), test.IniFile)
            << test.ActorFile;
    }
}

TEST_F(ActorSettings, TheLightAnimationAdvancesOncePerTimeStepForAllActorsOfTheName)
{
    m_Game.WriteFile("Actors/Kadro.ini",
                     "[ActorLightAnimation]\nAnimateColorEnabled=1\nAnimateColorString=az\n"
                     "AnimateColorTimeSeconds=1\nAnimateColorStartRed=0\n"
                     "AnimateColorStartGreen=100\nAnimateColorStartBlue=200\n"
                     "AnimateColorEndRed=200\nAnimateColorEndGreen=100\n"
                     "AnimateColorEndBlue=0\n");
    CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    struct SStep
    {
        int Now;
        int Elapsed;
        float Red, Green, Blue;
    };
    // Two letters over one second: "a" at 0 ms, "z" at 500 ms, back to "a" at 1000 ms.
    const std::vector<SStep> steps = {
        {1000, 250, 0, 100, 200},                             // the value at 0 ms; then to 250 ms
        {1000, 250, 0, 100, 200},                             // a second actor in the same time step
        {1250, 250, 100, 100, 100},                           // 250 ms
        {1250, 250, 100, 100, 100}, {1500, 500, 200, 100, 0}, // 500 ms
    };
    for (const SStep& step : steps)
    {
        settings->UpdateLightAnimation(step.Now, step.Elapsed);
        EXPECT_NEAR(settings->GetActorLightingOverrideAmbientRed(), step.Red, 0.01f) << step.Now;
        EXPECT_NEAR(settings->GetActorLightingOverrideAmbientGreen(), step.Green, 0.01f) << step.Now;
        EXPECT_NEAR(settings->GetActorLightingOverrideAmbientBlue(), step.Blue, 0.01f) << step.Now;
    }
}

TEST_F(ActorSettings, WithoutLightAnimationTheAmbientColourIsTheFiles)
{
    m_Game.WriteFile("Actors/Kadro.ini", "[ActorLighting]\nActorLightingOverrideAmbientRed=12\n");
    CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    // Two updates at different times, so a change caused by the passing of time would show.
    settings->UpdateLightAnimation(1000, 250);
    settings->UpdateLightAnimation(2000, 250);
    EXPECT_EQ(settings->GetActorLightingOverrideAmbientRed(), 12.0f);
}

// The particle types find their definitions through the engine wrapper's manager.
class ActorSettingsParticles : public zeph_engine_test::CZephEngineTest
{
protected:
    void TearDown() override
    {
        // The particle types keep pointers to definitions from the engine's manager, so the
        // settings are released before the base fixture takes the engine down. This fixture
        // doesn't derive from the actor test and has to do the reset itself.
        CZephActorSettings::ResetForTests();
        CZephEngineTest::TearDown();
    }
};

TEST_F(ActorSettingsParticles, AParticleTypeLooksItsDefinitionUpOnce)
{
    StartEngine();
    // Starting the engine can skip the test, and that only marks it, so the return has to be made
    // here.
    if (IsSkipped())
        return;
    m_Game.WriteFile("Actors/Spark.act", SampleActorFile());
    m_Game.WriteFile("Actors/Kadro.ini",
                     "[Actor]\nActorNrParticleTypes=2\n[ParticleType1]\nActorDefName=Spark\n"
                     "[ParticleType2]\nActorDefName=Dust\n");
    CZephActorSettings* settings = CZephActorSettings::GetActorSettings("Kadro.act");
    CZephActorContents& spark = settings->GetParticleType(0);
    const CZephActorDef::Pointer sparkDef = spark.GetActorDef();
    ASSERT_TRUE(sparkDef.IsNotNull());
    EXPECT_EQ(sparkDef->GetName(), "Spark.act");
    // The second request gives the same definition object as the first.
    EXPECT_EQ(spark.GetActorDef().Get(), sparkDef.Get());
    EXPECT_TRUE(m_Engine->GetActorDefMgr()->HasActorDef("Spark.act"));

    CZephActorContents& dust = settings->GetParticleType(1);
    // A failed lookup is remembered too. The file written next comes too late for this object, and
    // the manager isn't asked to load it.
    EXPECT_TRUE(dust.GetActorDef().IsNull());
    m_Game.WriteFile("Actors/Dust.act", SampleActorFile());
    EXPECT_TRUE(dust.GetActorDef().IsNull()) << "not looked up again";
    EXPECT_FALSE(m_Engine->GetActorDefMgr()->HasActorDef("Dust.act"));
}
} // namespace

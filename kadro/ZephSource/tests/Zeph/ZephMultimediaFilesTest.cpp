// Start-up loading of every declared bitmap file: all present, one missing, one damaged;
// and of every declared sound file, each in a loading step of its own.
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngineTest.h"
#include "ZephFileSystem.h"
#include "ZephSoundSystem.h"
#include "ZephSoundTest.h"
#include "ZephTestApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using zeph_engine_test::BitmapFile;

class ZephMultimediaFilesTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void TearDown() override
    {
        // The application is shared by the whole process, so it is reset before the engine fixture
        // goes down and the next test starts with a new one.
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }

    // Every registered bitmap file in the bitmaps folder, the exception as given.
    void WriteBitmapFiles(const std::string& a_Except, const std::string& a_Content)
    {
        const CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
        // Walks the registered names, so a file name object has to be declared before this runs.
        // The cast leaves out sound names, and Trin.wav gets no file in the bitmaps folder.
        for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
            if (dynamic_cast<const CZephBitmapFileName*>(fileSystem->GetFileName(i)))
            {
                const std::string name = fileSystem->GetFileName(i)->GetName();
                m_Game.WriteFile("Bitmaps/" + name,
                                 name == a_Except ? a_Content : BitmapFile(4, 4, {9, 9, 9}));
            }
    }

    // An absent log reads as empty text, so a search in it fails the expectation instead of
    // stopping the test.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};

TEST_F(ZephMultimediaFilesTest, EveryDeclaredBitmapIsLoadedAndEachMissingOneIsCounted)
{
    StartEngine();
    // Trin.wav is declared below but not written to disk. With sound off it adds nothing to the
    // error count, which has to be exactly 1.
    CZephSoundSystem::SetSoundAllowed(false);
    // The tests' file system starts without the program's static names: the same kinds
    // declared here.
    CZephAlphaBitmapFileName coreffAlpha(ZEPH_BITMAPS_FOLDER, "Coreff_a.bmp");
    // Holds the address of coreffAlpha, which is therefore declared first and destroyed later.
    CZeph3DBitmapFileName coreff(ZEPH_BITMAPS_FOLDER, "Coreff.bmp", &coreffAlpha, false, 0, true);
    CZephAlphaBitmapFileName sparkAlpha(ZEPH_BITMAPS_FOLDER, "Spark_A_01.bmp");
    CZephSoundFileName sound(ZEPH_SOUNDS_FOLDER, "Trin.wav");
    CZephApplication* application = CZephApplication::Instance();
    struct FileCase
    {
        const char* Content; // null: the file is missing
        const char* Report;
    };
    const FileCase cases[] = {
        {"BM damaged", "kyBitmap_CreateFromFile() fails"},
        {nullptr, "ZephOpenKyrrexFile( Coreff.bmp ) fails"},
    };
    for (const FileCase& test : cases)
    {
        SCOPED_TRACE(test.Report);
        // The folder is rewritten for each case. For the missing case Coreff.bmp is written as
        // well and then removed, so the other bitmaps stay valid and Coreff.bmp is the one error.
        WriteBitmapFiles("Coreff.bmp", test.Content ? test.Content : "");
        if (!test.Content)
            std::filesystem::remove(m_Game.HostPath("Bitmaps/Coreff.bmp"));
        try
        {
            application->InitializeMultimediaFiles();
            // Reached when no assertion was thrown. ADD_FAILURE records the failure and lets the
            // loop go on to the next case.
            ADD_FAILURE() << "the start-up went on";
        }
        catch (const CWexTestAssertion& assertion)
        {
            EXPECT_EQ(assertion.GetExpression(), "errors==0");
            // A damaged file is counted by the same words as an absent one; the log lines checked
            // below tell the two cases apart.
            EXPECT_EQ(assertion.GetMessage(),
                      "CZephApplication::InitializeMultimediaFiles(void): 1 file(s) were missing.");
        }
        EXPECT_NE(ErrorLog().find(test.Report), std::string::npos);
        EXPECT_NE(ErrorLog().find("Error loading bitmapfile Coreff.bmp"), std::string::npos);
        EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap(coreff).IsNull());
    }
    WriteBitmapFiles("", "");
    // After two failed starts the same application loads again. Coreff.bmp now has valid 4 by 4
    // content, so nothing is thrown and the bitmaps that were refused before are found.
    application->InitializeMultimediaFiles();
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap(coreff).IsNotNull());
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap(coreffAlpha).IsNotNull());
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap(sparkAlpha).IsNotNull());
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap("Trin.wav").IsNull());
}

TEST_F(ZephMultimediaFilesTest, EachDeclaredSoundIsLoadedInALoadingStepOfItsOwn)
{
    using namespace zeph_sound_test;
    // The sound state outlives a single test, so it is reset here before the engine starts and
    // again at the end once the engine is gone.
    dsound::ResetDirectSound();
    kySound_Reset();
    CZephSoundSystem::ResetForTests();
    ASSERT_TRUE(fs::exists(SoundModule()));
    // The module and the ini text have to be in place before StartEngine, since the sound system
    // is expected to be initialized right after it.
    fs::copy_file(SoundModule(), m_Game.HostPath("dsound.so"));
    m_DefaultIni = "[Debug]\nDebugLoading=1\n";
    StartEngine();
    // A fatal assertion inside StartEngine returns from that function alone, so the engine pointer
    // is checked here before it is used.
    if (m_Engine == nullptr)
        return;
    ASSERT_TRUE(m_Engine->GetSoundSystem()->IsInitialized());
    CZephSoundFileName trin(ZEPH_SOUNDS_FOLDER, "Trin.wav");
    CZephSoundFileName bell(ZEPH_SOUNDS_FOLDER, "Bell.wav");
    for (const char* name : {"Trin.wav", "Bell.wav"})
    {
        const sounds::Bytes wave = ToneWave();
        m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
    }
    CWexTraceCapture capture;
    // The names were declared and their wave files written above; loading happens in this call,
    // inside the capture, so both loading steps appear in the traced text.
    CZephApplication::Instance()->InitializeMultimediaFiles();
    const std::string traced = capture.Text();
    for (const char* name : {"Trin.wav", "Bell.wav"})
        EXPECT_THAT(traced,
                    ::testing::HasSubstr(std::string("CZephLoadUpdater >> "
                                                     "CZephSoundDefMgr::AddSoundDefFromFile (.\\Sounds\\") +
                                         name + ")"))
            << name;
    EXPECT_TRUE(m_Engine->GetSoundSystem()->GetSoundDefMgr().FindSoundDef("Bell.wav").IsNotNull());
    // The engine goes first because it still uses the sound system, and the sound layers are reset
    // after it.
    CZephEngine::ResetForTests();
    dsound::ResetDirectSound();
    kySound_Reset();
    CZephSoundSystem::ResetForTests();
}
} // namespace

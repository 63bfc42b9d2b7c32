// The sound system's life: creation on the loadable sound module, the creation
// failures that "Sound.log" explains, and destruction.
#include "SoundTestSupport.h"

#include "Engine/kyRam.h"
#include "Sound/kySoundLog.h"
#include "TestModule.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using sound_test::SoundTest;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

TEST_F(SoundTest, CreationOpensTheDeviceAtSixteenBitStereo22KHz)
{
    EXPECT_STREQ(kySound_GetModeText(), "Soundsystem not yet initialized.");
    // Leftover text from an earlier run has to vanish, which the check for the log's first words
    // proves.
    m_Game.WriteFile("Sound.log", "an old run\n");
    CreateSystem();
    EXPECT_STREQ(kySound_GetModeText(), "16bits, Stereo, 22KHz");
    EXPECT_EQ(m_System->MasterVolume, 1.0f);
    EXPECT_EQ(m_System->Manager->NumDefs, 0);
    EXPECT_EQ(m_System->Manager->NextId, 1);
    EXPECT_TRUE(m_Host->IsAudioOpen());
    EXPECT_EQ(m_Host->GetAudioRate(), 22050);
    const std::string log = SoundLog();
    EXPECT_THAT(log, StartsWith("Start run ")) << "the first message of a run starts the file anew";
    EXPECT_THAT(log, EndsWith("\n\n\n")) << "the time text and the message end in line ends of their own";
    EXPECT_EQ(kyErrorLog_GetCount(), 0);

    // The device has to be given back before the second creation, because only one system can hold
    // it at a time. The log state is not reset in between, so the second start is appended to the
    // same file.
    kySound_DestroySoundSystem(m_System);
    m_System = nullptr;
    EXPECT_FALSE(m_Host->IsAudioOpen());
    CreateSystem();
    const std::string twoRuns = SoundLog();
    // The first header sits at position 0, and searching from 1 skips it to find the second.
    EXPECT_EQ(twoRuns.find("Start run "), 0u);
    EXPECT_NE(twoRuns.find("Start run ", 1), std::string::npos) << "later messages are appended";
}

TEST_F(SoundTest, CreationFailuresAreExplainedInTheSoundLog)
{
    struct Case
    {
        const char* What;
        std::function<void(const std::filesystem::path& a_Module)> Arrange;
        const char* LogLine;
    };
    // The rows follow the steps of the creation, and each breaks one step while those before it
    // still work. Codes are logged as signed decimals: 0x7001 appears as 28673 and has no text of
    // its own. In the last row one allocation succeeds and the next, the manager's, is refused.
    const Case cases[] = {
        {"no module", [](const auto& a_Module) { std::filesystem::remove(a_Module); },
         "CreateSoundManager(): can't load library DSOUND.DLL"},
        {"module without the export",
         [](const auto& a_Module)
         {
             // The replacement is a library that loads but lacks the wanted export, so the failure
             // moves on from loading to the lookup. The old file has to go first, since copy_file
             // does not overwrite by default.
             std::filesystem::remove(a_Module);
             std::filesystem::copy_file(testing_support::TestModulePath(), a_Module);
         },
         "CreateSoundManager(): GetProcAddress() failed"},
        {"no device", [](const auto&) { dsound::FailCall(dsound::Call::Create, DSERR_NODRIVER); },
         "CreateSoundManager(): DirectSoundCreate() failed (code -2005401480, no sound driver is "
         "installed/available)"},
        {"level refused",
         [](const auto&) { dsound::FailCall(dsound::Call::SetCooperativeLevel, DSERR_ALLOCATED); },
         "CreateSoundManager(): IDirectSound_SetCooperativeLevel() failed (code -2005401590, request failed "
         "because resources (like priority level) were already allocated)"},
        {"no primary buffer",
         [](const auto&) { dsound::FailCall(dsound::Call::CreateSoundBuffer, DSERR_OUTOFMEMORY); },
         "CreateSoundManager(): IDirectSound_CreateSoundBuffer() failed (code -2147024882, not enough memory "
         "free for the direct sound subsystem)"},
        {"format refused", [](const auto&) { dsound::FailCall(dsound::Call::SetFormat, 0x7001); },
         "CreateSoundManager(): SetFormat() failed (code 28673, error unidentified)"},
        {"no memory for the manager", [](const auto&) { kyRam_FailAfter(1); },
         "CreateSoundManager(): DirectSoundCreate() cannot allocate struct sm"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const std::filesystem::path module = m_Game.HostPath("dsound.so");
        std::filesystem::remove(module); // never written over while it may be mapped
        std::filesystem::copy_file(sound_test::SoundModule(), module);
        c.Arrange(module);
        kyErrorLog_Reset();
        // Makes the next message start the file anew, so that the log read below holds this case
        // alone.
        kySoundLog_Reset();

        EXPECT_EQ(kySound_CreateSoundSystem(m_Window), nullptr);
        // Limits and failures are lifted before the checks and before the next case, which would
        // otherwise fail at the wrong step.
        kyRam_FailAfter(-1);
        dsound::ClearFailures();
        const std::string log = SoundLog();
        EXPECT_THAT(log, StartsWith("Start run "));
        // The explanation has to follow the three line ends of the start header directly and be
        // the last line, so nothing else was logged in between.
        EXPECT_THAT(log, EndsWith(std::string("\n\n\n") + c.LogLine + "\n"));
        EXPECT_THAT(LastError(), EndsWith("No sound system created"));
        EXPECT_STREQ(kySound_GetModeText(), "Soundsystem not yet initialized.");
        EXPECT_FALSE(m_Host->IsAudioOpen()) << "the device was released";
    }
    std::filesystem::remove(m_Game.HostPath("dsound.so"));
    std::filesystem::copy_file(sound_test::SoundModule(), m_Game.HostPath("dsound.so"));
    // A creation with nothing failing has to work after all those failures, which it could not if
    // one of them still held the device.
    CreateSystem();
}

TEST_F(SoundTest, OneSystemAtATime)
{
    CreateSystem();
    EXPECT_EQ(kySound_CreateSoundSystem(m_Window), nullptr);
    // This is the code that the table above shows for DSERR_ALLOCATED: the device already belongs
    // to the first system.
    EXPECT_THAT(SoundLog(), HasSubstr("DirectSoundCreate() failed (code -2005401590, "));
    EXPECT_TRUE(m_Host->IsAudioOpen()) << "the first system keeps its device";
    EXPECT_NE(LoadMono(), 0);

    // Here the very first allocation is refused, and the last entry names the memory. In the table
    // above one allocation passes, and the last entry is the general one.
    kyRam_FailAfter(0);
    EXPECT_EQ(kySound_CreateSoundSystem(m_Window), nullptr);
    kyRam_FailAfter(-1);
    EXPECT_THAT(LastError(), EndsWith("Out of memory"));
}

// Without a system each call returns its failure value, false or 0, and logs nothing. The
// fixture's TearDown depends on the null destroy for tests that never created a system or have
// already destroyed it.
TEST_F(SoundTest, CallsWithoutASystemFail)
{
    EXPECT_FALSE(kySound_SetMasterVolume(nullptr, 0.5f));
    EXPECT_EQ(kySound_LoadDef(nullptr, nullptr), 0);
    EXPECT_EQ(kySound_PlayDef(nullptr, 1, 1.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_FALSE(kySound_Modify(nullptr, 1, 1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(kySound_Stop(nullptr, 1));
    EXPECT_FALSE(kySound_IsPlaying(nullptr, 1));
    kySound_DestroySoundSystem(nullptr);
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}
} // namespace

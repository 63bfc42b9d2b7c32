/*
 * Checks that critical sections put their state into an INI file early enough for a later run to
 * tell a crash from a finished section. The tests take sections of one manager through Enter and
 * Leave and look at the outcome with ReadKey, which drops the INI file system's instance and loads
 * the file anew. Enter stores the crash result and the section's name; Leave replaces the result
 * and puts back the name of the enclosing section, or an empty one.
 */
#include "WexCriticalSection.h"
#include "WexIniFileSystem.h"
#include "WexTest.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// The same file that the tests write through the game folder as Settings/Startup.INI.
constexpr const char* GUARD_FILE = ".\\Settings\\Startup.INI";

class WexCriticalSectionTest : public CWexTest
{
protected:
    void SetUp() override
    {
        CWexTest::SetUp();
        std::filesystem::create_directory(m_Game.HostPath("Settings"));
    }

    // What the file holds now, read as a new run would read it.
    std::string ReadKey(const char* a_Section, const char* a_Key)
    {
        CWexIniFileSystem::DeleteInstance();
        const CWexIniSection* section =
            CWexIniFileSystem::GetInstance().GetFile(GUARD_FILE).FindSection(a_Section);
        const CWexIniSetting* setting = section ? section->FindSetting(a_Key) : nullptr;
        // The marker tells an absent key from one that is there with an empty value, as
        // LastSectionEntered is when no section is open.
        return setting ? setting->GetValue() : "<missing>";
    }
};
} // namespace

TEST_F(WexCriticalSectionTest, AFreshFileGetsItsStatusLegendAndSectionKeys)
{
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection section(&manager, "GlideDriver");
    EXPECT_EQ(section.GetAllowed(), 1);
    EXPECT_EQ(section.GetResultLastRun(), SR_UNKNOWN);

    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "");
    EXPECT_EQ(ReadKey("Legend", "SR_CRASH"), "0");
    EXPECT_EQ(ReadKey("Legend", "SR_FAILURE"), "1");
    EXPECT_EQ(ReadKey("Legend", "SR_SUCCESS"), "2");
    EXPECT_EQ(ReadKey("Legend", "SR_UNKNOWN"), "3");
    EXPECT_EQ(ReadKey("GlideDriver", "Allowed"), "1");
    // The number is the legend's value for SR_UNKNOWN: the section has not run yet.
    EXPECT_EQ(ReadKey("GlideDriver", "ResultLastRun"), "3");
}

TEST_F(WexCriticalSectionTest, ALegendEditedByHandStays)
{
    m_Game.WriteFile("Settings/Startup.INI", "[Legend]\nSR_CRASH=crash\nSR_FAILURE=\n");
    // Making the manager is enough to complete the legend. Only the absent keys are filled in:
    // SR_SUCCESS gets its 2, while SR_FAILURE stays empty because the key is there.
    CWexCriticalSectionManager manager(GUARD_FILE);
    EXPECT_EQ(ReadKey("Legend", "SR_CRASH"), "crash");
    EXPECT_EQ(ReadKey("Legend", "SR_FAILURE"), "");
    EXPECT_EQ(ReadKey("Legend", "SR_SUCCESS"), "2");
}

TEST_F(WexCriticalSectionTest, LeavingWritesTheOutcome)
{
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection sound(&manager, "Sound");
    sound.Enter();
    // The result counts as a crash from Enter until Leave, in the object and in the file, so a run
    // that ends in between leaves the 0 behind.
    EXPECT_EQ(sound.GetResultLastRun(), SR_CRASH);
    EXPECT_EQ(ReadKey("Sound", "ResultLastRun"), "0");
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "Sound");
    sound.Leave(false);
    EXPECT_EQ(ReadKey("Sound", "ResultLastRun"), "1");
    sound.Enter();
    sound.Leave(true);
    EXPECT_EQ(ReadKey("Sound", "ResultLastRun"), "2");
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "");
}

TEST_F(WexCriticalSectionTest, NestedSectionsAreLeftInReverseOrder)
{
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection outer(&manager, "SoftwareDriver");
    CWexCriticalSection inner(&manager, "Sound");
    outer.Enter();
    inner.Enter();
    EXPECT_EQ(manager.GetCurrentSection(), &inner);
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "Sound");

    // Only the section on top of the stack may be left, and that is still inner. The refused call
    // leaves the stack as it was, so inner can be left normally afterwards.
    EXPECT_WEXASSERT(outer.Leave(true), "*(m_Stack.end() - 1) == a_Section");

    inner.Leave(true);
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "SoftwareDriver");
    // Here the check of m_Active fails, because inner has been left already.
    EXPECT_WEXASSERT(inner.Leave(true), "m_Active");
}

TEST_F(WexCriticalSectionTest, ASectionIsEnteredOnceAtATime)
{
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection section(&manager, "Sound");
    section.Enter();
    EXPECT_WEXASSERT(section.Enter(), "!m_Active");
    // One Leave empties the stack, which shows that the refused Enter pushed nothing.
    section.Leave(true);
    EXPECT_EQ(manager.GetCurrentSection(), nullptr);
}

TEST_F(WexCriticalSectionTest, ASectionNeedsAManager)
{
    EXPECT_WEXASSERT(CWexCriticalSection(nullptr, "Sound"), "m_Manager != 0");
}

TEST_F(WexCriticalSectionTest, SectionsTraceWhatTheyDo)
{
    // The stored 0 is SR_CRASH, which makes the first Enter report the section as known to be
    // unsafe.
    m_Game.WriteFile("Settings/Startup.INI", "[D3DDriver]\nResultLastRun=0\n");
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection unsafe(&manager, "D3DDriver");
    // Capturing starts after the manager and the section are made, so the list below begins with
    // the first Enter.
    CWexTraceCapture capture;
    unsafe.Enter();
    unsafe.Leave(true);
    // The Leave before this stored a success, so this Enter is traced without the warning.
    unsafe.Enter();
    unsafe.Leave(false);
    unsafe.SetAllowed(false);
    EXPECT_THAT(capture.Lines(),
                ElementsAre("Entering critical section 'D3DDriver', which is known to be unsafe.\n",
                            "Leaving critical section 'D3DDriver', result 'SR_SUCCESS'.\n",
                            "Entering critical section 'D3DDriver'.\n",
                            "Leaving critical section 'D3DDriver', result 'SR_FAILURE'.\n",
                            "CWexCriticalSection::SetAllowed( 'D3DDriver', 0 )\n"));
    EXPECT_EQ(unsafe.GetAllowed(), 0);
    EXPECT_EQ(ReadKey("D3DDriver", "Allowed"), "0");
    EXPECT_THAT(m_Game.ReadFile("VEDUZUV.INI").value_or(""), HasSubstr("DebugCriticalSection=1"));
}

// EXPECT_EXIT runs its block in a child process, and SIGKILL lets no destructor run there. What
// the parent reads afterwards must have reached the file by the time Enter returned.
TEST_F(WexCriticalSectionTest, ARunKilledInsideASectionIsReadAsACrashByTheNextRun)
{
    // The child run enters the section and dies there without leaving it.
    EXPECT_EXIT(
        {
            CWexCriticalSectionManager manager(GUARD_FILE);
            CWexCriticalSection section(&manager, "GlideDriver");
            section.Enter();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // Read before the manager and the section are made again, since the key is empty once they
    // exist.
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "GlideDriver");
    CWexCriticalSectionManager manager(GUARD_FILE);
    CWexCriticalSection section(&manager, "GlideDriver");
    EXPECT_EQ(section.GetResultLastRun(), SR_CRASH);
    EXPECT_EQ(ReadKey("Status", "LastSectionEntered"), "");
    section.Enter();
    section.Leave(true);
    // A second object of the same name starts from the stored result, as a later run would.
    CWexCriticalSection nextRun(&manager, "GlideDriver");
    EXPECT_EQ(nextRun.GetResultLastRun(), SR_SUCCESS);
}

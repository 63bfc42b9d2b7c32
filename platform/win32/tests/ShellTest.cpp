// The shell's start of a program: only "open" of a regular executable file of the game
// folder, spawned directly with its parameters split at blanks; and recorded beeps.

#include "win32/Shell.h"

#include "TempGameFolder.h"

#include "win32/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
class ShellTest : public ::testing::Test
{
protected:
    // The recorded command and beeps are kept outside the fixture, so they are cleared before and
    // after each test.
    void SetUp() override { win32::ResetShell(); }
    void TearDown() override { win32::ResetShell(); }

    static intptr_t Open(const char* a_Verb, const char* a_File, const char* a_Parameters)
    {
        // ShellExecuteA returns a number in the form of a handle: above 32 means success, other
        // values are an error code.
        return reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, a_Verb, a_File, a_Parameters, "", 5));
    }

    testing_support::TempGameFolder m_Folder;
};

TEST_F(ShellTest, OpenSpawnsTheProgramWithoutAShell)
{
    const std::filesystem::path seen = m_Folder.HostPath("seen.txt");
    // The script writes each parameter followed by "|", so the file shows where one parameter ends
    // and the next begins.
    m_Folder.WriteFile("Tool.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + seen.string() + "\"\n");
    // The program must have execute permission, or the start is refused as for "Plain.txt" in the
    // next test.
    std::filesystem::permissions(m_Folder.HostPath("Tool.sh"), std::filesystem::perms::owner_all);

    EXPECT_GT(Open("open", ".\\TOOL.SH", "-rKadro Menu \"a b\" ;rm"), 32);
    // The program runs on its own after the call returns, so the test looks for its output every
    // 10 ms, for about 3 seconds at most. Waiting for the closing "|" avoids reading a file that
    // exists but is still empty.
    for (int wait = 0; wait < 300 && !m_Folder.ReadFile("seen.txt").value_or("").ends_with("|"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_Folder.ReadFile("seen.txt"), "-rKadro|Menu|a b|;rm|") << "no shell reads the words";
    EXPECT_EQ(win32::LastShellCommand().front(), m_Folder.HostPath("Tool.sh").string());
}

TEST_F(ShellTest, FailuresAnswerTheirErrorNumber)
{
    m_Folder.WriteFile("Plain.txt", "text");
    std::filesystem::create_directories(m_Folder.HostPath("Folder"));
    // A file without execute permission and a folder are both denied, a path above the game folder
    // answers as if missing, and a null verb gets the same answer as "print" instead of counting
    // as "open".
    const struct
    {
        const char* Verb;
        const char* File;
        intptr_t Result;
    } cases[] = {
        {"open", "Missing.exe", SE_ERR_FNF},     {"open", "Plain.txt", SE_ERR_ACCESSDENIED},
        {"open", "Folder", SE_ERR_ACCESSDENIED}, {"print", "Plain.txt", SE_ERR_NOASSOC},
        {"open", "..\\escape", SE_ERR_FNF},      {nullptr, "Plain.txt", SE_ERR_NOASSOC},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Open(entry.Verb, entry.File, ""), entry.Result) << entry.File;
    // A refused start leaves no recorded command.
    EXPECT_TRUE(win32::LastShellCommand().empty());
}

TEST_F(ShellTest, BeepsAreRecordedInOrder)
{
    EXPECT_TRUE(MessageBeep(MB_ICONHAND));
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(win32::RecordedBeeps(), (std::vector<UINT>{MB_ICONHAND, 0}));
    win32::ResetShell();
    EXPECT_TRUE(win32::RecordedBeeps().empty());
}
} // namespace

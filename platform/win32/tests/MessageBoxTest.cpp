/*
 * Checks MessageBoxA on a headless host, where no one can press a button: the call answers with
 * the default button and writes one line to the debug output. The fixture's sink collects that
 * line in m_Output, so a test clears the string before each call and compares the whole line after
 * it. The button's name in that line also shows which language was chosen from the game folder's
 * settings file.
 */
#include "win32/MessageBox.h"

#include "win32/DebugOutput.h"
#include "win32/GameFolder.h"
#include "win32/SystemWords.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
class MessageBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_Output += a_Text; });
    }
    void TearDown() override
    {
        win32::SetDebugOutputSink(nullptr);
        host::ResetHost();
    }

    std::string m_Output;
};

TEST_F(MessageBox, HeadlessAnswersTheDefaultButtonAndLogsTheText)
{
    struct Case
    {
        UINT Type;
        int Answer;
        const char* Button;
    };
    // The last case asks for a third button in a box of two and expects the last one, Cancel.
    const Case cases[] = {
        {MB_OK | MB_ICONHAND, IDOK, "OK"},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, "No"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, "Ignore"},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDCANCEL, "Cancel"},
    };
    for (const Case& c : cases)
    {
        m_Output.clear();
        // The "%s" must come out unchanged: the text is not a format string.
        EXPECT_EQ(MessageBoxA(nullptr, "Disk %s full", "Kadro", c.Type), c.Answer);
        EXPECT_EQ(m_Output, std::string("MessageBox [Kadro]: Disk %s full -> ") + c.Button + "\n");
    }
    m_Output.clear();
    // A null text is logged as empty, and a null caption becomes "Error".
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(m_Output, "MessageBox [Error]:  -> OK\n");
}
// The buttons speak the game folder's language: Dutch for "NL", English otherwise.
TEST_F(MessageBox, TheButtonsFollowTheGameFoldersLanguage)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("message-box-words-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Settings");
    win32::SetGameFolder(folder);
    // Section, key and value match in either case and with spaces around the "=". A Language line
    // under another section, or no file at all, gives English.
    const struct
    {
        const char* Settings;
        UINT Type;
        const char* Button;
    } cases[] = {
        {"[General]\r\nNrLevels=1\r\nLanguage=NL\r\n", MB_YESNO | MB_DEFBUTTON1, "Ja"},
        {"[general]\r\nlanguage = nl\r\n", MB_YESNO | MB_DEFBUTTON2, "Nee"},
        {"[General]\r\nLanguage=NL\r\n", MB_OKCANCEL | MB_DEFBUTTON2, "Annuleren"},
        {"[General]\r\nLanguage=NL\r\n", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "Negeren"},
        {"[General]\r\nLanguage=NL\r\n", MB_OK, "OK"},
        {"[General]\r\nLanguage=EN\r\n", MB_YESNO | MB_DEFBUTTON2, "No"},
        {"[Level1]\r\nLanguage=NL\r\n", MB_YESNO, "Yes"},
        {nullptr, MB_OKCANCEL | MB_DEFBUTTON2, "Cancel"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Settings != nullptr ? c.Settings : "(no settings)");
        // Removes the previous case's file, so that the null case really runs without settings.
        std::filesystem::remove(folder / "Settings" / "GAME.INI");
        if (c.Settings != nullptr)
            std::ofstream(folder / "Settings" / "GAME.INI", std::ios::binary) << c.Settings;
        m_Output.clear();
        MessageBoxA(nullptr, "Opslaan?", "Kadro", c.Type);
        EXPECT_EQ(m_Output, std::string("MessageBox [Kadro]: Opslaan? -> ") + c.Button + "\n");
    }
    // The last case left no file, so the Dutch settings are written again for this check.
    std::ofstream(folder / "Settings" / "GAME.INI", std::ios::binary) << "[General]\r\nLanguage=NL\r\n";
    EXPECT_STREQ(win32::words::Text(win32::words::Word::Close), "Sluiten") << "the help window's button";
    // The game folder is reset first, so that it doesn't go on naming a deleted directory.
    win32::ResetGameFolder();
    std::filesystem::remove_all(folder);
}
} // namespace

// The languages of the game texts: settings codes, file codes and the text file that
// the game settings name.
#include "ZephTest.h"

#include "ZephFileSystem.h"
#include "ZephLanguage.h"

#include "WexIniFileSystem.h"

namespace
{
class ZephLanguageTest : public CZephTest
{
protected:
    // A log that was never written reads as empty text, so comparing with "" means no error was
    // reported.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};

TEST_F(ZephLanguageTest, CodesNumbersAndFileNames)
{
    struct SCase
    {
        const char* m_Code;
        int m_Number;
        const char* m_FileName;
    };
    // The codes mix upper and lower case because the lookup must ignore case. German is the one
    // row whose settings code and file code differ: "De" gives number 2, and number 2 gives
    // LanguageGE.ini.
    const SCase cases[] = {
        {"EN", 0, ".\\Settings\\LanguageEN.ini"}, {"nl", 1, ".\\Settings\\LanguageNL.ini"},
        {"De", 2, ".\\Settings\\LanguageGE.ini"}, {"FR", 3, ".\\Settings\\LanguageFR.ini"},
        {"es", 4, ".\\Settings\\LanguageES.ini"}, {"IT", 5, ".\\Settings\\LanguageIT.ini"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(ZephGetLanguageNumber(c.m_Code), c.m_Number) << c.m_Code;
        EXPECT_EQ(ZephGetLanguageFileNameOf(c.m_Number), c.m_FileName) << c.m_Code;
    }
    // One below and one above the valid numbers 0 to 5: both fall back to the German code.
    EXPECT_EQ(ZephGetLanguageCode(-1), "DE");
    EXPECT_EQ(ZephGetLanguageCode(6), "DE");
    EXPECT_EQ(ZephGetLanguageFileNameOf(6), ".\\Settings\\LanguageDE.ini");
    EXPECT_EQ(ErrorLog(), "");

    // The game's settings folder, wherever its setting puts it.
    CWexIniFileSystem::DeleteInstance();
    m_Game.WriteFile("VEDUZUV.INI", "[Folders]\r\nSettingsFolder=.\\Texts\r\n");
    ZephReadResourceFolders();
    EXPECT_EQ(ZephGetLanguageFileNameOf(0), ".\\Texts\\LanguageEN.ini");
    // The folder setting outlives this test's objects, so it is put back here for the tests that
    // follow.
    ZephResetResourceFoldersForTests();
}

TEST_F(ZephLanguageTest, TheSettingNamesTheFileAndAnUnlistedCodeWarnsAtEveryCall)
{
    EXPECT_EQ(ZephGetLanguageFileName(), ".\\Settings\\LanguageGE.ini") << "German without a setting";
    // The lookup itself writes the default it used back to the file.
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI").value_or(""), "[General]\r\nLanguage=DE\r\n");

    CWexIniFileSystem::DeleteInstance();
    m_Game.WriteFile("Settings/GAME.INI", "[General]\r\nLanguage=XX\r\n");
    EXPECT_EQ(ZephGetLanguageFileName(), ".\\Settings\\LanguageGE.ini");
    EXPECT_EQ(ZephGetLanguageFileName(), ".\\Settings\\LanguageGE.ini");
    const std::string log = ErrorLog();
    const std::string warning = "Unknown language 'XX' (known: NL, EN, DE, FR, ES and IT); German is used";
    // This must stop the test on failure, since the next search starts one character after this
    // hit.
    ASSERT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_NE(log.find(warning, log.find(warning) + 1), std::string::npos) << "warned again";
}
} // namespace

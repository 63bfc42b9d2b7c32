// The defaults and repairs that settings write for their files, kept back in the parsed
// files while a CWexIniDeferredDefaults lives and written once per file at its end.
#include "WexFloatSetting.h"
#include "WexIniBatch.h"
#include "WexIniFileSystem.h"
#include "WexSetting.h"
#include "WexTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
constexpr const char* GAME_FILE = ".\\game.ini";
constexpr const char* GAME_TEXT = "[Game]\nName=old\n";

class WexIniDeferredDefaultsTest : public CWexTest
{
protected:
    std::string File(const char* a_Name) const { return m_Game.ReadFile(a_Name).value_or("<none>"); }

    // A global setting's way: write-back on at once. A member's way: written when it goes.
    static void ReadMissingKeys(const char* a_File)
    {
        // The unnamed temporary is destroyed at the end of the statement, so its default 3 is
        // handed on before the next setting is constructed.
        CWexSetting("Member", "Game", 3, a_File);
        CWexSetting global("Global", "Game", 4, a_File);
        global.SetWriteBack(true);
        // Neither the key nor its section is in GAME_TEXT, so the section header has to be added
        // as well.
        CWexSetting("Fresh", "New Section", "text", a_File);
    }
};
} // namespace

TEST_F(WexIniDeferredDefaultsTest, DefaultsAndRepairsReachTheFileWhenTheScopeEnds)
{
    m_Game.WriteFile("game.ini", std::string(GAME_TEXT) + "Ratio=2.5\nSpeed=fast\n");
    {
        // Lives to the end of this block, so the file can be compared just before and just after
        // the scope ends.
        const CWexIniDeferredDefaults deferred;
        ReadMissingKeys(GAME_FILE);
        // Both values need repair. 2.5 lies above the maximum and becomes 1.0, written as
        // 1.000000; "fast" is no number, so the default 0.25 takes its place.
        CWexFloatSetting("Ratio", "Game", 0.5f, 0.0f, 1.0f, GAME_FILE);
        CWexFloatSetting("Speed", "Game", 0.25f, 0.0f, 1.0f, GAME_FILE);
        EXPECT_EQ(File("game.ini"), std::string(GAME_TEXT) + "Ratio=2.5\nSpeed=fast\n")
            << "nothing written yet";
    }
    EXPECT_THAT(File("game.ini"), AllOf(HasSubstr("Name=old\n"), HasSubstr("Member=3"), HasSubstr("Global=4"),
                                        HasSubstr("Ratio=1.000000"), HasSubstr("Speed=0.250000"),
                                        HasSubstr("[New Section]\nFresh=text")));
}

TEST_F(WexIniDeferredDefaultsTest, AValueSetOnPurposeIsWrittenAtOnceWithWhatItsFileKeptBack)
{
    m_Game.WriteFile("game.ini", GAME_TEXT);
    // Stays alive to the end of the test, so whatever is found in a file below was not written by
    // the end of the scope.
    const CWexIniDeferredDefaults deferred;
    ReadMissingKeys(GAME_FILE);
    ReadMissingKeys(".\\other.ini");
    {
        CWexSetting name("Name", "Game", "", GAME_FILE);
        // With write-back on, SetValue itself writes. The setting named Saved leaves it off and is
        // written when its block ends.
        name.SetWriteBack(true);
        name.SetValue("new");
    }
    {
        CWexSetting saved("Saved", "Game", 0, GAME_FILE);
        saved.SetValue("8");
    }
    // Member, Global and Fresh were waiting for this file and go out with the purposeful write.
    // Nothing was set in other.ini, so it does not exist yet.
    EXPECT_THAT(File("game.ini"), AllOf(HasSubstr("Name=new"), HasSubstr("Saved=8"), HasSubstr("Member=3"),
                                        HasSubstr("Global=4"), HasSubstr("Fresh=text")));
    EXPECT_FALSE(m_Game.Exists("other.ini")) << "another file keeps its defaults back";
}

TEST_F(WexIniDeferredDefaultsTest, AWrittenKeyIsReadBackLaterInTheRun)
{
    for (const bool deferring : {false, true})
    {
        SCOPED_TRACE(deferring ? "kept back" : "written at once");
        // Drops the game.ini parsed in the earlier pass; otherwise the second pass would find the
        // old keys in memory instead of reading the fresh text.
        CWexIniFileSystem::DeleteInstance();
        m_Game.WriteFile("game.ini", GAME_TEXT);
        // The optional lets one loop body run without a scope first and with one second, ending it
        // with the pass.
        std::optional<CWexIniDeferredDefaults> deferred;
        if (deferring)
            deferred.emplace();
        ReadMissingKeys(GAME_FILE);
        CWexSetting("Total", "Player", 0, GAME_FILE).SetValue("40");

        // The defaults given here differ from the stored values, so 3, 4, "text" and 40 show that
        // the keys were found and not merely defaulted.
        EXPECT_EQ(CWexSetting("Member", "Game", 0, GAME_FILE).GetInt(), 3);
        EXPECT_EQ(CWexSetting("Global", "Game", 0, GAME_FILE).GetInt(), 4);
        EXPECT_EQ(CWexSetting("FRESH", "new section", "", GAME_FILE).GetValue(), "text");
        EXPECT_EQ(CWexSetting("Total", "Player", 0, GAME_FILE).GetInt(), 40);
        EXPECT_EQ(CWexSetting("Name", "Game", "", GAME_FILE).GetValue(), "old");
    }
}

TEST_F(WexIniDeferredDefaultsTest, KeptBackDefaultsOutliveTheReleaseAndADroppedBatch)
{
    const CWexIniDeferredDefaults deferred;
    ReadMissingKeys(GAME_FILE);
    // Releasing the parsed files has to write what they kept back, although the scope is still
    // open; the defaults would be lost with them otherwise.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_THAT(File("game.ini"),
                AllOf(HasSubstr("Member=3"), HasSubstr("Global=4"), HasSubstr("Fresh=text")));

    ReadMissingKeys(".\\other.ini");
    {
        // Nothing is called on the batch before it goes, so Step=1 is discarded. The defaults
        // waiting for the same file are no part of the batch and are still written.
        CWexIniBatch dropped;
        CWexSetting("Step", "Game", 0, ".\\other.ini").SetValue("1");
    }
    EXPECT_THAT(File("other.ini"), AllOf(HasSubstr("Member=3"), HasSubstr("Global=4"),
                                         HasSubstr("Fresh=text"), Not(HasSubstr("Step"))));
}

TEST_F(WexIniDeferredDefaultsTest, AFileThatCannotBeWrittenIsReportedWhenTheScopeEnds)
{
    // A directory under the file's name makes the write fail.
    std::filesystem::create_directory(m_Game.HostPath("blocked.ini"));
    {
        const CWexIniDeferredDefaults deferred;
        ReadMissingKeys(".\\blocked.ini");
        // No write has been tried yet, so there is no error to log until the scope ends.
        EXPECT_FALSE(m_Game.Exists("ZephError01.log"));
    }
    EXPECT_THAT(File("ZephError01.log"), HasSubstr("Some INI file(s) cannot be updated (.\\blocked.ini)"));
}

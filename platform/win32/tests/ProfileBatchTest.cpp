/*
 * Checks that profile writes made while a ProfileBatch is open stay off the disk until Commit,
 * while reads through the profile layer see them at once. The fixture keeps the text of three
 * files from before and after the writes of WriteHandOver, so a test can tell from the disk which
 * files have been replaced. Commit takes the files one at a time, and the one written to last
 * comes last, which lets the menu file mark that the others are done.
 */
#include "win32/ProfileBatch.h"
#include "KillAtRename.h"
#include "TempGameFolder.h"
#include "vcl/IniFiles.h"
#include "win32/Profile.h"
#include "win32/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::GameFolderTest;

namespace
{
constexpr const char* MODULE_Game = ".\\Settings\\game.ini";
constexpr const char* MODULE_Player = ".\\Settings\\Player1.ini";
constexpr const char* MODULE_Menu = ".\\menu.ini";

// Tells a replaced file from one rewritten in place, since a rename over the old name brings
// another inode. 0 means that stat failed.
ino_t InodeOf(const std::filesystem::path& a_Path)
{
    struct stat status = {};
    return ::stat(a_Path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// One step over three files, the menu file written first and last: its last key is the
// step's commit point.
void WriteHandOver()
{
    WritePrivateProfileStringA("GENERAL", "CURRENTPLAYER", "1", MODULE_Menu);
    WritePrivateProfileStringA("General", "PlayerName", "Bert", MODULE_Player);
    WritePrivateProfileStringA("Run", "PlayerNumber", "2", MODULE_Game);
    WritePrivateProfileStringA("PLAYER", "Life", "3", MODULE_Player);
    WritePrivateProfileStringA("Run", "IsLowEndPC", "0", MODULE_Game);
    // This second write has to move the menu file behind the other two, although it was the first
    // one touched.
    WritePrivateProfileStringA("GENERAL", "EXITCODE", "40", MODULE_Menu);
}

class ProfileBatchTest : public GameFolderTest
{
protected:
    // The kill test also calls this before each of its runs, so it has to work over files that are
    // already there.
    void SetUp() override
    {
        m_Game.WriteFile("menu.ini", m_OldMenu);
        m_Game.WriteFile("Settings/game.ini", m_OldGame);
        m_Game.WriteFile("Settings/Player1.ini", m_OldPlayer);
    }

    const std::string m_OldMenu = "[GENERAL]\nCURRENTPLAYER=0\nEXITCODE=255\n";
    const std::string m_OldGame = "[Run]\nPlayerNumber=1\nIsLowEndPC=1\n";
    const std::string m_OldPlayer = "[General]\nPlayerName=Anna\n";
    const std::string m_NewMenu = "[GENERAL]\nCURRENTPLAYER=1\nEXITCODE=40\n";
    const std::string m_NewGame = "[Run]\nPlayerNumber=2\nIsLowEndPC=0\n";
    // The old text has no PLAYER section, so the write adds one at the end after an empty line,
    // while PlayerName changes in place.
    const std::string m_NewPlayer = "[General]\nPlayerName=Bert\n\n[PLAYER]\nLife=3\n";
};

TEST_F(ProfileBatchTest, WritesOfABatchReachTheFilesOnlyAtItsCommitAndReadsSeeThemBefore)
{
    const ino_t menuBefore = InodeOf(m_Game.HostPath("menu.ini"));
    win32::ProfileBatch batch;
    WriteHandOver();
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_OldMenu);
    EXPECT_EQ(m_Game.ReadFile("Settings/Player1.ini"), m_OldPlayer);
    // The raw text and the vcl reader below both have to include the pending writes, though the
    // host files still hold the old ones.
    EXPECT_EQ(win32::ReadSettingsFile(MODULE_Player), m_NewPlayer);
    EXPECT_EQ(vcl::TIniFile(MODULE_Menu).ReadInteger("GENERAL", "EXITCODE", 0), 40);
    EXPECT_EQ(vcl::TIniFile(MODULE_Game).ReadString("Run", "PlayerNumber", ""), "2");

    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_NewMenu);
    EXPECT_EQ(m_Game.ReadFile("Settings/game.ini"), m_NewGame);
    EXPECT_EQ(m_Game.ReadFile("Settings/Player1.ini"), m_NewPlayer);
    EXPECT_NE(InodeOf(m_Game.HostPath("menu.ini")), menuBefore);
    // The two entries are game.ini and Player1.ini; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Game.HostPath("Settings")), {}), 2)
        << "no new files left beside them";

    // After the commit a write goes through at once again.
    WritePrivateProfileStringA("GENERAL", "EXITCODE", "255", MODULE_Menu);
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), "[GENERAL]\nCURRENTPLAYER=1\nEXITCODE=255\n");
}

TEST_F(ProfileBatchTest, ABatchEndedWithoutItsCommitOrJoinedByAnInnerOneWritesOnlyAtTheOuterCommit)
{
    {
        // Ends without Commit, which drops its writes for reads as well: EXITCODE is 255 again
        // below.
        win32::ProfileBatch dropped;
        WriteHandOver();
    }
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_OldMenu);
    EXPECT_EQ(vcl::TIniFile(MODULE_Menu).ReadInteger("GENERAL", "EXITCODE", 0), 255);

    win32::ProfileBatch outer;
    {
        win32::ProfileBatch inner;
        WriteHandOver();
        // True here does not mean written: the changes now wait for the outer batch's commit.
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_OldMenu);
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_NewMenu);
}

TEST_F(ProfileBatchTest, AFileThatCannotBeWrittenFailsTheCommitAndKeepsTheFilesAfterIt)
{
    win32::ProfileBatch batch;
    WritePrivateProfileStringA("Run", "PlayerNumber", "2", MODULE_Game);
    // Succeeds although the folder does not exist, because the write only enters the batch; the
    // failure shows at Commit.
    EXPECT_TRUE(WritePrivateProfileStringA("General", "Name", "x", ".\\Missing\\Folder.ini"));
    WritePrivateProfileStringA("GENERAL", "EXITCODE", "40", MODULE_Menu);
    // The commit stops at the file that fails. game.ini came before it and stays replaced, as
    // nothing is rolled back, and menu.ini came after it and is not touched.
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.GetFailedFile(), ".\\Missing\\Folder.ini");
    EXPECT_EQ(m_Game.ReadFile("Settings/game.ini"), "[Run]\nPlayerNumber=2\nIsLowEndPC=1\n");
    EXPECT_EQ(m_Game.ReadFile("menu.ini"), m_OldMenu) << "the commit point after the failed file";
}

TEST_F(ProfileBatchTest, AFileStartedFromATemplateExistsOnlyOnceCommittedWithTheBatchWrites)
{
    m_Game.WriteFile("Settings/PlayerDef.ini", "[PLAYER]\nLife=9\n");
    win32::ProfileBatch batch;
    // The new file's text starts as the template's within the batch, so the write below adds to
    // it.
    ASSERT_TRUE(win32::StartProfileFrom(".\\Settings\\Player2.ini", ".\\Settings\\PlayerDef.ini"));
    WritePrivateProfileStringA("General", "PlayerName", "Bert", ".\\Settings\\Player2.ini");
    EXPECT_FALSE(m_Game.Exists("Settings/Player2.ini"));
    // Copying the template again here would lose the PlayerName just written.
    EXPECT_TRUE(win32::StartProfileFrom(".\\Settings\\Player2.ini", ".\\Settings\\PlayerDef.ini"))
        << "started already: kept as written";
    EXPECT_TRUE(win32::StartProfileFrom(MODULE_Player, ".\\Settings\\PlayerDef.ini")) << "exists: kept";
    // With no template to copy, the call fails and must not leave an empty Player3.ini for the
    // commit to write.
    EXPECT_FALSE(win32::StartProfileFrom(".\\Settings\\Player3.ini", ".\\Settings\\Missing.ini"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(m_Game.ReadFile("Settings/Player2.ini"), "[PLAYER]\nLife=9\n\n[General]\nPlayerName=Bert\n");
    EXPECT_EQ(m_Game.ReadFile("Settings/Player1.ini"), m_OldPlayer);
    EXPECT_FALSE(m_Game.Exists("Settings/Player3.ini"));
}

TEST_F(ProfileBatchTest, AKillAtAnyFileCommitLeavesEachFileOldOrNewAndTheCommitPointLast)
{
    if (!testing_support::CanKillAtRename())
        GTEST_SKIP() << "strace is not installed";
    testing_support::KilledStepEnd end = testing_support::KilledStepEnd::Killed;
    int kills = 0;
    // Each run is killed one rename later than the one before, until a run gets through. end
    // starts as Killed so that the loop is entered. With three files, runs 1 to 3 are killed and
    // run 4 finishes, which makes 3 kills.
    for (int rename = 1; end == testing_support::KilledStepEnd::Killed; ++rename)
    {
        // Puts the old texts back, as the run before may have replaced some files before it was
        // killed.
        SetUp();
        end = testing_support::RunKilledAtRename(rename,
                                                 []
                                                 {
                                                     win32::ProfileBatch batch;
                                                     WriteHandOver();
                                                     // The lambda returns nothing, so a failed commit
                                                     // would go unnoticed without the throw.
                                                     if (!batch.Commit())
                                                         throw std::runtime_error("commit failed");
                                                 });
        // A missing file reads as empty text, which is neither old nor new and so fails the checks
        // below.
        const std::string menu = m_Game.ReadFile("menu.ini").value_or("");
        const std::string game = m_Game.ReadFile("Settings/game.ini").value_or("");
        const std::string player = m_Game.ReadFile("Settings/Player1.ini").value_or("");
        EXPECT_TRUE(player == m_OldPlayer || player == m_NewPlayer) << rename << ": " << player;
        EXPECT_TRUE(game == m_OldGame || game == m_NewGame) << rename << ": " << game;
        EXPECT_TRUE(menu == m_OldMenu || menu == m_NewMenu) << rename << ": " << menu;
        // An old menu file allows any mix of the other two; a new one requires both of them to be
        // new.
        EXPECT_TRUE(menu == m_OldMenu || (game == m_NewGame && player == m_NewPlayer))
            << rename << ": the commit point came early";
        kills += end == testing_support::KilledStepEnd::Killed ? 1 : 0;
    }
    EXPECT_EQ(end, testing_support::KilledStepEnd::Finished);
    EXPECT_EQ(kills, 3) << "one commit per file";
}
} // namespace

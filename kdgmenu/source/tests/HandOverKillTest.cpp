// The hand-over to the game killed at each of its file commits: every file is left
// old or new, menu.ini's run request comes only with the files it hands over, and the
// menu starts again on what is left.

#include "MenuResourceTest.h"

#include "Data.h"
#include "KillAtRename.h"
#include "MenuUtils.h"

#include "vcl/CommandLine.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace
{
using TFiles = std::map<std::string, std::optional<std::string>>;

const char* const MODULE_HandedOver[] = {"settings/menu.ini", "Settings/Player1.ini", "Settings/GAME.INI",
                                         "SaveGame1.KDR"};

class HandOverKillTest : public MenuResourceTest
{
protected:
    // Anna in slot 0 without a player file yet; the game's files as installed.
    void WriteStart()
    {
        std::filesystem::remove(m_Folder.HostPath("Settings/Player1.ini"));
        m_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\nCURRENTPLAYER=0\r\nEXITCODE=255\r\n[FORMAT]\r\n"
                                                "TIME=hh:mm\r\n[HIGHSCORES]\r\n0=100\r\nname0=a\r\n");
        m_Folder.WriteFile("Settings/static.ini", "[DEFAULTSETTINGS]\r\nUP=38\r\nSoundVolume=70\r\n");
        m_Folder.WriteFile("Settings/PlayerDef.ini", "[PLAYER]\r\nLife=9\r\n");
        m_Folder.WriteFile("Settings/GAME.INI", "[General]\r\nNrLevels=1\r\n[Run]\r\nIsLowEndPC=1\r\n");
        TSaveGame game;
        game.SetPlayerName("Anna");
        game.SaveToFile(SaveGameFileName(0));
        vcl::SetCommandLine({"kdgmenu"});
    }

    // The menu as the player leaves it for an adventure, renamed to Bert.
    void CreateLeavingData()
    {
        m_Data = new TData(nullptr, nullptr);
        m_Data->AfterConstruction();
        m_Data->SetGameMode(2);
        m_Data->Exit();
        m_Data->SaveGame()->SetPlayerName("Bert");
    }

    void DestroyData()
    {
        vcl::FreeComponent(m_Data);
        m_Data = nullptr;
        vcl::ResetForms();
    }

    TFiles Files() const
    {
        TFiles files;
        for (const char* name : MODULE_HandedOver)
            files[name] = m_Folder.ReadFile(name);
        return files;
    }

    void Restore(const TFiles& a_Files) const
    {
        for (const auto& [name, text] : a_Files)
            if (text)
                m_Folder.WriteFile(name, *text);
            else
                std::filesystem::remove(m_Folder.HostPath(name));
    }

    TData* m_Data = nullptr;
};

TEST_F(HandOverKillTest, AKillAtAnyFileCommitLeavesEachFileOldOrNewAndTheMenuStartsAgain)
{
    if (!testing_support::CanKillAtRename())
        GTEST_SKIP() << "strace is not installed";
    WriteStart();
    const TFiles before = Files();
    CreateLeavingData();
    DestroyData();
    const TFiles after = Files();
    ASSERT_NE(after.at("settings/menu.ini"), before.at("settings/menu.ini"));
    ASSERT_TRUE(after.at("Settings/Player1.ini").has_value());

    testing_support::KilledStepEnd end = testing_support::KilledStepEnd::Killed;
    for (int rename = 1; end == testing_support::KilledStepEnd::Killed; ++rename)
    {
        WriteStart();
        CreateLeavingData();
        end = testing_support::RunKilledAtRename(rename, [&] { DestroyData(); });
        const TFiles left = Files();
        for (const char* name : MODULE_HandedOver)
            EXPECT_TRUE(left.at(name) == before.at(name) || left.at(name) == after.at(name))
                << "kill at rename " << rename << ": " << name << " is neither old nor new";
        EXPECT_TRUE(left.at("settings/menu.ini") != after.at("settings/menu.ini") || left == after)
            << "kill at rename " << rename << ": the run request came early";

        // This process's own menu ends too; then the next start finds what the kill left.
        DestroyData();
        Restore(left);
        m_Data = new TData(nullptr, nullptr);
        m_Data->AfterConstruction();
        ASSERT_NE(m_Data->BitmapManager(), nullptr) << "kill at rename " << rename << ": " << m_DebugOutput;
        const std::string name = m_Data->SaveGame()->GetPlayerName();
        EXPECT_TRUE(name == "Anna" || name == "Bert") << name;
        DestroyData();
    }
    EXPECT_EQ(end, testing_support::KilledStepEnd::Finished);
}
} // namespace

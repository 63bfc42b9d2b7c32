// The release at the end of a run, killed at each of its file commits: the settings it
// writes back and the defaults the run kept back leave every file old or new, each file
// is replaced once, and the next run starts on them.
#include "WexIniFileSystem.h"
#include "ZephApplication.h"
#include "ZephEngineTest.h"
#include "ZephGlobalSettings.h"
#include "ZephStartRun.h"

#include "KillAtRename.h"

#include <map>
#include <optional>
#include <string>

namespace
{
using zeph_engine_test::IniValue;
using TFiles = std::map<std::string, std::optional<std::string>>;

const char* const MODULE_Files[] = {"VEDUZUV.INI", "Settings/GAME.INI", "Settings/Player1.ini"};

class ZephReleaseRunTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // A fresh run on the files of a start.
    void WriteStart()
    {
        RestartRun();
        m_Game.WriteFile("Settings/GAME.INI", "[Run]\nIsLowEndPC=0\n");
        m_Game.WriteFile("VEDUZUV.INI", "[Application]\nConsole=0\n");
        m_Game.WriteFile("Settings/Player1.ini", "[Display]\nMode=2\n");
    }

    // A run that changed settings of two files, written back at its end, and read a
    // missing key of a third, whose default it keeps back.
    static void Run()
    {
        GET_GLOBAL_SETTING_DisplayQuality();
        CZephApplication* application = CZephApplication::Instance();
        application->GetLastFileNameUsed().SetValue("Levels\\box.bsp");
        application->GetIsLowEndPC().SetValue("1");
    }

    TFiles Files() const
    {
        TFiles files;
        for (const char* name : MODULE_Files)
            files[name] = m_Game.ReadFile(name);
        return files;
    }
};

TEST_F(ZephReleaseRunTest, AKillAtAnyFileCommitLeavesEachFileOldOrNewAndTheNextRunStarts)
{
    if (!testing_support::CanKillAtRename())
        GTEST_SKIP() << "strace is not installed";
    std::optional<CWexIniDeferredDefaults> deferred;
    WriteStart();
    deferred.emplace();
    Run();
    const TFiles before = Files();
    ZephReleaseRun();
    deferred.reset();
    const TFiles after = Files();
    ASSERT_EQ(IniValue(m_Game, "Settings/GAME.INI", "Run", "IsLowEndPC"), "1");
    ASSERT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Application", "LastFileNameUsed"), "Levels\\box.bsp");
    ASSERT_EQ(IniValue(m_Game, "Settings/Player1.ini", "Display", "Quality"), "3");

    testing_support::KilledStepEnd end = testing_support::KilledStepEnd::Killed;
    int kills = 0;
    for (int rename = 1; end == testing_support::KilledStepEnd::Killed; ++rename)
    {
        WriteStart();
        deferred.emplace();
        Run();
        ASSERT_EQ(Files(), before);
        end = testing_support::RunKilledAtRename(rename, [] { ZephReleaseRun(); });
        kills += end == testing_support::KilledStepEnd::Killed ? 1 : 0;
        const TFiles left = Files();
        for (const char* name : MODULE_Files)
            EXPECT_TRUE(left.at(name) == before.at(name) || left.at(name) == after.at(name))
                << "kill at rename " << rename << ": " << name << " is neither old nor new";

        // This process's own run ends too; the next one starts on what the kill left.
        ZephReleaseRun();
        deferred.reset();
        RestartRun();
        for (const auto& [name, text] : left)
            m_Game.WriteFile(name, text.value_or(""));
        const std::string lowEnd = CZephApplication::Instance()->GetIsLowEndPC().GetValue();
        EXPECT_TRUE(lowEnd == "0" || lowEnd == "1") << lowEnd;
        ZephReleaseRun();
    }
    EXPECT_EQ(end, testing_support::KilledStepEnd::Finished);
    EXPECT_EQ(kills, 3) << "one commit per file";
}
} // namespace

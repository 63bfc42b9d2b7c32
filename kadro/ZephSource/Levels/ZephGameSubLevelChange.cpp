// The sub-level change: the target, the player's progress in the player file, the
// results between sub levels, the end of the run, and the load of the new sub level
// behind the loading screen; with the next sub level of the structure, the ad-hoc level
// of world files outside it, and the game's empty sub level.

#include "ZephGame.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexIniBatch.h"
#include "WexIniFileSystem.h"
#include "WexLog.h"
#include "WexSourceFile.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephDebugKeyCommands.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephLevelStructure.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephProgressSettings.h"
#include "ZephSoundSystem.h"

#include "win32/File.h"

#include <utility>

namespace
{
constexpr const char* MODULE_EMPTY_SUB_LEVEL_NAME = "empty sublevel";
constexpr const char* MODULE_WORLD_FILE_SUFFIX = ".BSP";

// The framework's own change under way.
bool MODULE_IsChangingSubLevel = false;

bool SameNoCase(const std::string& a_Left, const std::string& a_Right)
{
    return WexCompareNoCase(a_Left, a_Right) == CR_EQUAL;
}

bool IsKeywordTarget(const std::string& a_Name)
{
    return SameNoCase(a_Name, "next") || SameNoCase(a_Name, "nextsave") || SameNoCase(a_Name, "restart");
}

bool IsDebugSwitchOn(const CWexSetting& a_Switch)
{
    return a_Switch.GetInt() != 0;
}

// The player's game properties of the sub level; null without a player.
CZephPlayerGameProperties* FindGameProperties(const CZephGame::SubLevelPointer& a_SubLevel)
{
    CZephPlayer* player = dynamic_cast<CZephPlayer*>(a_SubLevel->GetPlayer());
    return player ? player->GetGameProperties() : nullptr;
}

bool IsFile(const std::string& a_Path)
{
    const DWORD attributes = GetFileAttributesA(a_Path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A file (a folder is none) under the path, else with ".BSP" appended, which the path
// then keeps.
bool FindFileAt(std::string& a_Path)
{
    if (IsFile(a_Path))
        return true;
    if (!IsFile(a_Path + MODULE_WORLD_FILE_SUFFIX))
        return false;
    a_Path += MODULE_WORLD_FILE_SUFFIX;
    return true;
}

// The level's sub level of that name; none for numbers beyond the bounds of the names.
CZephGame::SubLevelPointer FindNamedSubLevel(const CZephGame::LevelPointer& a_Level, int a_LevelNr,
                                             int a_SubLevelNr, int a_SubSubLevelNr)
{
    if (a_SubLevelNr > MAX_SUB_LEVEL_NR || a_SubSubLevelNr > MAX_SUB_SUB_LEVEL_NR)
        return CZephGame::SubLevelPointer();
    return a_Level->FindSubLevelByName(CZephGame::GetSubLevelName(a_LevelNr, a_SubLevelNr, a_SubSubLevelNr));
}

// Holds the caller's busy flag for the change's run, on every way out.
class CChangingMark
{
public:
    explicit CChangingMark(bool& a_Changing) : m_Changing(a_Changing) { m_Changing = true; }
    ~CChangingMark() { m_Changing = false; }
    CChangingMark(const CChangingMark&) = delete;
    CChangingMark& operator=(const CChangingMark&) = delete;

private:
    bool& m_Changing;
};

// One change, from its target to the sub level loaded (or the run ended). It holds the
// old sub level, the new level and sub level, and whether the old one ends its level.
class CSubLevelChange
{
public:
    CSubLevelChange(CZephGame& a_Game, const char* a_SourceFile, int a_SourceLine)
        : m_Game(a_Game), m_SourceFile(a_SourceFile), m_SourceLine(a_SourceLine),
          m_OldSubLevel(a_Game.GetCurrentSubLevel()), m_NewLevel(a_Game.GetCurrentLevel())
    {
    }

    // False, reported, when the target is none.
    bool ChooseTarget(const std::string& a_Name);
    // The rest of the change; true.
    bool Run();

private:
    bool ChooseNext();
    bool ChooseWorldFile(const std::string& a_Name);
    // The file as named, else its name in the levels folder; bare names only there.
    bool FindWorldFile(const std::string& a_Name, std::string& a_Path) const;
    void StoreProgress();
    // The level's completion and current sub level, written before its results show.
    void StoreLevelProgress();
    bool IsSameSubLevel() const;
    // True when the run ends here.
    bool ShowResults();
    void Load(bool a_ConsoleWasShown);
    static void ShowConsole(bool a_Shown);
    void TraceSetCurrentState(const char* a_State) const;

    CZephGame& m_Game;
    // Where the caller runs the change: the place its messages name.
    const char* m_SourceFile;
    int m_SourceLine;
    CZephGame::SubLevelPointer m_OldSubLevel;
    CZephGame::LevelPointer m_NewLevel;
    CZephGame::SubLevelPointer m_NewSubLevel;
    bool m_EndOfLevel = false;
};

bool CSubLevelChange::ChooseTarget(const std::string& a_Name)
{
    if (SameNoCase(a_Name, "nextsave"))
    {
        m_OldSubLevel->GetSubLevelSettings()->SetCompleted(true);
        return ChooseNext();
    }
    if (SameNoCase(a_Name, "next"))
        return ChooseNext();
    if (SameNoCase(a_Name, "restart"))
    {
        m_NewSubLevel = m_Game.GetCurrentSubLevel();
        return true;
    }
    return ChooseWorldFile(a_Name);
}

bool CSubLevelChange::ChooseNext()
{
    const std::string& name = m_OldSubLevel->GetName();
    if (m_Game.FindNextSubLevel(name, m_NewSubLevel, m_NewLevel, m_EndOfLevel) || m_EndOfLevel)
        return true;
    WexLogError(m_SourceFile, m_SourceLine,
                WexFormat("Can't find 'next' sublevel for '%s' in level-structure", name.c_str()));
    return false;
}

bool CSubLevelChange::ChooseWorldFile(const std::string& a_Name)
{
    for (int i = 0; i < m_Game.GetLevelCount(); ++i)
    {
        const CZephGame::LevelPointer level = m_Game.GetLevel(i);
        const CZephGame::SubLevelPointer subLevel = level->FindSubLevelByWorldFile(a_Name);
        if (subLevel.IsNotNull())
        {
            m_NewLevel = level;
            m_NewSubLevel = subLevel;
            return true;
        }
    }
    std::string path;
    if (!FindWorldFile(a_Name, path))
    {
        WexLogError(m_SourceFile, m_SourceLine,
                    WexFormat("CZephGame::ChangeToSubLevel(): file '%s' or '%s' not found", a_Name.c_str(),
                              path.c_str()));
        return false;
    }
    m_Game.CreateAdHocSubLevel(m_NewLevel, m_NewSubLevel, path);
    return true;
}

bool CSubLevelChange::FindWorldFile(const std::string& a_Name, std::string& a_Path) const
{
    a_Path = a_Name;
    if (!ZephIsBareFileName(a_Name) && FindFileAt(a_Path))
        return true;
    std::string title;
    WexSplitPath(a_Name, nullptr, nullptr, &title, nullptr);
    a_Path = WexJoinPath(ZEPH_LEVELS_FOLDER.GetFullPath(), title);
    return !title.empty() && FindFileAt(a_Path);
}

bool CSubLevelChange::Run()
{
    const bool consoleWasShown = CZephApplication::Instance()->GetConsole().IsVisible();
    ShowConsole(false);
    m_Game.FadeOutCurrentState();
    const bool showResults = m_EndOfLevel || !IsSameSubLevel();
    // The progress of the sub level left goes to disk at once per file, the player file last.
    CWexIniBatch progress;
    if (m_OldSubLevel.IsNotNull())
        StoreProgress();
    if (showResults)
        StoreLevelProgress();
    progress.Commit();
    if (showResults && ShowResults())
        return true;
    Load(consoleWasShown);
    return true;
}

void CSubLevelChange::StoreProgress()
{
    CZephLevelSettings& levelSettings = m_Game.GetCurrentLevel()->GetLevelSettings();
    levelSettings.SetCurrentSubLevel(m_OldSubLevel->GetName());
    CZephSubLevelSettings* settings = m_OldSubLevel->GetSubLevelSettings();
    CZephPlayerGameProperties* properties = FindGameProperties(m_OldSubLevel);
    if (properties == nullptr || !settings->GetCompleted())
        return;
    m_OldSubLevel->StoreStatistics();
    if (m_EndOfLevel || m_NewSubLevel.IsNull())
        return;
    properties->Save(m_NewSubLevel);
    properties->Save(m_OldSubLevel);
    levelSettings.SetCurrentSubLevel(m_NewSubLevel->GetName());
    settings->SetCompleted(true);
}

void CSubLevelChange::StoreLevelProgress()
{
    const CZephGame::LevelPointer level = m_Game.GetCurrentLevel();
    CZephLevelSettings& levelSettings = level->GetLevelSettings();
    // A level is completed only when its last sub level is left, not at every results screen.
    if (m_EndOfLevel)
        levelSettings.SetCompleted(true);
    int levelNr = 0;
    if (CZephGame::DecodeLevelName(level->GetName(), levelNr))
        levelSettings.SetCurrentSubLevel(m_Game.GetCurrentSubLevel()->GetName());
}

bool CSubLevelChange::IsSameSubLevel() const
{
    const CZephGame::SubLevelPointer& current = m_Game.GetCurrentSubLevel();
    WEXASSERT(current.IsNotNull());
    WEXASSERT(m_NewSubLevel.IsNotNull());
    return SameNoCase(m_NewSubLevel->GetName(), current->GetName());
}

bool CSubLevelChange::ShowResults()
{
    const CZephGame::LevelPointer level = m_Game.GetCurrentLevel();
    const CZephGame::SubLevelPointer current = m_Game.GetCurrentSubLevel();
    CZephLevelSettings& levelSettings = level->GetLevelSettings();
    m_Game.PlayResults();
    CWexIniBatch progress;
    if (!m_EndOfLevel && m_NewSubLevel.IsNotNull())
        levelSettings.SetCurrentSubLevel(m_NewSubLevel->GetName());
    if (CZephPlayerGameProperties* properties = FindGameProperties(current))
        properties->Save(current);
    progress.Commit();
    if (!m_EndOfLevel && !level->GetIsLastLevelOfRun())
        return false;
    WEXTRACE_SCOPE();
    CZephApplication::Instance()->SetQuit(true);
    return true;
}

void CSubLevelChange::Load(bool a_ConsoleWasShown)
{
    if (m_OldSubLevel.IsNotNull())
        m_OldSubLevel->Exit();
    const bool useConsole = IsDebugSwitchOn(GET_GLOBAL_SETTING_DebugUseConsole());
    if (useConsole)
        ShowConsole(true);
    const CZephGame::LevelPointer& newLevel = m_NewLevel;
    const CZephGame::SubLevelPointer& newSubLevel = m_NewSubLevel;
    WEXASSERT(newLevel.IsNotNull());
    WEXASSERT(newSubLevel.IsNotNull());
    const std::string& name = newSubLevel->GetName();
    CZephEngine::Instance()->GetSoundSystem()->Apply3DSettings(name);
    ZephGetGameClock().SetClockSpeed(ZephGetSubLevelClockSpeed(name));
    m_Game.SetCurrentLevel(newLevel);
    m_Game.SetCurrentSubLevel(newSubLevel);

    TraceSetCurrentState("GS_LOADING");
    m_Game.SetCurrentState(GS_LOADING);
    m_Game.HandleCurrentState();
    newSubLevel->Enter();
    m_Game.HandleCurrentState();
    if (CZephPlayerGameProperties* properties = FindGameProperties(newSubLevel))
        properties->Load(newSubLevel);
    m_Game.PlayIntro();
    TraceSetCurrentState("GS_GAME");
    m_Game.SetCurrentState(GS_GAME);
    if (useConsole && !a_ConsoleWasShown)
        ShowConsole(false);
}

// Through the console command, so that the camera's view and the background follow.
void CSubLevelChange::ShowConsole(bool a_Shown)
{
    if (CZephApplication::Instance()->GetConsole().IsVisible() == a_Shown)
        return;
    std::string reply;
    ZephCmdToggleConsole(reply);
}

void CSubLevelChange::TraceSetCurrentState(const char* a_State) const
{
    if (IsDebugSwitchOn(GET_GLOBAL_SETTING_DebugGameState()))
        WexTrace("%s (%d) : SetCurrentState( %s )", WexSourceFileName(m_SourceFile), m_SourceLine, a_State);
}
} // namespace

bool CZephGame::ChangeToSubLevel(const std::string& a_Name)
{
    return RunSubLevelChange(a_Name, MODULE_IsChangingSubLevel, __FILE__, __LINE__);
}

bool CZephGame::RunSubLevelChange(const std::string& a_Name, bool& a_Changing, const char* a_SourceFile,
                                  int a_SourceLine)
{
    if (a_Changing)
    {
        WexTrace("Already changing to a new sublevel... Please wait.");
        return false;
    }
    const CChangingMark mark(a_Changing);
    WEXTRACE_SCOPE();
    // The defaults of the keys that the load finds missing go to disk once per file at its end.
    const CWexIniDeferredDefaults deferredDefaults;
    CSubLevelChange change(*this, a_SourceFile, a_SourceLine);
    return change.ChooseTarget(a_Name) && change.Run();
}

bool CZephGame::ChangeToRequestedSubLevel()
{
    const std::string name = std::exchange(m_NewSubLevelName, std::string());
    if (name.empty())
        return false;
    if (!IsKeywordTarget(name) && !ZephIsBareFileName(name))
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("CZephGame::ChangeToSubLevel(): '%s' is no file name in the levels folder",
                              name.c_str()));
        return false;
    }
    return ChangeToSubLevel(name);
}

bool CZephGame::FindNextSubLevel(const std::string& a_SubLevelName, SubLevelPointer& a_SubLevel,
                                 LevelPointer& a_Level, bool& a_EndOfLevel) const
{
    a_SubLevel = SubLevelPointer();
    a_Level = LevelPointer();
    a_EndOfLevel = false;
    int levelNr = 0;
    int subLevelNr = 0;
    int subSubLevelNr = 0;
    if (!DecodeSubLevelName(a_SubLevelName, levelNr, subLevelNr, subSubLevelNr))
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("FindNextSubLevel(): Can't decode sublevelname '%s'", a_SubLevelName.c_str()));
        return false;
    }
    const LevelPointer level = GetLevelByName(GetLevelName(levelNr));
    WEXASSERT(level.IsNotNull());
    for (const SubLevelPointer& candidate : {FindNamedSubLevel(level, levelNr, subLevelNr, subSubLevelNr + 1),
                                             FindNamedSubLevel(level, levelNr, subLevelNr + 1, 1)})
        if (candidate.IsNotNull())
        {
            a_SubLevel = candidate;
            a_Level = level;
            return true;
        }
    if (subLevelNr == level->GetSubLevelCount())
    {
        a_EndOfLevel = true;
        return true;
    }
    const LevelPointer nextLevel =
        levelNr < MAX_LEVEL_NR ? FindLevelByName(GetLevelName(levelNr + 1)) : LevelPointer();
    if (nextLevel.IsNotNull())
        a_SubLevel = FindNamedSubLevel(nextLevel, levelNr + 1, 1, 1);
    if (a_SubLevel.IsNotNull())
    {
        a_Level = nextLevel;
        return true;
    }
    WexLogError(
        __FILE__, __LINE__,
        WexFormat("FindNextSubLevel(): Can't find next level for sublevelname '%s'", a_SubLevelName.c_str()));
    return false;
}

CZephGame::SubLevelPointer CZephGame::GetEmptySubLevel()
{
    WEXASSERT(m_Initialized);
    if (m_EmptySubLevel.IsNull())
    {
        m_EmptySubLevel = SubLevelPointer(new CZephSubLevel(MODULE_EMPTY_SUB_LEVEL_NAME));
        m_EmptySubLevel->CreateEmptyWorld();
    }
    return m_EmptySubLevel;
}

void CZephGame::CreateAdHocSubLevel(LevelPointer& a_Level, SubLevelPointer& a_SubLevel,
                                    const std::string& a_WorldFileName)
{
    a_Level = FindLevelByName(ZEPH_AD_HOC_LEVEL_NAME);
    if (a_Level.IsNull())
    {
        a_Level = LevelPointer(new CZephLevel(ZEPH_AD_HOC_LEVEL_NAME));
        AddLevel(a_Level);
    }
    a_SubLevel = a_Level->FindSubLevelByName(ZEPH_AD_HOC_SUB_LEVEL_NAME);
    if (a_SubLevel.IsNull())
    {
        a_SubLevel = SubLevelPointer(new CZephSubLevel(ZEPH_AD_HOC_SUB_LEVEL_NAME));
        a_Level->AddSubLevel(a_SubLevel);
    }
    a_SubLevel->SetWorldFileName(a_WorldFileName);
}

/*
 * Builds the game's tree of levels and sub-levels from the game settings file and starts the game
 * in it. The constructor of CZephLevelStructure runs through the level numbers, ReadLevel through
 * the two numbers below them, and the pair that matches the start numbers is remembered.
 * InitializeLevelStructure may then put a given world file in its place, checks the pair, applies
 * its sound and clock settings and hands it to the game. Numbers and file names that do not pass
 * their check are reported and replaced by defaults, so the build goes on.
 */
#include "ZephLevelStructure.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexSourceFile.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephLoadUpdater.h"
#include "ZephPlayerFile.h"
#include "ZephSoundSystem.h"

#include <cerrno>
#include <cstdlib>

namespace
{
// These defaults serve twice in ReadNumber: for a missing key and for a value that is refused.
constexpr int MODULE_DefaultNrLevels = 5;
constexpr int MODULE_DefaultNrSubLevels = 4;
constexpr int MODULE_DefaultNrSubSubLevels = 1;
constexpr int MODULE_DefaultStartNr = 1;
constexpr float MODULE_DefaultClockSpeed = 1.0f;
constexpr float MODULE_MaxClockSpeed = 1000.0f;
constexpr int MODULE_QuickPlayGameType = 1;

bool ParseWholeNumber(const std::string& a_Text, long& a_Number)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    a_Number = std::strtol(a_Text.c_str(), &end, 10);
    // Blanks after the number are accepted, so "12 " passes, while "12x" stops at the x and is
    // refused.
    while (end != nullptr && (*end == ' ' || *end == '\t'))
        ++end;
    return errno == 0 && end != a_Text.c_str() && end != nullptr && *end == '\0';
}

// A whole number from a_Min to a_Max of the game settings file; anything else is
// reported and the default used.
int ReadNumber(const std::string& a_Key, const std::string& a_Section, int a_Default, int a_Min, int a_Max)
{
    const CWexSetting setting(a_Key, a_Section, a_Default, ZephGetGameIniFileName());
    long number = 0;
    // The range is checked on the long, before the cast, so the conversion to int cannot change
    // the value.
    if (ParseWholeNumber(setting.GetValue(), number) && number >= a_Min && number <= a_Max)
        return static_cast<int>(number);
    CZephApplication::ReportDataError(
        __FILE__, __LINE__,
        WexFormat("GAME.INI [%s] %s='%s' is no number from %d to %d; %d is used", a_Section.c_str(),
                  a_Key.c_str(), setting.GetValue().c_str(), a_Min, a_Max, a_Default));
    return a_Default;
}

// World files of the structure lie in the levels folder: a bare file name only.
std::string ReadWorldFileName(const std::string& a_Section, const std::string& a_Default)
{
    const CWexSetting setting("LevelFileName", a_Section, a_Default, ZephGetGameIniFileName());
    if (ZephIsBareFileName(setting.GetValue()))
        return setting.GetValue();
    CZephApplication::ReportDataError(
        __FILE__, __LINE__,
        WexFormat("GAME.INI [%s] LevelFileName='%s' is no file name in the levels folder; %s is used",
                  a_Section.c_str(), setting.GetValue().c_str(), a_Default.c_str()));
    return a_Default;
}

bool IsQuickPlay()
{
    return CWexSetting("GameType", "General", 0, ZephGetPlayerIniFileName()).GetInt() ==
           MODULE_QuickPlayGameType;
}
} // namespace

// A sub-level has its clock speed in the section that bears its name; without the key it runs at
// 1.0.
float ZephGetSubLevelClockSpeed(const std::string& a_SubLevelName)
{
    return CWexFloatSetting("ClockSpeed", a_SubLevelName, MODULE_DefaultClockSpeed, 0.0f,
                            MODULE_MaxClockSpeed, ZephGetGameIniFileName())
        .GetFloat();
}

CZephLevelStructure::CZephLevelStructure(CZephGame& a_Game) : m_Game(a_Game)
{
    const int nrLevels = ReadNumber("NrLevels", "General", MODULE_DefaultNrLevels, 0, MAX_LEVEL_NR);
    // The start numbers are checked against the fixed maxima, not against the numbers of levels
    // really made. A start outside the tree matches nothing in ReadLevel and leaves the start pair
    // unset, which CheckStart catches.
    const SStart start{
        ReadNumber("StartLevelNumber", "Run", MODULE_DefaultStartNr, MIN_LEVEL_NR, MAX_LEVEL_NR),
        ReadNumber("StartSubLevelNumber", "Run", MODULE_DefaultStartNr, MIN_SUB_LEVEL_NR, MAX_SUB_LEVEL_NR),
        ReadNumber("StartSubSubLevelNumber", "Run", MODULE_DefaultStartNr, MIN_SUB_SUB_LEVEL_NR,
                   MAX_SUB_SUB_LEVEL_NR)};
    // With NrLevels 0 the loop does not run and there is no start pair either.
    for (int levelNr = MIN_LEVEL_NR; levelNr <= nrLevels; ++levelNr)
        ReadLevel(levelNr, start);
}

void CZephLevelStructure::ReadLevel(int a_LevelNr, const SStart& a_Start)
{
    const LevelPointer level(new CZephLevel(CZephGame::GetLevelName(a_LevelNr)));
    m_Game.AddLevel(level);
    const int nrSubLevels =
        ReadNumber("NrSubLevels", level->GetName(), MODULE_DefaultNrSubLevels, 0, MAX_SUB_LEVEL_NR);
    for (int subLevelNr = MIN_SUB_LEVEL_NR; subLevelNr <= nrSubLevels; ++subLevelNr)
    {
        // The number is kept in the section of the first sub-sub-level, hence the fixed 1 in the
        // name; the sections of the others are not asked for it.
        const int nrSubSubLevels =
            ReadNumber("NrSubSubLevels", CZephGame::GetSubLevelName(a_LevelNr, subLevelNr, 1),
                       MODULE_DefaultNrSubSubLevels, 0, MAX_SUB_SUB_LEVEL_NR);
        for (int subSubLevelNr = MIN_SUB_SUB_LEVEL_NR; subSubLevelNr <= nrSubSubLevels; ++subSubLevelNr)
        {
            const SubLevelPointer subLevel = ReadSubLevel(a_LevelNr, subLevelNr, subSubLevelNr);
            level->AddSubLevel(subLevel);
            if (a_LevelNr == a_Start.LevelNr && subLevelNr == a_Start.SubLevelNr &&
                subSubLevelNr == a_Start.SubSubLevelNr)
            {
                m_StartSubLevel = subLevel;
                m_StartLevel = level;
                // In quick play the run ends with the level it starts in. The player's file is
                // read only once the start is found.
                if (IsQuickPlay())
                    level->SetIsLastLevelOfRun(true);
            }
        }
    }
}

CZephLevelStructure::SubLevelPointer CZephLevelStructure::ReadSubLevel(int a_LevelNr, int a_SubLevelNr,
                                                                       int a_SubSubLevelNr)
{
    const std::string name = CZephGame::GetSubLevelName(a_LevelNr, a_SubLevelNr, a_SubSubLevelNr);
    const SubLevelPointer subLevel(new CZephSubLevel(name));
    // The default file name is derived from the same three numbers as the sub-level's name, so a
    // section without LevelFileName still gets a world.
    subLevel->SetWorldFileName(
        ReadWorldFileName(name, CZephGame::GetWorldFileName(a_LevelNr, a_SubLevelNr, a_SubSubLevelNr)));
    return subLevel;
}

void CZephLevelStructure::StartWithWorldFile(const std::string& a_WorldFileName)
{
    // Works on the start pair, since the game's current level is set only later in
    // InitializeLevelStructure.
    m_Game.CreateAdHocSubLevel(m_StartLevel, m_StartSubLevel, a_WorldFileName);
}

void CZephLevelStructure::CheckStart() const
{
    const LevelPointer& currentLevel = m_StartLevel;
    const SubLevelPointer& currentSubLevel = m_StartSubLevel;
    WEXASSERT(currentLevel.IsNotNull());
    WEXASSERT(currentSubLevel.IsNotNull());
}

void CZephApplication::InitializeLevelStructure()
{
    CZephLoadUpdater step("CZephApplication::InitializeLevelStructure()");
    CZephGame* game = GetGame();
    CZephLevelStructure structure(*game);
    if (!m_WorldFileName.empty())
        structure.StartWithWorldFile(m_WorldFileName);
    // Stands after the ad hoc world, so that it checks the pair really used, and before the start
    // sub-level is asked for its name.
    structure.CheckStart();
    const std::string& startName = structure.GetStartSubLevel()->GetName();
    // The start sub-level's name selects both the 3D sound settings and the clock speed.
    m_Engine->GetSoundSystem()->Apply3DSettings(startName);
    ZephGetGameClock().SetClockSpeed(ZephGetSubLevelClockSpeed(startName));
    game->GetEmptySubLevel();
    // Level and sub-level are set before the state changes, so the loading state finds them in
    // place.
    game->SetCurrentLevel(structure.GetStartLevel());
    game->SetCurrentSubLevel(structure.GetStartSubLevel());
    if (GET_GLOBAL_SETTING_DebugGameState().GetInt() != 0)
        WexTrace("%s (%d) : SetCurrentState( GS_LOADING )", WexSourceFileName(__FILE__), __LINE__);
    game->SetCurrentState(GS_LOADING);
    // The loading state is handled here directly instead of waiting for a later turn, as Enter has
    // to come after it.
    game->HandleCurrentState();
    // Asks the game again rather than the structure, so the sub-level entered is the one that is
    // current after loading.
    game->GetCurrentSubLevel()->Enter();
}

/*
 * Builds, runs up and takes down the game object that holds the states, fonts, levels and object
 * factories. The constructor reads the settings and hooks the game to the console; Init then
 * creates the states and fonts and calls the Do... functions for the game's own parts, and needs a
 * working engine. Levels and factories sit in lists ordered by name, the factory list being locked
 * outside registration and release. The current sub level must belong to the current level, so the
 * level is set first. The destructor lets go of users before the things they use.
 */
#include "ZephGame.h"

#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexReleaseStep.h"
#include "WexTrace.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGameState.h"
#include "ZephGO.h"
#include "ZephLanguage.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"
#include "ZephSoundSystem.h"
#include "ZephSoundSystemInstance.h"

namespace
{
constexpr float MODULE_MASTER_VOLUME = 0.9f;

// The font heights as parts of the screen height.
constexpr float MODULE_MESSAGE_FONT_FACTOR = 0.025f;
constexpr float MODULE_MENU_FONT_FACTOR = 0.05f;
constexpr float MODULE_LARGE_FONT_FACTOR = 5.0f / 48.0f;

// The run's difficulty from the player file, which the menu writes; anything but 0 to 2
// is reported and the normal difficulty used.
int ReadDifficultyLevel()
{
    constexpr int normal = 1;
    const CWexSetting setting("DifficultyLevel", "General", normal, ZephGetPlayerIniFileName());
    const std::string& text = setting.GetValue();
    // Compares the text, not a parsed number, so "2x", "01" and an empty value are all rejected.
    // It works only while the levels are single digits.
    if (text.size() == 1 && text[0] >= '0' + MIN_DIFFICULTY_LEVEL && text[0] <= '0' + MAX_DIFFICULTY_LEVEL)
        return text[0] - '0';
    CZephApplication::ReportWarning(
        WexFormat("%s [General] DifficultyLevel='%s' is no number from %d to %d; %d is used",
                  ZephGetPlayerIniFileName().c_str(), text.c_str(), MIN_DIFFICULTY_LEVEL,
                  MAX_DIFFICULTY_LEVEL, normal));
    return normal;
}

// A volume of the player's section "Sound" (0 to 100, default 80) as a part of 1.
float ReadVolume(const char* a_Key)
{
    // The file holds a percentage and the sound system takes a fraction: 80 becomes 0.8.
    return CWexFloatSetting(a_Key, "Sound", 80.0f, 0.0f, 100.0f, ZephGetPlayerIniFileName()).GetFloat() *
           0.01f;
}

// Leaves an existing font alone, so a repeated call fills only the gaps and doesn't resize. The
// double product matters for the large font: the float nearest to 5/48 lies just below it, so 480
// lines give slightly under 50 and truncate to 49, while a float product would round up to 50.
void CreateFontOnce(CZephGame::FontPointer& a_Font, const std::string& a_Name, float a_HeightFactor)
{
    if (a_Font.IsNotNull())
        return;
    // Multiplied in double and truncated, as the loading screen sizes its font: the large
    // font is 49 pixels at 480 lines in both.
    const int height = static_cast<int>(static_cast<double>(CZephEngine::Instance()->GetHeight()) *
                                        static_cast<double>(a_HeightFactor));
    a_Font = CZephFont::CreateAlways(a_Name, height, 0, true);
}

// The full paths of the game's resource folders, one line each.
void TraceResourceFolders()
{
    static constexpr struct
    {
        const char* m_Name;
        const CZephResourceFolderName* m_Folder;
    } folders[] = {
        {"SoundsFolder", &ZEPH_SOUNDS_FOLDER},          {"SoundsLowFolder", &ZEPH_SOUNDS_LOW_FOLDER},
        {"BitmapsFolder", &ZEPH_BITMAPS_FOLDER},        {"ActorsFolder", &ZEPH_ACTORS_FOLDER},
        {"LevelsFolder", &ZEPH_LEVELS_FOLDER},          {"SettingsFolder", &ZEPH_SETTINGS_FOLDER},
        {"ScreenShotsFolder", &ZEPH_SCREENSHOTS_FOLDER}};
    for (const auto& folder : folders)
        WexTrace("%s = %s", folder.m_Name, folder.m_Folder->GetFullPath().c_str());
}

// a_Format must hold exactly one %s, for the class name.
void TraceCreated(const char* a_Format, const CWexObject& a_Object)
{
    WexTrace(a_Format, WexGetClassName(a_Object).c_str());
}
} // namespace

// Raises the message font's share of the height on narrow screens, where it would be too small to
// read: 320 x 240 gives 0.025 * 2 * 240 = 12 pixels instead of 6. The limits are inclusive, so 321
// already gets 1.5 and 401 gets 1.
float CZephGame::GetMessageFontSizeFactor(int a_ScreenWidth)
{
    if (a_ScreenWidth <= 320)
        return 2.0f;
    if (a_ScreenWidth <= 400)
        return 1.5f;
    return 1.0f;
}

CZephGame::CZephGame()
    : m_RotationSpeed("RotationSpeed", "Player", 1.0f, ZephGetGameIniFileName()),
      m_BBXSize("BBXSize", "Player", 0.78f, ZephGetGameIniFileName()),
      m_BBYSize("BBYSize", "Player", 1.81f, ZephGetGameIniFileName()),
      m_BBZSize("BBZSize", "Player", 0.78f, ZephGetGameIniFileName()),
      m_EyeHeight("EyeHeight", "Player", 1.69f, ZephGetGameIniFileName()),
      m_WalkForwardSpeed("WalkForwardSpeed", "Player", 3.0f, ZephGetGameIniFileName()),
      m_WalkOtherSpeed("WalkOtherSpeed", "Player", 2.0f, ZephGetGameIniFileName()),
      m_RunForwardSpeed("RunForwardSpeed", "Player", 7.5f, ZephGetGameIniFileName()),
      m_RunOtherSpeed("RunOtherSpeed", "Player", 5.0f, ZephGetGameIniFileName()),
      m_AirForwardSpeed("AirForwardSpeed", "Player", 1.0f, ZephGetGameIniFileName()),
      m_AirOtherSpeed("AirOtherSpeed", "Player", 1.0f, ZephGetGameIniFileName()),
      m_JumpHeight("JumpHeight", "Player", 1.6f, ZephGetGameIniFileName()),
      m_StepHeight("StepHeight", "Player", 0.5f, ZephGetGameIniFileName()),
      m_Acceleration("Acceleration", "Player", 20.0f, ZephGetGameIniFileName()),
      m_Gravitation("Gravitation", "Player", 25.0f, ZephGetGameIniFileName()),
      m_DistanceBetweenEyes("DistanceBetweenEyes", "Player", 0.06f, ZephGetGameIniFileName()),
      m_ItemScaleCorrection("ScaleCorrection", "Item", 0.006f, ZephGetGameIniFileName()),
      m_Levels(ZephCompareLevelName, [](const LevelPointer& a_Level) { return a_Level->GetName(); }),
      m_GOFactories(ZephCompareGOFactoryName,
                    [](const GOFactoryPointer& a_Factory) { return a_Factory->GetEntityName().GetName(); }),
      m_ConsoleLink(*this)
{
    // RegisterGOFactories and ReleaseGOFactories open the lock for their own changes.
    m_GOFactories.SetIsLocked(true);
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    TraceResourceFolders();
    m_Initialized = true;
    m_DifficultyLevel = ReadDifficultyLevel();
    // Any value but 0 turns the cheats on; 0 leaves the member at its initial value.
    if (GET_GLOBAL_SETTING_DebugSecretCommands().GetInt() != 0)
        m_CheatsEnabled = true;
    // Comes last, so the console gets its link only when the settings are read and the lists
    // exist. The game also works without an application object.
    if (CZephApplication* application = CZephApplication::FindInstance())
        application->GetConsole().SetGame(&m_ConsoleLink);
}

// The order matters. The console is detached first so that it no longer reaches a game being taken
// apart, and the states go while the levels still exist. The current level and sub level are
// released before the lists, since their references would keep objects alive past DeleteLevels.
// Factories come last, when nothing should hold them any more.
CZephGame::~CZephGame()
{
    WEXTRACE_SCOPE();
    m_Initialized = false;
    if (CZephApplication* application = CZephApplication::FindInstance())
        application->GetConsole().SetGame(nullptr);
    WexReleaseStep("CZephGame: states",
                   [this]
                   {
                       // Taken by reference so that the array slot itself becomes null. Deleting a
                       // null slot does nothing, which covers a game whose Init never ran.
                       for (CZephGameState*& state : m_States)
                       {
                           delete state;
                           state = nullptr;
                       }
                   });
    WexReleaseStep("CZephGame: current level", [this] { SetCurrentLevel(LevelPointer()); });
    WexReleaseStep("CZephGame: current sub level", [this] { SetCurrentSubLevel(SubLevelPointer()); });
    // Exit runs while the game still holds its reference; a use count of 1 afterwards means that
    // no one else kept the sub level.
    if (m_EmptySubLevel.IsNotNull())
    {
        WexReleaseStep("CZephGame: empty sub level",
                       [this]
                       {
                           m_EmptySubLevel->Exit();
                           WEXASSERT(m_EmptySubLevel->GetUseCount() == 1);
                       });
        m_EmptySubLevel = SubLevelPointer();
    }
    WexReleaseStep("CZephGame: levels", [this] { DeleteLevels(); });
    CZephActorSettings::DeleteAll();
    WexReleaseStep("CZephGame: factories", [this] { ReleaseGOFactories(); });
}

void CZephGame::DeleteLevels()
{
    // The sub levels go by force; a level goes with its last reference, so that a holder
    // that outlives the game never meets a deleted level.
    for (int i = 0; i < m_Levels.Count(); ++i)
        m_Levels[i]->RemoveSubLevels();
    // Only the list's references go here; the sub levels of every level were removed before the
    // first level could disappear.
    m_Levels.RemoveAll();
}

// A factory's count starts at 0 and the list's reference makes it 1, so a higher count reveals
// another holder, reported by entity class name.
void CZephGame::ReleaseGOFactories()
{
    m_GOFactories.SetIsLocked(false);
    for (int i = 0; i < m_GOFactories.Count(); ++i)
        WEXASSERT_MSG(m_GOFactories[ i ]->GetUseCount()==1,
                      WexFormat("GO Factory %s is still in use",
                                m_GOFactories[i]->GetEntityName().GetName().c_str()));
    m_GOFactories.RemoveAll();
}

// Call it once, after the engine exists: bitmap manager, sound system and screen size are used
// without a null check. Factories are registered last, after DoOnInit and the preload actors.
void CZephGame::Init()
{
    WEXTRACE_SCOPE();
    CreateGameStates();
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    m_BlackBitmapHandle = bitmapMgr->GetOrAddBitmapFromFileName(BITMAP_BLACK);
    WEXASSERT(m_BlackBitmapHandle.IsNotNull( ));
    // Skipping leaves the font pointers as they were, normally null.
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() == 0)
        CreateFonts();
    SetLanguage(ZephGetLanguageNumber(ZephGetLanguageSetting()));
    InitSound();
    DoOnInit();
    DoAddPreloadActors();
    RegisterGOFactories();
}

// The state number is the index into m_States, so each must be distinct and within the array. The
// slots are overwritten without a delete, which is why this may run only once per game.
void CZephGame::CreateGameStates()
{
    static constexpr struct
    {
        int m_State;
        const char* m_Name;
    } states[] = {{GS_NONE, "GS_NONE"},       {GS_GAME, "GS_GAME"},       {GS_LOADING, "GS_LOADING"},
                  {GS_INTRO, "GS_INTRO"},     {GS_RESULTS, "GS_RESULTS"}, {GS_PAUSE, "GS_PAUSE"},
                  {GS_RESTART, "GS_RESTART"}, {GS_MENU, "GS_MENU"}};
    for (const auto& state : states)
        m_States[static_cast<size_t>(state.m_State)] = CreateGameState(state.m_State, state.m_Name);
}

// At 640 x 480 this gives a message font of 12 pixels, menu fonts of 24 and a large font of 49.
// The three FONT_NAME_2 calls cost one read of the settings file.
void CZephGame::CreateFonts()
{
    const int width = CZephEngine::Instance()->GetWidth();
    CreateFontOnce(m_FontMessage, FONT_NAME_2.GetName(),
                   MODULE_MESSAGE_FONT_FACTOR * GetMessageFontSizeFactor(width));
    CreateFontOnce(m_FontMenu, FONT_NAME_2.GetName(), MODULE_MENU_FONT_FACTOR);
    CreateFontOnce(m_FontMenu2, FONT_NAME_2.GetName(), MODULE_MENU_FONT_FACTOR);
    CreateFontOnce(m_FontLarge, FONT_NAME_1.GetName(), MODULE_LARGE_FONT_FACTOR);
}

void CZephGame::InitSound()
{
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    soundSystem->SetMasterVolume(MODULE_MASTER_VOLUME);
    soundSystem->SetMusicVolume(ReadVolume("MusicVolume"));
    soundSystem->SetSoundVolume(ReadVolume("SoundVolume"));
}

// Names must be unique, as lookups go by name alone. The level is asserted non-null before its
// name is read.
void CZephGame::AddLevel(const LevelPointer& a_Level)
{
    WEXASSERT(a_Level.IsNotNull());
    WEXASSERT(FindLevelByName( a_Level->GetName() ).IsNull());
    m_Levels.Add(a_Level);
}

// The index counts only when exists comes back true. An unknown name gives a null pointer, so this
// is the call for asking whether a level is there.
CZephGame::LevelPointer CZephGame::FindLevelByName(const std::string& a_Name) const
{
    bool exists = false;
    const int index = m_Levels.FindIndex(a_Name, exists);
    return exists ? m_Levels[index] : LevelPointer();
}

// For callers that know the level exists; an unknown name asserts.
CZephGame::LevelPointer CZephGame::GetLevelByName(const std::string& a_Name) const
{
    LevelPointer result = FindLevelByName(a_Name);
    WEXASSERT(result.IsNotNull());
    return result;
}

// Null clears the current level. The assert looks for the level's name in the list, not for the
// same object.
void CZephGame::SetCurrentLevel(const LevelPointer& a_Level)
{
    WEXASSERT((a_Level.IsNull()) || (m_Levels.Exists( a_Level->GetName() )));
    m_CurrentLevel = a_Level;
}

// Null is allowed even without a current level, because the test stops at its first half; the
// destructor relies on that. Any other sub level needs its level set beforehand. The sound
// listener moves along, if there is a sound system.
void CZephGame::SetCurrentSubLevel(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT((a_SubLevel.IsNull()) || (m_CurrentLevel->FindSubLevelByName( a_SubLevel->GetName() ).IsNotNull()));
    m_CurrentSubLevel = a_SubLevel;
    if (CZephSoundSystem* soundSystem = ZephFindSoundSystem())
        soundSystem->SetListenerSubLevel(a_SubLevel);
}

// Meant to be called from DoRegisterGOFactories, while the list is unlocked.
void CZephGame::AddGOFactory(const GOFactoryPointer& a_Factory)
{
    WEXASSERT(a_Factory.IsNotNull());
    m_GOFactories.Add(a_Factory);
}

void CZephGame::RegisterGOFactories()
{
    m_GOFactories.SetIsLocked(false);
    DoRegisterGOFactories();
    m_GOFactories.SetIsLocked(true);
}

// The game keeps no pointer to the player, so the caller takes charge of it. The assert precedes
// the trace because the trace dereferences the result.
CZephGO* CZephGame::CreatePlayer()
{
    CZephGO* result = DoCreatePlayer();
    WEXASSERT_MSG(result!=NULL, "DoCreatePlayer() returns NULL");
    TraceCreated("CZephGame::CreatePlayer() creates type %s", *result);
    return result;
}

CZephSubLevelSettings* CZephGame::CreateSubLevelSettings(const std::string& a_SubLevelName)
{
    CZephSubLevelSettings* result = DoCreateSubLevelSettings(a_SubLevelName);
    WEXASSERT_MSG(result!=NULL, "DoCreateSubLevelSettings() returns NULL");
    TraceCreated("CZephGame::CreateSubLevelSettings() creates type %s", *result);
    return result;
}

// The result goes into m_States and is deleted by the destructor, so DoCreateGameState must return
// a separate object made with new for each state.
CZephGameState* CZephGame::CreateGameState(int a_State, const std::string& a_Name)
{
    CZephGameState* result = DoCreateGameState(this, a_State, a_Name);
    WEXASSERT_MSG(result!=NULL, WexFormat("DoCreateGameState( %s ) returns NULL", a_Name.c_str()));
    TraceCreated("CZephGame::DoCreateGameState() creates type %s", *result);
    return result;
}

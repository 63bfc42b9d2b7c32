#pragma once
// CZephGame: the framework's game controller. The application creates exactly one
// through its factory operation and deletes it at the shutdown; the game program
// derives its own class. The game owns its levels (and through them their sub levels),
// its empty sub level, its eight game states with the state machine over them, the
// registry of game-object factories, the text messages on screen, the fonts and the
// black bitmap that the states draw with, and the player's movement tuning values. It
// knows which level and sub level are current; the counted pointers it holds for them
// are shared with their levels.

#include "WexObject.h"
#include "WexRC.h"
#include "WexSetting.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"
#include "ZephConsoleGame.h"
#include "ZephFont.h"
#include "ZephGOFactory.h"
#include "ZephLanguage.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"
#include "ZephTextMessage.h"

#include "Wex-Script"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CZephGO;
class CZephGameState;
class CZephPlayerGameProperties;
class CZephSubLevelSettings;

// The game-state numbers.
constexpr int GS_NONE = 0;
constexpr int GS_LOADING = 1;
constexpr int GS_INTRO = 2;
constexpr int GS_GAME = 3;
constexpr int GS_RESULTS = 4;
constexpr int GS_MENU = 5;
constexpr int GS_PAUSE = 6;
constexpr int GS_RESTART = 7;
constexpr int GS_NR_STATES = 8;

// Bounds of the numbers in level and sub-level names.
constexpr int MIN_LEVEL_NR = 1;
constexpr int MAX_LEVEL_NR = 100;
constexpr int MIN_SUB_LEVEL_NR = 1;
constexpr int MAX_SUB_LEVEL_NR = 100;
constexpr int MIN_SUB_SUB_LEVEL_NR = 1;
constexpr int MAX_SUB_SUB_LEVEL_NR = 26;

// The level and sub level that play a world file outside the level structure.
constexpr const char* ZEPH_AD_HOC_LEVEL_NAME = "ad-hoc level";
constexpr const char* ZEPH_AD_HOC_SUB_LEVEL_NAME = "ad-hoc sublevel";

// The difficulty levels of a run.
constexpr int MIN_DIFFICULTY_LEVEL = 0;
constexpr int MAX_DIFFICULTY_LEVEL = 2;

class CZephGame : public CWexObject
{
public:
    using LevelPointer = CWexRCPointer<CZephLevel>;
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;
    using GOFactoryPointer = CWexRCPointer<CZephGOFactory>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;
    using FontPointer = CWexRCPointer<CZephFont>;

    // Reads the difficulty from the player file; the states come with Init.
    CZephGame();
    // Deletes the states and the levels by force; fails when anything else still holds
    // the empty sub level or a factory.
    ~CZephGame() override;
    CZephGame(const CZephGame&) = delete;
    CZephGame& operator=(const CZephGame&) = delete;

    // Once, after the engine wrapper is running: the eight states, the black bitmap, the
    // fonts, the language, the volumes, the preload list and the factories.
    void Init();
    // The message font grows on narrow screens: 2 up to 320 pixels, 1.5 up to 400, else 1.
    static float GetMessageFontSizeFactor(int a_ScreenWidth);

    // Level and sub-level names. Variant (sub-sub level) 1 has no letter, 2 to 26 are
    // 'b' to 'z'. The builders assert the bounds above.
    static std::string GetLevelName(int a_LevelNr);
    // "Level%d": false and -1 when no number is read.
    static bool DecodeLevelName(const std::string& a_Name, int& a_LevelNr);
    static std::string GetSubLevelName(int a_LevelNr, int a_SubLevelNr, int a_SubSubLevelNr);
    // "SubLevel%d_%d" with an optional letter; false and all -1 when the name is none.
    // An empty name and numbers out of bounds fail assertions.
    static bool DecodeSubLevelName(const std::string& a_Name, int& a_LevelNr, int& a_SubLevelNr,
                                   int& a_SubSubLevelNr);
    // The default world file: "Level%d_%d.bsp", with the variant's letter; no bounds.
    static std::string GetWorldFileName(int a_LevelNr, int a_SubLevelNr, int a_SubSubLevelNr);

    // Levels, kept sorted by name; letter case counts. A null level or a name already
    // there fails.
    void AddLevel(const LevelPointer& a_Level);
    int GetLevelCount() const { return m_Levels.Count(); }
    LevelPointer GetLevel(int a_Index) const { return m_Levels[a_Index]; }
    // Null when there is none of that name.
    LevelPointer FindLevelByName(const std::string& a_Name) const;
    // As FindLevelByName; asserts that the level is there.
    LevelPointer GetLevelByName(const std::string& a_Name) const;
    // Null, or a level of the game.
    void SetCurrentLevel(const LevelPointer& a_Level);
    // Null, or a sub level of the current level.
    void SetCurrentSubLevel(const SubLevelPointer& a_SubLevel);
    const LevelPointer& GetCurrentLevel() const { return m_CurrentLevel; }
    const SubLevelPointer& GetCurrentSubLevel() const { return m_CurrentSubLevel; }
    // A sub-level change ("restart", "next", "nextsave" or a world file), carried out
    // by the main loop between frames.
    void SetNewSubLevelName(const std::string& a_Name) { m_NewSubLevelName = a_Name; }
    const std::string& GetNewSubLevelName() const { return m_NewSubLevelName; }
    // The main loop's turn: takes the request out of m_NewSubLevelName (so that a request
    // written during the change waits for the next turn) and carries it out. Level data
    // and scripts name world files by bare names in the levels folder: any other name is
    // reported and refused. False when nothing was requested or the change was refused.
    bool ChangeToRequestedSubLevel();
    // The sub level after the named one: the next variant, else the next sub level, else
    // (when the name's sub-level number is the level's count of sub levels) the end of
    // the level with no sub level, else the first sub level of the next level. False,
    // with an error report, when the name is none or nothing follows.
    bool FindNextSubLevel(const std::string& a_SubLevelName, SubLevelPointer& a_SubLevel,
                          LevelPointer& a_Level, bool& a_EndOfLevel) const;
    // The sub level with an empty engine world, made on the first request.
    SubLevelPointer GetEmptySubLevel();
    // A world file outside the level structure: the level "ad-hoc level" with its one sub
    // level "ad-hoc sublevel" (both made on first use) now plays it and is handed back.
    void CreateAdHocSubLevel(LevelPointer& a_Level, SubLevelPointer& a_SubLevel,
                             const std::string& a_WorldFileName);

    // Game-object factories, sorted by entity class name. Adding is allowed only while
    // RegisterGOFactories runs DoRegisterGOFactories; a second factory of one name fails.
    void AddGOFactory(const GOFactoryPointer& a_Factory);
    // The same, by the name of the game that registers its factories.
    void RegisterGOFactory(const GOFactoryPointer& a_Factory) { AddGOFactory(a_Factory); }
    void RegisterGOFactories();
    int GetGOFactoryCount() const { return m_GOFactories.Count(); }
    GOFactoryPointer GetGOFactory(int a_Index) const { return m_GOFactories[a_Index]; }

    // The script environment: the link table that level scripts link against, made anew
    // for each sub level that is loaded with its objects. CreateScriptEnv deletes the
    // previous table with all it declared and declares the methods of the game objects'
    // script class in a new one; GetScriptEnv asserts that the table was made.
    void CreateScriptEnv();
    CWSLinkTable& GetScriptEnv();

    // The game's classes through the Do operations; a null answer fails.
    CZephGO* CreatePlayer();
    CZephSubLevelSettings* CreateSubLevelSettings(const std::string& a_SubLevelName);
    CZephGameState* CreateGameState(int a_State, const std::string& a_Name);

    // The state machine. A change is carried out between frames by HandleCurrentState:
    // fade-out and Leave of the old state, Enter and fade-in of the new one.
    // The state object of the number; asserts that it is there.
    CZephGameState* GetState(int a_State) const;
    // The same, by the name of the screens that run another state's frame.
    CZephGameState* GetGameState(int a_State) const { return GetState(a_State); }
    int GetCurrentState() const { return m_CurrentState; }
    int GetNextState() const { return m_NextState; }
    int GetPreviousState() const { return m_PreviousState; }
    // Requests the state and carries the change out at once, with the new state's first
    // frame. The state already requested is not requested again; a request while
    // another change is under way fails.
    void SetCurrentState(int a_State);
    // A pending change, then one frame of the current state, then the sound update.
    void HandleCurrentState();
    // Fade the current state out (or in) completely, pumping messages between frames.
    void FadeOutCurrentState();
    void FadeInCurrentState();
    // Run GS_INTRO (GS_RESULTS) until it has finished; the results are faded out after.
    void PlayIntro();
    void ShowResults();
    // The same, by the name of the sub-level change.
    void PlayResults() { ShowResults(); }

    // Text messages in the middle of the screen. False when refused: outside level 1
    // when a_OnlyInLevel1, a message of that text (any letter case) still on screen, or
    // the last message's text again within 3 seconds.
    bool DisplayMessage(const std::string& a_Text, bool a_OnlyInLevel1);
    // Expires the messages drawn once and older than 5 seconds, then draws the first 8
    // inside the current frame.
    void RenderMessages();
    const std::vector<CZephTextMessage>& GetMessages() const { return m_Messages; }

    // The language of the game texts (0 English ... 5 Italian): setting it fetches every
    // text again.
    static int SetLanguage(int a_Language);
    static int GetLanguage();
    // The text file of a language number, and that of the language the settings name
    // (ZephGetLanguageFileNameOf and ZephGetLanguageFileName).
    static std::string GetLanguageFileName(int a_Language) { return ZephGetLanguageFileNameOf(a_Language); }
    static std::string GetLanguageSetting() { return ZephGetLanguageFileName(); }
    // The game text of the number, with "..." when asked; empty for a text without one.
    static std::string GetMenuText(int a_Number, bool a_WithDots);

    void SetCheatsEnabled(bool a_CheatsEnabled) { m_CheatsEnabled = a_CheatsEnabled; }
    bool GetCheatsEnabled() const { return m_CheatsEnabled; }
    int GetDifficultyLevel() const { return m_DifficultyLevel; }

    // Carries out a sub-level change (the console's and the main loop's entry): the
    // target, the player's progress, the results between sub levels, the end of the run
    // after the level's last sub level or in quick play, else the new sub level loaded
    // behind the loading screen and its intro. True when it was made or the program told
    // to quit; false when refused (a change under way, an unknown target).
    virtual bool ChangeToSubLevel(const std::string& a_Name);
    // Opens the in-game menus over GS_GAME and acts on the choice; true when they were
    // shown. Refused (logged) in any other state and while GS_GAME fades.
    virtual bool DisplayMenu();
    // Runs the pause screen modally over GS_GAME; refused (logged) in any other state
    // and while GS_GAME fades.
    virtual void Pause();
    // Asks the retry question modally over GS_GAME: give up quits, retry restarts the
    // sub level. A refused question leaves the request set.
    virtual void Restart();

    // Read and written directly by the game's objects and states.
    int m_DifficultyLevel = 1;
    std::string m_NewSubLevelName;
    bool m_RestartRequested = false;
    bool m_CheatsEnabled = false;
    BitmapPointer m_BlackBitmapHandle;
    FontPointer m_FontMessage;
    FontPointer m_FontMenu;
    FontPointer m_FontMenu2;
    FontPointer m_FontLarge;
    std::vector<std::string> m_PreloadActorFiles;

    // The player's movement tuning, section "Player" of the game settings file, and the
    // items' scale correction.
    CWexSetting m_RotationSpeed;
    CWexSetting m_BBXSize;
    CWexSetting m_BBYSize;
    CWexSetting m_BBZSize;
    CWexSetting m_EyeHeight;
    CWexSetting m_WalkForwardSpeed;
    CWexSetting m_WalkOtherSpeed;
    CWexSetting m_RunForwardSpeed;
    CWexSetting m_RunOtherSpeed;
    CWexSetting m_AirForwardSpeed;
    CWexSetting m_AirOtherSpeed;
    CWexSetting m_JumpHeight;
    CWexSetting m_StepHeight;
    CWexSetting m_Acceleration;
    CWexSetting m_Gravitation;
    CWexSetting m_DistanceBetweenEyes;
    CWexSetting m_ItemScaleCorrection;

protected:
    // The change itself, refused while a_Changing is set, which it holds for its run;
    // its messages name the caller's source file and line.
    bool RunSubLevelChange(const std::string& a_Name, bool& a_Changing, const char* a_SourceFile,
                           int a_SourceLine);
    // The game appends its actor files to m_PreloadActorFiles.
    virtual void DoAddPreloadActors() = 0;
    // The game adds its factories with AddGOFactory.
    virtual void DoRegisterGOFactories() {}
    // Called by Init just before DoAddPreloadActors.
    virtual void DoOnInit() {}
    virtual CZephGO* DoCreatePlayer() = 0;
    virtual CZephSubLevelSettings* DoCreateSubLevelSettings(const std::string& a_SubLevelName) = 0;
    virtual CZephGameState* DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name) = 0;
    // The native of a level script by its name; the framework's own here, the game adds
    // those of its hero. Null: the name is not declared, and scripts using it fail to link.
    virtual CWSFunctionPtr DoFindScriptNative(const std::string& a_Name) const;

private:
    // God mode and flying through walls as the cheats menu left them.
    void ApplyMenuCheats(CZephPlayerGameProperties& a_Properties);
    bool ActOnMenuCode(int a_MenuCode, const std::vector<std::string>& a_SubLevelNames);
    // Forwards the console's commands to the game.
    class CConsoleLink : public CZephConsoleGame
    {
    public:
        explicit CConsoleLink(CZephGame& a_Game) : m_Game(a_Game) {}
        bool HasCurrentSubLevel() const override { return m_Game.GetCurrentSubLevel().IsNotNull(); }
        void ChangeToSubLevel(const std::string& a_Name) override { m_Game.ChangeToSubLevel(a_Name); }
        void SetCheats(bool a_Cheats) override { m_Game.SetCheatsEnabled(a_Cheats); }

    private:
        CZephGame& m_Game;
    };

    void CreateGameStates();
    void CreateFonts();
    void InitSound();
    void DeleteLevels();
    void ReleaseGOFactories();
    // Refuses, with an error report, a modal state over anything but a steady GS_GAME.
    bool CanRunModalState(const char* a_Operation) const;
    // Enter, Handle until finished, Leave, over the current state as background.
    template <class TState> TState* RunModalState(int a_State);

    bool m_Initialized = false;
    CWexSortedList<LevelPointer, std::string> m_Levels;
    CWexSortedList<GOFactoryPointer, std::string> m_GOFactories;
    LevelPointer m_CurrentLevel;
    SubLevelPointer m_CurrentSubLevel;
    SubLevelPointer m_EmptySubLevel;
    std::vector<CZephTextMessage> m_Messages;
    std::array<CZephGameState*, GS_NR_STATES> m_States{};
    int m_CurrentState = GS_NONE;
    int m_NextState = GS_NONE;
    int m_PreviousState = GS_NONE;
    // None before the first message.
    std::optional<DWORD> m_LastMessageTime;
    std::string m_LastMessageText;
    CConsoleLink m_ConsoleLink;
    // The link table that level scripts link against, made anew for each sub level.
    std::unique_ptr<CWSLinkTable> m_ScriptEnv;
};

#pragma once
// The application object: the program's singleton. It owns the main window reference,
// the console, the input object and the game, holds the application settings and
// carries the quit flag that ends the main loop. The game derives its own class and
// supplies the factory ZephCreateApplication, through which the framework creates it.

#include "WexList.h"
#include "WexObject.h"
#include "WexSetting.h"
#include "ZephConsole.h"
#include "ZephDebugKey.h"

#include "win32/Types.h"

#include <string>

class CWexMainWindow;
class CZephEngine;
class CZephGame;
class CZephInput;

class CZephApplication : public CWexObject
{
public:
    // The application, created through the game's factory on the first call.
    static CZephApplication* Instance();
    // Factory, construction and Initialize; a second creation in one run, even after
    // FreeInstance, fails "!m_Created".
    static CZephApplication* CreateInstance();
    static void FreeInstance(CZephApplication& a_Application);
    // The application object, or null when there is none.
    static CZephApplication* FindInstance() { return m_Instance; }
    // Tests: no application, and a new one may be created.
    static void ResetForTests();

    // Stores itself as the instance, marks the computer as low-end until the engine
    // start decides, and reads gamma and window size.
    explicit CZephApplication(const std::string& a_Name);
    // Shuts down (unless done or skipped), releases the input handles, deletes the
    // input object and the main window.
    ~CZephApplication() override;
    CZephApplication(const CZephApplication&) = delete;
    CZephApplication& operator=(const CZephApplication&) = delete;

    // Creates the game and the input object, sets the clock speed and starts the console.
    void Initialize();
    // The whole run, once: window, engine, game states, level structure with the start
    // sub level entered, files, intro, then the main loop until the quit flag is set. Every
    // error is logged and shown in a box; every way out ends in the shutdown.
    void Start();
    // Creates the main window; fails "Cannot initialize window.".
    void InitWindow();
    // Starts the engine wrapper; a_Cancelled tells that the user cancelled the driver
    // choice. Any other failure fails "Cannot initialize engine.".
    void InitEngine(bool& a_Cancelled);
    // The levels of the game settings file into the game; the start sub level (or the
    // ad-hoc sub level of the run's world file) becomes current and is entered behind
    // the loading screen.
    void InitializeLevelStructure();
    // Start-up: loads every registered sound file name (when sound is on) and every
    // bitmap file name; after trying them all, fails "errors==0" when files were missing.
    void InitializeMultimediaFiles();
    // Removes the sub levels from the engine, deletes the game and the engine wrapper;
    // once.
    void Shutdown();
    // The shutdown is left out: after a quit exception or an error the game and the
    // engine wrapper are left alone.
    void SkipShutdown() { m_ShutdownDone = true; }

    CZephGame* GetGame() const;
    CZephInput* GetInput() const;
    CZephEngine* GetEngine() const { return m_Engine; }
    // Null once the main window has been deleted.
    CWexMainWindow* GetMainWindow() const;
    CZephConsole& GetConsole() { return m_Console; }

    void SetQuit(bool a_Quit);
    bool GetQuit() const { return m_Quit; }
    bool GetFlagStarted() const { return m_FlagStarted; }
    // True once Start ended through its error path.
    bool GetEndedByError() const { return m_EndedByError; }
    void SetFlagStarted() { m_FlagStarted = true; }
    bool GetShutdownDone() const { return m_ShutdownDone; }
    bool GetFrameCalling() const { return m_FrameCalling; }
    void SetFrameCalling(bool a_FrameCalling) { m_FrameCalling = a_FrameCalling; }
    bool GetRenderCalling() const { return m_RenderCalling; }
    void SetRenderCalling(bool a_RenderCalling) { m_RenderCalling = a_RenderCalling; }
    bool GetConsoleAllowed() const { return m_ConsoleAllowed; }

    // The command line: stored, then parsed once before the start. It names the world
    // file to play and chooses game mode over the viewer and the gamma.
    void SetCommandLine(const std::string& a_CommandLine) { m_CommandLine = a_CommandLine; }
    const std::string& GetCommandLine() const { return m_CommandLine; }
    void ProcessCommandLine();
    // The viewer's file dialog; true when a file was chosen, which becomes the world file
    // and the file offered next time.
    bool SelectLevelFile();
    // Empty unless a world file was named or chosen.
    const std::string& GetWorldFileName() const { return m_WorldFileName; }
    bool GetIsViewer() const { return m_IsViewer; }

    // The smallest normal float stands for no gamma given.
    float GetGamma() const { return m_Gamma; }
    void SetGamma(float a_Gamma) { m_Gamma = a_Gamma; }
    void SetInstance(HINSTANCE a_Instance) { m_InstanceHandle = a_Instance; }
    HINSTANCE GetInstanceHandle() const { return m_InstanceHandle; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetWindowTitle() const { return m_WindowTitle; }
    int GetWindowWidth() const { return m_WindowWidth; }
    int GetWindowHeight() const { return m_WindowHeight; }

    // The game clock's speed, kept in the ClockSpeed setting.
    void SetClockSpeed(float a_ClockSpeed);
    float GetClockSpeed() const;
    float GetGeneralWorldScale() const { return m_GeneralWorldScale.GetFloat(); }
    CWexSetting& GetIsLowEndPC() { return m_IsLowEndPC; }
    CWexSetting& GetRenderAIInfo() { return m_RenderAIInfo; }
    CWexSetting& GetRenderBoundingBoxes() { return m_RenderBoundingBoxes; }
    CWexSetting& GetConsoleSetting() { return m_ConsoleSetting; }
    CWexSetting& GetLastFileNameUsed() { return m_LastFileNameUsed; }

    // The message pump: passes over the window's messages while input messages are
    // queued. The Quit action and WM_QUIT set the quit flag. With a_HandleInput (the
    // main loop) it also serves the actions Menu, Pause, the game's retry request, the
    // console and the render size, and hands key messages to the console or the debug
    // keys. Without it (the game's nested loops) a quit request throws
    // CZephQuitException.
    void ProcessMessages(bool a_HandleInput, std::string& a_ReplyText);

    // One frame of the game per pass, and the sub-level change requested during it,
    // until the quit flag is set; frames wait while the main window is inactive.
    void MainLoop();

    // Drops one pending key message of the main window, so that a key that has just
    // triggered an action reaches nobody else.
    void ClearKeyMessage();

    // The debug keys: the table is filled once, at the start, and only while the switch
    // DebugSecretCommands is on.
    void RegisterDebugKeys();
    void AddDebugKey(const CZephDebugKey& a_Key);
    // Polls the keyboard and fires at most one entry, the first that qualifies. The
    // message being handled, or null; the reply text is the main loop's.
    bool DispatchDebugKeys(const MSG* a_Message, std::string& a_Reply);
    // The key listing, and a blank reply on every second call.
    bool ListCommands(std::string& a_Reply);
    const CWexList<CZephDebugKey>& GetDebugKeys() const { return m_DebugKeys; }

    // The sound system's low-quality decision passes through here.
    virtual bool DecideUseLowQualitySound(bool a_UseLowQuality) { return a_UseLowQuality; }

    // Log a problem and go on. Data errors carry the caller's file and line and are
    // counted while the application exists.
    static void ReportDataError(const char* a_File, int a_Line, const std::string& a_Message);
    static void ReportWarning(const std::string& a_Message);
    static void ReportError(const std::string& a_Message);
    int GetDataErrorCount() const { return m_DataErrorCount; }

protected:
    // The game's class; the base fails an assertion.
    virtual CZephGame* DoCreateGame();
    virtual CZephInput* DoCreateInput() = 0;
    // The last step of Initialize.
    virtual void DoOnInitialized() {}

private:
    // Start's steps after the engine: from the game states to the main loop.
    void Run();
    HWND MainWindowHandle() const;
    // The first of the main loop's input actions that is pressed.
    void HandleInputActions(std::string& a_ReplyText);
    // The steps of InitializeMultimediaFiles; each counts the files that failed and
    // keeps the name being processed.
    int LoadSoundFiles(std::string& a_Current);
    int LoadBitmapFiles(std::string& a_Current);

    static CZephApplication* m_Instance;
    static bool m_Created;

    std::string m_CommandLine;
    std::string m_WorldFileName;
    bool m_IsViewer = true;
    float m_Gamma;
    bool m_Quit = false;
    bool m_FlagStarted = false;
    bool m_EndedByError = false;
    bool m_ShutdownDone = false;
    bool m_FrameCalling = true;
    bool m_RenderCalling = true;
    CWexMainWindow* m_MainWindow;
    HINSTANCE m_InstanceHandle = nullptr;
    std::string m_WindowTitle;
    std::string m_Name;
    int m_WindowWidth = 400;
    int m_WindowHeight = 300;
    CZephConsole m_Console;
    bool m_ConsoleAllowed = false;
    CZephEngine* m_Engine;
    CZephGame* m_Game = nullptr;
    CZephInput* m_Input = nullptr;
    CWexSetting m_ClockSpeed;
    CWexSetting m_GeneralWorldScale;
    CWexSetting m_IsLowEndPC;
    CWexSetting m_RenderAIInfo;
    CWexSetting m_RenderBoundingBoxes;
    CWexSetting m_ConsoleSetting;
    CWexSetting m_LastFileNameUsed;
    int m_DataErrorCount = 0;
    CWexList<CZephDebugKey> m_DebugKeys;
};

// The game's factory: a new object of the game's application class.
CZephApplication* ZephCreateApplication();

// The main window's activation callback: the rendering driver follows the window.
void OnActivateApplication();

// Trace output that prints each line on the application's console.
void ZephConsoleTraceOutput(const char* a_Line);

// The command of the debug key that tests the error path: fails an assertion.
bool ZephCmdFakeAssertion(std::string& a_Reply);

#pragma once
// The in-game console: the most recent trace lines over the game screen and an input
// line for typed commands (list or change settings, restart the sub level, change the
// world file, cheats, quit). While it is shown its own exclusive input handle is the
// main window's active one, so the game's actions ignore what is typed into it.

#include "WexObject.h"
#include "ZephConsoleGame.h"

#include "win32/Message.h"
#include "win32/Time.h"
#include "win32/Types.h"

#include <array>
#include <deque>
#include <string>

class CWexInputHandle;
class CWexSetting;

class CZephConsole : public CWexObject
{
public:
    static constexpr int MAX_LINES = 100;
    static constexpr int HISTORY_SIZE = 20;
    static constexpr int SHOWN_LINES = 15;
    static constexpr int MAX_ARGUMENTS = 10;
    // The cursor's blink phases in milliseconds.
    static constexpr int CURSOR_ON_TIME = 400;
    static constexpr int CURSOR_OFF_TIME = 100;

    using TimeFunc = DWORD (*)();

    // The timer drives the cursor's blinking; tests hand in their own.
    explicit CZephConsole(TimeFunc a_Time = timeGetTime) : m_Time(a_Time) {}
    CZephConsole(const CZephConsole&) = delete;
    CZephConsole& operator=(const CZephConsole&) = delete;

    // Creates the exclusive input handle "CZephConsole" when there is none yet.
    void Init();
    // Gives the handle back to the main window; nothing when there is none.
    void ReleaseInputHandle();
    bool HasInputHandle() const { return m_InputHandle != nullptr; }

    // Showing makes the console's handle the active one and drops a pending key
    // message; hiding gives the input back to the handle that was active before.
    void SetVisible(bool a_Visible);
    bool IsVisible() const { return m_Visible; }
    // Every printed line is drawn at once while the console is shown (loading).
    void SetDrawOnPrint(bool a_DrawOnPrint) { m_DrawOnPrint = a_DrawOnPrint; }

    // Stores a line, dropping the oldest of a full store; a trailing newline is not
    // kept. A line printed while another is being printed is dropped.
    void Print(const char* a_Text);
    void Print(const std::string& a_Text) { Print(a_Text.c_str()); }
    const std::deque<std::string>& GetLines() const { return m_Lines; }

    // Queues the last stored lines and the input line on the engine wrapper's text
    // output, inside an open frame.
    void Render();
    // WM_KEYDOWN and WM_CHAR while the console is shown.
    void OnKey(const MSG& a_Message);
    const std::string& GetInputLine() const { return m_InputLine; }

    // The game operations that the commands use; null for none.
    void SetGame(CZephConsoleGame* a_Game) { m_Game = a_Game; }

    // Traces "CONSOLE: <text>": every reply of the console goes out this way.
    static void TraceLine(const std::string& a_Text);

    struct SCommand
    {
        std::string m_Word;
        std::array<std::string, MAX_ARGUMENTS> m_Arguments;
    };
    // The command word and the first ten argument tokens (empty past the line's end);
    // false with the error text.
    static bool SplitCommand(const std::string& a_Line, SCommand& a_Command, std::string& a_Error);
    // The first setting of the program whose name is the word in any case; null for none.
    static CWexSetting* FindSetting(const std::string& a_Name);

private:
    void ExecuteCommand();
    void ExecuteSettingCommand(CWexSetting& a_Setting, const SCommand& a_Command);
    void ListSettings(const std::string& a_PartialName) const;
    void ChangeWorld(const SCommand& a_Command);
    void SetCheats(const std::string& a_Value);
    void AppendChar(char a_Char) { m_InputLine += a_Char; }
    void DeleteLastChar();
    void EnterLine();
    void RecallHistory();
    void Hide();
    const std::string& UpdateCursor();

    TimeFunc m_Time;
    std::deque<std::string> m_Lines;
    std::array<std::string, HISTORY_SIZE> m_History;
    int m_HistoryWrite = 0;
    int m_HistoryRecall = 0;
    bool m_Visible = false;
    std::string m_InputLine;
    bool m_CursorOn = false;
    int m_CursorPhaseStart = -1;
    bool m_DrawOnPrint = false;
    CWexInputHandle* m_InputHandle = nullptr;
    // The handle that was active before the console was shown; null for none.
    CWexInputHandle* m_SavedInputHandle = nullptr;
    CZephConsoleGame* m_Game = nullptr;
};

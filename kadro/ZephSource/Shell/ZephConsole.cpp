/*
 * Keeps a bounded list of printed lines, draws it above an input line, and edits and executes what
 * the user types. Key messages reach OnKey, which edits the line or, on Enter, stores it in the
 * history and runs it. Commands answer through the trace, which comes back to Print by way of the
 * application's trace output. Opening the console takes over the main window's active input
 * handle, and closing it hands the earlier one back. Init must run before the console is shown,
 * because it creates the handle that is made active.
 */
#include "ZephConsole.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexMainWindow.h"
#include "WexSetting.h"
#include "WexSillyParser.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephDebugKeyCommands.h"
#include "ZephEngine.h"
#include "ZephInput.h"

#include "win32/Keyboard.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr int MODULE_TextX = 5;
constexpr int MODULE_KeyF3 = 114;
constexpr char MODULE_Backspace = 8;
constexpr char MODULE_Enter = 13;
constexpr char MODULE_Escape = 27;
constexpr char MODULE_BackQuote = '`';

// Set while a line is being printed: a line traced from inside the printing is dropped.
bool MODULE_Printing = false;

class CPrintGuard
{
public:
    // Remembers whether this guard was the one to set the flag. A nested guard finds it set
    // already and leaves it set when it goes, so the outer printing stays protected.
    CPrintGuard() : m_Entered(!MODULE_Printing) { MODULE_Printing = true; }
    ~CPrintGuard()
    {
        if (m_Entered)
            MODULE_Printing = false;
    }
    CPrintGuard(const CPrintGuard&) = delete;
    CPrintGuard& operator=(const CPrintGuard&) = delete;
    bool Entered() const { return m_Entered; }

private:
    bool m_Entered;
};

bool MODULE_IsWordCharacter(char a_Char)
{
    // The cast matters: isalnum is undefined for negative values, which a plain char above 127 may
    // have.
    return std::isalnum(static_cast<unsigned char>(a_Char)) != 0;
}

bool MODULE_SameNoCase(const std::string& a_First, const std::string& a_Second)
{
    return WexCompareNoCase(a_First, a_Second) == CR_EQUAL;
}

bool MODULE_IsQuoted(const std::string& a_Token)
{
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing quote.
    return a_Token.size() >= 2 && (a_Token.front() == '"' || a_Token.front() == '\'') &&
           a_Token.back() == a_Token.front();
}

// Whether the two names agree over the shorter of their lengths, in any case.
bool MODULE_AgreeOverShorter(const std::string& a_Name, const std::string& a_Partial)
{
    const size_t length = std::min(a_Name.size(), a_Partial.size());
    return MODULE_SameNoCase(a_Name.substr(0, length), a_Partial.substr(0, length));
}

CWexMainWindow& MODULE_MainWindow()
{
    CWexMainWindow* window = CWexMainWindow::FindInstance();
    WEXASSERT(window);
    return *window;
}
} // namespace

void CZephConsole::Init()
{
    if (m_InputHandle == nullptr)
        m_InputHandle = MODULE_MainWindow().CreateInputHandle("CZephConsole", true);
}

void CZephConsole::ReleaseInputHandle()
{
    if (m_InputHandle == nullptr)
        return;
    // The run may end with the console open.
    if (CWexMainWindow::FindInstance())
        SetVisible(false);
    CWexMainWindow::ReleaseInputHandle(m_InputHandle);
}

void CZephConsole::SetVisible(bool a_Visible)
{
    // Without this, opening an open console would save the console's own handle as the one to
    // restore.
    if (a_Visible == m_Visible)
        return;
    m_Visible = a_Visible;
    CWexMainWindow& window = MODULE_MainWindow();
    if (m_Visible)
    {
        m_SavedInputHandle = window.SetActiveInputHandle(m_InputHandle);
        // Drops a pending key message, so that the key that opened the console does not end up in
        // the input line.
        CZephApplication::Instance()->ClearKeyMessage();
    }
    else if (m_SavedInputHandle)
    {
        window.SetActiveInputHandle(m_SavedInputHandle);
        m_SavedInputHandle = nullptr;
    }
    else
    {
        // No handle was active before the console opened, so there is none to restore.
        window.ClearActiveInputHandle();
    }
}

void CZephConsole::Print(const char* a_Text)
{
    CPrintGuard guard;
    // Drawing may itself trace something; that line arrives here again and is dropped instead of
    // recursing.
    if (!guard.Entered() || a_Text == nullptr)
        return;
    std::string line = a_Text;
    // Render ends each row with a newline of its own, so one trailing newline is taken off.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    // The oldest line makes room before the new one is added, so the list never grows beyond
    // MAX_LINES.
    if (static_cast<int>(m_Lines.size()) == MAX_LINES)
        m_Lines.pop_front();
    m_Lines.push_back(std::move(line));

    CZephEngine* engine = CZephEngine::FindInstance();
    // The line is stored by now; these conditions decide only whether it is also drawn at once.
    if (!m_DrawOnPrint || !m_Visible || engine == nullptr || !engine->IsInitialized())
        return;
    // Inside a running frame the console just draws into it; otherwise it opens and closes a frame
    // of its own.
    if (engine->GetInFrame())
    {
        Render();
        return;
    }
    engine->BeginFrame();
    Render();
    engine->EndFrame();
}

void CZephConsole::Render()
{
    CZephEngine* engine = CZephEngine::FindInstance();
    WEXASSERT(engine);
    // One text with a row per line, so that the rows follow the engine's line height;
    // the input line goes below the room for the shown lines.
    std::string text;
    const int count = static_cast<int>(m_Lines.size());
    // Shows the newest lines: with five more than SHOWN_LINES stored, the loop starts at index 5.
    for (int lineNr = std::max(0, count - SHOWN_LINES); lineNr < count; ++lineNr)
    {
        std::string row = m_Lines[static_cast<size_t>(lineNr)];
        // A newline inside a line would add a row and push the input line off its place.
        std::replace(row.begin(), row.end(), '\n', ' ');
        text += row + '\n';
    }
    // Fills up the missing rows: with three lines stored, SHOWN_LINES - 3 newlines follow, and the
    // input line stays on the same row.
    text.append(static_cast<size_t>(SHOWN_LINES - std::min(count, SHOWN_LINES)), '\n');
    text += ">> " + m_InputLine + UpdateCursor();
    // Its own black ground, so that nothing drawn before it in the frame shows through.
    engine->FillBlackRect(0, 0, engine->GetWidth(), (SHOWN_LINES + 1) * engine->GetLineHeight());
    engine->PrintText(MODULE_TextX, 0, text, true);
}

const std::string& CZephConsole::UpdateCursor()
{
    // Static, because the function returns a reference to one of them.
    static const std::string shown = "|";
    static const std::string hidden;
    const int now = static_cast<int>(m_Time());
    // The first call starts a phase, and so does a clock that has gone backwards, which would
    // otherwise give a negative phase.
    if (m_CursorPhaseStart == ZEPHTIME_NONE || now < m_CursorPhaseStart)
        m_CursorPhaseStart = now;
    const float phase = CZephClock::ToSeconds(CZephClock::TimeDiff(now, m_CursorPhaseStart));
    const float phaseLength = CZephClock::ToSeconds(m_CursorOn ? CURSOR_ON_TIME : CURSOR_OFF_TIME);
    // At most one flip per call, and the new phase counts from now. After a long pause the cursor
    // changes once instead of catching up.
    if (phase >= phaseLength)
    {
        m_CursorOn = !m_CursorOn;
        m_CursorPhaseStart = now;
    }
    return m_CursorOn ? shown : hidden;
}

void CZephConsole::OnKey(const MSG& a_Message)
{
    // Tested before the kind of message, so that the toggle key closes the console without being
    // typed into it.
    if (CZephApplication::Instance()->GetInput()->IsToggleConsolePressedFor(m_InputHandle, VK_ESCAPE))
    {
        Hide();
        return;
    }
    // F3 produces no character and has to be caught here. Other keys are left to their WM_CHAR
    // message, so each is handled once.
    if (a_Message.message == WM_KEYDOWN)
    {
        if (a_Message.wParam == MODULE_KeyF3)
            RecallHistory();
        return;
    }
    if (a_Message.message != WM_CHAR)
        return;
    const char character = static_cast<char>(a_Message.wParam);
    switch (character)
    {
    case MODULE_Backspace:
        DeleteLastChar();
        break;
    case MODULE_Enter:
        EnterLine();
        break;
    case MODULE_Escape:
    case MODULE_BackQuote:
        Hide();
        break;
    default:
        // Checks the message's value rather than the char, which may be negative from 128 on.
        // Control characters below 32 are ignored.
        if (a_Message.wParam > 31 && a_Message.wParam < 256)
            AppendChar(character);
        break;
    }
}

void CZephConsole::DeleteLastChar()
{
    if (!m_InputLine.empty())
        m_InputLine.pop_back();
}

void CZephConsole::EnterLine()
{
    // Stored before execution, because ExecuteCommand empties the input line. A line written to
    // slot 2 is the first that F3 recalls; the next F3 gives slot 1, and the next entry goes to
    // slot 3, wrapping at HISTORY_SIZE.
    m_History[static_cast<size_t>(m_HistoryWrite)] = m_InputLine;
    m_HistoryRecall = m_HistoryWrite;
    m_HistoryWrite = (m_HistoryWrite + 1) % HISTORY_SIZE;
    ExecuteCommand();
}

void CZephConsole::RecallHistory()
{
    m_InputLine = m_History[static_cast<size_t>(m_HistoryRecall)];
    // Adding HISTORY_SIZE first keeps the value from going negative: slot 0 steps back to
    // HISTORY_SIZE - 1.
    m_HistoryRecall = (m_HistoryRecall + HISTORY_SIZE - 1) % HISTORY_SIZE;
}

void CZephConsole::Hide()
{
    // The toggle would open a console that is already closed.
    if (!m_Visible)
        return;
    std::string unused;
    ZephCmdToggleConsole(unused);
    CZephApplication::Instance()->ClearKeyMessage();
}

void CZephConsole::TraceLine(const std::string& a_Text)
{
    WexTraceString("CONSOLE: " + a_Text);
}

bool CZephConsole::SplitCommand(const std::string& a_Line, SCommand& a_Command, std::string& a_Error)
{
    size_t pos = 0;
    WexSkipSpaces(a_Line, pos);
    const size_t start = pos;
    // The word ends at the first character that is no letter or digit; the arguments are parsed
    // from there with the same position.
    while (pos < a_Line.size() && MODULE_IsWordCharacter(a_Line[pos]))
        ++pos;
    a_Command.m_Word = a_Line.substr(start, pos - start);
    if (a_Command.m_Word.empty())
    {
        a_Error = "ERROR: Expected a command (type HELP for help)";
        return false;
    }
    for (std::string& argument : a_Command.m_Arguments)
        if (!WexParseNextToken(a_Line, argument, a_Error, pos))
            return false;
    return true;
}

CWexSetting* CZephConsole::FindSetting(const std::string& a_Name)
{
    // Compares names without their sections, so of two settings with the same name the first in
    // the list is found.
    for (CWexSetting* setting = CWexSetting::GetFirst(); setting; setting = setting->GetNextSetting())
        if (MODULE_SameNoCase(setting->GetName(), a_Name))
            return setting;
    return nullptr;
}

void CZephConsole::ExecuteCommand()
{
    SCommand command;
    std::string error;
    if (!SplitCommand(m_InputLine, command, error))
    {
        TraceLine(error);
        m_InputLine.clear();
        return;
    }
    CZephApplication* application = CZephApplication::Instance();
    // Called for its assertion alone: no command runs without a game.
    application->GetGame();
    const std::string& word = command.m_Word;
    const std::string& firstArgument = command.m_Arguments[0];
    if (MODULE_SameNoCase(word, "settings"))
        ListSettings(firstArgument);
    else if (MODULE_SameNoCase(word, "restart"))
    {
        if (m_Game && m_Game->HasCurrentSubLevel())
        {
            // Emptied before the change starts, so the finished command is not left in the line
            // while the sub level changes. The parsed command is a separate copy and stays intact.
            m_InputLine.clear();
            m_Game->ChangeToSubLevel("restart");
        }
        else
            TraceLine("ERROR: no current sublevel to restart.");
    }
    else if (MODULE_SameNoCase(word, "quit"))
        application->SetQuit(true);
    else if (MODULE_SameNoCase(word, "map"))
        ChangeWorld(command);
    else if (MODULE_SameNoCase(word, "cheats"))
        SetCheats(firstArgument);
    else if (MODULE_SameNoCase(word, "help"))
    {
        for (const char* line :
             {"Supported commands are:", "  QUIT", "  RESTART", "  SETTINGS [partial name]",
              "  EXEC WexName.Command", "  <setting> = <new value>"})
            TraceLine(line);
    }
    else if (CWexSetting* setting = FindSetting(word))
        ExecuteSettingCommand(*setting, command);
    else
        TraceLine("ERROR: Unknown command '" + m_InputLine + "'; type HELP");
    m_InputLine.clear();
}

void CZephConsole::ListSettings(const std::string& a_PartialName) const
{
    for (CWexSetting* setting = CWexSetting::GetFirst(); setting; setting = setting->GetNextSetting())
        if (MODULE_AgreeOverShorter(setting->GetName(), a_PartialName))
            TraceLine(setting->GetName() + " = " + setting->GetValue());
}

void CZephConsole::ExecuteSettingCommand(CWexSetting& a_Setting, const SCommand& a_Command)
{
    // For "ClockSpeed = 2" the arguments are "=" and "2". A name alone shows the current value.
    const std::string& first = a_Command.m_Arguments[0];
    const std::string& value = a_Command.m_Arguments[1];
    if (first.empty())
        TraceLine("Current value of " + a_Setting.GetName() + " = " + a_Setting.GetValue());
    else if (first != "=")
        TraceLine("ERROR: Syntax error. ");
    else if (value.empty())
        TraceLine("ERROR: Expected " + a_Setting.GetName() + " = <new value>");
    else
    {
        a_Setting.SetValue(value);
        // Reads the value back, so the reply shows what the setting now holds.
        TraceLine("OK, " + a_Setting.GetName() + " = " + a_Setting.GetValue());
    }
}

void CZephConsole::ChangeWorld(const SCommand& a_Command)
{
    const std::string& fileName = a_Command.m_Arguments[0];
    if (fileName.empty())
        TraceLine("ERROR: command '" + a_Command.m_Word + "' requires a 'filename'");
    else if (!MODULE_IsQuoted(fileName))
        TraceLine("ERROR: 'filename' expected (use quotes!)");
    else
    {
        m_InputLine.clear();
        if (m_Game)
            m_Game->ChangeToSubLevel(fileName.substr(1, fileName.size() - 2));
    }
}

void CZephConsole::SetCheats(const std::string& a_Value)
{
    // Anything but these three words turns the cheats on, including no argument at all.
    const bool off =
        a_Value == "0" || MODULE_SameNoCase(a_Value, "false") || MODULE_SameNoCase(a_Value, "off");
    TraceLine(off ? "OK, Cheats are turned OFF" : "OK, Cheats are turned ON");
    if (m_Game)
        m_Game->SetCheats(!off);
}

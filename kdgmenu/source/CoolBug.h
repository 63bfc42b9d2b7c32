#pragma once
// The menu's trace "MenuTrac.log": one line per entered method, data dump, error or
// message, each with the milliseconds since the trace began, a kind letter and the
// nesting depth. The file is opened and closed for every line, so it survives a crash.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

// One argument of a traced method: shown as "_" and its text.
using TTraceArg = std::variant<int64_t, bool, char, double, std::string>;

// The arguments as "_<text>" each: integers in decimal, booleans "T"/"F".
std::string FormatTraceArgs(std::initializer_list<TTraceArg> a_Arguments);

// InProc flags: reset the depth first; write the line without entering a level.
constexpr int TRACE_RESET_DEPTH = 1;
constexpr int TRACE_ONE_LINE = 2;

class TDebug
{
public:
    // Starts the clock; an existing file gets the "new run" separator.
    explicit TDebug(std::string a_Path);

    const std::string& Path() const { return m_Path; }
    bool Active() const { return m_Active; }
    int32_t Depth() const { return m_Depth; }

    // Off for the rest of the run.
    void Deactivate() { m_Active = false; }
    // One line of kind a_Kind ("I", "D", "E", "M"); a failing write deactivates the trace.
    void WriteString(const std::string& a_Kind, const std::string& a_Text);
    // An "I" line for an entered method; see TRACE_RESET_DEPTH and TRACE_ONE_LINE.
    void InProc(const std::string& a_Name, int a_Flags);
    void InProc(const std::string& a_Name, int a_Flags, std::initializer_list<TTraceArg> a_Arguments);
    // Leaves a level without a line.
    void ExitProc();
    // Empties an existing trace file.
    void ClearFile();
    void WriteList(const std::string& a_Title, const std::vector<std::string>& a_Lines);
    void WriteError(const std::string& a_Text) { WriteString("E", a_Text); }
    void WriteMessage(const std::string& a_Text) { WriteString("M", a_Text); }
    void WriteDateTime();

private:
    std::string m_Path;
    bool m_Active = true;
    int32_t m_Depth = 0;
    uint32_t m_StartTime;
};

// The trace file's path; set before the first trace call.
void SetDebugFileName(const std::string& a_Path);
const std::string& DebugFileName();
// The one trace, created on first use ("Debugfilename not init." while no name is set).
TDebug& Debug();
// Frees the trace and empties the name: the end of the program, and tests.
void FinalizeDebug();

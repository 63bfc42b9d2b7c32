/*
 * Writes trace lines to a text file and keeps the nesting depth shown in them. Debug creates the
 * one TDebug on first use from the stored file name, so SetDebugFileName must come first. The
 * line-writing methods all end in WriteString, which formats the line and hands it to AppendLine;
 * the first line that cannot be written switches the trace off for good. An InProc call needs a
 * matching ExitProc unless it passes TRACE_ONE_LINE.
 */
#include "CoolBug.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"
#include "win32/File.h"
#include "win32/Time.h"

#include <memory>

namespace
{
std::string MODULE_DebugFileName;
std::unique_ptr<TDebug> MODULE_Debug;

bool FileExists(const std::string& a_Path)
{
    const DWORD attributes = GetFileAttributesA(a_Path.c_str());
    // A directory of that name does not count as the file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool AppendLine(const std::string& a_Path, const std::string& a_Line)
{
    const HANDLE file =
        CreateFileA(a_Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const std::string text = a_Line + "\r\n";
    DWORD written = 0;
    // The steps are chained: if the seek fails nothing is written, so earlier lines are not
    // overwritten. A short write counts as a failure too.
    const bool ok = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    // CloseHandle stands first so that the handle is closed after a failed write as well.
    return CloseHandle(file) && ok;
}

// std::visit picks the overload by the type the argument holds.
struct ArgText
{
    std::string operator()(int64_t a_Value) const { return std::to_string(a_Value); }
    std::string operator()(bool a_Value) const { return a_Value ? "T" : "F"; }
    std::string operator()(char a_Value) const { return std::string(1, a_Value); }
    std::string operator()(double a_Value) const { return vcl::FloatToStr(a_Value); }
    std::string operator()(const std::string& a_Value) const { return a_Value; }
};
} // namespace

std::string FormatTraceArgs(std::initializer_list<TTraceArg> a_Arguments)
{
    std::string text;
    // The values 5, true and "ab" give "_5_T_ab".
    for (const TTraceArg& argument : a_Arguments)
        text += "_" + std::visit(ArgText{}, argument);
    return text;
}

TDebug::TDebug(std::string a_Path) : m_Path(std::move(a_Path)), m_StartTime(GetTickCount())
{
    if (FileExists(m_Path))
        WriteMessage("----------------- new run --------------");
}

void TDebug::WriteString(const std::string& a_Kind, const std::string& a_Text)
{
    if (!m_Active)
        return;
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    const auto elapsed = static_cast<int>(GetTickCount() - m_StartTime);
    const std::string line = vcl::Format("%8d %s %2d %s", elapsed, a_Kind.c_str(), m_Depth, a_Text.c_str());
    if (!AppendLine(m_Path, line))
        m_Active = false;
}

void TDebug::InProc(const std::string& a_Name, int a_Flags)
{
    if (!m_Active)
        return;
    // The depth is reset before the line and raised after it, so the line shows the level of the
    // caller, or 0 after a reset.
    if (a_Flags & TRACE_RESET_DEPTH)
        m_Depth = 0;
    WriteString("I", a_Name);
    if (!(a_Flags & TRACE_ONE_LINE))
        ++m_Depth;
}

void TDebug::InProc(const std::string& a_Name, int a_Flags, std::initializer_list<TTraceArg> a_Arguments)
{
    InProc(a_Name + "  ( " + FormatTraceArgs(a_Arguments) + " )", a_Flags);
}

void TDebug::ExitProc()
{
    if (m_Active)
        --m_Depth;
}

// A missing file is not created, and a file that cannot be opened keeps its contents without
// notice. The clock and the depth run on.
void TDebug::ClearFile()
{
    if (!FileExists(m_Path))
        return;
    const HANDLE file = CreateFileA(m_Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

void TDebug::WriteList(const std::string& a_Title, const std::vector<std::string>& a_Lines)
{
    WriteString("D", a_Title);
    for (const std::string& line : a_Lines)
        WriteString("D", line);
}

void TDebug::WriteDateTime()
{
    WriteMessage("Current date/time : " + vcl::DateTimeToStr(vcl::Now()));
}

void SetDebugFileName(const std::string& a_Path)
{
    MODULE_DebugFileName = a_Path;
}

const std::string& DebugFileName()
{
    return MODULE_DebugFileName;
}

TDebug& Debug()
{
    if (!MODULE_Debug)
    {
        VCL_ASSERT(!MODULE_DebugFileName.empty(), "Debugfilename not init.");
        // The trace keeps its own path, so a name set later has no effect until FinalizeDebug has
        // run.
        MODULE_Debug = std::make_unique<TDebug>(MODULE_DebugFileName);
    }
    return *MODULE_Debug;
}

// References obtained from Debug are invalid afterwards, and the next Debug call needs a new name
// first.
void FinalizeDebug()
{
    MODULE_Debug.reset();
    MODULE_DebugFileName.clear();
}

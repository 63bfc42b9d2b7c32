/*
 * Turns an exception into a log entry and a dialog, and remembers for the exit status whether the
 * run failed. InstallExceptionLogger hooks the application's handler, sets the log name and
 * creates the logger, whose constructor and destructor write the opening and closing entries.
 * HandleException then builds the text, WriteLog appends it, trimming a large log first, and the
 * dialog follows. These steps share the module variables: an empty log name turns logging off, and
 * the busy flag keeps the handler from running inside itself.
 */
#include "ExceptionLogger.h"

#include "CoolBug.h"
#include "FormException2.h"
#include "MenuException.h"
#include "MenuUtils.h"

#include "Finalize.h"
#include "WexMessages.h"

#include "vcl/CommandLine.h"
#include "vcl/Forms.h"
#include "win32/File.h"

#include <ctime>
#include <memory>
#include <vector>

namespace
{
std::string MODULE_LogFileName;
std::unique_ptr<TWexExceptionLogger> MODULE_Logger;
bool MODULE_Busy = false;
bool MODULE_FailedWhileEnding = false;
bool MODULE_EndedByError = false;

void FreeLogger()
{
    // The logger goes first because its destructor still writes the closing entry; with the name
    // already cleared, WriteLog would return without writing.
    MODULE_Logger.reset();
    MODULE_LogFileName.clear();
}

std::string DateTimeLine()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d %H:%M:%S", &local);
    return text;
}

// The busy flag for the handler's run, also when it ends by an exception.
class TBusy
{
public:
    TBusy() { MODULE_Busy = true; }
    ~TBusy() { MODULE_Busy = false; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

class TFileCloser
{
public:
    explicit TFileCloser(HANDLE a_File) : m_File(a_File) {}
    ~TFileCloser()
    {
        if (m_File != INVALID_HANDLE_VALUE)
            CloseHandle(m_File);
    }
    TFileCloser(const TFileCloser&) = delete;
    TFileCloser& operator=(const TFileCloser&) = delete;
    HANDLE Get() const { return m_File; }

private:
    HANDLE m_File;
};

bool WriteText(HANDLE a_File, const std::string& a_Text)
{
    DWORD written = 0;
    return WriteFile(a_File, a_Text.data(), static_cast<DWORD>(a_Text.size()), &written, nullptr) &&
           written == a_Text.size();
}
} // namespace

std::string GetLogFileName()
{
    std::string name = vcl::ParamStr(0);
    const size_t separator = name.find_last_of("\\/");
    if (separator != std::string::npos)
        name = name.substr(separator + 1);
    // The first dot counts, not the last: "menu.v2.exe" gives "menu.log". Without a dot, find
    // returns npos and substr keeps the whole name.
    const size_t dot = name.find('.');
    return AppPath() + name.substr(0, dot) + ".log";
}

bool HasLogFile()
{
    return !MODULE_LogFileName.empty();
}

const std::string& LogFileName()
{
    return MODULE_LogFileName;
}

void InstallExceptionLogger()
{
    vcl::Application().SetOnException([](vcl::TObject*, const vcl::Exception& a_Exception)
                                      { TWexExceptionLogger::HandleException(&a_Exception); });
    // Set before the logger is made, since its constructor writes the first entry and WriteLog
    // needs the name.
    MODULE_LogFileName = GetLogFileName();
    if (!MODULE_Logger)
    {
        MODULE_Logger = std::make_unique<TWexExceptionLogger>();
        ActivateFinalizeProcedure(&FreeLogger);
    }
}

TWexExceptionLogger::TWexExceptionLogger()
{
    WriteLog("", "", "** Exception logging started ** ");
}

TWexExceptionLogger::~TWexExceptionLogger()
{
    WriteLog("", "", "**Destroy: Exception logging ended ** ");
}

bool FailedWhileEnding()
{
    return MODULE_FailedWhileEnding;
}

void ResetFailedWhileEnding()
{
    MODULE_FailedWhileEnding = false;
}

bool EndedByError()
{
    return MODULE_EndedByError;
}

void SetEndedByError()
{
    MODULE_EndedByError = true;
}

void ResetEndedByError()
{
    MODULE_EndedByError = false;
}

void TWexExceptionLogger::HandleException(const std::exception* a_Exception)
{
    // ProcessMessages and the dialog can run other handlers, and an exception from one of those
    // would otherwise start this method again before it has finished.
    if (MODULE_Busy)
        return;
    const TBusy busy;
    vcl::Application().ProcessMessages();
    // The cast gives null for a null pointer and also for an exception of another type; the
    // branches below replace the text in both cases.
    const auto* exception = dynamic_cast<const vcl::Exception*>(a_Exception);
    std::string text = TranslateMenuException(exception);
    if (a_Exception == nullptr)
        text = "Er is een zware fout opgetreden, waarover geen bijzonderheden bekend zijn.";
    else if (exception == nullptr)
        text = a_Exception->what();
    WriteLog("TWexExceptionLogger", ".HandleException:", text);
    // A fault after the program was told to end shows no dialog; the step it ended is
    // not finished, and the program ends with a failure status for the launcher.
    if (vcl::Application().Terminated())
    {
        MODULE_FailedWhileEnding = true;
        return;
    }
    ShowExceptionDialog(vcl::Application().Title(), text);
    // The check above returned if the program was already ending, so true here means that it was
    // told to end since then.
    if (vcl::Application().Terminated())
        MODULE_EndedByError = true;
}

void TWexExceptionLogger::WriteLog(const std::string& a_ClassName, const std::string& a_MethodName,
                                   const std::string& a_Message)
{
    if (!HasLogFile())
        return;
    try
    {
        const std::string& name = MODULE_LogFileName;
        const DWORD attributes = GetFileAttributesA(name.c_str());
        // A missing file gives INVALID_FILE_ATTRIBUTES, which has all bits set; without the first
        // test it would pass for read-only.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        {
            ShowWarningMessage("Logfile \"" + name +
                                   "\" is schrijfbeveiligd. De fout kan niet worden weggeschreven.",
                               mdbNone);
            return;
        }
        if (attributes != INVALID_FILE_ATTRIBUTES)
        {
            TFileCloser probe(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            // A log of 40000 bytes is left alone, one of 40001 is trimmed. A failed GetFileSize
            // gives the largest DWORD and counts as large, but TrimLogFile checks for that value
            // and returns.
            const bool large =
                probe.Get() != INVALID_HANDLE_VALUE && GetFileSize(probe.Get(), nullptr) > LOG_TRIM_ABOVE;
            if (large)
                TrimLogFile();
        }
        const TFileCloser file(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Get() == INVALID_HANDLE_VALUE)
            return;
        // A newly opened file is positioned at 0, where the entry would overwrite the oldest text.
        SetFilePointer(file.Get(), 0, nullptr, FILE_END);
        const std::string context = a_ClassName.empty() && a_MethodName.empty()
                                        ? ""
                                        : "An error occurred in " + a_ClassName + a_MethodName;
        WriteText(file.Get(), DateTimeLine() + "\r\n" + context + a_Message + "\r\n\r\n");
        Debug().WriteError("GameMenuExceptionLogger : " + a_Message);
    }
    catch (const std::exception&)
    {
        // The entry is lost; the logger must not raise.
    }
}

void TWexExceptionLogger::TrimLogFile()
{
    if (!HasLogFile())
        return;
    const char* name = MODULE_LogFileName.c_str();
    // Writing is shared because this handle is still open when the writer below opens the same
    // file.
    const TFileCloser reader(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (reader.Get() == INVALID_HANDLE_VALUE)
        return;
    const DWORD size = GetFileSize(reader.Get(), nullptr);
    if (size == INVALID_FILE_SIZE || size <= LOG_TRIM_KEEP)
        return;
    std::vector<char> tail(LOG_TRIM_KEEP);
    DWORD read = 0;
    // For a log of 45000 bytes, reading starts at 35000 and takes the last 10000. The cut is made
    // by bytes, so the kept text may begin inside an entry.
    if (SetFilePointer(reader.Get(), static_cast<LONG>(size - LOG_TRIM_KEEP), nullptr, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER ||
        !ReadFile(reader.Get(), tail.data(), LOG_TRIM_KEEP, &read, nullptr) || read != LOG_TRIM_KEEP)
        return;
    const TFileCloser writer(CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (writer.Get() == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    // The tail overwrites the start of the same file, which is why it was read into memory first.
    // The file is cut at the write position, byte 10000, only after a full write.
    if (WriteFile(writer.Get(), tail.data(), LOG_TRIM_KEEP, &written, nullptr) && written == LOG_TRIM_KEEP)
        SetEndOfFile(writer.Get());
}

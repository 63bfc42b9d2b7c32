/*
 * Holds named settings as text, reads them from INI files and writes changes back. A new setting
 * takes its default first, then the file's value, and last gets its callback. AssignValue is the
 * common way in for new text: it checks it, drops the cached numbers and marks the setting dirty,
 * and WriteBackIfDue decides whether the file is updated. The settings form a global linked list
 * in order of construction, which they leave on destruction.
 */
#include "WexSetting.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexIniBatch.h"
#include "WexIniFileSystem.h"
#include "WexLog.h"
#include "WexTrace.h"

#include "win32/Profile.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* INITIAL_DEFAULT_INI_FILE = ".\\VEDUZUV.INI";
constexpr int TRACED_WRITE_FAILURES = 5;

CWexSetting* MODULE_FirstSetting = nullptr;
int MODULE_WriteFailures = 0;

// Made on first use, so that static settings constructed before this file's own
// statics still find it.
std::string& DefaultIniFileName()
{
    static std::string name = INITIAL_DEFAULT_INI_FILE;
    return name;
}
} // namespace

// The first failure is logged as an error and the first five are traced; later ones are merely
// counted, so a read-only file does not flood the output.
void WexReportIniWriteFailure(const std::string& a_IniFileName)
{
    if (MODULE_WriteFailures == 0)
        WexLogError(__FILE__, __LINE__,
                    WexFormat("Some INI file(s) cannot be updated (%s)", a_IniFileName.c_str()));
    ++MODULE_WriteFailures;
    if (MODULE_WriteFailures <= TRACED_WRITE_FAILURES)
        WexTrace("Cannot write to INI file %s", a_IniFileName.c_str());
}

namespace
{
// The standard integer conversion, kept inside the int range.
int ParseInt(const std::string& a_Text)
{
    // Where long has 64 bits it can exceed an int, hence the limits below. Text after the digits
    // is ignored and text without a number gives 0, so "12abc" gives 12.
    const long value = std::strtol(a_Text.c_str(), nullptr, 10);
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
} // namespace

CWexSetting::CWexSetting(const std::string& a_Name, const std::string& a_Section, int a_Default,
                         const std::string& a_IniFileName, WexSettingCallback a_Callback)
{
    Construct(a_Name, a_Section, WexFormat("%d", a_Default), a_IniFileName, a_Callback);
}

CWexSetting::CWexSetting(const std::string& a_Name, const std::string& a_Section, float a_Default,
                         const std::string& a_IniFileName, WexSettingCallback a_Callback)
{
    // The default goes through the same text form as values from a file: 0.5 becomes "0.500000".
    Construct(a_Name, a_Section, WexFormat("%f", static_cast<double>(a_Default)), a_IniFileName, a_Callback);
}

CWexSetting::CWexSetting(const std::string& a_Name, const std::string& a_Section, const char* a_Default,
                         const std::string& a_IniFileName, WexSettingCallback a_Callback)
{
    Construct(a_Name, a_Section, WexMakeString(a_Default), a_IniFileName, a_Callback);
}

CWexSetting::CWexSetting(const std::string& a_Name, const std::string& a_Section,
                         const std::string& a_Default, const std::string& a_IniFileName,
                         WexSettingCallback a_Callback)
{
    Construct(a_Name, a_Section, a_Default, a_IniFileName, a_Callback);
}

// The order matters. The default must be in place in case the file has no entry, and the callback
// comes last so that it is called once, with the final value, instead of for the default as well.
void CWexSetting::Construct(const std::string& a_Name, const std::string& a_Section,
                            const std::string& a_Default, const std::string& a_IniFileName,
                            WexSettingCallback a_Callback)
{
    Init(a_Name, a_Section, a_IniFileName);
    SetValue(a_Default);
    ReadFromIniFile(m_IniFileName);
    SetChangeCallback(a_Callback);
}

CWexSetting::~CWexSetting()
{
    // Forced, so an unsaved change reaches the file even when write-back is switched off.
    WriteBackIfDue(true);
    UnlinkFromSettingList();
}

void CWexSetting::Init(const std::string& a_Name, const std::string& a_Section,
                       const std::string& a_IniFileName)
{
    WEXASSERT(a_Name.length() > 0);
    m_Name = a_Name;
    m_Section = a_Section;
    // The name is stored per setting, so a later change of the default file does not affect this
    // one.
    m_IniFileName = a_IniFileName;
    if (m_IniFileName.empty())
        m_IniFileName = DefaultIniFileName();
    if (m_IniFileName.empty())
        m_IniFileName = INITIAL_DEFAULT_INI_FILE;
    m_Value.clear();
    m_HasValue = false;
    m_IsDirty = false;
    m_IsRepairOfFile = false;
    m_WriteBack = false;
    m_ChangeCallback = nullptr;
    ResetCaches();
    LinkToSettingList();
}

// The callback runs when the value was stored or corrected, but not for unchanged or refused text.
int CWexSetting::SetValue(const std::string& a_String)
{
    const int result = AssignValue(a_String.c_str());
    if ((result == AV_STORED || result == AV_CORRECTED) && m_ChangeCallback)
        m_ChangeCallback(this);
    return result;
}

int CWexSetting::AssignValue(const char* a_String)
{
    WEXASSERT(strlen( a_String ) <= MAX_LENGTH);
    // Without the m_HasValue test, an empty default would equal the still empty m_Value and never
    // be stored.
    if (m_HasValue && m_Value == a_String)
        return AV_UNCHANGED;
    if (!IsValidText(a_String))
        return AV_REFUSED;
    m_Value = a_String;
    ResetCaches();
    m_IsDirty = true;
    // A newly assigned value is a change of its own, not a repair; ReadFromIniFile sets the flag
    // again where it applies.
    m_IsRepairOfFile = false;
    m_HasValue = true;
    WriteBackIfDue(false);
    return CheckValue() ? AV_STORED : AV_CORRECTED;
}

bool CWexSetting::ReadFromIniFile(const std::string& a_IniFileName)
{
    const CWexIniFile& file = CWexIniFileSystem::GetInstance().GetFile(a_IniFileName);
    const CWexIniSection* section = file.FindSection(m_Section);
    const CWexIniSetting* setting = section ? section->FindSetting(m_Name) : nullptr;
    if (!setting)
    {
        // No entry in the file: the current value is kept and marked for writing, so that the file
        // gets the missing entry. False tells the caller that nothing was read.
        m_IsDirty = true;
        m_IsRepairOfFile = true;
        WriteBackIfDue(false);
        return false;
    }
    // A longer text in the file is cut to what a value holds.
    const int result = AssignValue(setting->GetValue().substr(0, MAX_LENGTH).c_str());
    // AssignValue marks new text as dirty, but text just taken from the file needs no writing. If
    // it was refused or corrected, file and value differ, and a later write counts as a repair.
    if (result == AV_UNCHANGED || result == AV_STORED)
        m_IsDirty = false;
    else
        m_IsRepairOfFile = true;
    return true;
}

void CWexSetting::WriteToIniFile()
{
    WriteToIniFile(false);
}

// Updates the file's copy in memory first, then the file itself. With a_KeepBack the value just
// joins the pending writes; otherwise it is written at once, together with what is already
// pending.
void CWexSetting::WriteToIniFile(bool a_KeepBack)
{
    if (!WexIsWritableIniEntry(m_Section, m_Name, m_Value))
    {
        WexReportIniWriteFailure(m_IniFileName);
        return;
    }
    CWexIniFile& file = CWexIniFileSystem::GetInstance().GetFile(m_IniFileName);
    file.StoreValue(m_Section, m_Name, m_Value);
    if (a_KeepBack || file.HasPendingWrites())
    {
        // One replacement of the file takes what it kept back with this value.
        file.AddPendingWrite(m_IniFileName, m_Section, m_Name, m_Value);
        if (!a_KeepBack)
            file.WritePending();
        return;
    }
    // Reached when nothing is pending, so a single entry can be written directly.
    if (WritePrivateProfileStringA(m_Section.c_str(), m_Name.c_str(), m_Value.c_str(),
                                   m_IniFileName.c_str()) == FALSE)
        WexReportIniWriteFailure(m_IniFileName);
}

// Writes when there is a value, it is dirty, and write-back is on or the call is forced.
void CWexSetting::WriteBackIfDue(bool a_Force)
{
    if (!m_HasValue || !m_IsDirty || !(m_WriteBack || a_Force))
        return;
    // Cleared before writing, so a write that fails is reported and not repeated until the setting
    // is marked dirty again.
    m_IsDirty = false;
    // Repairs are kept back while deferred defaults are active, unless a batch is open. Ordinary
    // changes are not kept back here.
    WriteToIniFile(m_IsRepairOfFile && CWexIniDeferredDefaults::IsActive() && !CWexIniBatch::IsOpen());
}

void CWexSetting::SetWriteBack(bool a_WriteBack)
{
    m_WriteBack = a_WriteBack;
    // Switching write-back on saves a change that was made while it was off.
    WriteBackIfDue(false);
}

void CWexSetting::SetChangeCallback(WexSettingCallback a_Callback)
{
    m_ChangeCallback = a_Callback;
    // The callback is called at once, so its owner starts with the current value without a
    // separate read.
    if (m_ChangeCallback)
        m_ChangeCallback(this);
}

int CWexSetting::GetInt() const
{
    // Parsed on the first request after a change. Text that parses to the marker value itself is
    // parsed on each call, with the same result.
    if (m_IntCache == INT_NOT_PARSED)
        m_IntCache = ParseInt(m_Value);
    return m_IntCache;
}

float CWexSetting::GetFloat() const
{
    // Zero doubles as "not parsed", so a setting of 0 or without a readable number is scanned on
    // each call and still returns 0.
    if (m_FloatCache == 0.0f)
    {
        bool failed = false;
        m_FloatCache = StringToFloat(m_Value, failed);
    }
    return m_FloatCache;
}

float CWexSetting::StringToFloat(const std::string& a_Text, bool& a_Failed)
{
    float value = 0.0f;
    // "nan" scans as a number but is none.
    a_Failed = std::sscanf(a_Text.c_str(), "%f", &value) != 1 || std::isnan(value);
    return a_Failed ? 0.0f : value;
}

void CWexSetting::SetDefaultIniFileName(const std::string& a_IniFileName)
{
    WEXASSERT(a_IniFileName.length() > 0);
    // Affects settings constructed from now on without a file name of their own.
    DefaultIniFileName() = a_IniFileName;
}

const std::string& CWexSetting::GetDefaultIniFileName()
{
    return DefaultIniFileName();
}

CWexSetting* CWexSetting::GetFirst()
{
    return MODULE_FirstSetting;
}

void CWexSetting::ResetForTests()
{
    DefaultIniFileName() = INITIAL_DEFAULT_INI_FILE;
    MODULE_WriteFailures = 0;
}

void CWexSetting::ResetCaches()
{
    m_FloatCache = 0.0f;
    m_IntCache = INT_NOT_PARSED;
}

void CWexSetting::LinkToSettingList()
{
    // Walks the links rather than the settings, so an empty list needs no special case: the first
    // link is then the list head itself.
    CWexSetting** link = &MODULE_FirstSetting;
    while (*link)
        link = &(*link)->m_NextSetting;
    *link = this;
    m_NextSetting = nullptr;
}

void CWexSetting::UnlinkFromSettingList()
{
    // Working on the link that points here lets the first setting be removed like any other. A
    // setting not in the list leaves it unchanged.
    for (CWexSetting** link = &MODULE_FirstSetting; *link; link = &(*link)->m_NextSetting)
        if (*link == this)
        {
            *link = m_NextSetting;
            return;
        }
}

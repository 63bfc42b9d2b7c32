#pragma once
// A setting: one named value bound to a key of an INI file, with a default. It reads
// its text from the parsed file when constructed, converts it to int, bool or float
// on request (the conversions are cached), checks every new text through two virtual
// operations and writes a changed value back with the profile-string write: at once
// while write-back is on, else when it is destroyed. A written value goes into the
// parsed file too, so that later settings of that key read it. The default of a key
// that the file lacks, or the repair of a value it holds unreadable, is kept back while
// a CWexIniDeferredDefaults lives. All live settings are chained in one global list in
// order of construction.

#include "WexObject.h"

#include <string>

class CWexSetting;
using WexSettingCallback = void (*)(CWexSetting* a_Setting);

class CWexSetting : public CWexObject
{
public:
    static constexpr size_t MAX_LENGTH = 512;

    // Results of AssignValue and SetValue.
    static constexpr int AV_UNCHANGED = 0;
    static constexpr int AV_STORED = 1;
    static constexpr int AV_CORRECTED = 3;
    static constexpr int AV_REFUSED = 4;

    // An empty file name means the default settings file.
    CWexSetting(const std::string& a_Name, const std::string& a_Section, int a_Default,
                const std::string& a_IniFileName = std::string(), WexSettingCallback a_Callback = nullptr);
    CWexSetting(const std::string& a_Name, const std::string& a_Section, float a_Default,
                const std::string& a_IniFileName = std::string(), WexSettingCallback a_Callback = nullptr);
    CWexSetting(const std::string& a_Name, const std::string& a_Section, const char* a_Default,
                const std::string& a_IniFileName = std::string(), WexSettingCallback a_Callback = nullptr);
    CWexSetting(const std::string& a_Name, const std::string& a_Section, const std::string& a_Default,
                const std::string& a_IniFileName = std::string(), WexSettingCallback a_Callback = nullptr);
    // Writes a pending value, even with write-back off.
    ~CWexSetting() override;

    CWexSetting(const CWexSetting&) = delete;
    CWexSetting& operator=(const CWexSetting&) = delete;

    // AssignValue, then the change callback when the text was stored.
    int SetValue(const std::string& a_String);
    int AssignValue(const char* a_String);

    // True when the file has the key.
    bool ReadFromIniFile(const std::string& a_IniFileName);
    // Written at once, with what the file keeps back.
    void WriteToIniFile();
    void WriteBackIfDue(bool a_Force);
    // Switching it on writes a pending value at once.
    void SetWriteBack(bool a_WriteBack);
    // A function is called once at once.
    void SetChangeCallback(WexSettingCallback a_Callback);

    int GetInt() const;
    bool GetBool() const { return GetInt() != 0; }
    float GetFloat() const;
    explicit operator int() const { return GetInt(); }
    explicit operator bool() const { return GetBool(); }
    explicit operator float() const { return GetFloat(); }

    // The text read with "%f"; a_Failed is set when it is no number.
    static float StringToFloat(const std::string& a_Text, bool& a_Failed);

    const std::string& GetValue() const { return m_Value; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetSection() const { return m_Section; }
    const std::string& GetIniFileName() const { return m_IniFileName; }
    CWexSetting* GetNextSetting() const { return m_NextSetting; }

    static void SetDefaultIniFileName(const std::string& a_IniFileName);
    static const std::string& GetDefaultIniFileName();
    static CWexSetting* GetFirst();

    // Tests: the default file back to ".\VEDUZUV.INI" and no failed write yet.
    static void ResetForTests();

protected:
    // The first step of a derived setting, which then calls Init and the rest itself.
    CWexSetting() = default;

    void Init(const std::string& a_Name, const std::string& a_Section, const std::string& a_IniFileName);

    // Called after a new text was stored; returns false when it corrected the value.
    virtual bool CheckValue() { return true; }
    // Called before a new text is stored; false refuses it.
    virtual bool IsValidText(const std::string&) { return true; }

private:
    void Construct(const std::string& a_Name, const std::string& a_Section, const std::string& a_Default,
                   const std::string& a_IniFileName, WexSettingCallback a_Callback);
    void ResetCaches();
    void WriteToIniFile(bool a_KeepBack);
    void LinkToSettingList();
    void UnlinkFromSettingList();

    std::string m_Value;
    std::string m_Name;
    std::string m_Section;
    std::string m_IniFileName;
    bool m_HasValue = false;
    bool m_IsDirty = false;
    // The pending value is a default or repair found on reading, not a value set.
    bool m_IsRepairOfFile = false;
    bool m_WriteBack = false;
    CWexSetting* m_NextSetting = nullptr;
    mutable float m_FloatCache = 0.0f;
    mutable int m_IntCache = INT_NOT_PARSED;
    WexSettingCallback m_ChangeCallback = nullptr;

    static constexpr int INT_NOT_PARSED = static_cast<int>(0x80000000u);
};

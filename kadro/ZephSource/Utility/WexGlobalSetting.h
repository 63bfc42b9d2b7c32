#pragma once
// A global integer setting of the default settings file behind an accessor: the
// setting is created on first use with write-back on, so a key missing from the file
// is written there with its default, and lives until DeleteAll. Declare it as a
// file-level static; it needs no construction at run time.

class CWexSetting;

class CWexGlobalSetting
{
public:
    constexpr CWexGlobalSetting(const char* a_Name, const char* a_Section, int a_Default)
        : m_Name(a_Name), m_Section(a_Section), m_Default(a_Default)
    {
    }
    CWexGlobalSetting(const CWexGlobalSetting&) = delete;
    CWexGlobalSetting& operator=(const CWexGlobalSetting&) = delete;

    CWexSetting& Get();

    // Deletes every setting created so far, at the end of a run and between tests; the
    // next use reads its file again.
    static void DeleteAll();

private:
    const char* m_Name;
    const char* m_Section;
    int m_Default;
    CWexSetting* m_Setting = nullptr;
    CWexGlobalSetting* m_NextCreated = nullptr;
};

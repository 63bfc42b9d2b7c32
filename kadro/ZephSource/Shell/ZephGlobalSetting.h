#pragma once
// A setting shared by several parts of the program behind an accessor function: made
// by its factory on first use, with write-back on (a key missing from its file is
// written there with its default at once), and kept until DeleteAll. Declare
// it as a static of the accessor; it needs no construction at run time.

class CWexSetting;

class CZephGlobalSetting
{
public:
    using Factory = CWexSetting* (*)();

    constexpr explicit CZephGlobalSetting(Factory a_Create) : m_Create(a_Create) {}
    CZephGlobalSetting(const CZephGlobalSetting&) = delete;
    CZephGlobalSetting& operator=(const CZephGlobalSetting&) = delete;

    CWexSetting& Get();

    // Deletes every setting made so far, at the end of a run and between tests; the
    // next use reads its file again.
    static void DeleteAll();

private:
    Factory m_Create;
    CWexSetting* m_Setting = nullptr;
    CZephGlobalSetting* m_NextCreated = nullptr;
};

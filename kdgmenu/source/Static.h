#pragma once
// The static defaults of the menu: the settings new players start with (from
// "Settings\static.ini") and the names of the keys ([InputKeys] of "settings\menu.ini").

#include "BaseData.h"
#include "GameSettings.h"

#include <memory>
#include <string>
#include <vector>

// A keyboard key: the key code the keyboard events report, and its shown name.
struct TGameKey
{
    int32_t ScanCode = 0;
    std::string Name;
};

class TScanCodeList
{
public:
    // Reads [InputKeys] NrKeys and "Key1".."Key<NrKeys>" ("name,scan code"; empty texts
    // skipped). A text without a comma raises the list index error, a scan code that
    // is not decimal the conversion error.
    TScanCodeList();

    int Count() const { return static_cast<int>(m_Keys.size()); }
    const TGameKey& Key(int a_Index) const { return m_Keys.at(static_cast<size_t>(a_Index)); }
    // The first key with that scan code; empty when none has it.
    std::string GetKeyName(int32_t a_ScanCode) const;
    // The first key of that name ignoring case; 0 when none.
    int32_t GetScanCode(const std::string& a_Name) const;

private:
    std::vector<TGameKey> m_Keys;
};

class TStatic : public TDataObject
{
public:
    TStatic();

    // The default settings of [DEFAULTSETTINGS] in a_Path ("problem reading
    // static.ini" in the trace when that fails, and the failure passed on).
    void LoadFromIniFile(const std::string& a_Path);

    const TSettings& Settings() const { return m_Settings; }
    const TScanCodeList& Keys() const { return m_Keys; }

protected:
    void DumpValues() override {}

private:
    TSettings m_Settings;
    TScanCodeList m_Keys;
};

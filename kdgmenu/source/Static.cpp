/*
 * Loads the key names and the default player settings from two ini files. The key list is read
 * while a TStatic is being constructed, whereas the settings wait for a separate call to
 * LoadFromIniFile. Key lookups are linear searches in file order, so the first of several matching
 * entries wins.
 */
#include "Static.h"

#include "CoolBug.h"
#include "IniStuff.h"
#include "MenuUtils.h"

#include "crt/Compare.h"

namespace
{
// One key for each key code at most.
constexpr int32_t MAXIMUM_KEYS = 256;

// [InputKeys] NrKeys, bounded: a count outside 0 to MAXIMUM_KEYS is traced and the nearer
// limit taken.
int32_t KeyCount(vcl::TIniFile& a_File)
{
    const int32_t count = a_File.ReadInteger("InputKeys", "NrKeys", 0);
    if (count >= 0 && count <= MAXIMUM_KEYS)
        return count;
    Debug().WriteMessage(vcl::Format("NrKeys %d out of range (0..%d)", count, MAXIMUM_KEYS));
    return count < 0 ? 0 : MAXIMUM_KEYS;
}

// Gives one part more than there are commas, empty ones included: "A,30" gives "A" and "30", "A,"
// gives "A" and an empty text, and a text without a comma comes back whole.
std::vector<std::string> SplitAtCommas(const std::string& a_Text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = a_Text.find(','); comma != std::string::npos; comma = a_Text.find(',', start))
    {
        parts.push_back(a_Text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(a_Text.substr(start));
    return parts;
}

} // namespace

TScanCodeList::TScanCodeList()
{
    Debug().InProc("TScanCodeList.Create", 0);
    vcl::TIniFile file(AppPath() + MENU_INI_NAME);
    const int32_t count = KeyCount(file);
    // The ini keys count from 1. Skipped entries leave no gap in m_Keys, so an index in the list
    // need not match the number in the file.
    for (int32_t n = 1; n <= count; ++n)
    {
        const std::string text = file.ReadString("InputKeys", "Key" + std::to_string(n), "");
        if (text.empty())
            continue;
        const std::vector<std::string> parts = SplitAtCommas(text);
        // Checked before parts[1] is used. Parts after the second are ignored.
        if (parts.size() < 2)
            throw vcl::EListError("List index out of bounds (1)");
        m_Keys.push_back(TGameKey{vcl::StrToInt(parts[1]), parts[0]});
    }
    Debug().ExitProc();
}

std::string TScanCodeList::GetKeyName(int32_t a_ScanCode) const
{
    for (const TGameKey& key : m_Keys)
    {
        if (key.ScanCode == a_ScanCode)
            return key.Name;
    }
    return {};
}

int32_t TScanCodeList::GetScanCode(const std::string& a_Name) const
{
    for (const TGameKey& key : m_Keys)
    {
        if (crt::EqualNoCase(key.Name, a_Name))
            return key.ScanCode;
    }
    // 0 stands for "not found", so a caller cannot tell it from a key listed with code 0.
    return 0;
}

TStatic::TStatic()
{
    // Members are constructed before this body runs, so the key list has already been read and
    // traced by now.
    Debug().InProc("TStatic.Create", TRACE_ONE_LINE);
}

void TStatic::LoadFromIniFile(const std::string& a_Path)
{
    TSafeIniFile file(a_Path);
    try
    {
        m_Settings.LoadDefaults(file);
    }
    catch (...)
    {
        Debug().WriteMessage("problem reading static.ini");
        // The trace only adds a note; the caller still gets the original exception.
        throw;
    }
}

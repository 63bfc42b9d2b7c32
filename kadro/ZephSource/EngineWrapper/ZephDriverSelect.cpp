/*
 * Walks the engine's drivers and their modes into one table shared by the module, then answers
 * searches on it with row and mode indices. ZephQueryDrivers has to run first: it fills the rows
 * through ReadDriver and ReadModes and sets the row count that bounds the later searches. Until
 * then the count is 0, so the name searches give -1 and the automatic driver choice fails. The
 * choosing functions start nothing; they hand back indices to be looked up with ZephGetDriverInfo.
 * With the driver debug setting on, the steps of the query and of the automatic choice are traced.
 */
#include "ZephDriverSelect.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"

#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// The order matters: ZephAutoSelectBestMode takes neighbours in this array as the nearest sizes,
// so a new mode has to go in at its place by size.
const std::array<const char*, 12> ZephStandardModes = {"320x200", "320x240",  "400x300",  "512x384",
                                                       "640x400", "640x480",  "720x480",  "720x576",
                                                       "800x600", "1024x768", "1152x864", "1280x1024"};

namespace
{
// Longest name kept in the table, in characters; longer ones are cut, and a stored name that was
// cut no longer equals the full one in a search.
constexpr size_t MAX_NAME_LENGTH = 127;

std::array<CZephDriverInfo, ZEPH_MAX_DRIVERS> MODULE_KyrrexDrivers;
// Rows from this index on are not valid, even if an earlier, longer query left data in them.
int MODULE_KyrrexDriverCount = 0;

bool TracesDriver()
{
    return GET_GLOBAL_SETTING_DebugDriver().GetInt() != 0;
}

std::string UpperCase(std::string a_Text)
{
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can give.
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::toupper(a_Char)); });
    return a_Text;
}

bool Contains(const std::string& a_Text, const char* a_Part)
{
    return a_Text.find(a_Part) != std::string::npos;
}

bool IsRow(int a_Row)
{
    return a_Row >= 0 && a_Row < MODULE_KyrrexDriverCount;
}

// Passing null asks for the first mode and passing a mode asks for the one after it. The walk ends
// at a null mode or after ZEPH_MAX_MODES entries, so j is both the next free index and, at the
// end, the count.
void ReadModes(kyDriver* a_Driver, CZephDriverInfo& a_Info)
{
    int j = 0;
    for (kyDriver_Mode* mode = kySystem_GetNextMode(a_Driver, nullptr); mode && j < ZEPH_MAX_MODES;
         mode = kySystem_GetNextMode(a_Driver, mode), ++j)
    {
        const char* modeName = nullptr;
        kySystem_GetName(mode, &modeName);
        WEXASSERT(modeName != 0 && strlen( modeName ) <= 128);
        a_Info.m_Mode[j] = mode;
        a_Info.m_ModeName[j] = std::string(modeName).substr(0, MAX_NAME_LENGTH);
        if (TracesDriver())
            WexTrace("    found DriverMode[ %d ]: m_ModeName = '%s'", j, a_Info.m_ModeName[j].c_str());
    }
    a_Info.m_NrModes = j;
}

// Fills one row. The names are upper-cased first because Contains is case-sensitive, while
// m_SystemName and m_DriverName keep the reported spelling.
void ReadDriver(int a_Row, kyDriver* a_Driver, CZephDriverInfo& a_Info)
{
    // Clears what an earlier query left in the row, so no old mode or flag survives.
    a_Info = CZephDriverInfo();
    const char* driverName = nullptr;
    kySystem_GetName(a_Driver, &driverName);
    WEXASSERT(driverName!=0 && strlen(driverName) <= 128);
    WEXASSERT(strlen( driverName ) < 128);
    // The kind is told from an upper-cased copy of at most 128 characters.
    char tmp[129] = {};
    // At most 128 characters are copied into the zeroed 129, so the last byte stays 0 and ends the
    // string.
    std::strncpy(tmp, driverName, sizeof(tmp) - 1);
    WEXASSERT(strlen( tmp ) < sizeof( tmp ));
    const std::string name = UpperCase(tmp);
    const char* driverFileName = nullptr;
    kySystem_GetDriverFileName(a_Driver, &driverFileName);
    WEXASSERT(driverFileName != 0);
    const std::string fileName = UpperCase(driverFileName);

    a_Info.m_Driver = a_Driver;
    a_Info.m_IsSoftware = Contains(name, "SOFTWARE");
    // Windowed is told for software drivers alone; a hardware driver with WINDOW in its name keeps
    // the flag false.
    a_Info.m_IsWindowed = a_Info.m_IsSoftware && Contains(name, "WINDOW");
    // RGB is read from the library's file name, unlike the software and primary marks, which come
    // from the driver's own name.
    a_Info.m_IsRGB = Contains(fileName, "RGB");
    const int driverNr = kySystem_GetDriverDllIndex(a_Driver);
    WEXASSERT(driverNr>=0 && driverNr < 4);
    // The library names do not tell the kind, so the library's place does as well.
    a_Info.m_IsGlide = Contains(fileName, "GLIDE") || driverNr == KY_DRIVERDLL_GLIDE;
    a_Info.m_IsD3D =
        Contains(fileName, "D3D") || driverNr == KY_DRIVERDLL_D3D || driverNr == KY_DRIVERDLL_D3DRGB;
    // Needs m_IsD3D from the statement before. "PRIMA" in the name of another kind of driver is
    // ignored.
    a_Info.m_IsD3DPrimary = a_Info.m_IsD3D && Contains(name, "PRIMA");
    a_Info.m_SystemName = driverName;
    a_Info.m_DriverNumber = driverNr;
    // The cut comes after the prefix is added, so "RGB " uses up 4 of the 127 characters.
    a_Info.m_DriverName = (std::string(a_Info.m_IsRGB ? "RGB " : "") + driverName).substr(0, MAX_NAME_LENGTH);
    if (TracesDriver())
        WexTrace("QueryDrivers(): found Driver[ %d ]: m_DriverName = '%s', m_DriverNumber = %d", a_Row,
                 a_Info.m_DriverName.c_str(), a_Info.m_DriverNumber);
    ReadModes(a_Driver, a_Info);
}

void TraceChoice(const char* a_Format, int a_Row)
{
    if (TracesDriver())
        WexTrace(a_Format, a_Row, MODULE_KyrrexDrivers[a_Row].m_SystemName.c_str());
}

int StandardModeIndex(const char* a_Name)
{
    for (size_t i = 0; i < ZephStandardModes.size(); ++i)
        if (WexCompareNoCase(ZephStandardModes[i], a_Name) == CR_EQUAL)
            return static_cast<int>(i);
    return -1;
}
} // namespace

// a_DriverSystem is written even on failure, where it becomes null. The count is set after the
// walk, and a walk that finds nothing sets it to 0 and gives false.
bool ZephQueryDrivers(kyEngine* a_Engine, kyDriver_System*& a_DriverSystem)
{
    a_DriverSystem = kyEngine_GetDriverSystem(a_Engine);
    if (!a_DriverSystem)
    {
        WexLogError(__FILE__, __LINE__, "CZephEngine::QueryDrivers(): kyEngine_GetDriverSystem() fails");
        return false;
    }
    int row = 0;
    for (kyDriver* driver = kySystem_GetNextDriver(a_DriverSystem, nullptr); driver && row < ZEPH_MAX_DRIVERS;
         driver = kySystem_GetNextDriver(a_DriverSystem, driver), ++row)
        ReadDriver(row, driver, MODULE_KyrrexDrivers[row]);
    MODULE_KyrrexDriverCount = row;
    return MODULE_KyrrexDriverCount > 0;
}

int ZephGetDriverCount()
{
    return MODULE_KyrrexDriverCount;
}

// The row must be below the current count. The reference points into the shared table, so the next
// query changes what it shows.
const CZephDriverInfo& ZephGetDriverInfo(int a_Row)
{
    WEXASSERT(IsRow(a_Row));
    return MODULE_KyrrexDrivers[a_Row];
}

// One pass keeps the best row so far and replaces it only for a stated preference, so equal
// drivers leave the earlier one in place. With full-screen software in row 0, a primary Direct3D
// driver in row 1 and a secondary one of the same RGB kind in row 2, best goes 0, 1, 2. On failure
// a_Row is left as it was.
bool ZephAutoSelectBestDriver(int& a_Row)
{
    int best = -1;
    for (int i = 0; i < MODULE_KyrrexDriverCount; ++i)
    {
        const CZephDriverInfo& driver = MODULE_KyrrexDrivers[i];
        if (driver.m_IsWindowed)
        {
            TraceChoice(
                "CZephEngine::AutoSelectBestDriver(): auto-select; reject driver[ %d ] (%s) because it is "
                "windowed",
                i);
            continue;
        }
        // A driver with a single mode is passed over even when no other driver is left.
        if (driver.m_NrModes < 2)
        {
            if (TracesDriver())
                WexTrace(
                    "CZephEngine::AutoSelectBestDriver(): auto-select; reject driver[ %d ] (%s) with only %d "
                    "modes",
                    i, driver.m_SystemName.c_str(), driver.m_NrModes);
            continue;
        }
        if (best == -1)
        {
            TraceChoice(
                "CZephEngine::AutoSelectBestDriver(): auto-select; consider as first candidate: driver[ %d ] "
                "(%s)",
                i);
            best = i;
            continue;
        }
        const CZephDriverInfo& current = MODULE_KyrrexDrivers[best];
        // Tested one way only: a software driver listed later does not replace a hardware
        // candidate.
        if (current.m_IsSoftware && !driver.m_IsSoftware)
        {
            TraceChoice(
                "CZephEngine::AutoSelectBestDriver(): auto-select; prefer driver[ %d ] (%s) because it is "
                "not software.",
                i);
            best = i;
        }
        else if (current.m_IsD3D && driver.m_IsD3D && current.m_IsRGB == driver.m_IsRGB &&
                 current.m_IsD3DPrimary && !driver.m_IsD3DPrimary)
        {
            TraceChoice(
                "CZephEngine::AutoSelectBestDriver(): auto-select; prefer driver[ %d ] (%s) because it is "
                "not primary.",
                i);
            best = i;
        }
    }
    if (best == -1)
    {
        WexLogError(__FILE__, __LINE__, "CZephEngine::AutoSelectBestDriver(): auto-select fails");
        return false;
    }
    a_Row = best;
    return true;
}

// Tries the wanted mode first, then widens the search one step at a time on both sides of it. When
// nothing matches, a_Mode is -1 from the last ZephFindMode.
bool ZephAutoSelectBestMode(int a_Row, int& a_Mode, const char* a_SoftwareMode, const char* a_HardwareMode)
{
    const CZephDriverInfo& driver = ZephGetDriverInfo(a_Row);
    if (TracesDriver())
        WexTrace("CZephEngine::AutoSelectBestMode() : looking for mode '%s' or '%s' in driver '%s'",
                 a_SoftwareMode, a_HardwareMode, driver.m_SystemName.c_str());
    const char* wanted = driver.m_IsSoftware ? a_SoftwareMode : a_HardwareMode;
    if (ZephFindMode(a_Row, a_Mode, wanted))
        return true;
    const int startIndex = StandardModeIndex(wanted);
    // When the driver lacks the wanted mode, its text must be one of the standard names, since the
    // search needs a starting place.
    WEXASSERT(startIndex != -1);
    const int count = static_cast<int>(ZephStandardModes.size());
    // From "640x480", index 5, k = 1 tries index 4 "640x400" and then 6 "720x480"; k = 2 tries 3
    // "512x384" and then 7 "720x576". At equal distance the smaller mode comes first.
    for (int k = 1; k <= count; ++k)
        for (int index : {startIndex - k, startIndex + k})
        {
            // The remainder of a negative number is negative in C++, so count is added before the
            // second remainder: index -1 gives -1 + 12 = 11, and index 12 gives 0.
            const char* name = ZephStandardModes[((index % count) + count) % count];
            if (TracesDriver())
                WexTrace("CZephEngine::AutoSelectBestMode() : try nearest mode '%s'", name);
            if (ZephFindMode(a_Row, a_Mode, name))
                return true;
        }
    return false;
}

// Matches part of a name and is case-sensitive, so "640x480" also finds a longer name such as
// "640x480x16". ZephFindModeByName is the one for whole names.
bool ZephFindMode(int a_DriverNr, int& a_Mode, const char* a_ModeDescription)
{
    WEXASSERT(a_DriverNr >= 0 && a_DriverNr < MODULE_KyrrexDriverCount);
    WEXASSERT(a_ModeDescription!=0);
    const CZephDriverInfo& driver = MODULE_KyrrexDrivers[a_DriverNr];
    for (int j = 0; j < driver.m_NrModes; ++j)
        if (Contains(driver.m_ModeName[j], a_ModeDescription))
        {
            if (TracesDriver())
                WexTrace("CZephEngine::FindMode() : found mode[ %d ] '%s' in driver '%s'", j,
                         driver.m_ModeName[j].c_str(), driver.m_SystemName.c_str());
            a_Mode = j;
            return true;
        }
    if (TracesDriver())
        WexTrace("CZephEngine::FindMode() : cannot find mode '%s' in driver '%s'", a_ModeDescription,
                 driver.m_SystemName.c_str());
    a_Mode = -1;
    return false;
}

// Compares with the shown name, so an RGB driver is found only with its "RGB " prefix.
int ZephFindDriverByName(const std::string& a_Name)
{
    for (int i = 0; i < MODULE_KyrrexDriverCount; ++i)
        if (WexCompareNoCase(MODULE_KyrrexDrivers[i].m_DriverName, a_Name) == CR_EQUAL)
            return i;
    return -1;
}

int ZephFindModeByName(int a_DriverNumber, const std::string& a_Name)
{
    WEXASSERT(a_DriverNumber >= 0 && a_DriverNumber < MODULE_KyrrexDriverCount);
    const CZephDriverInfo& driver = MODULE_KyrrexDrivers[a_DriverNumber];
    for (int j = 0; j < driver.m_NrModes; ++j)
        if (WexCompareNoCase(driver.m_ModeName[j], a_Name) == CR_EQUAL)
            return j;
    return -1;
}

// Answers 0 for a row outside the table instead of asserting. Windowed rows are also software
// rows, so the hardware test may come first.
int ZephDialogPreferredMode(int a_Row)
{
    if (!IsRow(a_Row))
        return 0;
    const CZephDriverInfo& driver = MODULE_KyrrexDrivers[a_Row];
    if (!driver.m_IsSoftware)
        return ZephBestModeMatch(a_Row, "640", "480");
    if (driver.m_IsWindowed)
        return 0;
    return ZephBestModeMatch(a_Row, "320", "240");
}

// A mode scores one point for each text its name contains, 0 to 2. For "640" and "480", "640x400"
// scores 1 and "640x480" scores 2 and wins.
int ZephBestModeMatch(int a_Row, const char* a_First, const char* a_Second)
{
    if (!IsRow(a_Row))
        return 0;
    const CZephDriverInfo& driver = MODULE_KyrrexDrivers[a_Row];
    int best = 0;
    int bestScore = 0;
    for (int j = 0; j < driver.m_NrModes; ++j)
    {
        const int score =
            int(Contains(driver.m_ModeName[j], a_First)) + int(Contains(driver.m_ModeName[j], a_Second));
        // A strict comparison keeps the first of equal scores, and a score of 0 never replaces the
        // default mode 0.
        if (score > bestScore)
        {
            best = j;
            bestScore = score;
        }
    }
    return best;
}

void ZephResetDriverTableForTests()
{
    MODULE_KyrrexDrivers.fill(CZephDriverInfo());
    MODULE_KyrrexDriverCount = 0;
}

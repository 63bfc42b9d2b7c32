// The driver and mode choice without the driver table and its dialog: the first driver
// the engine found, in the mode named by the setting Engine Mode when the driver offers
// it, else 640x480, else its first mode. The choice is written back to Engine Driver
// and Engine Mode.
#include "ZephEngine.h"

#include "WexCompare.h"
#include "WexLog.h"
#include "WexSetting.h"

#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
constexpr const char* MODULE_PreferredMode = "640x480";

std::string UpperCase(std::string a_Text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::toupper(a_Char)); });
    return a_Text;
}

bool Contains(const std::string& a_Text, const char* a_Part)
{
    return a_Text.find(a_Part) != std::string::npos;
}

kyDriver_Mode* FindModeByName(kyDriver* a_Driver, const std::string& a_Name)
{
    // A null mode starts the walk and a null result ends it. The first match wins, ignoring case,
    // and modes whose name cannot be read are passed over.
    for (kyDriver_Mode* mode = kySystem_GetNextMode(a_Driver, nullptr); mode;
         mode = kySystem_GetNextMode(a_Driver, mode))
    {
        const char* name = nullptr;
        if (kySystem_GetName(mode, &name) && WexCompareNoCase(a_Name, name) == CR_EQUAL)
            return mode;
    }
    return nullptr;
}
} // namespace

bool CZephEngine::SelectDevice(bool& a_UserAbort)
{
    CWexSetting driverSetting("Driver", "Engine", "");
    CWexSetting modeSetting("Mode", "Engine", "");
    // Nothing below sets this to true, as no dialog is shown that a user could cancel.
    a_UserAbort = false;
    if (m_Engine == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "CZephEngine::SelectDevice(): TestKyrrexObject() fails");
        return false;
    }
    m_DriverSystem = kyEngine_GetDriverSystem(m_Engine);
    // A missing driver system leaves driver null, and a missing driver leaves mode null, so the
    // single check on mode below covers all three failures.
    kyDriver* driver = m_DriverSystem ? kySystem_GetNextDriver(m_DriverSystem, nullptr) : nullptr;
    kyDriver_Mode* mode = driver ? FindModeByName(driver, modeSetting.GetValue()) : nullptr;
    if (driver && mode == nullptr)
        mode = FindModeByName(driver, MODULE_PreferredMode);
    if (driver && mode == nullptr)
        mode = kySystem_GetNextMode(driver, nullptr);
    if (mode == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "CZephEngine::SelectDevice(): QueryDrivers() fails");
        return false;
    }

    // Empty defaults keep the string constructions below valid if a query leaves its pointer
    // unset.
    const char* driverName = "";
    const char* driverFileName = "";
    const char* modeName = "";
    kySystem_GetName(driver, &driverName);
    kySystem_GetDriverFileName(driver, &driverFileName);
    kySystem_GetName(mode, &modeName);
    const std::string name = UpperCase(driverName);
    const std::string fileName = UpperCase(driverFileName);
    // The choice is stored only once a mode is certain; on failure the earlier driver and mode
    // members stay as they were.
    m_Driver = driver;
    m_Mode = mode;
    m_DriverNumber = kySystem_GetDriverDllIndex(driver);
    // Software and windowed are read from the driver's name, the other kinds from its file name.
    // The texts are in upper case because the search is case-sensitive. "WINDOW" counts only
    // together with "SOFTWARE".
    m_DriverIsSoftware = Contains(name, "SOFTWARE");
    m_DriverIsWindowed = m_DriverIsSoftware && Contains(name, "WINDOW");
    m_DriverIsRGB = Contains(fileName, "RGB");
    m_DriverIsGlide = Contains(fileName, "GLIDE");
    m_DriverIsD3D = Contains(fileName, "D3D");
    // Saved in the driver's own spelling, not in upper case. This setting is only written here and
    // does not affect the choice, whereas the saved mode is the first one looked for.
    driverSetting.SetValue(std::string(m_DriverIsRGB ? "RGB " : "") + driverName);
    modeSetting.SetValue(modeName);
    return true;
}

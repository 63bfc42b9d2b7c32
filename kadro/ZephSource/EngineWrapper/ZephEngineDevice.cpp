// The choice of the rendering driver and its display mode: forced windowed, automatic,
// or by the user in the dialog; the choice is written back to Engine Driver and Engine
// Mode, where the dialog finds it next time.
#include "ZephDebugSwitches.h"
#include "ZephDriverSelect.h"
#include "ZephDriverSelectDialog.h"
#include "ZephEngine.h"
#include "ZephGlobalSettings.h"

#include "WexAssert.h"
#include "WexLog.h"
#include "WexSetting.h"
#include "WexTrace.h"

namespace
{
// Both ranges are inclusive and are checked only by the asserts of the automatic branch in
// SelectDevice().
constexpr int MIN_QUALITY = 0;
constexpr int MAX_QUALITY = 3;
constexpr int MIN_DISPLAYMODE = 0;
constexpr int MAX_DISPLAYMODE = 2;
constexpr const char* MODULE_SoftwareMode = "320x200";
constexpr const char* MODULE_HardwareMode = "640x480";

bool TracesDriver()
{
    return GET_GLOBAL_SETTING_DebugDriver().GetInt() != 0;
}

// Always returns false, so that a failing step can log and leave in one return statement. The
// caller passes its own __LINE__, since one taken here would be the same for each failure.
bool Fail(int a_Line, const char* a_Text)
{
    WexLogError(__FILE__, a_Line, a_Text);
    return false;
}

// Searches in table order and returns a row number, not a driver handle. Rows full screen,
// windowed, windowed give 1; no windowed row, or an empty table, gives -1.
int FirstWindowedDriver()
{
    for (int row = 0; row < ZephGetDriverCount(); ++row)
        if (ZephGetDriverInfo(row).m_IsWindowed)
            return row;
    return -1;
}
} // namespace

// Needs the engine from kyEngine_Create(). One of three branches picks a driver row and a mode
// index, which are then checked and copied to the members. A false return leaves m_Driver, m_Mode
// and the two settings as they were; a_UserAbort is true only when the dialog ended without a
// choice, which lets Init() tell that from an error.
bool CZephEngine::SelectDevice(bool& a_UserAbort)
{
    CWexSetting driverSetting("Driver", "Engine", "");
    CWexSetting modeSetting("Mode", "Engine", "");
    a_UserAbort = false;
    if (m_Engine == nullptr)
        return Fail(__LINE__, "CZephEngine::SelectDevice(): TestKyrrexObject() fails");
    if (!ZephQueryDrivers(m_Engine, m_DriverSystem))
        return Fail(__LINE__, "CZephEngine::SelectDevice(): QueryDrivers() fails");

    // Both are indices, the driver into the driver table and the mode into that driver's own
    // modes; -1 means nothing chosen yet.
    int driver = -1;
    int mode = -1;
    if (GET_GLOBAL_SETTING_DisplayForceSelectWindowedMode().GetInt() != 0)
    {
        driver = FirstWindowedDriver();
        // The first mode is enough here: for a windowed driver UpdateModeSize() later takes the
        // size from the window's client area.
        mode = 0;
        if (TracesDriver())
            WexTrace("CZephEngine::SelectDevice(): Forced to select Windowed driver [%d]", driver);
        if (driver == -1)
            return Fail(__LINE__, "CZephEngine::SelectDevice(): Cannot find a Windowed driver.");
    }
    else if (GET_GLOBAL_SETTING_DisplayAutoSelectDriver().GetInt() != 0 && m_AutoSelectDriverAllowed)
    {
        if (TracesDriver())
            WexTrace("CZephEngine::SelectDevice(): proceeding with automatic selection; quality %d",
                     GET_GLOBAL_SETTING_DisplayQuality().GetInt());
        WEXASSERT((int) GET_GLOBAL_SETTING_DisplayQuality() >= MIN_QUALITY && (int) GET_GLOBAL_SETTING_DisplayQuality() <= MAX_QUALITY);
        WEXASSERT((int) GET_GLOBAL_SETTING_DisplayMode() >= MIN_DISPLAYMODE && (int) GET_GLOBAL_SETTING_DisplayMode() <= MAX_DISPLAYMODE);
        m_DisplayMode = GET_GLOBAL_SETTING_DisplayMode().GetInt();
        // The driver has to be settled first, because the mode is searched among that driver's
        // modes.
        if (!ZephAutoSelectBestDriver(driver))
            return Fail(__LINE__, "CZephEngine::SelectDevice(): AutoSelectBestDriver() fails");
        if (!ZephAutoSelectBestMode(driver, mode, MODULE_SoftwareMode, MODULE_HardwareMode))
            return Fail(__LINE__, "CZephEngine::SelectDevice(): AutoSelectBestMode() fails");
    }
    else
    {
        if (TracesDriver())
            WexTraceString("CZephEngine::SelectDevice(): proceeding with manual selection");
        driver = ZephFindDriverByName(driverSetting.GetValue());
        if (driver == -1)
        {
            // The stored driver name matches no row, so the dialog opens on the first driver and
            // the middle of its modes: 7 modes give index 3, a single mode gives 0.
            driver = 0;
            mode = ZephGetDriverInfo(0).m_NrModes / 2;
        }
        else
            mode = ZephFindModeByName(driver, modeSetting.GetValue());
        if (!ZephRunSelectDeviceDialog(m_hInstance, m_hWnd, driver, mode))
        {
            a_UserAbort = true;
            return false;
        }
    }

    if (TracesDriver())
        WexTrace("CZephEngine::SelectDevice(): result: driver=%d, mode=%d", driver, mode);
    if (driver < 0 || driver >= ZephGetDriverCount())
        WexGetAssertFunction()(
            "MODULE_DialogResultDriver >= 0 && MODULE_DialogResultDriver < MODULE_KyrrexDriverCount",
            __FILE__, __LINE__, std::string());
    // The row is fetched before the mode check because the upper limit for the mode is that row's
    // own mode count.
    const CZephDriverInfo& row = ZephGetDriverInfo(driver);
    if (mode < 0 || mode >= row.m_NrModes)
        WexGetAssertFunction()("MODULE_DialogResultMode >= 0 && MODULE_DialogResultMode < "
                               "MODULE_KyrrexDrivers[ MODULE_DialogResultDriver ].m_NrModes",
                               __FILE__, __LINE__, std::string());
    if (TracesDriver())
        WexTrace("CZephEngine::SelectDevice(): result: driver='%s', mode='%s'", row.m_SystemName.c_str(),
                 row.m_ModeName[mode].c_str());

    m_Driver = row.m_Driver;
    m_Mode = row.m_Mode[mode];
    m_DriverIsSoftware = row.m_IsSoftware;
    m_DriverIsWindowed = row.m_IsWindowed;
    m_DriverIsRGB = row.m_IsRGB;
    m_DriverIsGlide = row.m_IsGlide;
    m_DriverIsD3D = row.m_IsD3D;
    m_DriverNumber = row.m_DriverNumber;
    // Names are stored because a row number could mean another driver once the set of available
    // drivers changes. Forced and automatic choices are stored too, so they also become the
    // dialog's next preselection.
    driverSetting.SetValue(row.m_DriverName);
    modeSetting.SetValue(row.m_ModeName[mode]);
    return true;
}

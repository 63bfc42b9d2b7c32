// The start of the engine wrapper: the engine on the main window, the driver and mode,
// the cameras, the mouse, the sound system and the managers.
#include "ZephActorDefMgr.h"
#include "ZephBitmapMgr.h"
#include "ZephCrashGuard.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGlobalSettings.h"
#include "ZephSoundSystem.h"

#include "WexCriticalSection.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexTrace.h"

#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"

namespace
{
constexpr const char* MODULE_ApplicationName = "Kadro Nachtmoor";
constexpr const char* MODULE_SetDriverAndMode = "kyEngine_SetDriverAndMode()";
// Registered, so that every sub level adds it to its world with the other textures.
CZeph3DBitmapFileName MODULE_HideFogBitmapFileName(ZEPH_BITMAPS_FOLDER, "hidefog.bmp", nullptr, false, 0,
                                                   true);
constexpr int MIN_QUALITY = 0;
constexpr int MAX_QUALITY = 3;

bool TracesDriver()
{
    return GET_GLOBAL_SETTING_DebugDriver().GetInt() != 0;
}

void TraceDriver(const char* a_Text)
{
    if (TracesDriver())
        WexTraceString(a_Text);
}

void ReportError(int a_Line, const std::string& a_Text)
{
    WexLogError(__FILE__, a_Line, a_Text);
}
} // namespace

bool CZephEngine::CheckDriverSafety(int a_DriverNr, bool a_MayDisable)
{
    return ZephCheckDriverSafety(a_DriverNr, a_MayDisable);
}

// The order matters: driver DLLs are disabled and the probe callback is set before the engine is
// created, the device is chosen from the created engine, and cameras, mouse and managers follow
// once the mode's size is known. Each failure on the way returns false with m_Initialized still
// false; a second call after success trips the assert.
bool CZephEngine::Init(HINSTANCE a_Instance, CWexMainWindow& a_MainWindow, bool& a_UserAbort)
{
    // The cursor clipping has a separate setting for each kind of display, off by default in full
    // screen and on by default in a window. Which one applies is known only after SelectDevice().
    const bool clipFullScreen = CWexSetting("ClipMouseCursorNonWindowedMode", "Engine", 0).GetInt() != 0;
    const bool clipWindowed = CWexSetting("ClipMouseCursorWindowedMode", "Engine", 1).GetInt() != 0;
    a_UserAbort = false;
    WEXASSERT(! m_Initialized);
    m_hWnd = a_MainWindow.GetHWnd();
    m_hInstance = a_Instance;

    DisableDriverDllsForAutoSelection();
    if (TracesDriver())
    {
        WexTraceString("CZephEngine::Init(): overview of disabled/enabled drivers:");
        for (int dll = 0; dll < KY_DRIVERDLL_COUNT; ++dll)
            WexTrace("  Kyrrex Driver[ %d ] = %s", dll,
                     kySystem_IsDriverDllEnabled(dll) ? "Enabled" : "Disabled");
    }

    // Set before kyEngine_Create(), so that the callback is already in place for any probing done
    // during the creation.
    kySystem_SetDriverProbeCallback(DriverQueryCallBackEngineCreate);
    m_Engine = kyEngine_Create(m_hWnd, MODULE_ApplicationName, ZEPH_DRIVER_FOLDER, KY_ENGINE_VERSION);
    if (m_Engine == nullptr)
    {
        ReportError(__LINE__, "kyEngine_Create() fails");
        return false;
    }
    if (!SelectDevice(a_UserAbort))
    {
        // An abort by the user is logged but leaves the DisplayMessage setting alone; only a real
        // failure stores a driver failure text there.
        if (a_UserAbort)
        {
            ReportError(__LINE__, "SelectDevice() fails (User Abort)");
            return false;
        }
        GET_GLOBAL_SETTING_DisplayMessage().SetValue(ZephGetDriverFailureText(KY_DRIVERDLL_SOFTWARE));
        ReportError(__LINE__, "SelectDevice() fails");
        return false;
    }
    // The flag follows the driver that SelectDevice() has just chosen, and is set before that
    // driver is started.
    if (m_DriverIsRGB)
        kyEngine_EnableRenderFlags(KY_RENDERFLAG_RGBLIGHTING);
    SetShowFrameStats(false);

    // The start is reported before the driver runs and the outcome after it. If the program dies
    // in between, the start report is left without an outcome.
    DriverQueryCallBack(true, m_DriverNumber, KY_DRIVERPROBE_STARTED, MODULE_SetDriverAndMode);
    WEXASSERT(m_Engine);
    const bool ok = kyEngine_SetDriverAndMode(m_Engine, m_Driver, m_Mode);
    // As if the program died inside the driver start.
    if (CWexSetting("DebugFakeDriverCrash", "Debug", 0).GetInt() != 0)
    {
        if (WexGetDebugCriticalSection().GetInt() != 0)
            WexTraceString("Faking 'DebugFakeDriverCrash'");
        // Leaving here skips the closing DriverQueryCallBack(), so the start stays without an
        // outcome just as in a real crash, whatever kyEngine_SetDriverAndMode() returned.
        return false;
    }
    DriverQueryCallBack(false, m_DriverNumber, ok, MODULE_SetDriverAndMode);
    // The crash guard has kept the outcome; without a running driver there is nothing to
    // draw with.
    if (!ok)
    {
        ReportError(__LINE__, WexFormat("%s fails", MODULE_SetDriverAndMode));
        return false;
    }

    // Sets m_Width and m_Height, which the two cameras and ClipMouse() below read, so it has to
    // come before them.
    UpdateModeSize(a_MainWindow);
    m_LevelCamera = CreateNewCamera("LevelCamera", m_Width, m_Height);
    m_PlayerCamera = CreateNewCamera("PlayerCamera", m_Width, m_Height);
    // BeginFrame() and RenderWorld() assert that there is a current camera, so one is set before
    // the first frame.
    m_CurrentCamera = m_LevelCamera;
    ClipMouse(a_MainWindow, clipWindowed, clipFullScreen);
    CreateManagers();

    // Set before SetGamma(), which asserts it. The hide-fog bitmap below in turn needs the bitmap
    // manager made by CreateManagers().
    m_Initialized = true;
    SetGamma(1.0f);
    m_HideFogBitmapHandle = m_BitmapMgr->GetOrAddBitmapFromFileName(MODULE_HideFogBitmapFileName);
    WEXASSERT(m_HideFogBitmapHandle.IsNotNull());
    // The bitmap is expected to be new to the engine here, as AddBitmap() follows without a
    // condition.
    WEXASSERT(! m_HideFogBitmapHandle->GetIsAddedToEngine());
    AddBitmap(m_HideFogBitmapHandle);
    return true;
}

// With the automatic choice, SoftwareOnly leaves only the software driver to probe,
// and of the two Direct3D drivers the quality keeps one.
void CZephEngine::DisableDriverDllsForAutoSelection() const
{
    // The same two conditions as the automatic branch of SelectDevice(). Without them every driver
    // DLL stays as it was, so that the user can choose among them.
    if (GET_GLOBAL_SETTING_DisplayAutoSelectDriver().GetInt() == 0 || !m_AutoSelectDriverAllowed)
    {
        TraceDriver("CZephEngine::Init(): DisplayAutoSelectDriver is OFF");
        return;
    }
    TraceDriver("CZephEngine::Init(): DisplayAutoSelectDriver is ON");
    if (GET_GLOBAL_SETTING_DisplaySoftwareOnly().GetInt() != 0)
    {
        TraceDriver("CZephEngine::Init(): Disable all hardware");
        for (int dll : {KY_DRIVERDLL_GLIDE, KY_DRIVERDLL_D3D, KY_DRIVERDLL_D3DRGB})
            kySystem_EnableDriverDll(dll, false);
    }
    // Goes on only if both Direct3D drivers are still enabled, so that the choice below can't
    // switch off the last one. After the software-only branch this return is always taken.
    if (!kySystem_IsDriverDllEnabled(KY_DRIVERDLL_D3D) || !kySystem_IsDriverDllEnabled(KY_DRIVERDLL_D3DRGB))
        return;
    WEXASSERT((int) GET_GLOBAL_SETTING_DisplayQuality() >= MIN_QUALITY && (int) GET_GLOBAL_SETTING_DisplayQuality() <= MAX_QUALITY);
    const int quality = GET_GLOBAL_SETTING_DisplayQuality().GetInt();
    // Quality 0 keeps the RGB driver and disables the other; qualities 1 to 3 do the reverse.
    if (quality == 0)
    {
        if (TracesDriver())
            WexTrace("CZephEngine::Init(): automatic selection; quality %d; prefer D3D-RGB over D3D-LM",
                     quality);
        kySystem_EnableDriverDll(KY_DRIVERDLL_D3D, false);
    }
    else
    {
        if (TracesDriver())
            WexTrace("CZephEngine::Init(): automatic selection; quality %d; prefer D3D-LM over D3D-RGB",
                     quality);
        kySystem_EnableDriverDll(KY_DRIVERDLL_D3DRGB, false);
    }
}

// A windowed mode has no size of its own and reports a width of -1. The window is then made
// windowed first and its client area measured afterwards, so that the size fits the window's final
// style. A full-screen mode keeps the size it reports, such as 640 by 480.
void CZephEngine::UpdateModeSize(CWexMainWindow& a_MainWindow)
{
    int w = 0;
    int h = 0;
    kySystem_GetModeSize(m_Mode, &w, &h);
    WEXASSERT(m_DriverIsWindowed == (w==-1));
    if (m_DriverIsWindowed)
    {
        a_MainWindow.MakeWindowed();
        RECT client{};
        GetClientRect(a_MainWindow.GetHWnd(), &client);
        w = client.right - client.left;
        h = client.bottom - client.top;
    }
    if (TracesDriver())
        WexTrace("Engine Mode %ld X %ld", static_cast<long>(w), static_cast<long>(h));
    m_Width = w;
    m_Height = h;
}

// Full screen: the cursor stays inside the mode's screen and is centred on it.
void CZephEngine::ClipMouse(CWexMainWindow& a_MainWindow, bool a_ClipWindowed, bool a_ClipFullScreen) const
{
    // In a window the mouse centre is that of the desktop and no clip rectangle is set here; only
    // the permission to clip is passed on.
    if (m_DriverIsWindowed)
    {
        a_MainWindow.SetClipAllowed(a_ClipWindowed);
        a_MainWindow.SetMouseCenterToDesktopCenter();
        return;
    }
    a_MainWindow.SetClipAllowed(a_ClipFullScreen);
    // The right and bottom edges of a RECT are exclusive, so a 640 by 480 mode gives 0 to 639 and
    // 0 to 479, with the centre at 320, 240.
    a_MainWindow.SetClipRect(RECT{0, 0, m_Width, m_Height});
    a_MainWindow.SetMouseCenter(m_Width / 2, m_Height / 2);
}

void CZephEngine::CreateManagers()
{
    m_SoundSystem = new CZephSoundSystem();
    // A sound failure is only logged: the object is kept and Init() goes on, so the program can
    // start without sound.
    if (!m_SoundSystem->Init(m_hWnd))
        ReportError(__LINE__, "cannot init m_SoundSystem");
    m_ActorDefMgr = new CZephActorDefMgr();
    m_BitmapMgr = new CZephBitmapMgr();
}

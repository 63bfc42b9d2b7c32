#pragma once
// The engine wrapper: the framework's single facade over the 3D engine, created once
// per run on first request. It owns the engine object with its driver and mode, the
// cameras, the sound system, the actor-definition and bitmap managers, the list of
// sub levels whose worlds are in the engine, the bitmaps added to the engine, the
// distance fog and the settings of section "Engine".

#include "WexFloatSetting.h"
#include "WexObject.h"
#include "WexRC.h"
#include "WexSetting.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"
#include "ZephCamera.h"
#include "ZephDistanceFogSettings.h"
#include "ZephSubLevel.h"

#include "Bitmap/kyBitmapTypes.h"
#include "win32/Dialog.h"
#include "win32/Types.h"

#include <string>
#include <vector>

struct kyEngine;
struct kyCamera;
struct kyDriver;
struct kyDriver_Mode;
struct kyDriver_System;
class CWexMainWindow;
class CZephActorDefMgr;
class CZephBitmapMgr;
class CZephSoundSystem;

class CZephEngine : public CWexObject
{
public:
    using CameraPointer = CWexRCPointer<CZephCamera>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // The existing wrapper, else a new one.
    static CZephEngine* Instance();
    // A second creation in one run, even after FreeInstance, fails "! m_Created".
    static CZephEngine* CreateInstance();
    static void FreeInstance(CZephEngine& a_Engine);
    // The wrapper, or null when there is none.
    static CZephEngine* FindInstance() { return m_Instance; }
    // Tests: no wrapper, and a new one may be created.
    static void ResetForTests();

    // Cleared when the user holds SHIFT at start: the driver is then chosen by hand.
    static void SetAutoSelectDriverAllowed(bool a_Allowed) { m_AutoSelectDriverAllowed = a_Allowed; }
    static bool GetAutoSelectDriverAllowed() { return m_AutoSelectDriverAllowed; }
    // At program start, before the wrapper exists: false when the last run crashed in the
    // driver type's guarded section and a_MayDisable let its library be left out of the
    // probing for good.
    static bool CheckDriverSafety(int a_DriverNr, bool a_MayDisable);

    ~CZephEngine() override;
    CZephEngine(const CZephEngine&) = delete;
    CZephEngine& operator=(const CZephEngine&) = delete;

    // Creates the engine on the main window, starts a driver in a mode, and makes the
    // cameras, the sound system and the managers. False after an error report;
    // a_UserAbort tells that the user cancelled the driver choice.
    bool Init(HINSTANCE a_Instance, CWexMainWindow& a_MainWindow, bool& a_UserAbort);
    // Releases everything Init made; run by the destructor.
    void Free();
    bool IsInitialized() const { return m_Initialized; }

    // Sub levels whose worlds are in the engine.
    bool HasSubLevel(const SubLevelPointer& a_SubLevel) const;
    void AddSubLevel(const SubLevelPointer& a_SubLevel);
    void RemoveSubLevel(const SubLevelPointer& a_SubLevel);
    void RemoveAllSubLevels();
    int GetSubLevelCount() const { return static_cast<int>(m_SubLevels.size()); }

    // Cameras; the wrapper holds one reference to each camera it made.
    CameraPointer CreateNewCamera(const std::string& a_Name, int a_Width, int a_Height);
    void SetCurrentCamera(const CameraPointer& a_Camera);
    CameraPointer GetCurrentCamera() const { return m_CurrentCamera; }
    CameraPointer GetLevelCamera() const { return m_LevelCamera; }
    CameraPointer GetPlayerCamera() const { return m_PlayerCamera; }

    // Asserts that the engine is there.
    kyEngine* GetEngine() const;
    bool HasEngine() const { return m_Engine != nullptr; }
    CZephBitmapMgr* GetBitmapMgr() const;
    CZephSoundSystem* GetSoundSystem() const;
    CZephActorDefMgr* GetActorDefMgr() const;
    // Drawn over the screen at frame begin while distance fog is on; null until Init.
    const BitmapPointer& GetHideFogBitmapHandle() const { return m_HideFogBitmapHandle; }

    int GetWidth() const;
    int GetHeight() const;
    bool GetInFrame() const { return m_InFrame; }
    // The mode's size, or the window's client size for a windowed mode.
    void UpdateModeSize(CWexMainWindow& a_MainWindow);

    // Clamped to 0 .. 10 and kept in the Gamma setting.
    bool SetGamma(float a_Gamma);
    float GetGamma() const;

    // Queues the text for the frame end, a line per newline, at most one character per
    // 8 pixels of screen width; only while printing is on unless forced.
    void PrintText(int a_X, int a_Y, const std::string& a_Text, bool a_Force);
    void SetPrintTextEnabled(bool a_Enabled) { m_PrintTextEnabled = a_Enabled; }
    bool GetPrintTextEnabled() const { return m_PrintTextEnabled; }
    int GetLineHeight() const { return m_LineHeight; }
    void SetShowFrameStats(bool a_Show);
    bool GetShowFrameStats() const { return m_ShowFrameStats; }
    void SetCollision(bool a_Enabled) { m_Collision = a_Enabled; }
    bool GetCollision() const { return m_Collision; }
    // The same two under their other names.
    bool GetCollisionEnabled() const { return GetCollision(); }
    void SetCollisionEnabled(bool a_Enabled) { SetCollision(a_Enabled); }

    // The seven Render settings onto the engine's render flags.
    void ApplyRenderFlags();
    std::string SetSoftwareInterlaceStrategy(int a_Strategy);
    int GetSoftwareInterlaceStrategy() const { return m_SoftwareInterlaceStrategy.GetInt(); }
    // Kind, "RGB", "Win" and the size: "SoftRGBWin-640x480".
    std::string GetDriverDisplayName() const;

    // The bitmap drawn at every frame begin while the background is in use; an empty
    // name for none.
    void SetBackgroundBitmap(const std::string& a_FileName);
    void SetUseBackground(bool a_Use) { m_UseBackground = a_Use; }
    bool GetUseBackground() const { return m_UseBackground; }

    // Frames.
    bool BeginFrame();
    bool RenderWorld(const SubLevelPointer& a_SubLevel);
    bool EndFrame();

    // Screen bitmaps: added to the engine outside a frame, drawn inside one.
    bool AddBitmap(const BitmapPointer& a_Bitmap);
    bool RemoveBitmap(const BitmapPointer& a_Bitmap);
    void RemoveAllBitmaps();
    int GetBitmapCount() const { return m_Bitmaps.Count(); }
    // Edges in fractions of the screen's width and height.
    bool DrawBitmap(const BitmapPointer& a_Bitmap, float a_Left, float a_Right, float a_Top, float a_Bottom,
                    const kyRect* a_Source = nullptr, float a_Alpha = 255.0f,
                    kyCamera* a_ClipCamera = nullptr);
    // Edges in pixels of a 640 by 480 screen.
    bool DrawBitmapScaled(const BitmapPointer& a_Bitmap, float a_Left, float a_Right, float a_Top,
                          float a_Bottom, const kyRect* a_Source = nullptr, float a_Alpha = 255.0f,
                          kyCamera* a_ClipCamera = nullptr);
    // Unscaled and unclipped at a pixel position.
    bool DrawBitmapAt(const BitmapPointer& a_Bitmap, int a_X, int a_Y, const kyRect* a_Source = nullptr);
    // An opaque black rectangle, edges in screen pixels.
    void FillBlackRect(int a_Left, int a_Top, int a_Right, int a_Bottom);

    // The driver and mode choice: fills the driver members below.
    bool SelectDevice(bool& a_UserAbort);
    // The procedure of the driver and mode dialog.
    static INT_PTR SelectDeviceDialogProc(HWND a_Dialog, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
    int GetDriverNumber() const { return m_DriverNumber; }
    bool GetDriverIsWindowed() const { return m_DriverIsWindowed; }
    bool GetIsSoftwareDriver() const { return m_DriverIsSoftware; }
    bool IsRGBDriver() const { return m_DriverIsRGB; }
    bool GetDriverIsGlide() const { return m_DriverIsGlide; }
    bool GetDriverIsD3D() const { return m_DriverIsD3D; }
    // The Display Mode recorded by the automatic driver choice; -1 when it did not run.
    int GetDisplayMode() const { return m_DisplayMode; }

    CWexSetting& GetUseDirectInput() { return m_UseDirectInput; }
    CWexSetting& GetUseBackGroundBitmap() { return m_UseBackGroundBitmap; }

private:
    CZephEngine();

    static void ZephRenderSettingChanged(CWexSetting* a_Setting);
    void DisableDriverDllsForAutoSelection() const;
    void ClipMouse(CWexMainWindow& a_MainWindow, bool a_ClipWindowed, bool a_ClipFullScreen) const;
    void CreateManagers();
    float ScaleFogDistance(const CameraPointer& a_Camera, float a_Distance) const;
    void SendFog();
    bool DrawQuad(const BitmapPointer& a_Bitmap, float a_ScaleX, float a_ScaleY, float a_Left, float a_Right,
                  float a_Top, float a_Bottom, const kyRect* a_Source, float a_Alpha, kyCamera* a_ClipCamera);

    static CZephEngine* m_Instance;
    static bool m_Created;
    static bool m_AutoSelectDriverAllowed;

    std::vector<CameraPointer> m_Cameras;
    CWexSortedList<BitmapPointer, std::string> m_Bitmaps;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Collision = true;
    CWexSetting m_SoftwareInterlaceStrategy;
    CZephBitmapMgr* m_BitmapMgr = nullptr;
    CameraPointer m_CurrentCamera;
    CameraPointer m_LevelCamera;
    CameraPointer m_PlayerCamera;
    std::vector<SubLevelPointer> m_SubLevels;
    CZephActorDefMgr* m_ActorDefMgr = nullptr;
    CZephSoundSystem* m_SoundSystem = nullptr;
    kyEngine* m_Engine = nullptr;
    bool m_PrintTextEnabled = true;
    int m_LineHeight = 12;
    bool m_ShowFrameStats = false;
    kyDriver_System* m_DriverSystem = nullptr;
    kyDriver* m_Driver = nullptr;
    kyDriver_Mode* m_Mode = nullptr;
    int m_DriverNumber = -1;
    bool m_DriverIsWindowed = false;
    bool m_DriverIsSoftware = false;
    bool m_DriverIsRGB = false;
    bool m_DriverIsGlide = false;
    bool m_DriverIsD3D = false;
    bool m_Initialized = false;
    CWexSetting m_Gamma;
    bool m_InFrame = false;
    int m_DisplayMode = -1;
    std::string m_BackgroundFileName;
    bool m_UseBackground = false;
    BitmapPointer m_BackgroundBitmap;
    BitmapPointer m_HideFogBitmapHandle;
    HWND m_hWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWexSetting m_RenderLightMappedWorldPolys;
    CWexSetting m_RenderActors;
    CWexSetting m_RenderMirrors;
    CWexSetting m_RenderTransparantPolys;
    CWexSetting m_RenderNonLightMappedWorldPolys;
    CWexSetting m_RenderUserPolys;
    CWexSetting m_RenderActorShadows;
    CWexSetting m_UseDirectInput;
    CWexSetting m_UseBackGroundBitmap;
    CWexFloatSetting m_EffectsVolume;
    CWexFloatSetting m_MusicVolume;

public:
    // Written directly by the fog effect, the cameras and the FogAllowed setting.
    CDistanceFogSettings m_DistanceFog;
};

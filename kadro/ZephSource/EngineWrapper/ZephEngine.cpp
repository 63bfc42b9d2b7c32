/*
 * Creates and ends the engine wrapper, carries its Render settings over to the engine's render
 * flags, and keeps the lists of sub levels and cameras. Instance() makes the wrapper on first use,
 * and both FreeInstance and the destructor release it through Free(), which therefore has to stand
 * being run twice. A sub level in the list has its world in the engine, so adding and removing
 * change both together. The accessors for the engine, the sound system and the managers assert
 * that the object exists instead of returning null.
 */
#include "ZephEngine.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephActorDefMgr.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephGlobalSettings.h"
#include "ZephPlayerFile.h"
#include "ZephSortedListKeys.h"
#include "ZephSoundSystem.h"

#include "Engine/kyEngine.h"

#include <algorithm>

namespace
{
// Display Effects from which mirrors are drawn.
constexpr int MODULE_MirrorsFromEffects = 3;
} // namespace

CZephEngine* CZephEngine::m_Instance = nullptr;
// Stays true after FreeInstance, so Instance() also runs into the assertion of CreateInstance once
// the wrapper has been freed.
bool CZephEngine::m_Created = false;
bool CZephEngine::m_AutoSelectDriverAllowed = true;

CZephEngine* CZephEngine::Instance()
{
    return m_Instance ? m_Instance : CreateInstance();
}

CZephEngine* CZephEngine::CreateInstance()
{
    WEXASSERT(! m_Created);
    m_Instance = new CZephEngine();
    WEXASSERT(m_Instance);
    m_Created = true;
    return m_Instance;
}

// Free runs before the destructor, which runs it again to no effect: a failed assertion
// of the release leaves through the error path instead of out of a destructor.
void CZephEngine::FreeInstance(CZephEngine& a_Engine)
{
    WEXASSERT(&a_Engine==m_Instance);
    a_Engine.Free();
    delete m_Instance;
    m_Instance = nullptr;
}

// Clearing m_Created as well is what lets the next Instance() create a wrapper again.
void CZephEngine::ResetForTests()
{
    delete m_Instance;
    m_Instance = nullptr;
    m_Created = false;
    m_AutoSelectDriverAllowed = true;
}

// m_Bitmaps takes each bitmap's name as its key. The settings are constructed with their defaults
// here, while the engine itself does not exist yet.
CZephEngine::CZephEngine()
    : m_Bitmaps(ZephCompareRCNameNoCase<CZephBitmap>,
                [](const BitmapPointer& a_Bitmap) { return a_Bitmap->GetName(); }),
      m_SoftwareInterlaceStrategy("SoftwareInterlaceStrategy", "Engine", 0), m_Gamma("Gamma", "Engine", 1.0f),
      m_RenderLightMappedWorldPolys("RenderLightMappedWorldPolys", "Engine", 1),
      m_RenderActors("RenderActors", "Engine", 1), m_RenderMirrors("RenderMirrors", "Engine", 1),
      m_RenderTransparantPolys("RenderTransparantPolys", "Engine", 1),
      m_RenderNonLightMappedWorldPolys("RenderNonLightMappedWorldPolys", "Engine", 1),
      m_RenderUserPolys("RenderUserPolys", "Engine", 1),
      m_RenderActorShadows("RenderActorShadows", "Engine", 1),
      m_UseDirectInput("UseDirectInput", "Engine", 1),
      m_UseBackGroundBitmap("UseBackGroundBitmap", "Engine", 0),
      m_EffectsVolume("EffectsVolume", "Sound", 100.0f, 0.0f, 100.0f),
      m_MusicVolume("MusicVolume", "Sound", 80.0f, 0.0f, 100.0f, ZephGetPlayerIniFileName())
{
    for (CWexSetting* setting :
         {&m_RenderLightMappedWorldPolys, &m_RenderActors, &m_RenderMirrors, &m_RenderTransparantPolys,
          &m_RenderNonLightMappedWorldPolys, &m_RenderUserPolys, &m_RenderActorShadows})
        setting->SetChangeCallback(ZephRenderSettingChanged);
    // Mirrors follow the Display Effects setting from the start: effects 2 stores "0" and effects
    // 3 stores "1", replacing what m_RenderMirrors held.
    const int effects = GET_GLOBAL_SETTING_DisplayEffects().GetInt();
    m_RenderMirrors.SetValue(WexFormat("%d", effects >= MODULE_MirrorsFromEffects ? 1 : 0));
    if (GET_GLOBAL_SETTING_DebugLowEndPC().GetInt() != 0)
        WexTrace("RenderMirrors set to %d (Effects setting %d <= %d?)", m_RenderMirrors.GetInt(), effects,
                 MODULE_MirrorsFromEffects);
    // m_Instance is still null until the constructor has returned, so ZephRenderSettingChanged
    // does nothing during it. Without this call the flags would not reach the engine until a later
    // change.
    ApplyRenderFlags();
}

CZephEngine::~CZephEngine()
{
    Free();
}

// The callback is static and gets the setting alone, so it finds the wrapper through m_Instance.
// Which setting changed does not matter, as the whole set is sent again.
void CZephEngine::ZephRenderSettingChanged(CWexSetting*)
{
    if (m_Instance)
        m_Instance->ApplyRenderFlags();
}

// Sends every flag on each call, on or off, so the engine's flags match the settings whatever they
// were before. The flag calls take no engine, which is why this may run before m_Engine exists.
void CZephEngine::ApplyRenderFlags()
{
    const std::pair<const CWexSetting*, uint32_t> flags[] = {
        {&m_RenderLightMappedWorldPolys, KY_RENDERFLAG_LIGHTMAPPED},
        {&m_RenderActors, KY_RENDERFLAG_ACTORS},
        {&m_RenderMirrors, KY_RENDERFLAG_MIRRORS},
        {&m_RenderTransparantPolys, KY_RENDERFLAG_TRANSLUCENT},
        {&m_RenderNonLightMappedWorldPolys, KY_RENDERFLAG_UNLIT},
        {&m_RenderUserPolys, KY_RENDERFLAG_USERPOLYS},
        {&m_RenderActorShadows, KY_RENDERFLAG_SHADOWS}};
    for (const auto& [setting, flag] : flags)
    {
        if (setting->GetInt() != 0)
            kyEngine_EnableRenderFlags(flag);
        else
            kyEngine_DisableRenderFlags(flag);
    }
}

// Releases in a fixed order and sets the owned pointers to null, so a second run finds nothing
// left to delete and skips the engine calls.
void CZephEngine::Free()
{
    m_UseBackground = false;
    // The background, the fog bitmap and the added bitmaps go first, while the engine that holds
    // them still exists.
    SetBackgroundBitmap(std::string());
    m_HideFogBitmapHandle = BitmapPointer();
    RemoveAllBitmaps();
    if (m_SoundSystem)
        m_SoundSystem->Free();
    delete m_SoundSystem;
    m_SoundSystem = nullptr;
    delete m_ActorDefMgr;
    m_ActorDefMgr = nullptr;
    delete m_BitmapMgr;
    m_BitmapMgr = nullptr;
    if (m_Engine)
        kyEngine_Free(m_Engine);
    // Has to be null before RemoveAllSubLevels below, which takes a set pointer as a living engine
    // and would remove worlds from the freed one.
    m_Engine = nullptr;
    // These three must let go before the count below. A camera that is both level and current
    // camera has a count of 3 with the list's reference, and 1 once they are cleared.
    m_CurrentCamera = CameraPointer();
    m_PlayerCamera = CameraPointer();
    m_LevelCamera = CameraPointer();
    // The remaining 1 is the reference in m_Cameras. Anything higher means that code outside the
    // wrapper still holds the camera.
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        WEXASSERT_MSG(m_Cameras[ i ]->GetUseCount()==1,
                      WexFormat("camera %s is still in use", m_Cameras[i]->GetName().c_str()));
    RemoveAllSubLevels();
    m_Initialized = false;
}

bool CZephEngine::HasSubLevel(const SubLevelPointer& a_SubLevel) const
{
    WEXASSERT(a_SubLevel.IsNotNull());
    return std::find(m_SubLevels.begin(), m_SubLevels.end(), a_SubLevel) != m_SubLevels.end();
}

// Needs a living engine, as GetEngine asserts it. A sub level may be in the list once only, so
// that the single erase in RemoveSubLevel matches a single added world.
void CZephEngine::AddSubLevel(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(a_SubLevel.IsNotNull());
    for (auto it = m_SubLevels.begin(); it != m_SubLevels.end(); ++it)
        WEXASSERT((*it) != a_SubLevel);
    m_SubLevels.push_back(a_SubLevel);
    kyEngine_AddWorld(GetEngine(), a_SubLevel->GetKyrrexWorld());
}

void CZephEngine::RemoveSubLevel(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(a_SubLevel.IsNotNull());
    const auto it = std::find(m_SubLevels.begin(), m_SubLevels.end(), a_SubLevel);
    if (it == m_SubLevels.end())
    {
        // Removing a sub level that is not in the list is an error of the caller; the return keeps
        // the end iterator away from erase.
        WEXASSERT(false);
        return;
    }
    // The world leaves the engine before the erase, since the list's reference may be the last one
    // keeping the sub level alive.
    kyEngine_RemoveWorld(GetEngine(), a_SubLevel->GetKyrrexWorld());
    m_SubLevels.erase(it);
}

// Once the engine is freed, its world references went with it: only the list's own
// references are left to drop.
void CZephEngine::RemoveAllSubLevels()
{
    if (m_Engine)
        for (const SubLevelPointer& subLevel : m_SubLevels)
            kyEngine_RemoveWorld(m_Engine, subLevel->GetKyrrexWorld());
    m_SubLevels.clear();
}

// m_DriverIsSoftware goes into the camera's creation, so the driver must have been chosen before.
// The camera joins m_Cameras before Create runs, so it is in the list even when Create fails and
// the assertion reports it.
CZephEngine::CameraPointer CZephEngine::CreateNewCamera(const std::string& a_Name, int a_Width, int a_Height)
{
    CameraPointer camera(new CZephCamera(a_Name));
    m_Cameras.push_back(camera);
    const bool result = camera->Create(a_Width, a_Height, m_DriverIsSoftware);
    WEXASSERT_MSG(result, "CZephEngine::CreateNewCamera() fails");
    return camera;
}

// The current camera must not change between a frame's begin and end. A null pointer is accepted
// and leaves no current camera.
void CZephEngine::SetCurrentCamera(const CameraPointer& a_Camera)
{
    WEXASSERT(! m_InFrame);
    m_CurrentCamera = a_Camera;
}

// For code that cannot go on without the engine; where it may be absent, ask HasEngine() first.
kyEngine* CZephEngine::GetEngine() const
{
    WEXASSERT(m_Engine);
    return m_Engine;
}

CZephBitmapMgr* CZephEngine::GetBitmapMgr() const
{
    WEXASSERT(m_BitmapMgr);
    return m_BitmapMgr;
}

CZephSoundSystem* CZephEngine::GetSoundSystem() const
{
    WEXASSERT(m_SoundSystem);
    return m_SoundSystem;
}

CZephActorDefMgr* CZephEngine::GetActorDefMgr() const
{
    WEXASSERT(m_ActorDefMgr);
    return m_ActorDefMgr;
}

// The size may be read only while m_Initialized is set; Free clears that flag, so a read after the
// release asserts instead of giving an old size.
int CZephEngine::GetWidth() const
{
    WEXASSERT(m_Initialized);
    return m_Width;
}

int CZephEngine::GetHeight() const
{
    WEXASSERT(m_Initialized);
    return m_Height;
}

// Frames of the engine wrapper: the begin with the distance fog, the hide-fog bitmap and
// the background, a sub level's world through the current camera, and the end.
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephGlobalSettings.h"

#include "Engine/kyEngine.h"

// Opens the frame that RenderWorld() needs and EndFrame() closes. Changed fog is sent before the
// engine begins the frame; the bitmaps are drawn after it, and so lie before any world in drawing
// order.
bool CZephEngine::BeginFrame()
{
    WEXASSERT(m_Initialized);
    if (m_DistanceFog.m_Changed)
        SendFog();
    const bool fogAllowed = GET_GLOBAL_SETTING_DisplayFogAllowed().GetInt() != 0;
    // The hide-fog bitmap is drawn only with fog enabled and allowed, and on a driver that is
    // neither software nor RGB.
    const bool hideFog = m_DistanceFog.m_Enabled && !m_DriverIsSoftware && !m_DriverIsRGB && fogAllowed;
    WEXASSERT(! m_InFrame);
    m_InFrame = true;
    WEXASSERT(m_CurrentCamera.IsNotNull());
    WEXASSERT(m_Engine);
    const bool ok = kyEngine_BeginFrame(m_Engine, m_CurrentCamera->GetCamera(), true);
    if (!ok)
        return false;
    if (hideFog && m_HideFogBitmapHandle.IsNotNull())
        DrawBitmap(m_HideFogBitmapHandle, 0.0f, 1.0f, 0.0f, 1.0f);
    if (m_UseBackground && !m_BackgroundFileName.empty() && m_BackgroundBitmap.IsNotNull())
        DrawBitmapAt(m_BackgroundBitmap, 0, 0);
    return true;
}

void CZephEngine::SendFog()
{
    // Fog that is off is still sent, so that the engine learns to stop drawing it.
    const bool fogOn = m_DistanceFog.m_Enabled && GET_GLOBAL_SETTING_DisplayFogAllowed().GetInt() != 0;
    const float end = ScaleFogDistance(m_CurrentCamera, m_DistanceFog.m_End);
    const float start = ScaleFogDistance(m_CurrentCamera, m_DistanceFog.m_Start);
    kyEngine_SetFog(GetEngine(), fogOn, m_DistanceFog.m_Color[0], m_DistanceFog.m_Color[1],
                    m_DistanceFog.m_Color[2], start, end);
    m_DistanceFog.m_Changed = false;
}

// The fog distances follow the camera's depth scale.
float CZephEngine::ScaleFogDistance(const CameraPointer& a_Camera, float a_Distance) const
{
    WEXASSERT(a_Camera.IsNotNull());
    const float zScale = a_Camera->GetZScale();
    // A zero scale would put both the start and the end of the fog at 0. With a scale of 0.5, a
    // distance of 1000 becomes 500.
    WEXASSERT(zScale != 0.0f);
    return zScale * a_Distance;
}

bool CZephEngine::RenderWorld(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(m_Initialized);
    WEXASSERT(m_InFrame);
    // No sub level is an ordinary case: nothing is drawn and the result is false.
    if (a_SubLevel.IsNull())
        return false;
    WEXASSERT(m_CurrentCamera.IsNotNull());
    return kyEngine_RenderWorld(m_Engine, a_SubLevel->GetKyrrexWorld(), m_CurrentCamera->GetCamera());
}

bool CZephEngine::EndFrame()
{
    WEXASSERT(m_Initialized);
    WEXASSERT(m_InFrame);
    // Cleared before the engine call, so that the next BeginFrame() passes its assert even if
    // ending this frame fails.
    m_InFrame = false;
    WEXASSERT(m_Engine);
    return kyEngine_EndFrame(m_Engine);
}

void CZephEngine::SetBackgroundBitmap(const std::string& a_FileName)
{
    // Asking for the current file again costs nothing, so callers may repeat the request.
    if (a_FileName == m_BackgroundFileName)
        return;
    m_BackgroundFileName = a_FileName;
    // The old bitmap is released first, so an empty name leaves no background behind.
    m_BackgroundBitmap = BitmapPointer();
    if (a_FileName.empty())
    {
        m_UseBackground = false;
        return;
    }
    m_BackgroundBitmap = GetBitmapMgr()->GetOrAddBitmapFromFile(a_FileName);
    // The manager may return a bitmap that the engine already has, and that one is not added a
    // second time.
    if (!m_BackgroundBitmap->GetIsAddedToEngine())
        AddBitmap(m_BackgroundBitmap);
}

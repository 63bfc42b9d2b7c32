/*
 * Wraps the engine's camera and keeps its position, rotation, view rectangle and per-camera
 * settings. Create() must succeed before calls that reach the engine camera, since GetCamera()
 * asserts that it exists. Position and rotation are only stored when set; UpdateXForm() turns them
 * into the transform that the engine sees. Field of view, depth scale and view size live in
 * settings, and their setters write the setting and the engine camera together, skipping values
 * that are already set.
 */
#include "ZephCamera.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephEngine.h"

#include "Camera/kyCamera.h"

namespace
{
constexpr float MODULE_FarClipDistance = 99999.0f;
constexpr kyVec3d MODULE_StartPosition{-1037.0f, -310.0f, 197.0f};
constexpr kyVec3d MODULE_StartRotation{0.0f, 4.5f, 0.0f};

bool DriverIsRGB()
{
    // FindInstance() may return null, so a camera can be built without an engine; the driver then
    // counts as not RGB.
    const CZephEngine* engine = CZephEngine::FindInstance();
    return engine && engine->IsRGBDriver();
}

std::string SectionOf(const std::string& a_Name)
{
    return "Camera-" + a_Name;
}

void SetFloat(CWexSetting& a_Setting, float a_Value)
{
    // The value is stored as text with six decimals, so finer digits are lost.
    a_Setting.SetValue(WexFormat("%f", a_Value));
}
} // namespace

CZephCamera::CZephCamera(const std::string& a_Name)
    : m_Name(a_Name), m_FieldOfView("FieldOfView", SectionOf(a_Name), FIELD_OF_VIEW),
      m_RenderRectPercentage("RenderRectPercentage", SectionOf(a_Name), 100.0f, 0.0f, 100.0f),
      m_ZScale("ZScale", SectionOf(a_Name), 1.0f)
{
    // With an RGB driver the view fills the whole area, whatever percentage the setting holds;
    // SetRenderRectPercentage() keeps to the same rule.
    if (DriverIsRGB())
        SetFloat(m_RenderRectPercentage, 100.0f);
    UpdateRenderRect(m_RenderRect);
}

CZephCamera::~CZephCamera()
{
    Free();
}

bool CZephCamera::Create(int a_Width, int a_Height, bool a_Software)
{
    WEXASSERT(! m_Initialized);
    m_Width = a_Width;
    m_Height = a_Height;
    // The rectangle from the constructor did not know this width and height, so it is worked out
    // again before the engine camera is made from it.
    UpdateRenderRect(m_RenderRect);
    m_Camera = kyCamera_Create(m_FieldOfView.GetFloat(), &m_RenderRect);
    if (m_Camera == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "kyCamera_Create() fails");
        return false;
    }
    if (m_FieldOfView.GetFloat() != FIELD_OF_VIEW)
    {
        SetFloat(m_FieldOfView, FIELD_OF_VIEW);
        WexTrace("NOTE: INI setting FieldOfView is ignored, always %f", FIELD_OF_VIEW);
    }
    // The depth scale follows from the renderer, not from the INI file: any other value is
    // overwritten and the trace says so.
    if (a_Software && m_ZScale.GetFloat() != SOFTWARE_ZSCALE)
    {
        SetFloat(m_ZScale, SOFTWARE_ZSCALE);
        WexTrace("NOTE: INI setting ZScale is ignored, always %f (using software)", SOFTWARE_ZSCALE);
    }
    if (!a_Software && m_ZScale.GetFloat() != HARDWARE_ZSCALE)
    {
        SetFloat(m_ZScale, HARDWARE_ZSCALE);
        WexTrace("NOTE: INI setting ZScale is ignored, always %f (using 3D hardware)", HARDWARE_ZSCALE);
    }
    bool failed = false;
    const float zScale = CWexSetting::StringToFloat(m_ZScale.GetValue(), failed);
    // If the setting's text is no number, the engine camera keeps its own scale and the setting
    // takes that over, so the two agree either way.
    if (failed)
        SetFloat(m_ZScale, kyCamera_GetZScale(m_Camera));
    else
        kyCamera_SetZScale(m_Camera, zScale);
    kyCamera_SetFarClipPlane(m_Camera, false, MODULE_FarClipDistance);
    kyXForm3d_SetIdentity(&m_OffsetXForm);
    SetPosition(MODULE_StartPosition.X, MODULE_StartPosition.Y, MODULE_StartPosition.Z);
    m_Rotation = MODULE_StartRotation;
    // Works before m_Initialized is set because it needs just the engine camera. GetDirection()
    // and GetPointInFront() assert the flag and must wait until Create() has finished.
    UpdateXForm();
    m_Initialized = true;
    return true;
}

// May be called repeatedly, also without a camera. Clearing m_Initialized lets Create() be called
// again.
void CZephCamera::Free()
{
    if (m_Camera)
        kyCamera_Destroy(&m_Camera);
    m_Camera = nullptr;
    m_Initialized = false;
}

kyCamera* CZephCamera::GetCamera() const
{
    WEXASSERT(m_Camera);
    return m_Camera;
}

void CZephCamera::SetPosition(const kyVec3d& a_Position)
{
    // The engine's view does not move until UpdateXForm() runs.
    m_Position = a_Position;
}

void CZephCamera::SetPosition(float a_X, float a_Y, float a_Z)
{
    m_Position = kyVec3d{a_X, a_Y, a_Z};
}

void CZephCamera::SetRotation(const kyVec3d& a_Rotation)
{
    m_Rotation = a_Rotation;
}

bool CZephCamera::AddRotation(float a_X, float a_Y, float a_Z)
{
    m_Rotation.X += a_X;
    m_Rotation.Y += a_Y;
    m_Rotation.Z += a_Z;
    return true;
}

bool CZephCamera::UpdateXForm()
{
    kyXForm3d xForm;
    kyXForm3d_SetIdentity(&xForm);
    // The order of the rotations decides the resulting view. The translation comes last so that
    // the rotations do not swing the position around the origin.
    kyXForm3d_RotateZ(&xForm, m_Rotation.Z);
    kyXForm3d_RotateX(&xForm, m_Rotation.X);
    kyXForm3d_RotateY(&xForm, m_Rotation.Y);
    kyXForm3d_Translate(&xForm, m_Position.X, m_Position.Y, m_Position.Z);
    SetXForm(xForm);
    return true;
}

void CZephCamera::SetXForm(const kyXForm3d& a_XForm)
{
    kyCamera_SetWorldXForm(GetCamera(), &a_XForm);
    // The copy serves GetDirection(). Position and rotation are left as they are, so a transform
    // set directly lasts only until the next UpdateXForm() rebuilds it from them.
    m_XForm = a_XForm;
}

bool CZephCamera::ResetOffsetXForm()
{
    kyXForm3d_SetIdentity(&m_OffsetXForm);
    return true;
}

kyVec3d CZephCamera::GetDirection() const
{
    WEXASSERT(m_Initialized);
    kyVec3d direction;
    kyXForm3d_GetForward(&m_XForm, &direction);
    kyVec3d_Normalize(&direction);
    return direction;
}

kyVec3d CZephCamera::GetPointInFront(float a_Distance) const
{
    WEXASSERT(m_Initialized);
    const kyVec3d direction = GetDirection();
    kyVec3d point;
    // Combines the stored position with the direction of the last transform, so after
    // SetRotation() the point still lies along the old direction until UpdateXForm() is called.
    kyVec3d_AddScaled(&m_Position, a_Distance, &direction, &point);
    return point;
}

void CZephCamera::SetFieldOfView(float a_FieldOfView)
{
    if (a_FieldOfView == m_FieldOfView.GetFloat())
        return;
    SetFloat(m_FieldOfView, a_FieldOfView);
    UpdateRenderRect(m_RenderRect);
    kyCamera_SetFovAndRect(GetCamera(), a_FieldOfView, &m_RenderRect);
}

void CZephCamera::SetZScale(float a_ZScale)
{
    if (a_ZScale == m_ZScale.GetFloat())
        return;
    kyCamera_SetZScale(GetCamera(), a_ZScale);
    // Read back from the engine camera, so the setting holds the scale actually in use rather than
    // the one asked for.
    SetFloat(m_ZScale, kyCamera_GetZScale(GetCamera()));
    // Fog that is switched on is marked as changed whenever the depth scale changes; without an
    // engine there is nothing to mark.
    if (CZephEngine* engine = CZephEngine::FindInstance(); engine && engine->m_DistanceFog.m_Enabled)
        engine->m_DistanceFog.m_Changed = true;
}

void CZephCamera::SetRenderRectPercentage(float a_RenderRectPercentage)
{
    WEXASSERT_MSG(a_RenderRectPercentage >= 0 && a_RenderRectPercentage <= 100.0f,
                  WexFormat("CZephCamera::SetRenderRectPercentage() : invalid argument %f",
                            a_RenderRectPercentage));
    if (DriverIsRGB())
        a_RenderRectPercentage = 100.0f;
    if (a_RenderRectPercentage == m_RenderRectPercentage.GetFloat())
        return;
    SetFloat(m_RenderRectPercentage, a_RenderRectPercentage);
    UpdateRenderRect(m_RenderRect);
    ApplyFovAndRect();
}

void CZephCamera::SetLowerHalfView(bool a_On)
{
    // Needed for more than speed: switching on twice would save the half rectangle over the full
    // one, and switching off could not bring the full view back.
    if (a_On == m_LowerHalfView)
        return;
    m_LowerHalfView = a_On;
    if (a_On)
    {
        m_SavedRect = m_RenderRect;
        // Edges are inclusive, in the order left, right, top, bottom: at 640 x 480 this is 0, 639,
        // 240, 479.
        m_RenderRect = kyRect{0, m_Width - 1, m_Height / 2, m_Height - 1};
    }
    else
    {
        m_RenderRect = m_SavedRect;
    }
    ApplyFovAndRect();
}

void CZephCamera::CopyFrom(const CWexRCPointer<CZephCamera>& a_Other)
{
    m_Rotation = a_Other->m_Rotation;
    m_OffsetXForm = a_Other->m_OffsetXForm;
    m_XForm = a_Other->m_XForm;
    m_Position = a_Other->m_Position;
    // Rebuilds the transform from the copied position and rotation, which replaces the copied
    // m_XForm and brings the engine camera along.
    UpdateXForm();
    SetZScale(a_Other->GetZScale());
    SetFieldOfView(a_Other->GetFieldOfView());
    SetRenderRectPercentage(a_Other->GetRenderRectPercentage());
    // Comes last because the two setters before it may work out m_RenderRect anew, which would
    // undo the half view.
    SetLowerHalfView(a_Other->GetLowerHalfView());
}

// The margins use the single-precision 0.005 in double-precision products, so a margin
// that would be whole comes out one pixel smaller.
void CZephCamera::UpdateRenderRect(kyRect& a_Rect) const
{
    constexpr float HALF_PERCENT = 0.005f;
    const double share = 100.0 - static_cast<double>(m_RenderRectPercentage.GetFloat());
    // At 50 per cent of 640 x 480 the products fall just short of 160 and 120, so the margins are
    // 159 and 119 and the rectangle is 159, 480, 119, 360. At 100 per cent the share is 0 and the
    // rectangle covers everything: 0, 639, 0, 479.
    const int marginX = static_cast<int>(share * static_cast<double>(HALF_PERCENT) * m_Width);
    const int marginY = static_cast<int>(share * static_cast<double>(HALF_PERCENT) * m_Height);
    a_Rect = kyRect{marginX, m_Width - marginX - 1, marginY, m_Height - marginY - 1};
}

void CZephCamera::ApplyFovAndRect()
{
    // Field of view and rectangle go to the engine in one call, so a change of the rectangle
    // passes the current field of view along.
    kyCamera_SetFovAndRect(GetCamera(), m_FieldOfView.GetFloat(), &m_RenderRect);
}

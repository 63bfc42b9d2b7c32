/*
 * Keeps an engine light in step with the values stored in the object. Setters store their value
 * and pass through UpdateLightAttributes, which also marks the corona as out of date; the frame
 * call feeds animated values through the same setters. The engine light is made and removed in two
 * places, when the radius crosses the lit limit and when the sub level changes, and both apply the
 * same test. Outside a sub level values are only stored, to be applied on entry.
 */
#include "ZephLight.h"

#include "WexAssert.h"
#include "WexLog.h"
#include "WexNumber.h"
#include "WexTrace.h"
#include "ZephChangeLightPositionCell.h"
#include "ZephDebugSwitches.h"

#include "World/kyLight.h"

#include <memory>

namespace
{
// Changed only by AddEngineLight and RemoveEngineLight, so it follows the engine lights and not
// the CZephLight objects.
int MODULE_LightCount = 0;
// How often a light on a world model follows it, in ms.
constexpr int MODULE_FOLLOW_MODEL_DELAY = 100;

kyRGBA MODULE_Opaque(const kyRGBA& a_Color)
{
    return {a_Color.R, a_Color.G, a_Color.B, 255.0f};
}

float MODULE_Between(float a_From, float a_To, float a_Share)
{
    return a_From + a_Share * (a_To - a_From);
}
} // namespace

const CEntityName ENTITY_DYNAMIC_LIGHT("DynamicLightEntity");

CZephLight::CZephLight(const std::string& a_Name) : CZephGO(a_Name)
{
}

CZephLight::~CZephLight() = default;

int CZephLight::GetNumberOfLights()
{
    return MODULE_LightCount;
}

void CZephLight::SetPosition(const kyVec3d& a_Position)
{
    m_Position = a_Position;
    UpdateLightAttributes();
}

void CZephLight::SetPositionXYZ(float a_X, float a_Y, float a_Z)
{
    SetPosition({a_X, a_Y, a_Z});
}

void CZephLight::SetRadius(float a_Radius)
{
    // An animation or an expired radius life time calls this in each frame; an unchanged radius
    // costs no engine call and does not mark the corona.
    if (a_Radius == m_Radius)
        return;
    m_Radius = a_Radius;
    if (!TestSubLevel())
        return;
    // The truncated radius decides: 0.9 counts as unlit, 1.0 as lit.
    const bool lit = WexToInt(a_Radius) > 0;
    if (lit && m_Light == nullptr)
        AddEngineLight(GetSubLevel()->GetKyrrexWorld());
    else if (!lit && m_Light != nullptr)
        RemoveEngineLight(GetSubLevel()->GetKyrrexWorld());
    UpdateLightAttributes();
}

void CZephLight::SetColor(const kyRGBA& a_Color)
{
    m_Color = MODULE_Opaque(a_Color);
    UpdateLightAttributes();
}

void CZephLight::SetCastShadow(bool a_CastShadow)
{
    m_CastShadow = a_CastShadow;
    UpdateLightAttributes();
}

void CZephLight::SetTurnWithModel(bool a_TurnWithModel)
{
    m_TurnWithModel = a_TurnWithModel;
    UpdateLightAttributes();
}

void CZephLight::SetModel(kyWorld_Model* a_Model)
{
    m_Model = a_Model;
    UpdateLightAttributes();
    AddPositionCell();
}

void CZephLight::AddPositionCell()
{
    if (m_Model == nullptr)
        return;
    auto follow = std::make_unique<CZephChangeLightPositionCell>(0, GetName(), m_Model);
    follow->SetTime(MODULE_FOLLOW_MODEL_DELAY, ZEPHTIME_NONE);
    m_Animation.AddCell(std::move(follow));
}

void CZephLight::SetBasePosition(float a_X, float a_Y, float a_Z)
{
    m_BasePosition = {a_X, a_Y, a_Z};
    UpdateLightAttributes();
}

// A refused pair changes neither end; equal radii are accepted.
void CZephLight::SetRadiusAZ(float a_RadiusA, float a_RadiusZ)
{
    if (a_RadiusZ < a_RadiusA)
    {
        ReportError("CZephLight::SetRadiusAZ(): invalid A or Z radius");
        return;
    }
    m_RadiusA = a_RadiusA;
    m_RadiusZ = a_RadiusZ;
}

void CZephLight::SetColorAZ(const kyRGBA& a_ColorA, const kyRGBA& a_ColorZ)
{
    m_ColorA = a_ColorA;
    m_ColorZ = a_ColorZ;
}

void CZephLight::SetRadiusAnimation(const std::string& a_Letters, float a_Time, int a_Type)
{
    // Letters, time and type are kept because the "SetRadiusTime" command rebuilds the animation
    // from them with another time.
    m_RadiusAnimLetters = a_Letters;
    m_RadiusAnimTime = a_Time;
    m_RadiusAnimType = a_Type;
    // Without an interpolator the frame call leaves the radius alone, so it stays at its last
    // value.
    m_RadiusInterpolator = a_Time > 0.0f ? ZephCreateInterpolator(a_Type, a_Letters, a_Time) : nullptr;
}

void CZephLight::SetColorAnimation(const std::string& a_Letters, float a_Time, int a_Type)
{
    m_ColorInterpolator = a_Time > 0.0f ? ZephCreateInterpolator(a_Type, a_Letters, a_Time) : nullptr;
}

void CZephLight::AddEngineLight(kyWorld* a_World)
{
    m_Light = kyWorld_AddLight(a_World);
    // A light the engine did not give is not counted, as RemoveEngineLight will not be called for
    // it.
    if (m_Light != nullptr)
        ++MODULE_LightCount;
}

// Needs an engine light to be present, and the world it was added to.
void CZephLight::RemoveEngineLight(kyWorld* a_World)
{
    kyWorld_RemoveLight(a_World, m_Light);
    m_Light = nullptr;
    --MODULE_LightCount;
}

bool CZephLight::UpdateLightAttributes()
{
    // Set before the early return, since the corona has to follow changes even while there is no
    // engine light.
    m_CoronaPending = true;
    if (m_Light == nullptr || !TestSubLevel())
        return true;
    if (kyWorld_SetLightAttributes(GetSubLevel()->GetKyrrexWorld(), m_Light, &m_Position, &m_Color, m_Radius,
                                   m_CastShadow))
        return true;
    WexLogError("ZephLight", __LINE__, "kyWorld_SetLightAttributes() fails");
    return false;
}

void CZephLight::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    m_Animation.OnFrameCall(a_Now, this);
    // This life time governs the colour animation as well: once it is over, the colour stays and
    // the radius goes to 0, which removes the engine light.
    if (m_RadiusLifeTime.IsAlive(a_Now))
    {
        if (m_RadiusInterpolator)
            SetRadius(m_RadiusInterpolator->Interpolate(a_Elapsed, m_RadiusA, m_RadiusZ));
        if (m_ColorInterpolator)
        {
            const float share = m_ColorInterpolator->GetValue(a_Elapsed);
            SetColor({MODULE_Between(m_ColorA.R, m_ColorZ.R, share),
                      MODULE_Between(m_ColorA.G, m_ColorZ.G, share),
                      MODULE_Between(m_ColorA.B, m_ColorZ.B, share), 255.0f});
        }
    }
    else
        SetRadius(0.0f);
    // Comes after the animations, so the corona gets this frame's colour and radius.
    if (m_CoronaPending)
        UpdateCorona();
    if (!m_LifeTime.IsAlive(a_Now))
        ScheduleDestroy();
}

void CZephLight::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // The light must go from the world that holds it, hence the old sub level's world. The radius
    // stays stored, which is what lets the light be made again on entry.
    if (a_Old.IsNotNull() && m_Light != nullptr)
        RemoveEngineLight(a_Old->GetKyrrexWorld());
    if (a_New.IsNull())
        return;
    WEXASSERT_MSG(m_Light == nullptr, "m_Light == 0");
    if (WexToInt(m_Radius) <= 0)
        return;
    AddEngineLight(a_New->GetKyrrexWorld());
    // The new engine light knows nothing of the stored position, colour and radius until they are
    // sent here.
    UpdateLightAttributes();
}

void CZephLight::Trace(const char* a_Text) const
{
    if (GET_GLOBAL_SETTING_DebugLight().GetBool())
        WexTrace("%s %s", a_Text, GetWexName().c_str());
}

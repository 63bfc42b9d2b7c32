// The light's script commands and its factory function.
#include "ZephLight.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephEffectCorona.h"

#include <optional>

namespace
{
// The one argument as a number, integer or double; none for any other list.
std::optional<float> MODULE_OneNumber(const CWSArgs& a_Arguments)
{
    if (a_Arguments.size() != 1)
        return std::nullopt;
    const CWSVnt& value = a_Arguments.front();
    if (value.IsDbl())
        return static_cast<float>(value.GetDbl());
    if (value.IsInt())
        return static_cast<float>(value.GetInt());
    return std::nullopt;
}

// Entity texts may be null, from which a std::string must not be constructed.
std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

// Applies the record through the ordinary setters, which only store their values while the light
// is in no sub level.
CZephGO* CZephLight::CreateFromEntity(const SZephDynamicLightEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto* light = new CZephLight(MakeObjectName(a_Entity->m_Name, "DynamicLight"));
    light->SetBasePosition(a_Entity->m_Origin.X, a_Entity->m_Origin.Y, a_Entity->m_Origin.Z);
    light->SetPosition(a_Entity->m_Origin);
    // Has to be set before colour and radius, which choose their end by it. With radii 100 and 300
    // and Z in use, an active light starts at 300 and an inactive one at 0.
    light->m_UseZ = a_Entity->m_UseZ != 0;
    light->SetColor(light->m_UseZ ? a_Entity->m_ColorZ : a_Entity->m_ColorA);
    const bool active = a_Entity->m_Active != 0;
    light->SetEnabled(active);
    light->SetRadius(active ? static_cast<float>(light->m_UseZ ? a_Entity->m_RadiusZ : a_Entity->m_RadiusA)
                            : 0.0f);
    light->SetWexName(MODULE_Text(a_Entity->m_Name));
    light->SetGroupName(MODULE_Text(a_Entity->m_Group));
    light->SetTurnWithModel(a_Entity->m_TurnWithModel != 0);
    light->SetModel(a_Entity->m_Model);
    light->SetCastShadow(a_Entity->m_CastShadow != 0);
    // Stored for an inactive light too, so that "enable" finds its start radius. If the pair is
    // refused, both ends keep their initial 0.
    light->SetRadiusAZ(static_cast<float>(a_Entity->m_RadiusA), static_cast<float>(a_Entity->m_RadiusZ));
    light->SetColorAZ(a_Entity->m_ColorA, a_Entity->m_ColorZ);
    light->SetRadiusAnimation(MODULE_Text(a_Entity->m_RadiusAnimLetters), a_Entity->m_RadiusAnimTime,
                              a_Entity->m_RadiusAnimType);
    light->SetColorAnimation(MODULE_Text(a_Entity->m_ColorAnimLetters), a_Entity->m_ColorAnimTime,
                             a_Entity->m_ColorAnimType);
    if (a_Entity->m_Corona != nullptr)
    {
        const std::string corona = MODULE_Text(*a_Entity->m_Corona);
        if (corona.empty())
            light->ReportError(WexFormat("Dynamiclight '%s' cannot update Corona without WexName",
                                         light->GetWexName().c_str()));
        // Only the name is kept here; the corona is looked up later by FindCorona, so it need not
        // exist yet.
        light->m_CoronaWexName = corona;
    }
    return light;
}

// The two radius commands are used up here, while the others also reach the corona if there is
// one.
bool CZephLight::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "SetRadiusTime"))
        return OnSetRadiusTime(a_Arguments);
    if (MODULE_Is(a_Command, "SetRadius"))
        return OnSetRadius(a_Arguments);
    const bool enable = MODULE_Is(a_Command, "enable");
    if (enable || MODULE_Is(a_Command, "disable"))
    {
        Activate(enable);
        // Brings the corona's colour and brightness up to date before it receives the command
        // itself.
        UpdateCorona();
        if (CZephEffectCorona* corona = FindCorona())
            corona->OnCommand(a_Command, a_Sender, a_Arguments);
        return true;
    }
    // The corona's answer is dropped; the result is that of the base class.
    if (CZephEffectCorona* corona = FindCorona())
        corona->OnCommand(a_Command, a_Sender, a_Arguments);
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

bool CZephLight::OnSetRadiusTime(const CWSArgs& a_Arguments)
{
    Trace("SetRadiusTime() for light");
    const std::optional<float> time = MODULE_OneNumber(a_Arguments);
    if (!time)
    {
        ReportError(WexFormat("SetRadiusTime( %s ): invalid time-value",
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    // Keeps the letters and type and changes only the time. A time of 0 or less is valid: it ends
    // the animation and leaves the radius where it is.
    SetRadiusAnimation(m_RadiusAnimLetters, *time, m_RadiusAnimType);
    return true;
}

bool CZephLight::OnSetRadius(const CWSArgs& a_Arguments)
{
    Trace("SetRadius() for light");
    const std::optional<float> radius = MODULE_OneNumber(a_Arguments);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!radius || !(*radius > 0.0f))
    {
        ReportError(WexFormat("SetRadius( '%s' ): invalid radius-value",
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    // Lasts only while no radius animation runs, as the next animated frame sets the radius again.
    SetRadius(*radius);
    UpdateCorona();
    return true;
}

void CZephLight::Activate(bool a_Enable)
{
    Trace(a_Enable ? "Activate light" : "DeActivate light");
    SetEnabled(a_Enable);
    // Enabling returns to the stored A or Z radius, not to the one before disabling: a light set
    // to 50 by command comes back at 300 if that is its start radius.
    SetRadius(a_Enable ? GetStartRadius() : 0.0f);
}

// The actor's lighting: the engine actor's options from the settings, and the sun test
// that makes the strongest visible sun (or the default one) the fill light.

#include "ZephActor.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActorSettings.h"
#include "ZephSun.h"

#include "Actor/kyActor.h"

namespace
{
// Light values times colour components, from 0..255 squared back to 0..255.
constexpr float MODULE_SunIntensityScale = 0.007843138f;
// The sun is looked for from this share of the render box's height above the position.
constexpr float MODULE_SunTestHeight = 0.75f;
} // namespace

// Reads the options back from the engine actor, which must exist. The engine fills bools while the
// options hold numbers, hence the three locals that are turned into 0 or 1 afterwards.
ZephLightingOptions CZephActor::GetLightingOptions() const
{
    WEXASSERT(m_Actor != 0);
    ZephLightingOptions options;
    bool useFillLight = false;
    bool fromFloor = false;
    bool perBone = false;
    WEXASSERT_MSG(kyActor_GetLightingOptions(m_Actor, &useFillLight, &options.FillLightNormal,
                                             &options.FillLightRed, &options.FillLightGreen,
                                             &options.FillLightBlue, &options.AmbientLightRed,
                                             &options.AmbientLightGreen, &options.AmbientLightBlue, &fromFloor,
                                             &options.MaximumDynamicLightsToUse,
                                             &options.LightReferenceBoneName, &perBone),
                  WexFormat("kyActor_GetLightingOptions() fails for %s", GetName().c_str()));
    options.UseFillLight = useFillLight ? 1 : 0;
    options.AmbientLightFromFloor = fromFloor ? 1 : 0;
    options.PerBoneLighting = perBone ? 1 : 0;
    return options;
}

// Writes the whole set at once. Callers therefore start from GetLightingOptions and change only
// their part; otherwise values they do not handle, such as the reference bone name and per-bone
// lighting, would be lost.
void CZephActor::SetLightingOptions(const ZephLightingOptions& a_Options)
{
    WEXASSERT(m_Actor != 0);
    WEXASSERT_MSG(kyActor_SetLightingOptions(m_Actor, a_Options.UseFillLight != 0, &a_Options.FillLightNormal,
                                             a_Options.FillLightRed, a_Options.FillLightGreen,
                                             a_Options.FillLightBlue, a_Options.AmbientLightRed,
                                             a_Options.AmbientLightGreen, a_Options.AmbientLightBlue,
                                             a_Options.AmbientLightFromFloor != 0,
                                             a_Options.MaximumDynamicLightsToUse,
                                             a_Options.LightReferenceBoneName, a_Options.PerBoneLighting != 0),
                  WexFormat("kyActor_SetLightingOptions() fails for %s", GetName().c_str()));
}

// Carries the settings over to the engine actor. The sun itself is not looked for here: that is
// left to FindVisibleSun, which the frame call runs.
void CZephActor::UpdateLightingOptions()
{
    const CZephActorSettings& settings = *GetSettings();
    ZephLightingOptions options = GetLightingOptions();
    // Only switches the fill light on; its colour and direction stay as the engine had them until
    // FindVisibleSun sets them.
    if (settings.GetActorLightingUseSun())
        options.UseFillLight = 1;
    else
    {
        m_SunTestInterval = ZEPHTIME_NONE;
        // Either setting is enough to light by the default sun here. They differ in
        // FindVisibleSun, where the first skips the search and the second is only the fallback
        // when no sun is visible.
        const bool defaultSun =
            settings.GetActorLightingUseDefaultSunOnly() || settings.GetActorLightingUseDefaultSun();
        options.UseFillLight = defaultSun ? 1 : 0;
        if (defaultSun)
            ApplyDefaultSun(options, settings);
    }
    // Without the override the ambient colour is written as zero, not left alone, so that values
    // from an earlier override or light animation do not linger.
    const bool override = settings.GetActorLightingOverrideAmbient();
    options.AmbientLightRed = override ? settings.GetActorLightingOverrideAmbientRed() : 0.0f;
    options.AmbientLightGreen = override ? settings.GetActorLightingOverrideAmbientGreen() : 0.0f;
    options.AmbientLightBlue = override ? settings.GetActorLightingOverrideAmbientBlue() : 0.0f;
    options.AmbientLightFromFloor = settings.GetActorLightingUseAmbient() ? 1 : 0;
    options.MaximumDynamicLightsToUse = settings.GetActorLightingMaxNrDynLights();
    SetLightingOptions(options);
}

// Sets colour and direction only and leaves UseFillLight to the caller. The direction in the
// settings may have any length above zero: (0, 2, 0) becomes (0, 1, 0).
void CZephActor::ApplyDefaultSun(ZephLightingOptions& a_Options, const CZephActorSettings& a_Settings)
{
    a_Options.FillLightRed = a_Settings.GetActorLightingDefaultSunRed();
    a_Options.FillLightGreen = a_Settings.GetActorLightingDefaultSunGreen();
    a_Options.FillLightBlue = a_Settings.GetActorLightingDefaultSunBlue();
    a_Options.FillLightNormal = {a_Settings.GetActorLightingDefaultSunNormalX(),
                                 a_Settings.GetActorLightingDefaultSunNormalY(),
                                 a_Settings.GetActorLightingDefaultSunNormalZ()};
    kyVec3d_Normalize(&a_Options.FillLightNormal);
}

// Called from the frame call when the pose has changed and the test interval is over, and only in
// the world, since it needs the engine actor's lighting and the sublevel's entity lists. It
// changes the fill light's colour and direction; whether the fill light is used stays as
// UpdateLightingOptions decided.
void CZephActor::FindVisibleSun(int /*a_Now*/, int /*a_Elapsed*/)
{
    const CZephActorSettings& settings = *GetSettings();
    ZephLightingOptions options = GetLightingOptions();
    // Leaves before the search, so the test point, the visible sun and the search count keep their
    // earlier values.
    if (settings.GetActorLightingUseDefaultSunOnly())
    {
        ApplyDefaultSun(options, settings);
        SetLightingOptions(options);
        return;
    }
    // Folded into one factor for all three colours. With a sun light of 100, a result factor of 1,
    // an intensity factor of 0.5 and a colour component of 200, the fill light gets 100 * 0.5 *
    // 0.007843138 * 200, about 78.4.
    const float factor = settings.GetActorLightingSunIntensityFactor() * MODULE_SunIntensityScale;
    const kyVec3d position = GetPosition();
    // The height is added to the position, not to the bottom of the box: a render box 80 high puts
    // the point 60 above the position. It is kept in a member because RenderBoxes draws the sun's
    // arrow from it.
    m_SunTestPoint = {position.X, position.Y + MODULE_SunTestHeight * (m_RenderBox.Max.Y - m_RenderBox.Min.Y),
                      position.Z};
    CFindSunResult result;
    result.FindSun(m_SunTestPoint, GetSubLevel()->GetEntityListMgr());
    ++m_FindVisibleSunCount;
    // Replaced even when nothing was found, so a sun that is no longer visible does not stay
    // behind as the current one.
    m_VisibleSun = result.GetSun();
    if (m_VisibleSun)
    {
        // The difference of the two points is as long as the distance between them, so it is
        // normalised to leave a pure direction. The colours below do not use that length; a
        // weakening of the light can come only through the result's factor.
        kyVec3d_Subtract(&m_VisibleSun->m_Origin, &m_SunTestPoint, &options.FillLightNormal);
        kyVec3d_Normalize(&options.FillLightNormal);
        const float light = static_cast<float>(m_VisibleSun->m_Light) * result.GetFactor() * factor;
        options.FillLightRed = light * m_VisibleSun->m_Colour.R;
        options.FillLightGreen = light * m_VisibleSun->m_Colour.G;
        options.FillLightBlue = light * m_VisibleSun->m_Colour.B;
    }
    else if (settings.GetActorLightingUseDefaultSun())
        ApplyDefaultSun(options, settings);
    else
        options.FillLightRed = options.FillLightGreen = options.FillLightBlue = 0.0f;
    SetLightingOptions(options);
}

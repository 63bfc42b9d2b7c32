// The actor's frame and render calls.

#include "ZephActor.h"

#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephSun.h"

#include "Engine/kyRGBA.h"

namespace
{
// The box drawn about the position itself, 3 to each side.
constexpr kyExtBox MODULE_PositionBox = {{-3.0f, -3.0f, -3.0f}, {3.0f, 3.0f, 3.0f}};
} // namespace

void CZephActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    ++m_FrameCallCount;
    // The lighting lives in the engine actor's puppet, which only a world gives; out of
    // the world the pose stays marked, so that the sun is looked for on the way back.
    const bool lit = IsInWorld();
    if (lit && m_PoseChanged && (m_SunTestInterval == 0 || !m_SunTimer.IsAlive(a_Now)))
    {
        FindVisibleSun(a_Now, a_Elapsed);
        m_SunTimer = CZephLifeTime(m_SunTestInterval);
        m_PoseChanged = false;
    }
    CZephActorSettings& settings = *GetSettings();
    if (lit && settings.GetAnimateColorEnabled())
    {
        settings.UpdateLightAnimation(a_Now, a_Elapsed);
        ZephLightingOptions options = GetLightingOptions();
        options.AmbientLightRed = settings.GetActorLightingOverrideAmbientRed();
        options.AmbientLightGreen = settings.GetActorLightingOverrideAmbientGreen();
        options.AmbientLightBlue = settings.GetActorLightingOverrideAmbientBlue();
        SetLightingOptions(options);
    }
    AdvanceMotion(a_Now, a_Elapsed);
    if (m_HasRotationSpeed)
        ApplyRotationSpeed(a_Elapsed);
    FollowWorldModel();
}

void CZephActor::AdvanceMotion(int /*a_Now*/, int a_Elapsed)
{
    m_Motion.Advance(a_Elapsed);
}

void CZephActor::DoOnRender()
{
    if (CZephApplication::Instance()->GetRenderBoundingBoxes().GetInt() != 0 && IsInWorld())
        RenderBoxes();
    FlushXForm();
}

// The sun's ray and the box of the current render mode, then the position's box.
void CZephActor::RenderBoxes()
{
    const OwnerPointer subLevel = GetSubLevel();
    const kyVec3d position = GetPosition();
    if (m_VisibleSun)
        WexDrawDebugArrowRGB(subLevel->GetKyrrexWorld(), m_SunTestPoint, m_VisibleSun->m_Origin, 255, 255,
                             255, 255, 255, 255);
    CZephBoundingBox box(subLevel);
    kyRGBA colour = {180.0f, 180.0f, 180.0f, 0.0f};
    switch (CZephBoundingBox::GetRenderMode())
    {
    case 0:
        box.SetExtBox(m_CollisionBox);
        colour = {180.0f, 180.0f, 220.0f, 0.0f};
        break;
    case 1:
        box.SetExtBox(m_RenderBox);
        colour = {180.0f, 220.0f, 180.0f, 0.0f};
        break;
    case 2:
        box.SetExtBox(GetWorldBox());
        colour = {220.0f, 180.0f, 180.0f, 0.0f};
        break;
    default:
        WexTrace("Unknown BoundingBox render mode");
        break;
    }
    box.Render(position, colour);
    box.SetExtBox(MODULE_PositionBox);
    box.Render(position, {220.0f, 180.0f, 180.0f, 0.0f});
}

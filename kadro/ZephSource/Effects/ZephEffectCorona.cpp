/*
 * Draws a glow as a sprite that grows with its distance from the camera and fades as it comes into
 * view or is hidden. The constructor repairs the entity's ranges and loads the bitmap.
 * DoOnFrameCall then drives UpdateCorona, which asks IsSeen whether the glow shows and moves the
 * stored radius accordingly, while DoOnRender draws whatever radius it finds. Position and colour
 * live in the single vertex of m_Corona, so the setters take effect at the next drawing.
 */
#include "ZephEffectCorona.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephBitmap.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEffectBitmap.h"
#include "ZephEffectCamera.h"
#include "ZephEffectFileName.h"

#include "World/kyCollision.h"
#include "World/kyVis.h"

#include <algorithm>

const CEntityName ENTITY_EFFECT_CORONA("EffectCoronaEntity");

namespace
{
constexpr const char* MODULE_WHERE = "CZephEffectCorona::CZephEffectCorona()";
constexpr const char* MODULE_FALLBACK_ALPHA = "Coreff_a.bmp";

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
} // namespace

CZephGO* CZephEffectCorona::CreateFromEntity(SZephEffectCoronaEntity* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* corona = new CZephEffectCorona(MakeObjectName(a_Entity->m_Name, "EffectCorona"), a_Entity);
    corona->SetWexName(MODULE_Text(a_Entity->m_Name));
    corona->SetGroupName(MODULE_Text(a_Entity->m_Group));
    corona->SetEnabled(a_Entity->m_Enabled != 0);
    corona->SetFrameCallInterval(FRAME_CALL_INTERVAL);
    return corona;
}

CZephEffectCorona::CZephEffectCorona(const std::string& a_Name, SZephEffectCoronaEntity* a_Entity)
    : CZephGO(a_Name), m_Corona(std::make_unique<SZephCoronaData>())
{
    const std::string alpha =
        ZephEffectFileName(*this, a_Entity->m_AlphaBitmap, MODULE_WHERE, "alphabitmapfilename");
    // No name is reported, an unsafe one was; an empty one means no alpha bitmap.
    if (a_Entity->m_AlphaBitmap == nullptr)
        ReportError(WexFormat("%s : Invalid alphabitmapfilename", MODULE_WHERE));
    // Null is tested first because a std::string cannot be compared with a null pointer. An empty
    // name equals itself and is kept; the fallback is written into the record, from which the
    // bitmap is loaded below.
    if (a_Entity->m_AlphaBitmap == nullptr || alpha != a_Entity->m_AlphaBitmap)
        a_Entity->m_AlphaBitmap = MODULE_FALLBACK_ALPHA;
    if (a_Entity->m_RadiusMax < a_Entity->m_RadiusMin || a_Entity->m_RadiusMin <= 0.0f ||
        a_Entity->m_RadiusMax <= 0.0f)
    {
        ReportError(WexFormat("%s : Invalid RadiusMin/Max value", MODULE_WHERE));
        a_Entity->m_RadiusMin = 1.0f;
        a_Entity->m_RadiusMax = 10.0f;
    }
    // Equal limits pass this check, and GetTargetRadius copes with them.
    if (a_Entity->m_RadiusDistanceMax < a_Entity->m_RadiusDistanceMin ||
        a_Entity->m_RadiusDistanceMin <= 0.0f || a_Entity->m_RadiusDistanceMax <= 0.0f)
    {
        ReportError(WexFormat("%s : Invalid RadiusDistanceMin/Max value", MODULE_WHERE));
        a_Entity->m_RadiusDistanceMin = 100.0f;
        a_Entity->m_RadiusDistanceMax = 1000.0f;
    }
    SZephCoronaData& corona = *m_Corona;
    corona.m_RadiusMin = a_Entity->m_RadiusMin;
    corona.m_RadiusMax = a_Entity->m_RadiusMax;
    corona.m_RadiusDistanceMin = a_Entity->m_RadiusDistanceMin;
    corona.m_RadiusDistanceMax = a_Entity->m_RadiusDistanceMax;
    corona.m_FadeTime = a_Entity->m_FadeTime;
    const kyVec3d& origin = a_Entity->m_Origin;
    corona.m_Vertex = {origin.X,
                       origin.Y,
                       origin.Z,
                       0.0f,
                       0.0f,
                       a_Entity->m_Color.R,
                       a_Entity->m_Color.G,
                       a_Entity->m_Color.B,
                       255.0f};
    m_Bitmap = ZephEffectBitmap("Coreff.bmp", a_Entity->m_AlphaBitmap);
}

CZephEffectCorona::~CZephEffectCorona() = default;

kyVec3d CZephEffectCorona::GetPosition()
{
    WEXASSERT(m_Corona != 0);
    return {m_Corona->m_Vertex.X, m_Corona->m_Vertex.Y, m_Corona->m_Vertex.Z};
}

void CZephEffectCorona::SetPosition(const kyVec3d& a_Position)
{
    WEXASSERT(m_Corona != 0);
    m_Corona->m_Vertex.X = a_Position.X;
    m_Corona->m_Vertex.Y = a_Position.Y;
    m_Corona->m_Vertex.Z = a_Position.Z;
}

void CZephEffectCorona::SetCoronaColor(const kyRGBA& a_Color)
{
    WEXASSERT(m_Corona != 0);
    m_Corona->m_Vertex.R = a_Color.R;
    m_Corona->m_Vertex.G = a_Color.G;
    m_Corona->m_Vertex.B = a_Color.B;
}

void CZephEffectCorona::SetCoronaAlpha(float a_Alpha)
{
    WEXASSERT(m_Corona != 0);
    m_Corona->m_Vertex.A = a_Alpha;
}

void CZephEffectCorona::SetCoronaScale(float a_Factor)
{
    WEXASSERT(m_Corona != 0);
    m_Corona->m_SizeFactor = a_Factor;
}

// Blends linearly between the two radii. With radii 1 to 10 over distances 100 to 1000, a distance
// of 550 gives 1 + 450 * 9 / 900 = 5.5. The two early returns also keep the divisor from being
// zero when the distance limits are equal.
float CZephEffectCorona::GetTargetRadius(float a_Distance) const
{
    const SZephCoronaData& c = *m_Corona;
    if (a_Distance >= c.m_RadiusDistanceMax)
        return c.m_RadiusMax;
    if (a_Distance <= c.m_RadiusDistanceMin)
        return c.m_RadiusMin;
    return c.m_RadiusMin + (a_Distance - c.m_RadiusDistanceMin) * (c.m_RadiusMax - c.m_RadiusMin) /
                               (c.m_RadiusDistanceMax - c.m_RadiusDistanceMin);
}

bool CZephEffectCorona::CoronasDisabled()
{
    return GET_GLOBAL_SETTING_DebugDisableCoronas().GetInt() != 0;
}

// While the corona is not near the camera or coronas are switched off, its radius stays frozen at
// the last value.
void CZephEffectCorona::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    if (IsNearCamera() && !CoronasDisabled() && a_Elapsed != 0)
        UpdateCorona(CZephClock::ToSeconds(a_Elapsed));
}

// Goes through three tests, ending with the ray cast: the glow's leaf must be visible, the glow
// must not lie behind the eye, and nothing may block the line between them.
bool CZephEffectCorona::IsSeen(kyWorld* a_World, const kyVec3d& a_Eye, const kyVec3d& a_Forward)
{
    const kyVec3d glow = GetPosition();
    // The leaf is looked up on each call, since SetPosition may have moved the glow.
    const bool Result = kyWorld_GetLeaf(a_World, &glow, &m_Corona->m_Leaf);
    WEXASSERT(Result == (1));
    if (!kyWorld_LeafIsVisible(a_World, m_Corona->m_Leaf))
        return false;
    kyVec3d toGlow;
    kyVec3d_Subtract(&glow, &a_Eye, &toGlow);
    kyVec3d_Normalize(&toGlow);
    // A negative product means the glow is more than 90 degrees off the viewing direction.
    if (kyVec3d_DotProduct(&a_Forward, &toGlow) < 0.0f)
        return false;
    kyCollision collision{};
    return !kyWorld_Collision(a_World, nullptr, nullptr, &a_Eye, &glow, 1, 2, 0, nullptr, nullptr,
                              &collision);
}

void CZephEffectCorona::UpdateCorona(float a_Seconds)
{
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    const kyXForm3d& camera = ZephEffectCameraXForm();
    WEXASSERT(m_Corona != 0);
    SZephCoronaData& c = *m_Corona;
    kyVec3d forward;
    kyXForm3d_GetForward(&camera, &forward);
    const bool fading = c.m_FadeTime > 0.0f;
    // Growing by the full maximum radius takes m_FadeTime seconds: with a maximum of 10 and a fade
    // time of 2, a step of 0.1 seconds changes the radius by 0.5. A fade time of zero or less
    // switches the glow at once and avoids the division.
    const float step = fading ? a_Seconds * c.m_RadiusMax / c.m_FadeTime : 0.0f;
    if (IsSeen(world, camera.Translation, forward))
    {
        const kyVec3d glow = GetPosition();
        const float target = GetTargetRadius(kyVec3d_Distance(&camera.Translation, &glow));
        // Only growth is gradual. When the camera comes closer and the target falls below the
        // current radius, the radius drops to it immediately.
        c.m_Radius = fading ? std::min(c.m_Radius + step, target) : target;
    }
    else if (c.m_Radius > 0.0f)
        c.m_Radius = fading ? std::max(c.m_Radius - step, 0.0f) : 0.0f;
}

void CZephEffectCorona::DoOnRender()
{
    const SZephCoronaData& c = *m_Corona;
    if (!GetEnabled() || !GetNearCamera() || CoronasDisabled() || !(c.m_Radius > 0.0f))
        return;
    // The polygon lasts one frame, so it is added anew at each rendering. It is drawn without a
    // depth test, which leaves hiding it behind walls to IsSeen. A radius of 10 with a size factor
    // of 1 gives a scale of 2.5.
    kyWorld_AddOneFramePoly(GetSubLevel()->GetKyrrexWorld(), &c.m_Vertex, 1, m_Bitmap->GetKyrrexBitmap(),
                            KY_USERPOLY_SPRITE, KY_USERPOLY_NO_ZTEST, c.m_SizeFactor * c.m_Radius * 0.25f);
}

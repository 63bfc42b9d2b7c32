/*
 * Builds and owns a swarm of moving coronas, from checking the entity record to taking single
 * members away again. The factory only stores how many planetoids are wanted; the frame call later
 * makes them one by one, each with a random offset, speed and gravity within the entity's limits.
 * A planetoid is a record in a fixed table plus a corona linked to it as a child of the effect,
 * and the link tells whether the planetoid still lives. Removal merely gives a record a limited
 * life time, which the frame call then turns into a fade and a departure from the sub level.
 * Records keep their place in the table afterwards, so an index stays valid as long as the effect
 * exists.
 */
#include "ZephEffectPlanetoid.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEffectCorona.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephRandom.h"

#include "crt/Rand.h"

#include <algorithm>

const CEntityName ENTITY_EFFECT_PLANETOID("EffectPlanetoid");
CZephAlphaBitmapFileName BITMAP_PLANETOID_TRAIL_ALPHA(ZEPH_BITMAPS_FOLDER, "PTrail_a.bmp");
CZeph3DBitmapFileName BITMAP_PLANETOID_TRAIL(ZEPH_BITMAPS_FOLDER, "PTrail.bmp", &BITMAP_PLANETOID_TRAIL_ALPHA,
                                             false, 0, true);

namespace
{
// a_Min + r * (a_Max - a_Min) * 0.0001
float MODULE_Random(float a_Min, float a_Max)
{
    // With limits 10 and 20, a draw of 5000 gives 10 + 5000 * 10 * 0.0001 = 15.
    return a_Min + ZephRandom10000() * (a_Max - a_Min) * 0.0001f;
}

// A random vector of the cube -1 .. 1, scaled to a length drawn from a_Min .. a_Max.
kyVec3d MODULE_RandomVector(float a_Min, float a_Max)
{
    kyVec3d v;
    // A vector of almost no length is drawn again, because the scaling below divides by the
    // length.
    do
    {
        v.X = ZephRandom10000() * 0.0002f - 1.0f;
        v.Y = ZephRandom10000() * 0.0002f - 1.0f;
        v.Z = ZephRandom10000() * 0.0002f - 1.0f;
    } while (kyVec3d_Length(&v) < 0.001f);
    // Dividing by the vector's own length first makes the result exactly as long as the drawn
    // value, whatever the cube gave.
    kyVec3d_Scale(&v, MODULE_Random(a_Min, a_Max) / kyVec3d_Length(&v), &v);
    return v;
}

// Both limits above 0 and in order.
bool MODULE_ValidRange(float a_Min, float a_Max)
{
    // Equal limits are accepted and give a fixed value; zero is refused.
    return a_Min > 0.0f && a_Max > 0.0f && a_Max >= a_Min;
}

// The first refused value of the entity as its message; empty when all are accepted.
std::string MODULE_RefusedValue(const SZephEffectPlanetoidEntity& a_Entity)
{
    if (!MODULE_ValidRange(a_Entity.m_StartDistanceMin, a_Entity.m_StartDistanceMax))
        return "Invalid PlanetoidStartDistanceMin/Max values";
    if (!MODULE_ValidRange(a_Entity.m_StartSpeedMin, a_Entity.m_StartSpeedMax))
        return "Invalid PlanetoidStartSpeedMin/Max values";
    if (!MODULE_ValidRange(a_Entity.m_GravityMin, a_Entity.m_GravityMax))
        return "Invalid PlanetoidGravityMin/Max values";
    // This test has to come before the bitmap check, which reads through the pointer.
    if (a_Entity.m_Corona == nullptr)
        return "Need a corona entity";
    // Zero is accepted and gives an effect without planetoids.
    if (a_Entity.m_Number < 0)
        return WexFormat("Invalid number of Planetoids %d", a_Entity.m_Number);
    const char* alpha = a_Entity.m_Corona->m_AlphaBitmap;
    // A missing or empty alpha name is accepted; only a name that is present has to be bare.
    if (alpha != nullptr && *alpha != '\0' && !ZephIsBareFileName(alpha))
        return WexFormat("Invalid alphabitmapfilename '%s'", alpha);
    return {};
}
} // namespace

CZephCoronaPlanetoid::~CZephCoronaPlanetoid() = default;

bool CZephCoronaPlanetoid::IsLive() const
{
    // The link is tested first, since it is null once the corona has been removed.
    return m_CoronaLink != nullptr && !m_CoronaLink->GetScheduledForDestroy();
}

CZephEffectTexturedTrail& CZephCoronaPlanetoid::GetTrail() const
{
    WEXASSERT(m_Trail!=0);
    return *m_Trail;
}

void CZephCoronaPlanetoid::DoOnSubLevelChange(CZephGO::OwnerPointer a_Old, CZephGO::OwnerPointer a_New)
{
    // A null a_Old means the planetoid is just entering, a null a_New that it is leaving for good.
    // Without a link there is no corona left to move, but the trail is still handled below.
    if (m_CoronaLink != nullptr)
    {
        if (a_New.IsNotNull())
            a_New->AddGameObject(m_CoronaLink);
        if (a_Old.IsNotNull() && !m_CoronaLink->GetScheduledForDestroy())
            m_CoronaLink->ScheduleDestroy();
    }
    // The comparison keeps a trail that is already in another sub level, or already taken out,
    // from being moved a second time.
    if (m_Trail && m_Trail->GetSubLevel() == a_Old)
        m_Trail->DoOnSubLevelChange(a_Old, a_New);
}

CZephGO* CZephEffectPlanetoid::CreateFromEntity(const SZephEffectPlanetoidEntity* a_Entity)
{
    WEXASSERT(a_Entity != 0);
    const std::string name = a_Entity->m_Name ? a_Entity->m_Name : "";
    // The values are checked before anything is allocated, so a refusal leaves nothing to release.
    const std::string refused = MODULE_RefusedValue(*a_Entity);
    if (!refused.empty())
    {
        CZephApplication::ReportError(
            WexFormat("CZephEffectPlanetoid::CreateFromEntity( '%s' ): %s", name.c_str(), refused.c_str()));
        return nullptr;
    }
    auto* swarm = new CZephEffectPlanetoid(MakeObjectName(a_Entity->m_Name, "EffectPlanetoid"), a_Entity);
    // A request for 50 is cut to 32, the size of the table. No corona is made here; DoOnFrameCall
    // works this number off.
    swarm->m_ToAdd = std::min(a_Entity->m_Number, MAX_PLANETOIDS);
    swarm->SetEnabled(a_Entity->m_Enabled != 0);
    swarm->SetWexName(name);
    swarm->SetGroupName(a_Entity->m_Group ? a_Entity->m_Group : "");
    return swarm;
}

CZephEffectPlanetoid::CZephEffectPlanetoid(const std::string& a_Name,
                                           const SZephEffectPlanetoidEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
    WEXASSERT(m_Entity != 0);
    // The origin serves as target until an object to follow has been found.
    m_TargetPosition = m_Entity->m_Origin;
}

CZephEffectPlanetoid::~CZephEffectPlanetoid()
{
    // The links point into the records: they end before the records go.
    for (const std::unique_ptr<CZephCoronaPlanetoid>& planetoid : m_Planetoids)
        if (planetoid && planetoid->m_CoronaLink != nullptr)
            RemoveChild(planetoid->m_CoronaLink);
}

bool CZephEffectPlanetoid::IsTraced() const
{
    return GET_GLOBAL_SETTING_DebugPlanetoid().GetInt() != 0;
}

kyRGBA CZephEffectPlanetoid::MakeRandomColour()
{
    kyRGBA colour{0.0f, 0.0f, 0.0f, 255.0f};
    // Each channel starts between 10 and 255, and the draw repeats until the sum reaches 255,
    // which keeps dark colours out. Three channels of 83.5 sum to 250.5 and are refused, but with
    // red doubled to 167 the sum is 334 and the colour passes.
    do
    {
        colour.R = 10.0f + ZephRandom10000() * 0.0245f;
        colour.G = 10.0f + ZephRandom10000() * 0.0245f;
        colour.B = 10.0f + ZephRandom10000() * 0.0245f;
        // The null entry is the fourth choice: no channel is doubled then.
        float* doubled[] = {&colour.R, &colour.G, &colour.B, nullptr};
        if (float* channel = doubled[crt::rand() % 4])
            *channel *= 2.0f;
        // Doubling can reach 510, so the channels are cut back to 255 before the sum is tested.
        colour.R = std::min(colour.R, 255.0f);
        colour.G = std::min(colour.G, 255.0f);
        colour.B = std::min(colour.B, 255.0f);
    } while (colour.R + colour.G + colour.B < 255.0f);
    return colour;
}

const CZephCoronaPlanetoid& CZephEffectPlanetoid::GetPlanetoid(int a_Index) const
{
    // Slots from m_Count on hold null pointers, so the limit is the used count and not the table
    // size.
    WEXASSERT(a_Index >= 0 && a_Index < m_Count);
    return *m_Planetoids[static_cast<size_t>(a_Index)];
}

kyVec3d CZephEffectPlanetoid::GetPosition()
{
    return m_Entity->m_Origin;
}

bool CZephEffectPlanetoid::AddOnePlanetoid(const kyVec3d& a_Centre)
{
    // m_Count is not lowered when a planetoid goes, so the limit covers all planetoids made during
    // the effect's life, not just the live ones.
    if (m_Count >= MAX_PLANETOIDS)
        return false;
    // The corona reads its record only while it is made: a recoloured copy serves.
    SZephEffectCoronaEntity coronaEntity = *m_Entity->m_Corona;
    // The colour is kept in a variable because the trail below has to match the corona.
    const kyRGBA colour = m_Entity->m_RandomColor != 0 ? MakeRandomColour() : coronaEntity.m_Color;
    coronaEntity.m_Color = colour;
    auto* corona = dynamic_cast<CZephEffectCorona*>(CZephEffectCorona::CreateFromEntity(&coronaEntity));
    if (corona == nullptr)
    {
        ReportError("CZephEffectPlanetoid::AddOnePlanetoid(): At least one corona "
                    "could not be created");
        return false;
    }
    if (GetEnabled())
        corona->SetEnabled(true);
    kyVec3d position;
    // The distance limits are measured from a_Centre, so the swarm starts as a shell around the
    // target.
    const kyVec3d offset = MODULE_RandomVector(m_Entity->m_StartDistanceMin, m_Entity->m_StartDistanceMax);
    kyVec3d_Add(&a_Centre, &offset, &position);
    corona->SetPosition(position);
    auto planetoid = std::make_unique<CZephCoronaPlanetoid>(corona);
    planetoid->m_Gravity = MODULE_Random(m_Entity->m_GravityMin, m_Entity->m_GravityMax);
    // The direction of the start speed is drawn independently of the offset, so planetoids may set
    // off towards, past or away from the target.
    planetoid->m_Speed = MODULE_RandomVector(m_Entity->m_StartSpeedMin, m_Entity->m_StartSpeedMax);
    if (m_Entity->m_Trails != 0)
    {
        auto trail = std::make_unique<CZephEffectTexturedTrail>("PlanetoidTrail");
        trail->SetBitmap(
            CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFileName(BITMAP_PLANETOID_TRAIL));
        trail->m_Color = colour;
        trail->m_SegmentLength = 1.6f;
        trail->SetHalfWidth(0.96f);
        trail->m_FadeTime = 800;
        planetoid->m_Trail = std::move(trail);
    }
    // The record goes into the table before the link is made, because AddChild receives the
    // address of its m_CoronaLink. The record lives on the heap, so that address stays the same.
    CZephCoronaPlanetoid& record = *(m_Planetoids[static_cast<size_t>(m_Count)] = std::move(planetoid));
    AddChild(corona, &record.m_CoronaLink);
    // This must follow AddChild: without a link the record would not bring its corona into the sub
    // level.
    record.DoOnSubLevelChange(nullptr, GetSubLevel());
    if (IsTraced() && m_Count == 0)
        WexTrace("Added planetoid atPosition [ %f, %f, %f ] Speed [ %f, %f, %f ]", position.X, position.Y,
                 position.Z, record.m_Speed.X, record.m_Speed.Y, record.m_Speed.Z);
    // Counted last, so loops over the table see only complete records; the trace above also relies
    // on the old value to report just the first planetoid.
    ++m_Count;
    return true;
}

bool CZephEffectPlanetoid::RemovePlanetoids(int a_FadeTime, bool a_All)
{
    WEXASSERT(a_FadeTime != ZEPHTIME_NONE);
    bool any = false;
    for (int i = 0; i < m_Count; ++i)
    {
        CZephCoronaPlanetoid& planetoid = *m_Planetoids[static_cast<size_t>(i)];
        // Planetoids already fading are passed over. Their countdown is not restarted, and a
        // repeated single removal moves on to the next one in the table.
        if (!planetoid.IsLive() || planetoid.m_LifeTime.GetLifeTime() != ZEPHTIME_NONE)
            continue;
        // Nothing is removed here; UpdateLife dims the planetoid and takes it out once this time
        // has run out.
        planetoid.m_LifeTime = CZephLifeTime(a_FadeTime);
        if (IsTraced())
            WexTrace("%s removes (%s) planetoid[ %d ]", GetName().c_str(), a_All ? "all" : "one", i);
        any = true;
        if (!a_All)
            break;
    }
    return any;
}

bool CZephEffectPlanetoid::RemovePlanetoid(int a_FadeTime)
{
    return RemovePlanetoids(a_FadeTime, false);
}

bool CZephEffectPlanetoid::RemoveAllPlanetoids(int a_FadeTime)
{
    if (IsTraced())
        WexTrace("%s will remove all planetoids", GetName().c_str());
    return RemovePlanetoids(a_FadeTime, true);
}

void CZephEffectPlanetoid::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // Records whose corona is gone are included, as each record checks its own link.
    for (int i = 0; i < m_Count; ++i)
        m_Planetoids[static_cast<size_t>(i)]->DoOnSubLevelChange(a_Old, a_New);
}

/*
 * Runs a collision query in two stages, first against the engine world and then, if asked, against
 * the player's box, and turns the final hit into framework objects. Both stages write the same
 * result, so the nearer hit has to be settled before it is read. During the world stage the engine
 * calls back with candidate models and actors, and the query, passed along as context, decides by
 * its ignore lists and filters which of them count. Switches, lists and filters outlast a test, so
 * a query can be run again.
 */
#include "ZephCollision.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephBoundingBox.h"
#include "ZephBoundingBoxHolder.h"
#include "ZephEngineObjects.h"
#include "ZephGO.h"
#include "ZephSubLevel.h"

#include "World/kyTrace.h"
#include "World/kyWorld.h"

#include <algorithm>
#include <utility>

namespace
{
// The limit of the player sweep when the world was not hit.
constexpr float MODULE_NoWorldHitDistance = 10000000.0f;
int MODULE_TestCount = 0;

bool IsZero(const kyVec3d& a_V)
{
    return a_V.X == 0.0f && a_V.Y == 0.0f && a_V.Z == 0.0f;
}

template <class T> bool IsListed(const CWexList<T*>& a_List, const T* a_Item)
{
    return std::find(a_List.begin(), a_List.end(), a_Item) != a_List.end();
}
} // namespace

CZephCollision::CZephCollision(CWexRCPointer<CZephSubLevel> a_SubLevel) : m_SubLevel(std::move(a_SubLevel))
{
}

CZephCollision::~CZephCollision() = default;

bool CZephCollision::Test(const kyVec3d& a_From, const kyVec3d& a_To)
{
    ++MODULE_TestCount;
    ClearAnswers(a_From, a_To);
    // The world goes first because the player sweep takes its distance limit from the world hit;
    // ReadHit then reads whichever result is left. With all collide and contents switches off the
    // engine world is not queried.
    if (m_CollideActors || GetCollideFlags() != 0 || GetContentsMask() != 0)
        TestWorld();
    if (m_TestPlayer)
        TestPlayer();
    if (m_Hit)
        ReadHit();
    return m_Hit;
}

bool CZephCollision::HasContentFlags() const
{
    return m_Contents1 || m_Contents64 || m_Contents2 || m_Contents4;
}

int32_t CZephCollision::GetCollideFlags() const
{
    return (m_CollideActors ? KY_COLLIDE_ACTORS : 0) | (m_CollideModels ? KY_COLLIDE_MODELS : 0) |
           (HasContentFlags() ? 1 : 0);
}

int32_t CZephCollision::GetContentsMask() const
{
    return (m_Contents64 ? 64 : 0) | (m_Contents4 ? 4 : 0) | (m_Contents1 ? 1 : 0) | (m_Contents2 ? 2 : 0);
}

void CZephCollision::AddIgnoreActor(CZephActor* a_Actor)
{
    if (!IsIgnoredActor(a_Actor))
        m_IgnoreActors.Add(a_Actor);
}

bool CZephCollision::IsIgnoredActor(const CZephActor* a_Actor) const
{
    return IsListed(m_IgnoreActors, a_Actor);
}

void CZephCollision::AddIgnoreGameObject(CZephGO* a_GameObject)
{
    if (!IsIgnoredGameObject(a_GameObject))
        m_IgnoreGameObjects.Add(a_GameObject);
}

bool CZephCollision::IsIgnoredGameObject(const CZephGO* a_GameObject) const
{
    return IsListed(m_IgnoreGameObjects, a_GameObject);
}

bool CZephCollision::HasBox() const
{
    // A corner exactly at the origin counts as unset: min (0,0,0) with max (1,1,1) is tested as a
    // ray, while min (0,-1,0) counts as set.
    return !IsZero(m_BoxMin) && !IsZero(m_BoxMax);
}

void CZephCollision::ClearAnswers(const kyVec3d& a_From, const kyVec3d& a_To)
{
    m_Result = {};
    m_HitPoint = {};
    m_BackOffPoint = {};
    m_HitActor = nullptr;
    m_HitGameObject = nullptr;
    m_HitPlayer = false;
    m_Hit = false;
    m_Fraction = 1.0f;
    m_From = a_From;
    m_To = a_To;
}

void CZephCollision::TestWorld()
{
    const bool box = HasBox();
    // With only contents switches on there is no callback, so the ignore lists and filters have no
    // say.
    const kyCollision_Callback callback =
        (m_CollideModels || m_CollideActors) ? ZephCollisionCallBack : nullptr;
    m_Hit = kyWorld_Collision(m_SubLevel->GetKyrrexWorld(), box ? &m_BoxMin : nullptr,
                              box ? &m_BoxMax : nullptr, &m_From, &m_To, GetContentsMask(), GetCollideFlags(),
                              m_UserFlags, callback, this, &m_Result);
}

// Sweeps the query against the player's box, keeping a nearer world hit.
void CZephCollision::TestPlayer()
{
    CZephGO* player = m_SubLevel->GetPlayer();
    // A null player ends here too, because dynamic_cast of a null pointer gives null.
    const auto* holder = dynamic_cast<const CZephBoundingBoxHolder*>(player);
    if (!holder)
        return;
    kyExtBox playerBox = holder->GetBoundingBox().GetExtBox();
    const kyVec3d position = player->GetPosition();
    // The box is relative to the player; adding the position puts it into world space, so a Min.X
    // of -10 at X 100 becomes 90.
    kyVec3d_Add(&playerBox.Min, &position, &playerBox.Min);
    kyVec3d_Add(&playerBox.Max, &position, &playerBox.Max);

    const bool box = HasBox();
    // Measured from the start point, so a world hit 50 units away sets the limit to 50.
    float limit = m_Hit ? kyVec3d_Distance(&m_From, &m_Result.Impact) : MODULE_NoWorldHitDistance;
    kyVec3d normal;
    kyVec3d impact;
    float planeDist = 0.0f;
    if (!kyTrace_SweepBoxAgainstExtBox(box ? &m_BoxMin : nullptr, box ? &m_BoxMax : nullptr, &m_From, &m_To,
                                       &playerBox, &limit, &normal, &impact, &planeDist))
        return;
    m_HitPlayer = true;
    m_Hit = true;
    // Clearing the whole result drops the model or actor of the replaced world hit, so ReadHit
    // reports neither a hit actor nor a game object for a player hit.
    m_Result = {};
    m_Result.Impact = impact;
    m_Result.PlaneNormal = normal;
    m_Result.PlaneDist = planeDist;
}

void CZephCollision::ReadHit()
{
    WexPlaneCrossFraction(m_Result, m_From, m_To, m_Fraction);
    m_HitPoint = m_Result.Impact;
    // Without a distance the back-off point stays the zero vector set by ClearAnswers.
    if (m_BackOffDistance != 0.0f)
        WexGetPlanePoint(m_Result, m_BackOffDistance, m_BackOffPoint);
    if (m_Result.Actor)
        m_HitActor = CZephActor::GetFromKyrrexActor(m_Result.Actor);
    if (m_Result.Model)
        m_HitGameObject = ZephGetGameObjectOfKyrrexModel(m_Result.Model);
}

// Once the model is refused nothing sets accept back to true, so an actor offered in the same call
// cannot undo it. Filters are asked only about candidates that are not ignored, and a model
// without a game object passes without a filter call.
bool ZephCollisionCallBack(kyWorld_Model* a_Model, kyActor* a_Actor, void* a_Context)
{
    auto* query = static_cast<CZephCollision*>(a_Context);
    bool accept = true;
    if (a_Model)
    {
        if (CZephGO* gameObject = ZephGetGameObjectOfKyrrexModel(a_Model))
        {
            accept = !query->IsIgnoredGameObject(gameObject);
            if (accept && query->m_GameObjectFilter)
                accept = query->m_GameObjectFilter(gameObject, query);
        }
    }
    if (a_Actor)
    {
        CZephActor* actor = CZephActor::GetFromKyrrexActor(a_Actor);
        ZephAssertActorCollides(query->m_SubLevel->GetKyrrexWorld(), a_Actor);
        if (query->IsIgnoredActor(actor))
            accept = false;
        else if (accept && query->m_ActorFilter)
            accept = query->m_ActorFilter(actor, query);
    }
    return accept;
}

void ZephAssertActorCollides(kyWorld* a_World, const kyActor* a_Actor)
{
    int renderFlags = 0;
    // A failed flag lookup is treated like a missing flag.
    if (!kyWorld_GetActorFlags(a_World, a_Actor, &renderFlags) ||
        (renderFlags & KY_WORLD_ACTOR_COLLIDES) == 0)
        WEXASSERT_MSG(false, "collision detected when not allowed");
}

int CZephCollision::GetTestCount()
{
    return MODULE_TestCount;
}

void CZephCollision::ResetTestCountForTests()
{
    MODULE_TestCount = 0;
}

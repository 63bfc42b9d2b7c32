/*
 * Answers which registered actor or button an origin can aim at. FindTarget returns the cached
 * answer while it is clean and recent; otherwise it asks FindActor and, only if that finds
 * nothing, FindButton. Both drop disabled, off-cone and distant entries before they pay for the
 * collision query in IsInSight. Lists and cache hold raw pointers, so an object has to be removed
 * before it is destroyed.
 */
#include "KdTargetList.h"

#include "KdEnemyBody.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephFrameTime.h"

#include <algorithm>
#include <cmath>

namespace
{
// Origin raised by this part of its box's top: where the hero looks from.
constexpr float EYE_PART = 0.8f;

// The cone spans half of a_Cone to each side: 1.0 accepts heading differences up to 0.5. The
// difference is normalised because two close headings on either side of the wrap would otherwise
// seem a full turn apart. Height plays no part, as only the XZ angle is compared.
bool IsInCone(const kyVec3d& a_Offset, float a_Heading, float a_Cone)
{
    return std::fabs(WexNormalizeAngle(a_Heading - WexGetAngleXZ(a_Offset))) <= std::fabs(a_Cone) * 0.5f;
}

kyVec3d Raised(kyVec3d a_Point, float a_Height)
{
    a_Point.Y += a_Height;
    return a_Point;
}

// Drops duplicates too, and leaves the list as it was when the item is not in it.
template <class T> void RemoveAll(std::vector<T*>& a_List, const T* a_Item)
{
    a_List.erase(std::remove(a_List.begin(), a_List.end(), a_Item), a_List.end());
}
} // namespace

namespace
{
CKdTargetList MODULE_TargetList;
} // namespace

CKdTargetList& CKdTargetList::Instance()
{
    return MODULE_TargetList;
}

void CKdTargetList::ResetForTests()
{
    CKdTargetList& list = Instance();
    list.m_Actors.clear();
    list.m_SightIgnored.clear();
    list.m_Buttons.clear();
    list.m_Candidates.clear();
    list.m_Cache = SCache();
}

int CKdTargetList::FindTarget(CZephActor* a_Origin, float a_Heading, float a_Cone, float a_Range,
                              CZephActor*& a_Actor, CZephGO*& a_Button)
{
    a_Actor = nullptr;
    a_Button = nullptr;
    WEXASSERT(a_Origin != 0);
    const int now = ZephGetFrameTime(*a_Origin);
    // A search at 1000 serves calls up to 1499, and 1500 searches again. The arguments are not
    // compared with those of the cached search, and an answer of TARGET_NONE is kept just as long.
    if (!m_Cache.m_Dirty && now - m_Cache.m_LastTime < SEARCH_INTERVAL)
    {
        if (m_Cache.m_Kind == TARGET_ACTOR)
        {
            WEXASSERT(m_Cache.m_Actor != 0);
            a_Actor = m_Cache.m_Actor;
        }
        else if (m_Cache.m_Kind == TARGET_BUTTON)
        {
            WEXASSERT(m_Cache.m_Button != 0);
            a_Button = m_Cache.m_Button;
        }
        return m_Cache.m_Kind;
    }

    m_Cache.m_LastTime = now;
    m_Cache.m_Dirty = false;
    // With a box top of 100 the eye is 80 above the origin's position.
    const kyVec3d eye = Raised(a_Origin->GetPosition(), EYE_PART * a_Origin->GetCollisionBox().Max.Y);
    m_Cache.m_Actor = FindActor(*a_Origin, eye, a_Heading, a_Cone, a_Range);
    // An actor wins even over a nearer button. The null stored here keeps pointers and m_Kind in
    // agreement, which the asserts of the cached path rely on.
    m_Cache.m_Button = m_Cache.m_Actor ? nullptr : FindButton(*a_Origin, eye, a_Heading, a_Cone, a_Range);
    m_Cache.m_Kind = m_Cache.m_Actor ? TARGET_ACTOR : (m_Cache.m_Button ? TARGET_BUTTON : TARGET_NONE);
    a_Actor = m_Cache.m_Actor;
    a_Button = m_Cache.m_Button;
    return m_Cache.m_Kind;
}

CZephActor* CKdTargetList::FindActor(CZephActor& a_Origin, const kyVec3d& a_Eye, float a_Heading,
                                     float a_Cone, float a_Range)
{
    // A member rather than a local, so the vector's storage is reused from search to search.
    m_Candidates.clear();
    for (auto i = m_Actors.begin(); i != m_Actors.end(); ++i)
    {
        WEXASSERT(*i != 0);
        CZephActor* actor = *i;
        if (!actor->GetEnabled())
            continue;
        kyVec3d offset;
        const kyVec3d position = actor->GetPosition();
        kyVec3d_Subtract(&position, &a_Eye, &offset);
        const float distanceSquared = kyVec3d_DotProduct(&offset, &offset);
        // Squares are compared to spare the root; an actor exactly at a_Range is out.
        if (!IsInCone(offset, a_Heading, a_Cone) || distanceSquared >= a_Range * a_Range)
            continue;
        // Insertion keeps the candidates sorted, nearest first: 225 goes between 100 and 400.
        // Equal distances stay in the order of registration.
        const auto after = std::upper_bound(m_Candidates.begin(), m_Candidates.end(), distanceSquared,
                                            [](float a_Distance, const SCandidate& a_Candidate)
                                            { return a_Distance < a_Candidate.m_DistanceSquared; });
        m_Candidates.insert(after, SCandidate{distanceSquared, actor});
    }
    // Sight is tested only after sorting, so the first visible candidate is the nearest one and
    // the farther ones cost no query.
    for (auto di = m_Candidates.begin(); di != m_Candidates.end(); ++di)
    {
        WEXASSERT(di->m_Actor != 0);
        CZephActor& actor = *di->m_Actor;
        const kyVec3d position = actor.GetPosition();
        const kyExtBox& box = actor.GetCollisionBox();
        // One clear line to the bottom or the top of the box is enough, so an actor half hidden by
        // a low wall is still found.
        if (IsInSight(a_Origin, a_Eye, Raised(position, box.Min.Y), &actor) ||
            IsInSight(a_Origin, a_Eye, Raised(position, box.Max.Y), &actor))
            return &actor;
    }
    return nullptr;
}

CZephGO* CKdTargetList::FindButton(CZephActor& a_Origin, const kyVec3d& a_Eye, float a_Heading, float a_Cone,
                                   float a_Range)
{
    const float reach = BUTTON_RANGE_FACTOR * a_Range;
    // Serves as range limit first and as the nearest distance so far afterwards: range 100 gives
    // reach 900 and a start of 810000.
    float best = reach * reach;
    CZephGO* answer = nullptr;
    for (auto i = m_Buttons.begin(); i != m_Buttons.end(); ++i)
    {
        WEXASSERT(*i != 0);
        CZephGO* button = *i;
        if (!button->GetEnabled())
            continue;
        kyVec3d offset;
        const kyVec3d position = button->GetPosition();
        kyVec3d_Subtract(&position, &a_Eye, &offset);
        const float distanceSquared = kyVec3d_DotProduct(&offset, &offset);
        // The sight test stands last so that it runs only for a button that would beat the best
        // one.
        if (IsInCone(offset, a_Heading, a_Cone) && distanceSquared < best &&
            IsInSight(a_Origin, a_Eye, position, button))
        {
            answer = button;
            best = distanceSquared;
        }
    }
    return answer;
}

bool CKdTargetList::IsInSight(CZephActor& a_Origin, const kyVec3d& a_Eye, const kyVec3d& a_Point,
                              const CZephGO* a_Target)
{
    CZephCollision query(a_Origin.GetSubLevel());
    query.m_CollideActors = true;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    query.m_Contents64 = false;
    // The line starts at the origin itself, which could otherwise block its own view.
    query.AddIgnoreActor(&a_Origin);
    for (CZephActor* ignored : m_SightIgnored)
        query.AddIgnoreActor(ignored);
    if (!query.Test(a_Eye, a_Point))
        return true;
    // A target that is no actor, such as a button, can only be recognised by the game object of
    // the hit.
    const CZephGO* hit = query.GetHitActor();
    if (!hit)
        hit = query.GetHitGameObject();
    // A hit with neither actor nor game object counts as blocked.
    return hit != nullptr && hit == a_Target;
}

void CKdTargetList::AddActor(CZephActor* a_Actor)
{
    WEXASSERT(a_Actor);
    // The cache stays as it is, so a new actor may wait up to SEARCH_INTERVAL before it can be
    // found.
    m_Actors.push_back(a_Actor);
}

void CKdTargetList::RemoveActor(CZephActor* a_Actor)
{
    WEXASSERT(a_Actor);
    RemoveAll(m_Actors, a_Actor);
    // The cache may hold this very pointer; marking it stale keeps FindTarget from handing it out
    // again.
    m_Cache.m_Dirty = true;
}

void CKdTargetList::AddObject(CZephActor* a_Actor)
{
    WEXASSERT(a_Actor);
    m_SightIgnored.push_back(a_Actor);
}

void CKdTargetList::RemoveObject(CZephActor* a_Actor)
{
    WEXASSERT(a_Actor);
    RemoveAll(m_SightIgnored, a_Actor);
}

void CKdTargetList::AddButton(CZephGO* a_Button)
{
    WEXASSERT(a_Button);
    m_Buttons.push_back(a_Button);
}

void CKdTargetList::RemoveButton(CZephGO* a_Button)
{
    WEXASSERT(a_Button);
    RemoveAll(m_Buttons, a_Button);
    m_Cache.m_Dirty = true;
}

void CKdTargetList::FreezeEnemies()
{
    SetEnemiesFrozen(true);
}

void CKdTargetList::UnFreezeEnemies()
{
    SetEnemiesFrozen(false);
}

// Acts only on actors that are listed and enabled at the time of the call; one registered after a
// freeze is not frozen by it.
void CKdTargetList::SetEnemiesFrozen(bool a_Frozen)
{
    for (CZephActor* actor : m_Actors)
    {
        WEXASSERT(actor != 0);
        if (!actor->GetEnabled())
            continue;
        // The list also holds actors that are no enemy bodies; the cast passes over them.
        if (auto* enemy = dynamic_cast<CKdEnemyBody*>(actor))
        {
            if (a_Frozen)
                enemy->Freeze();
            else
                enemy->UnFreeze();
        }
    }
}

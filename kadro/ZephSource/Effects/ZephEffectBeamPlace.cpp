// Where a beam runs: stuck to its nearest wall, its end on the opposite wall, and the
// trip bomb or detector at its start.
#include "ZephEffectBeam.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephActorSettings.h"
#include "ZephAnyActor.h"
#include "ZephBitmap.h"
#include "ZephEffectQuery.h"
#include "ZephExplosionA.h"

#include "crt/Rand.h"

#include <algorithm>
#include <cmath>

// Leaving is handled before joining, so a move between two sub levels runs both halves, while a
// null a_New ends after the clean-up. PlaceBeam has to come before CreateBeamActor, because it may
// rewrite m_Start and m_Direction, which the actor copies.
void CZephEffectBeam::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_Old.IsNotNull())
    {
        m_Bitmap = nullptr;
        StopSounds();
    }
    if (a_New.IsNull())
        return;
    PlaceBeam(a_New);
    // The sub level may hold this bitmap already, so only a missing one is added.
    if (m_Bitmap.IsNotNull() && !a_New->GetBitmapHasBeenAdded(m_Bitmap))
    {
        const bool result = a_New->AddBitmap(m_Bitmap);
        WEXASSERT(result);
    }
    CreateBeamActor(a_New);
}

// The order matters: sticking to a wall sets the start and direction along which FindEndpoint then
// searches.
void CZephEffectBeam::PlaceBeam(const OwnerPointer& a_SubLevel)
{
    if (m_StickToWall)
        StickToNearestWall(a_SubLevel);
    if (m_FindEndPoint)
        FindEndpoint(a_SubLevel);
    // A stuck beam keeps the wall's normal as its direction, even when its end was given; any
    // other beam points from start to end.
    if (!m_StickToWall)
    {
        kyVec3d_Subtract(&m_End, &m_Start, &m_Direction);
        kyVec3d_Normalize(&m_Direction);
    }
    // With a start of (0, 0, 0) and an end of (0, 0, 200), type 3 sounds from the middle, (0, 0,
    // 100), and the other types from (0, 0, 16), just off the start.
    if (m_Type == 3)
    {
        kyVec3d_Add(&m_Start, &m_End, &m_SoundPosition);
        kyVec3d_Scale(&m_SoundPosition, 0.5f, &m_SoundPosition);
    }
    else
        kyVec3d_AddScaled(&m_Start, 16.0f, &m_Direction, &m_SoundPosition);
}

// Casts 24 rays from the start, eight in each of the three axis planes, and moves the start to the
// nearest crossing.
void CZephEffectBeam::StickToNearestWall(const OwnerPointer& a_SubLevel)
{
    kyVec3d bestNormal{0.0f, 1.0f, 0.0f};
    kyVec3d bestPoint = m_Start;
    float bestDistance = 0.0f;
    bool found = false;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 8; ++i)
        {
            // The step is an eighth of a turn. For k = 0 and i = 2 the sine is 1 and the cosine
            // about 0, so the ray runs along +Z.
            const float angle = static_cast<float>(i) * 0.7853982f;
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            const kyVec3d e = k == 0   ? kyVec3d{0.0f, c, s}
                              : k == 1 ? kyVec3d{s, 0.0f, c}
                                       : kyVec3d{s, c, 0.0f};
            kyVec3d from, to;
            // The ray begins one unit behind the start, so that a surface on which the start lies
            // is still crossed.
            kyVec3d_AddScaled(&m_Start, -1.0f, &e, &from);
            kyVec3d_AddScaled(&m_Start, 3200.0f, &e, &to);
            CZephCollision query(a_SubLevel);
            ZephQueryAllSurfaces(query);
            if (!query.Test(from, to))
                continue;
            const kyVec3d crossing = ZephQueryCrossing(query);
            const float distance = kyVec3d_Distance(&m_Start, &crossing);
            // The first hit is taken whatever its distance, so the initial 0 in bestDistance does
            // no harm; on a tie the earlier ray wins.
            if (found && !(distance < bestDistance))
                continue;
            found = true;
            bestDistance = distance;
            bestPoint = crossing;
            bestNormal = query.m_Result.PlaneNormal;
        }
    // Without a hit the start stays where it was and the direction becomes straight up.
    if (!found)
        ReportError("CZephEffectBeam::StickToNearestWall() : Couldn't find any wall for start point");
    m_Direction = bestNormal;
    kyVec3d_Normalize(&m_Direction);
    // m_Start changes only after the loop, since every ray and distance is measured from it.
    m_Start = bestPoint;
}

void CZephEffectBeam::FindEndpoint(const OwnerPointer& a_SubLevel)
{
    kyVec3d_AddScaled(&m_Start, 32000.0f, &m_Direction, &m_End);
    kyVec3d from;
    // Starting one unit along the direction keeps the search from hitting the wall the beam starts
    // on.
    kyVec3d_Add(&m_Start, &m_Direction, &from);
    CZephCollision query(a_SubLevel);
    ZephQueryAllSurfaces(query);
    if (query.Test(from, m_End))
        m_End = ZephQueryCrossing(query);
    else
    {
        ReportError("CZephEffectBeam::FindEndpoint() : Couldn't find any wall for end point");
        // A beam that meets nothing still gets a finite length of 320 units.
        kyVec3d_AddScaled(&m_Start, 320.0f, &m_Direction, &m_End);
    }
}

void CZephEffectBeam::CreateBeamActor(const OwnerPointer& a_SubLevel)
{
    if (m_Type != 1 && m_Type != 2)
        return;
    m_ActorName = MakeObjectName(m_Entity->m_Name, "ZephActor");
    auto* actor = new CZephActor(m_ActorName, m_Type == 1 ? "trip_bomb.act" : "trip_detect.act");
    WEXASSERT(actor);
    actor->SetPosition(m_Start);
    actor->SetEnabled(true);
    actor->SetGroupName(m_Entity->m_Group ? m_Entity->m_Group : "");
    // The owner name is the only link from actor to beam: ZephBeamActorDestroyed looks the beam up
    // by it.
    actor->SetOwnerName(GetName());
    actor->SetDirection(m_Direction);
    actor->SetDestroyable(true);
    actor->SetDestroyCallback(ZephBeamActorDestroyed);
    a_SubLevel->AddGameObject(actor);
}

void ZephBeamActorDestroyed(CZephActor* a_Actor)
{
    const kyExtBox box = a_Actor->GetWorldBox();
    // The beam may be gone already, removed by other means before its bomb.
    if (!a_Actor->GetOwnerName().empty())
        if (auto* beam =
                dynamic_cast<CZephEffectBeam*>(a_Actor->GetSubLevel()->FindGameObject(a_Actor->GetOwnerName())))
        {
            beam->SetEnabled(false);
            beam->ScheduleDestroy();
        }

    // The bomb bursts into its debris and a half-size explosion at the middle of its box.
    CZephActorSettings* settings = a_Actor->GetSettings();
    WEXASSERT(settings != 0);
    for (int i = 0; i < settings->GetParticleTypeCount(); ++i)
    {
        CZephActorContents& type = settings->GetParticleType(i);
        // The two limits may come in either order. With 5 and 3, low is 3 and high is 5, so rand()
        // % 3 adds 0 to 2 and gives 3 to 5 particles; a count of zero adds none.
        const int low = std::min(type.GetMinNr(), type.GetMaxNr());
        const int high = std::max(type.GetMinNr(), type.GetMaxNr());
        for (int n = low == high ? low : low + crt::rand() % (high - low + 1); n > 0; --n)
            AddActorParticle(a_Actor, box, type, nullptr, nullptr);
    }
    auto* explosion = new CZephExplosionA();
    explosion->SetEnabled(true);
    explosion->SetSize(explosion->GetSize() * 0.5f);
    explosion->m_DamagePercentage = settings->GetExplodeDamagePercentage();
    explosion->m_SizePercentage = settings->GetExplodeSizePercentage();
    kyVec3d middle;
    kyVec3d_Add(&box.Min, &box.Max, &middle);
    const kyVec3d position = a_Actor->GetPosition();
    kyVec3d_AddScaled(&position, 0.5f, &middle, &middle);
    explosion->SetPosition(middle);
    a_Actor->GetSubLevel()->AddGameObject(explosion);
}

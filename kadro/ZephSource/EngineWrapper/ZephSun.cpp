/*
 * Picks the sun that lights a position most. FindSun walks the entity list, drops suns that are
 * out of range by DistanceFactor or hidden by the line-of-sight test, and keeps the highest
 * intensity among the rest. The result holds a pointer to the winning record, not a copy, together
 * with its index, factor and intensity.
 */
#include "ZephSun.h"
#include "ZephEntityList.h"

#include "World/kyCollision.h"

namespace
{
const CEntityName MODULE_SunName("Sun");

// Actors that block line of sight carry this user flag.
constexpr int32_t MODULE_LINE_OF_SIGHT_USER_FLAG = 16;

// Not inside anything solid of the world or its models.
bool MODULE_IsInsideWorld(kyWorld* a_World, const kyVec3d& a_Point)
{
    // Zero extents make this a test of the point itself, not of a box around it.
    const kyVec3d none = {0.0f, 0.0f, 0.0f};
    kyContents contents{};
    kyWorld_GetContents(a_World, &a_Point, &none, &none, KY_COLLIDE_MODELS, 0, nullptr, nullptr, &contents);
    return (contents.Contents & KY_CONTENTS_SOLID_MASK) == 0;
}

// Both points inside the world and nothing solid between them.
bool MODULE_TestLineOfSight(kyWorld* a_World, const kyVec3d& a_From, const kyVec3d& a_To)
{
    if (!MODULE_IsInsideWorld(a_World, a_From) || !MODULE_IsInsideWorld(a_World, a_To))
        return false;
    kyCollision collision{};
    return !kyWorld_Collision(a_World, nullptr, nullptr, &a_From, &a_To, KY_CONTENTS_SOLID_MASK,
                              KY_COLLIDE_MODELS | KY_COLLIDE_ACTORS, MODULE_LINE_OF_SIGHT_USER_FLAG, nullptr,
                              nullptr, &collision);
}
} // namespace

void CFindSunResult::Reset()
{
    m_Sun = nullptr;
    m_Index = -1;
    m_Factor = 0.0f;
    m_Intensity = 0.0f;
}

std::optional<float> CFindSunResult::DistanceFactor(const SZephSunEntity& a_Sun, float a_Distance)
{
    if (a_Sun.m_FallOff == SZephSunEntity::FALLOFF_NONE)
        return 1.0f;
    // Exactly at the radius still counts as reached.
    if (a_Distance > a_Sun.m_Radius)
        return std::nullopt;
    if (a_Sun.m_FallOff == SZephSunEntity::FALLOFF_CUTOFF || a_Distance <= a_Sun.m_InnerRadius)
        return 1.0f;
    // With an inner radius of 100 and a radius of 200, a distance of 150 gives 1 - 50 / 100 = 0.5.
    if (a_Sun.m_InnerRadius > 0.0f && a_Sun.m_InnerRadius < a_Sun.m_Radius)
        return 1.0f - (a_Distance - a_Sun.m_InnerRadius) / (a_Sun.m_Radius - a_Sun.m_InnerRadius);
    // Without an inner radius the fall starts at the sun: 50 of 200 gives 0.75.
    return 1.0f - a_Distance / a_Sun.m_Radius;
}

bool CFindSunResult::FindSun(const kyVec3d& a_Position, CZephEntityListMgr& a_EntityLists)
{
    const CZephEntityList* suns = a_EntityLists.GetEntityList(MODULE_SunName);
    // Clears an earlier answer first, as the loop compares with the stored intensity.
    Reset();
    for (int index = 0; index < suns->GetCount(); ++index)
    {
        const SZephSunEntity* sun = suns->GetRecord<SZephSunEntity>(index);
        if (!sun)
            continue;
        // The distance test comes first: it is cheap, the line of sight is not.
        const std::optional<float> factor =
            DistanceFactor(*sun, kyVec3d_Distance(&sun->m_Origin, &a_Position));
        if (!factor)
            continue;
        if (!MODULE_TestLineOfSight(a_EntityLists.GetWorld(), sun->m_Origin, a_Position))
            continue;
        // Colour 100, 100, 50 with light 2 and factor 0.5 gives 250 * 2 * 0.5 = 250.
        const float intensity = (sun->m_Colour.R + sun->m_Colour.G + sun->m_Colour.B) *
                                static_cast<float>(sun->m_Light) * *factor;
        // The first visible sun is taken even at intensity 0.
        if (!m_Sun || intensity > m_Intensity)
        {
            m_Sun = sun;
            m_Index = index;
            m_Factor = *factor;
            m_Intensity = intensity;
        }
    }
    return m_Sun != nullptr;
}

#pragma once
// The sun search: among a sub level's "Sun" entities, the light that shines strongest
// on a position and can see it. Actors light themselves by the answer.

#include "WexObject.h"

#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class CZephEntityListMgr;

// The field record of a "Sun" entity, as far as the search reads it.
struct SZephSunEntity
{
    // Fall-off kinds.
    static constexpr int32_t FALLOFF_NONE = 0;   // reaches everywhere
    static constexpr int32_t FALLOFF_CUTOFF = 1; // full strength up to the radius
    // 2 and above: linear from the inner radius out to the radius.

    kyVec3d m_Origin;
    int32_t m_Index; // among the world's "Sun" entities, written by the sub level as it loads
    kyRGBA m_Colour;
    int32_t m_Light; // brightness multiplier
    int32_t m_FallOff;
    float m_Radius;
    float m_InnerRadius; // full strength inside
};
static_assert(offsetof(SZephSunEntity, m_Index) == 12);
static_assert(offsetof(SZephSunEntity, m_Colour) == 16);
static_assert(offsetof(SZephSunEntity, m_Light) == 32);
static_assert(offsetof(SZephSunEntity, m_FallOff) == 36);
static_assert(offsetof(SZephSunEntity, m_Radius) == 40);
static_assert(offsetof(SZephSunEntity, m_InnerRadius) == 44);

class CFindSunResult : public CWexObject
{
public:
    CFindSunResult() { Reset(); }

    void Reset();
    // Searches the "Sun" list of the sub level's entity lists, whose world is the sub
    // level's world, and keeps the strongest sun that sees a_Position; equal ones keep
    // the first. False, with the result reset, when none does.
    bool FindSun(const kyVec3d& a_Position, CZephEntityListMgr& a_EntityLists);

    const SZephSunEntity* GetSun() const { return m_Sun; }
    int GetIndex() const { return m_Index; }
    // Of the chosen sun at the position, 0 to 1.
    float GetFactor() const { return m_Factor; }
    float GetIntensity() const { return m_Intensity; }

    // The share of a sun's light that reaches a point a_Distance away; none when the sun
    // does not reach it.
    static std::optional<float> DistanceFactor(const SZephSunEntity& a_Sun, float a_Distance);

private:
    const SZephSunEntity* m_Sun;
    int32_t m_Index;
    float m_Factor;
    float m_Intensity;
};

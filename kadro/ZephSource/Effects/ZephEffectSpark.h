#pragma once
// CZephEffectSpark: the game object of an "EffectSparkEntity", a spot that spits sparks
// now and then. It draws nothing itself: at its first frame call and then after random
// waits of 200 to 1199 ms it hands a spark generator to its sub level at the entity's
// origin, which bursts, flashes and removes itself. The entity record belongs to the
// level's entity set and outlives the object.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

// The field record of an "EffectSparkEntity"; texts may be null.
struct SZephEffectSparkEntity
{
    const char* m_Name;
    const char* m_OwnerName; // handed to the game object unchanged
    kyVec3d m_Origin;
    int32_t m_Enabled;
    int32_t m_Type; // must be 1
};
static_assert(offsetof(SZephEffectSparkEntity, m_OwnerName) < offsetof(SZephEffectSparkEntity, m_Origin));
static_assert(offsetof(SZephEffectSparkEntity, m_Enabled) < offsetof(SZephEffectSparkEntity, m_Type));

// "EffectSparkEntity"
extern const CEntityName ENTITY_EFFECT_SPARK;

class CZephEffectSpark : public CZephGO
{
public:
    // The only type of spark effect.
    static constexpr int TYPE_SPARKS = 1;

    // The factory function: named after the entity, else numbered "EffectSpark".
    static CZephGO* CreateFromEntity(SZephEffectSparkEntity* a_Entity);
    // Another type than 1 is reported and set to 1 in the record.
    CZephEffectSpark(const std::string& a_Name, SZephEffectSparkEntity* a_Entity);

    int GetType() const { return m_Entity->m_Type; }
    // The end of the current wait in game milliseconds; -1 before it started or while
    // there is none.
    int GetWaitEnd() const { return m_Wait.GetEndTime(); }

    kyVec3d GetPosition() override { return m_Entity->m_Origin; }
    // The effect stays at its entity's origin.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

protected:
    // A generator when no wait runs, then a new wait.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "enable" and "disable" switch the frame calls.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;

private:
    void Burst();

    const SZephEffectSparkEntity* m_Entity;
    CZephLifeTime m_Wait{ZEPHTIME_NONE};
    bool m_Waiting = false;
};

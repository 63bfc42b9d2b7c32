#pragma once
// CZephEffectLiquid: the game object of an "EffectLiquid" entity that ripples a world
// texture while its sub level runs. It initialises the animation on entering the sub
// level and gives the texture its pixels back on leaving; the entity record belongs to
// the level's entity set and outlives the object.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephLiquidAnimation.h"

// "EffectLiquid"
extern const CEntityName ENTITY_EFFECT_LIQUID;

class CZephEffectLiquid : public CZephGO
{
public:
    // The liquid sees frame calls at most this often, in milliseconds.
    static constexpr int FRAME_CALL_INTERVAL = 200;

    // The factory function: named after the entity, else numbered "AnimatorLiquid".
    static CZephGO* CreateFromEntity(const SZephEffectLiquidEntity* a_Entity);
    CZephEffectLiquid(const std::string& a_Name, const SZephEffectLiquidEntity* a_Entity);

    bool GetInitialized() const { return m_Initialized; }
    const ZephLiquidAnimation& GetAnimation() const { return m_Animation; }

    // The entity's origin.
    kyVec3d GetPosition() override;
    // A liquid stays where its entity is.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

protected:
    // Nothing while not initialised or on the software driver.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // A second entry without leaving fails "!m_Initialized".
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    ZephLiquidAnimation m_Animation{};
    const SZephEffectLiquidEntity* m_Entity;
    bool m_Initialized = false;
};

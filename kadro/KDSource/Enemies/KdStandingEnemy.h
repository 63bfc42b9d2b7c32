#pragma once
// CKdStandingEnemy: an enemy that stays where the level put it (plant, gargoyle, knight,
// two bosses). Its body is a CKdActor, placed, turned and scaled once from the
// "StandingEnemy" entity when the enemy enters its sub level; the body joins the target
// list while it is there. The entity record belongs to the level's entity list, which
// outlives the enemy.

#include "KdActor.h"
#include "KdEnemy.h"

#include "Engine/kyVec3d.h"

#include <cstdint>

// The field record of a "StandingEnemy"; the direction is in clock hours.
struct SKdStandingEnemyEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_GroupName;
    float m_Direction;
    int32_t m_Enabled;
    float m_Scale;
    int32_t m_Type;
};

// "StandingEnemy"
extern const CEntityName ENTITY_STANDING_ENEMY;

class CKdStandingEnemy : public CKdEnemy
{
public:
    static constexpr int TYPE_PLANT = 1;
    static constexpr int TYPE_KNIGHT = 2;
    static constexpr int TYPE_GARGOYLE = 3;
    static constexpr int TYPE_JESTER_MAX = 4;
    static constexpr int TYPE_DUNGEON_MAX = 5;

    // The kind of the entity's type; null, after the type is reported, for a type that
    // is no standing enemy. Asserts "a_Entity".
    static CZephGO* CreateFromEntity(const SKdStandingEnemyEntity* a_Entity);

    CKdStandingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                     const SKdStandingEnemyEntity& a_Entity, const std::string& a_SettingsName);
    ~CKdStandingEnemy() override;

    const CKdStandInfo& GetStandInfo() const { return m_StandInfo; }
    const SKdStandingEnemyEntity& GetEntity() const { return m_Entity; }
    // Asserts "m_Actor != 0".
    CKdActor& GetKdActor() const;

    void Kill() override;
    float GetViewAngle() const override { return m_StandInfo.m_ViewAngle; }
    float GetSenseRange() const override { return m_StandInfo.m_SenseRange; }
    float GetVisualRange() const override { return m_StandInfo.m_VisualRange; }
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    void DoOnLeaveSubLevel(OwnerPointer a_SubLevel) override;
    // A CKdStandMainState.
    void CreateMainState() override;
    CZephActor& GetActor() override { return GetKdActor(); }
    const CZephActor& GetActor() const override { return GetKdActor(); }
    bool IsOwnActor(const CZephGO* a_Object) const override;
    // False from the moment the body starts to go, while the framework still links it.
    bool HasActor() const override { return m_Actor != nullptr; }

protected:
    // The body going: off the target list, no main state, the enemy disabled.
    void DoOnRemoveChild(CZephGO* a_Child) override;

private:
    const SKdStandingEnemyEntity& m_Entity;
    CKdStandInfo m_StandInfo;
    // The body while it is the enemy's child; null as soon as it starts to go, while the
    // framework still links it in m_BodyLink.
    CKdActor* m_Actor = nullptr;
};

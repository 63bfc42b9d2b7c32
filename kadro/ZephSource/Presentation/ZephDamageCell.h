#pragma once
// CZephDamageCell: a cell that hurts, at every firing, the player and the actors in sight
// within a radius of the game object it belongs to, less with distance and in proportion
// to the frame step, so that its damage is a rate per second. It owns its damage filter.

#include "ZephAnimationCell.h"
#include "ZephDamageFilter.h"

#include "Engine/kyVec3d.h"

#include <memory>
#include <string>

class CZephActor;

class CZephDamageCell : public CZephAnimationCell
{
public:
    // a_Damage per second at the centre; radius 0 and no filter until set.
    CZephDamageCell(int a_StartTime, const std::string& a_GameObjectName, float a_Damage);

    // World units; asserts "a_Radius >= 0".
    void SetRadius(int a_Radius);
    int GetRadius() const { return m_Radius; }
    float GetDamage() const { return m_Damage; }
    // Takes the filter (null: every actor may be hurt); the one held so far is deleted.
    void SetOwnedObject(CZephDamageFilter* a_Filter) { m_Filter.reset(a_Filter); }
    CZephDamageFilter* GetOwnedObject() const { return m_Filter.get(); }
    const char* GetClassName() const override { return "CZephDamageCell"; }

protected:
    // Damage of one frame step around the object, which must be the one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    // (1 - a_Distance / radius) x step x damage / 1000; traced under a_Who with
    // DebugDamage.
    float GetAmount(const char* a_Who, float a_Distance, int a_Step) const;
    void DamagePlayer(CZephGO& a_Go, const kyVec3d& a_Centre, int a_Step) const;
    void DamageActors(CZephGO& a_Go, const kyVec3d& a_Centre, int a_Step) const;
    // The actor's centre or one of its box corners can be seen from a_Centre.
    static bool IsInSight(CZephGO& a_Go, CZephActor& a_Actor, const kyVec3d& a_Centre);
    // From a_Centre to the nearest point of the actor's box; 0 inside.
    static float DistanceToBox(CZephActor& a_Actor, const kyVec3d& a_Centre);

    std::string m_GameObjectName;
    int m_Radius = 0;
    float m_Damage;
    std::unique_ptr<CZephDamageFilter> m_Filter;
};

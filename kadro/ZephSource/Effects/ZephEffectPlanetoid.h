#pragma once
// CZephEffectPlanetoid: a swarm of coloured coronas ("planetoids") circling a target, each pulled
// towards it with its own constant acceleration and optionally dragging a textured trail. The
// target is the entity's origin or, once a script names an object to follow, that object's
// position plus an offset. The effect owns the planetoid records and their trails; the coronas
// belong to the sub level and are linked to the effect as its children. The entity record belongs
// to the level's entity set and outlives it.

#include "ZephEffectTexturedTrail.h"
#include "ZephEntityList.h"
#include "ZephFileSystem.h"
#include "ZephGO.h"
#include "ZephObjectReference.h"

#include "Engine/kyRGBA.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CZephEffectCorona;
struct SZephEffectCoronaEntity;

// The field record of an "EffectPlanetoid" entity. Distances in units, gravities in units per
// second squared, speeds in units per second.
struct SZephEffectPlanetoidEntity
{
    const char* m_Name;
    const char* m_Group;
    kyVec3d m_Origin;
    int32_t m_Enabled;
    int32_t m_RandomColor;
    int32_t m_Trails;
    const SZephEffectCoronaEntity* m_Corona;
    int32_t m_Number;
    float m_StartDistanceMin;
    float m_StartDistanceMax;
    float m_GravityMin;
    float m_GravityMax;
    float m_StartSpeedMin;
    float m_StartSpeedMax;
};

// "EffectPlanetoid"
extern const CEntityName ENTITY_EFFECT_PLANETOID;
// "PTrail.bmp" with its alpha twin "PTrail_a.bmp".
extern CZeph3DBitmapFileName BITMAP_PLANETOID_TRAIL;

// One planetoid: its corona, the effect's link to it, its motion and its fade-out.
class CZephCoronaPlanetoid : public CWexObject
{
public:
    explicit CZephCoronaPlanetoid(CZephEffectCorona* a_Corona) : m_Corona(a_Corona) {}
    // Deletes the trail; the corona belongs to the sub level.
    ~CZephCoronaPlanetoid() override;

    // Alive while linked and not yet leaving its sub level.
    bool IsLive() const;
    // The corona joins a_New and leaves a_Old (its removal is scheduled); the trail follows when
    // it is in a_Old.
    void DoOnSubLevelChange(CZephGO::OwnerPointer a_Old, CZephGO::OwnerPointer a_New);
    // Asserts "m_Trail!=0".
    CZephEffectTexturedTrail& GetTrail() const;

    CZephEffectCorona* m_Corona;
    // Emptied by the link's end, when the corona is removed.
    CZephGO* m_CoronaLink = nullptr;
    kyVec3d m_Speed{0.0f, 0.0f, 0.0f};
    float m_Gravity = 9.8f;
    // Limited: the fade-out before removal.
    CZephLifeTime m_LifeTime{ZEPHTIME_NONE};
    std::unique_ptr<CZephEffectTexturedTrail> m_Trail;
};

class CZephEffectPlanetoid : public CZephGO
{
public:
    static constexpr int MAX_PLANETOIDS = 32;
    // The fade-out of every planetoid once the followed object is lost, in milliseconds.
    static constexpr int LOST_TARGET_FADE_TIME = 300;

    // The factory function: null, after a report, for refused values or a corona bitmap name that
    // is not bare.
    static CZephGO* CreateFromEntity(const SZephEffectPlanetoidEntity* a_Entity);
    CZephEffectPlanetoid(const std::string& a_Name, const SZephEffectPlanetoidEntity* a_Entity);
    ~CZephEffectPlanetoid() override;

    // A random bright colour, opaque.
    static kyRGBA MakeRandomColour();

    // False with a full table or when the corona cannot be made.
    bool AddOnePlanetoid(const kyVec3d& a_Centre);
    // False when a named or followed object cannot be used; a_Position keeps the stored target
    // then.
    bool GetTargetPosition(kyVec3d* a_Position);
    // The first live planetoid that is not fading fades out over a_FadeTime ms.
    bool RemovePlanetoid(int a_FadeTime);
    // Every such planetoid does; true when any did.
    bool RemoveAllPlanetoids(int a_FadeTime);

    int GetPlanetoidCount() const { return m_Count; }
    // Asserts that the index is inside the used part of the table.
    const CZephCoronaPlanetoid& GetPlanetoid(int a_Index) const;
    int GetPlanetoidsToAdd() const { return m_ToAdd; }
    float GetFriction() const { return m_Friction; }
    const kyVec3d& GetFollowOffset() const { return m_FollowOffset; }

    // The entity's origin.
    kyVec3d GetPosition() override;
    // The swarm stays where its entity is.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

protected:
    // Adds the planetoids still to add, then pulls, brakes and moves every live one; an elapsed
    // time of ZEPHTIME_NONE fails "a_Time != ZEPHTIME_NONE".
    void DoOnFrameCall(int a_Now, int a_Time) override;
    // The trails; the coronas draw themselves.
    void DoOnRender() override;
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    bool IsTraced() const;
    // Life and fade of planetoid a_Index; false when it is gone.
    bool UpdateLife(int a_Index, int a_Now);
    void MovePlanetoid(int a_Index, int a_Now, int a_Elapsed, const kyVec3d& a_Target);
    bool RemovePlanetoids(int a_FadeTime, bool a_All);
    // The fade-time commands: one double of 0 or more, in seconds.
    bool DoRemoveCommand(const char* a_Name, const CWSArgs& a_Arguments, bool a_All);

    const SZephEffectPlanetoidEntity* m_Entity;
    std::array<std::unique_ptr<CZephCoronaPlanetoid>, MAX_PLANETOIDS> m_Planetoids;
    int m_Count = 0;
    std::string m_FollowWexName;
    CWexRCPointer<CZephObjectReference> m_FollowReference;
    kyVec3d m_FollowOffset{0.0f, 0.0f, 0.0f};
    int m_ToAdd = 0;
    float m_Friction = 0.0f;
    kyVec3d m_TargetPosition;
};

#pragma once
// CZephAnyActor: an actor that a level places through a "ZephAnyActor" entity: any actor
// file, with an optional motion, scale, rotations, a world model that carries it, and
// placement against the nearest wall, onto the floor or under the ceiling. It stands still
// until the command "drop" lets it fall as an actor particle. A destroyable one whose
// settings name particle types bursts into particles and explosions (ZephExplodeAnyActor).
// The record belongs to the entity list; the sub level owns the actor.

#include "ZephActorParticle.h"
#include "ZephEntityList.h"

#include <cstdint>

struct kyWorld_Model;
class CZephActorContents;

// The field record of a "ZephAnyActor" entity, as far as the framework reads it; the
// game's fields follow it.
struct SZephAnyActorEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    const char* m_ActorName;
    const char* m_Motion; // null, empty or "<null>": none
    float m_MotionSpeed;  // 0 up to, not including, 1000
    float m_Scale;        // above 0: on all three axes
    float m_RotationX;    // degrees
    float m_RotationY;
    float m_RotationZ;
    int32_t m_Unread48[6];
    int32_t m_PlaceMode; // 0 none, 1 against a wall, 2 on the floor or under the ceiling
    kyWorld_Model* m_FollowModel;
};

// "ZephAnyActor"
extern const CEntityName ENTITY_ZEPH_ANY_ACTOR;

class CZephAnyActor : public CZephActorParticle
{
public:
    // Makes the object of a derived class from (object name, actor file, record).
    using CreateFunction = CZephAnyActor* (*)(const std::string& a_Name, const std::string& a_ActorName,
                                              SZephAnyActorEntity* a_Entity);

    // The actor of the record, set up, placed at its origin and enabled; null without an
    // actor file name. A place mode outside 0 to 2 is written back into the record as 0.
    static CZephAnyActor* CreateFromEntity(SZephAnyActorEntity* a_Entity, CreateFunction a_Func);

    CZephAnyActor(const std::string& a_Name, const std::string& a_ActorName, SZephAnyActorEntity* a_Entity);

    const SZephAnyActorEntity* GetAnyActorEntity() const { return m_AnyActorEntity; }
    int GetPlaceMode() const { return m_PlaceMode; }
    bool GetIsRegisteredByName() override { return true; }
    // Turns as a plain actor does, not as a flying particle.
    void ApplyRotationSpeed(int a_Elapsed) override { CZephActor::ApplyRotationSpeed(a_Elapsed); }
    // Against the nearest wall, onto the floor or under the ceiling, by the place mode.
    void DoAutoPlace(const OwnerPointer& a_SubLevel);
    virtual bool GetIsSecret() { return false; }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "drop" launches the fall; others go to the actor.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Placement, engine boxes and the secret count on joining a sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // Fires "RotateCommands".
    void DoOnSubLevelReady() override;
    void DoOnDestroyed() override { DoOnAnyActorDestroyed(); }
    // Called once when the actor is destroyed.
    virtual void DoOnAnyActorDestroyed() {}

private:
    SZephAnyActorEntity* m_AnyActorEntity = nullptr;
    int m_PlaceMode = 0;
};

// The destroy callback of destroyable any-actors: particles of every type of the settings,
// then a row of explosions along the actor's longest axis.
void ZephExplodeAnyActor(CZephActor* a_Actor);
// One particle of type a_Type thrown out of a_Box (corners relative to a_Position, or to
// the actor's position without one), into the half-space of a_Direction when given, else
// sprayed upward. The actor's sub level owns it.
void AddActorParticle(CZephActor* a_Actor, const kyExtBox& a_Box, CZephActorContents& a_Type,
                      const kyVec3d* a_Position, const kyVec3d* a_Direction);

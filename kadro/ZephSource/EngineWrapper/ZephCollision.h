#pragma once
// CZephCollision: a collision query that a caller builds on the stack for one sub level,
// sets up through its public switches, runs from a start point to an end point and reads
// back in framework terms. It holds a counted reference to the sub level; the ignore
// lists point at objects they do not own.

#include "WexList.h"
#include "WexObject.h"
#include "WexRC.h"

#include "Engine/kyVec3d.h"
#include "World/kyCollision.h"

#include <cstdint>

class CZephActor;
class CZephGO;
class CZephSubLevel;

class CZephCollision : public CWexObject
{
public:
    using ActorFilter = bool (*)(CZephActor* a_Actor, CZephCollision* a_Query);
    using GameObjectFilter = bool (*)(CZephGO* a_GameObject, CZephCollision* a_Query);

    explicit CZephCollision(CWexRCPointer<CZephSubLevel> a_SubLevel);
    ~CZephCollision() override;

    // Runs the query after clearing the previous answers; true on a hit.
    bool Test(const kyVec3d& a_From, const kyVec3d& a_To);
    // Tests run so far, by every query (statistics of the tests and benchmarks).
    static int GetTestCount();
    // Tests: no tests counted.
    static void ResetTestCountForTests();
    // Any of the four contents switches is on.
    bool HasContentFlags() const;
    // The collide flags and contents mask that Test hands to the engine.
    int32_t GetCollideFlags() const;
    int32_t GetContentsMask() const;

    // Listed once however often it is added.
    void AddIgnoreActor(CZephActor* a_Actor);
    bool IsIgnoredActor(const CZephActor* a_Actor) const;
    void AddIgnoreGameObject(CZephGO* a_GameObject);
    bool IsIgnoredGameObject(const CZephGO* a_GameObject) const;

    CZephActor* GetHitActor() const { return m_HitActor; }
    CZephGO* GetHitGameObject() const { return m_HitGameObject; }

    // Switches, set between construction and Test.
    bool m_CollideActors = false;
    bool m_CollideModels = true;
    bool m_Contents1 = true;
    bool m_Contents64 = true;
    bool m_Contents2 = true;
    bool m_Contents4 = false;
    bool m_TestPlayer = false;
    int32_t m_UserFlags = -1;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    kyVec3d m_From = {};
    kyVec3d m_To = {};
    // The moving box relative to the moving point; a ray unless both corners are non-zero.
    kyVec3d m_BoxMin = {};
    kyVec3d m_BoxMax = {};
    ActorFilter m_ActorFilter = nullptr;
    GameObjectFilter m_GameObjectFilter = nullptr;
    // Along the hit plane's normal, for m_BackOffPoint; 0 for none.
    float m_BackOffDistance = 0.0f;

    // Answers of the last Test.
    kyCollision m_Result = {};
    bool m_Hit = false;
    kyVec3d m_HitPoint = {};
    kyVec3d m_BackOffPoint = {};
    float m_Fraction = 1.0f;
    bool m_HitPlayer = false;
    CZephActor* m_HitActor = nullptr;
    CZephGO* m_HitGameObject = nullptr;
    CWexList<CZephActor*> m_IgnoreActors;
    CWexList<CZephGO*> m_IgnoreGameObjects;

private:
    bool HasBox() const;
    void ClearAnswers(const kyVec3d& a_From, const kyVec3d& a_To);
    void TestWorld();
    void TestPlayer();
    void ReadHit();
};

// The accept callback of the engine's world collision; a_Context is the query.
bool ZephCollisionCallBack(kyWorld_Model* a_Model, kyActor* a_Actor, void* a_Context);
// The engine offers the callbacks only actors that take part in actor collision in the
// world; any other fails the assertion.
void ZephAssertActorCollides(kyWorld* a_World, const kyActor* a_Actor);

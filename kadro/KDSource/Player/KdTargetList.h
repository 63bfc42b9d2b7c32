#pragma once
// CKdTargetList: what the hero aims at. Enemy bodies and placed actors register as
// targetable actors, buttons as targetable buttons, and a few actors as looked through
// by every line of sight. Once per hero frame the hero asks for the target in front of
// it; the answer (an actor before any button, else a button, else nothing) is kept for
// 500 ms unless a removal makes it stale. The list also freezes and thaws the enemies.
// One list for the program, a plain static object that lives as long as the program, so
// that the run's object report never lists it; it owns none of the objects it lists.

#include "Engine/kyVec3d.h"

#include <vector>

class CZephActor;
class CZephGO;

class CKdTargetList
{
public:
    // Answers of FindTarget.
    static constexpr int TARGET_NONE = 0;
    static constexpr int TARGET_ACTOR = 1;
    static constexpr int TARGET_BUTTON = 2;
    // Game milliseconds between two searches.
    static constexpr int SEARCH_INTERVAL = 500;
    // Buttons are found up to this many times the range.
    static constexpr float BUTTON_RANGE_FACTOR = 9.0f;

    static CKdTargetList& Instance();
    // Tests: empty lists and a fresh cache.
    static void ResetForTests();

    // The target in the cone of a_Cone radians around a_Heading, seen from the eye of
    // a_Origin, nearer than a_Range (buttons: nine times that). Clears both outputs, then
    // fills the one that the answer names.
    int FindTarget(CZephActor* a_Origin, float a_Heading, float a_Cone, float a_Range, CZephActor*& a_Actor,
                   CZephGO*& a_Button);

    // Add appends (twice adds twice); Remove drops every entry and makes the cache stale.
    void AddActor(CZephActor* a_Actor);
    void RemoveActor(CZephActor* a_Actor);
    // Actors that lines of sight look through; the cache stays.
    void AddObject(CZephActor* a_Actor);
    void RemoveObject(CZephActor* a_Actor);
    void AddButton(CZephGO* a_Button);
    void RemoveButton(CZephGO* a_Button);

    // Every enabled targetable actor that is an enemy body.
    void FreezeEnemies();
    void UnFreezeEnemies();

    int GetActorCount() const { return static_cast<int>(m_Actors.size()); }
    int GetButtonCount() const { return static_cast<int>(m_Buttons.size()); }

private:
    struct SCandidate
    {
        float m_DistanceSquared;
        CZephActor* m_Actor;
    };
    struct SCache
    {
        bool m_Dirty = true;
        int m_LastTime = -1;
        int m_Kind = TARGET_NONE;
        CZephActor* m_Actor = nullptr;
        CZephGO* m_Button = nullptr;
    };

    CZephActor* FindActor(CZephActor& a_Origin, const kyVec3d& a_Eye, float a_Heading, float a_Cone,
                          float a_Range);
    CZephGO* FindButton(CZephActor& a_Origin, const kyVec3d& a_Eye, float a_Heading, float a_Cone,
                        float a_Range);
    // Nothing between the eye and the point, or only a_Target.
    bool IsInSight(CZephActor& a_Origin, const kyVec3d& a_Eye, const kyVec3d& a_Point,
                   const CZephGO* a_Target);
    void SetEnemiesFrozen(bool a_Frozen);

    std::vector<CZephActor*> m_Actors;
    std::vector<CZephActor*> m_SightIgnored;
    std::vector<CZephGO*> m_Buttons;
    std::vector<SCandidate> m_Candidates;
    SCache m_Cache;
};

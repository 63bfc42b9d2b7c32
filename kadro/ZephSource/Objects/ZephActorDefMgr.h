#pragma once
// The actor definitions of the run, sorted by actor file name (letter case counts). A
// file is read the first time its name is asked for and its definition stays listed
// until the manager goes; a file that does not open is not remembered, so a later
// request tries again. The engine wrapper owns the one manager from its initialisation
// to its release.

#include "WexObject.h"
#include "WexSortedList.h"
#include "ZephActorDef.h"

#include <string>

class CZephActorDefMgr : public CWexObject
{
public:
    using ActorDefPointer = CZephActorDef::Pointer;

    CZephActorDefMgr();
    // ReleaseAll.
    ~CZephActorDefMgr() override;
    CZephActorDefMgr(const CZephActorDefMgr&) = delete;
    CZephActorDefMgr& operator=(const CZephActorDefMgr&) = delete;

    // Loads a name that is not listed yet and lists it; null when the file does not open.
    ActorDefPointer AddActorDefFromFile(const std::string& a_Name);
    bool HasActorDef(const std::string& a_Name) const;
    // The listed definition, loaded when missing; null when the file does not open.
    ActorDefPointer GetOrCreateActorDef(const std::string& a_Name);
    // For the callers that build an actor from the definition: a definition with its
    // engine definition, or null after a data error when the file is missing or damaged,
    // so that the caller leaves the actor out and the load goes on.
    ActorDefPointer GetActorDefByName(const std::string& a_Name);

    int GetActorDefCount() const { return m_ActorDefs.Count(); }
    // In name order; the index must lie below the count.
    ActorDefPointer GetActorDef(int a_Index) const { return m_ActorDefs[a_Index]; }

    // Releases the list. Every definition must be held by the list alone by now: one
    // still in use fails "m_ActorDefs[ i ]->GetUseCount()==1" naming it, once the list
    // is empty.
    void ReleaseAll();

private:
    CWexSortedList<ActorDefPointer, std::string> m_ActorDefs;
};

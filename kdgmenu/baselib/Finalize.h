#pragma once
// The finalization registry: the free procedures of lazily created process-wide
// objects, run newest first when the program ends. Objects never created are skipped.
//
// A unit that owns a global G registers its free procedure (free G, clear G) and,
// right after creating G, activates it; ActivateFinalizeProcedure does both.

#include "UList.h"

// Frees one global object and clears the variable that held it.
using TFinalizeProcedure = void (*)();

class TFinalizationInfo : public TWexObject
{
public:
    explicit TFinalizationInfo(TFinalizeProcedure a_Procedure) : m_Procedure(a_Procedure) {}

    bool IsActive() const { return m_Active; }
    void Activate() { m_Active = true; }
    bool Matches(TFinalizeProcedure a_Procedure) const { return m_Procedure == a_Procedure; }
    // Calls the free procedure when active.
    virtual void Execute();

private:
    bool m_Active = false;
    TFinalizeProcedure m_Procedure;
};

class TFinalizationList : public TWexObject
{
public:
    TFinalizationList();
    // The global registry may only go through Finalize.
    ~TFinalizationList() override;

    // The one registry, created on the first call.
    static TFinalizationList* GetFinalizationList();
    // Runs the whole registry and frees it; nothing when it does not exist.
    static void Finalize();
    // Tests: frees the registry without running anything.
    static void Discard();

    // Appends an inactive entry.
    void RegisterFinalizeProcedure(TFinalizeProcedure a_Procedure);
    bool IsRegistered(TFinalizeProcedure a_Procedure) const { return FindEntry(a_Procedure) != nullptr; }
    // Activates the registered entry of a_Procedure and moves it to the end.
    void AddFinalizeProcedure(TFinalizeProcedure a_Procedure);
    // Runs and frees every entry, last to first.
    void RunAll();
    int GetCount() const { return m_Entries.GetCount(); }

private:
    TFinalizationInfo* FindEntry(TFinalizeProcedure a_Procedure) const;

    bool m_Finalizing = false;
    TObjectList m_Entries{TOwnership::Owned};
};

// Registers a_Procedure when the registry does not hold it yet, then activates it: what
// a lazy creator calls right after it has created its object.
void ActivateFinalizeProcedure(TFinalizeProcedure a_Procedure);

#pragma once
// An actor definition: one actor file loaded into the engine, shared by every actor made
// from it. Counted: the definition manager's list holds one reference, each actor and
// motion that uses it another. The engine definition is counted by the engine: this
// object holds the loader's reference, and every engine actor made from it one more, so
// the engine definition outlives this object while engine actors still use it.

#include "WexRC.h"

#include <string>

struct kyActor_Def;

class CZephActorDef : public CWexRC
{
public:
    using Pointer = CWexRCPointer<CZephActorDef>;

    explicit CZephActorDef(const std::string& a_Name);
    // Drops the loader's reference to the engine definition.
    ~CZephActorDef() override;
    CZephActorDef(const CZephActorDef&) = delete;
    CZephActorDef& operator=(const CZephActorDef&) = delete;

    // The actor file name exactly as asked for; the key of the manager's list.
    const std::string& GetName() const { return m_Name; }
    // The engine definition; actors and motions rely on it being there.
    kyActor_Def* GetDefinition() const;
    // False when the file opened but the engine could not read it.
    bool HasDefinition() const { return m_Definition != nullptr; }

    // The actor file of that bare name in the actors folder, or null when it cannot be
    // opened. A file the engine refuses gives a definition without engine definition.
    static Pointer CreateFromFile(const std::string& a_Name);

private:
    kyActor_Def* m_Definition = nullptr;
    std::string m_Name;
};

// Folders/ActorsFolder of the default settings file (".\Actors").
std::string ZephGetActorsFolder();

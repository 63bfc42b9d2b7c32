/*
 * Keeps loaded actor definitions in one sorted list, so that requests for the same name share one
 * definition. GetActorDefByName asks GetOrCreateActorDef, which searches the list and on a miss
 * has AddActorDefFromFile load and list the file. A file the engine refuses is listed too, so
 * later requests find it without reading it again. ReleaseAll expects all users to have let go of
 * their definitions first.
 */
#include "ZephActorDefMgr.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephLoadUpdater.h"
#include "ZephSortedListKeys.h"

CZephActorDefMgr::CZephActorDefMgr()
    : m_ActorDefs(ZephCompareActorDefName<CZephActorDef>,
                  [](const ActorDefPointer& a_ActorDef) { return a_ActorDef->GetName(); })
{
}

CZephActorDefMgr::~CZephActorDefMgr()
{
    ReleaseAll();
}

// The list is emptied before the check fails, so that nothing is left to release twice.
void CZephActorDefMgr::ReleaseAll()
{
    WEXTRACE_SCOPE();
    std::string stillInUse;
    // Walking by reference adds no count, so a definition held by the list alone reads 1; a copied
    // pointer would make it 2. Only the first one still in use is named.
    for (const ActorDefPointer& actorDef : m_ActorDefs)
        if (actorDef->GetUseCount() != 1 && stillInUse.empty())
            stillInUse = WexFormat("actor-definition %s is still in use", actorDef->GetName().c_str());
    m_ActorDefs.RemoveAll();
    if (!stillInUse.empty())
        WexGetAssertFunction()("m_ActorDefs[ i ]->GetUseCount()==1", __FILE__, __LINE__, stillInUse);
}

// Loads without looking for the name in the list; GetOrCreateActorDef makes that check first.
CZephActorDefMgr::ActorDefPointer CZephActorDefMgr::AddActorDefFromFile(const std::string& a_Name)
{
    WEXTRACE_SCOPE();
    CZephLoadUpdater loadUpdater(WexFormat("CZephActorDefMgr::AddActorDefFromFile( %s )", a_Name.c_str()));
    const ActorDefPointer actorDef = CZephActorDef::CreateFromFile(a_Name);
    if (actorDef.IsNotNull())
        m_ActorDefs.Add(actorDef);
    return actorDef;
}

bool CZephActorDefMgr::HasActorDef(const std::string& a_Name) const
{
    return m_ActorDefs.Exists(a_Name);
}

CZephActorDefMgr::ActorDefPointer CZephActorDefMgr::GetOrCreateActorDef(const std::string& a_Name)
{
    WEXTRACE_SCOPE();
    bool exist = false;
    // The index counts as a position of the name only when exist comes back true.
    const int index = m_ActorDefs.FindIndex(a_Name, exist);
    return exist ? m_ActorDefs[index] : AddActorDefFromFile(a_Name);
}

CZephActorDefMgr::ActorDefPointer CZephActorDefMgr::GetActorDefByName(const std::string& a_Name)
{
    const ActorDefPointer actorDef = GetOrCreateActorDef(a_Name);
    if (actorDef.IsNull())
    {
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("Actor file %s cannot be opened", a_Name.c_str()));
        return ActorDefPointer();
    }
    // The damaged definition stays listed, so each later request through here reports the error
    // again and returns null.
    if (!actorDef->HasDefinition())
    {
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("Actor file %s is damaged", a_Name.c_str()));
        return ActorDefPointer();
    }
    return actorDef;
}

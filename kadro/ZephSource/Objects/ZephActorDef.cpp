/*
 * Turns a bare actor file name into a counted object that owns the loader's reference to the
 * engine definition. CreateFromFile checks the name, opens the file in the actors folder and
 * passes it to the engine. A null pointer means there was no usable file, while an object without
 * engine definition means the engine refused it, so HasDefinition has to be asked before
 * GetDefinition.
 */
#include "ZephActorDef.h"

#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephFileSystem.h"

#include "Actor/kyActor.h"

CZephActorDef::CZephActorDef(const std::string& a_Name) : m_Name(a_Name)
{
}

CZephActorDef::~CZephActorDef()
{
    kyActor_DefDestroy(&m_Definition);
}

kyActor_Def* CZephActorDef::GetDefinition() const
{
    WEXASSERT(m_Definition);
    return m_Definition;
}

CZephActorDef::Pointer CZephActorDef::CreateFromFile(const std::string& a_Name)
{
    // Checked before the name is joined to the folder, so that a name carrying a path is never
    // opened.
    if (!ZephIsBareFileName(a_Name))
    {
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("Actor name '%s' is no file name", a_Name.c_str()));
        return Pointer();
    }
    Pointer actorDef(new CZephActorDef(a_Name));
    CWexKyrrexFile file;
    // Fails without a report of its own; CZephActorDefMgr::GetActorDefByName reports the null.
    if (!file.Open(ZephGetActorsFolder() + "\\" + a_Name))
        return Pointer();
    actorDef->m_Definition = kyActor_DefCreateFromFile(file.GetFile());
    return actorDef;
}

std::string ZephGetActorsFolder()
{
    return CWexSetting("ActorsFolder", "Folders", ".\\Actors").GetValue();
}

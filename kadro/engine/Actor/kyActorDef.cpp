// Actor definitions: one body and a list of motions, shared by every actor made from them.
#include "Actor/kyActor.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorRecord.h"
#include "Actor/kyBody.h"
#include "Actor/kyMotion.h"
#include "Engine/kyRam.h"

#include <cstring>

kyActor_Def* kyActor_DefCreate()
{
    auto* def = static_cast<kyActor_Def*>(kyRam_AllocateClear(sizeof(kyActor_Def)));
    if (!def)
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "out of memory");
        return nullptr;
    }
    // Holds the record's own address for as long as the definition lives; kyActor_DefDestroy
    // clears it before freeing the record.
    def->Validity = def;
    return def;
}

void kyActor_DefCreateRef(kyActor_Def* a_Def)
{
    ++a_Def->RefCount;
}

bool kyActor_DefDestroy(kyActor_Def** a_Def)
{
    if (!a_Def || !*a_Def)
        return false;
    kyActor_Def* def = *a_Def;
    // The creator's own reference is not counted. With one actor alive, the creator's call lowers
    // 1 to 0 and returns; the call made when the actor is destroyed then finds 0 and frees
    // everything.
    if (def->RefCount > 0)
    {
        --def->RefCount;
        return false;
    }
    kyBody_Destroy(&def->Body);
    // A load that stopped midway leaves null entries after the motions already read, and they are
    // passed on here like the rest.
    for (int i = 0; i < def->MotionCount && def->Motions; ++i)
        kyMotion_Destroy(&def->Motions[i]);
    kyRam_Free(def->Motions);
    def->Validity = nullptr;
    kyRam_Free(def);
    *a_Def = nullptr;
    return true;
}

bool kyActor_SetBody(kyActor_Def* a_Def, kyBody* a_Body)
{
    // On refusal a_Body is not taken over and stays the caller's to destroy.
    if (a_Def->RefCount > 0)
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "the body of a definition in use cannot change");
        return false;
    }
    // Setting the same body again must not destroy it, or the next line would store a freed
    // pointer.
    if (a_Def->Body != a_Body)
        kyBody_Destroy(&a_Def->Body);
    a_Def->Body = a_Body;
    return true;
}

kyBody* kyActor_GetBody(const kyActor_Def* a_Def)
{
    return a_Def->Body;
}

int kyActor_GetMotionCount(const kyActor_Def* a_Def)
{
    return a_Def->MotionCount;
}

kyMotion* kyActor_GetMotion(const kyActor_Def* a_Def, int a_Index)
{
    if (a_Index < 0 || a_Index >= a_Def->MotionCount || !a_Def->Motions)
        return nullptr;
    return a_Def->Motions[a_Index];
}

kyMotion* kyActor_GetMotionByName(const kyActor_Def* a_Def, const char* a_Name)
{
    if (!a_Name)
        return nullptr;
    for (int i = 0; i < a_Def->MotionCount && a_Def->Motions; ++i)
    {
        // Empty entries and motions without a name are passed over, so strcmp gets no null.
        const char* name = a_Def->Motions[i] ? kyMotion_GetName(a_Def->Motions[i]) : nullptr;
        if (name && std::strcmp(name, a_Name) == 0)
            return a_Def->Motions[i];
    }
    return nullptr;
}

bool kyActor_DefHasBone(const kyActor_Def* a_Def, const char* a_Name)
{
    int index = 0;
    int parent = 0;
    kyXForm3d attachment;
    // A null name is no bone here, whereas kyActor_GetBoneIndex takes it for the root.
    return a_Def->Body && a_Name && kyBody_GetBoneByName(a_Def->Body, a_Name, &index, &attachment, &parent);
}

// Making the entity set of a world's entity data.
#include "Engine/kyVFile.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityResolve.h"

// Classes must be declared first, since filling the data blocks looks them up; a failed
// declaration skips the filling.
bool kyEntitySet_ResolveTypes(kyEntity_Set* a_Set, kyWorld* a_World)
{
    return kyEntitySet_DeclareClasses(a_Set) && kyEntitySet_FillData(a_Set, a_World);
}

kyEntity_Set* kyEntitySet_CreateFromMemory(const void* a_Data, int a_Size, kyWorld* a_World)
{
    // The memory system only reads a caller's block.
    kyVFileMemoryBlock block = {const_cast<void*>(a_Data), a_Size};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
    {
        KY_ENTITY_ERROR("kyEntitySet_CreateFromMemory: cannot open the entity data");
        return nullptr;
    }
    kyEntity_Set* set = kyEntitySet_Read(file);
    kyVFile_Close(file);
    // Destroying through the pointer also sets it to null, so a set whose classes cannot be
    // resolved is returned as null, just like a failed read.
    if (set && !kyEntitySet_ResolveTypes(set, a_World))
        kyEntitySet_Destroy(&set);
    return set;
}

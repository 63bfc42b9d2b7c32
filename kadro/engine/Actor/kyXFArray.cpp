/*
 * Keeps a fixed number of transforms in a block of their own behind a small record. The count is
 * set at creation, and the elements are handed out by pointer for the caller to read and write in
 * place.
 */
#include "Actor/kyXFArray.h"

#include "Actor/kyActorError.h"
#include "Engine/kyRam.h"

struct kyXFArray
{
    int Count;
    kyXForm3d* Elements;
};

kyXFArray* kyXFArray_Create(int a_Count)
{
    auto* array = static_cast<kyXFArray*>(kyRam_AllocateClear(sizeof(kyXFArray)));
    kyXForm3d* elements =
        a_Count > 0 ? static_cast<kyXForm3d*>(kyRam_Allocate(sizeof(kyXForm3d) * size_t(a_Count))) : nullptr;
    // A count of zero is valid and leaves the elements null; only a negative count or a failed
    // allocation is refused.
    if (!array || a_Count < 0 || (a_Count > 0 && !elements))
    {
        KY_ACTOR_ERROR(KY_SOURCE_XFARRAY, "cannot make the transform array");
        kyRam_Free(array);
        kyRam_Free(elements);
        return nullptr;
    }
    array->Count = a_Count;
    array->Elements = elements;
    // The elements were allocated without clearing, so each must be set here.
    for (int i = 0; i < a_Count; ++i)
        kyXForm3d_SetIdentity(&elements[i]);
    return array;
}

void kyXFArray_Destroy(kyXFArray** a_Array)
{
    if (!a_Array || !*a_Array)
        return;
    (*a_Array)->Count = -1;
    kyRam_Free((*a_Array)->Elements);
    kyRam_Free(*a_Array);
    *a_Array = nullptr;
}

// The pointer is borrowed: the array still owns the elements, and Destroy ends their life.
kyXForm3d* kyXFArray_GetElements(kyXFArray* a_Array, int* a_Count)
{
    *a_Count = a_Array->Count;
    return a_Array->Elements;
}

int kyXFArray_SetAll(kyXFArray* a_Array, const kyXForm3d* a_XForm)
{
    for (int i = 0; i < a_Array->Count; ++i)
        a_Array->Elements[i] = *a_XForm;
    return a_Array->Count;
}

// Adding, removing and freeing user polygons.
#include "World/kyUserPoly.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyFogLight.h"
#include "World/kyUserWorld.h"
#include "World/kyVis.h"
#include "World/kyWorldRecord.h"

namespace
{
bool LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", "World\\User", a_Line, a_Text, nullptr);
    return false;
}

// Shared by both public add calls. Every check comes before the allocation, so a refused polygon
// leaves the lists and the count untouched.
kyUserPoly* AddPoly(kyWorld* a_World, const kyLVertex* a_Verts, int a_NumVerts, kyBitmap* a_Bitmap,
                    int a_Type, int a_Flags, float a_Scale)
{
    // Has to come first: the first vertex is read below, and Verts in the record has room for
    // KY_USERPOLY_MAX_VERTS only.
    if (a_NumVerts < 1 || a_NumVerts > KY_USERPOLY_MAX_VERTS)
    {
        LogError(__LINE__, "kyWorld_AddPoly: a user polygon has 1 to 4 vertices");
        return nullptr;
    }
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    const kyVec3d first = {a_Verts[0].X, a_Verts[0].Y, a_Verts[0].Z};
    int leaf = -1;
    // The range test guards the index into Leaves further down.
    if (!state || !kyWorld_GetLeaf(a_World, &first, &leaf) || leaf < 0 || leaf >= a_World->BSP->NumLeaves)
    {
        LogError(__LINE__, "kyWorld_AddPoly: the world has no leaf for the polygon");
        return nullptr;
    }
    auto* poly = static_cast<kyUserPoly*>(kyRam_AllocateClear(sizeof(kyUserPoly)));
    if (!poly)
        return nullptr;
    poly->World = a_World;
    for (int i = 0; i < a_NumVerts; ++i)
        poly->Verts[i] = a_Verts[i];
    poly->NumVerts = a_NumVerts;
    poly->Bitmap = a_Bitmap;
    poly->Type = a_Type;
    poly->Flags = a_Flags;
    poly->Scale = a_Scale;
    poly->Leaf = &a_World->Leaves[leaf];
    // The polygon goes to the head of the leaf's list, so the newest comes first in list order.
    // Its Prev stays null from the cleared allocation, and FreePoly takes a null Prev to mean the
    // head.
    poly->Next = poly->Leaf->UserPolys;
    if (poly->Next)
        poly->Next->Prev = poly;
    poly->Leaf->UserPolys = poly;
    ++state->NumUserPolys;
    return poly;
}

void UnlinkOneFrame(kyUser_WorldState* a_State, const kyUserPoly* a_Poly)
{
    // The walk holds the address of the link rather than the polygon, so removing the first entry
    // and removing a later one are the same assignment. The list has no back links, so the cost
    // grows with its length.
    for (kyUserPoly** link = &a_State->OneFramePolys; *link; link = &(*link)->NextOneFrame)
    {
        if (*link == a_Poly)
        {
            *link = a_Poly->NextOneFrame;
            return;
        }
    }
}

// Unlinks from the leaf and frees; the one-frame list is the caller's.
void FreePoly(kyUser_WorldState* a_State, kyUserPoly* a_Poly)
{
    // Without a predecessor the polygon is the head, and the leaf itself must be pointed at the
    // next one.
    if (a_Poly->Prev)
        a_Poly->Prev->Next = a_Poly->Next;
    else
        a_Poly->Leaf->UserPolys = a_Poly->Next;
    if (a_Poly->Next)
        a_Poly->Next->Prev = a_Poly->Prev;
    --a_State->NumUserPolys;
    kyRam_Free(a_Poly);
}
} // namespace

kyUserPoly* kyWorld_AddPoly(kyWorld* a_World, const kyLVertex* a_Verts, int a_NumVerts, kyBitmap* a_Bitmap,
                            int a_Type, int a_Flags, float a_Scale)
{
    return AddPoly(a_World, a_Verts, a_NumVerts, a_Bitmap, a_Type, a_Flags, a_Scale);
}

kyUserPoly* kyWorld_AddOneFramePoly(kyWorld* a_World, const kyLVertex* a_Verts, int a_NumVerts,
                                    kyBitmap* a_Bitmap, int a_Type, int a_Flags, float a_Scale)
{
    kyUserPoly* poly = AddPoly(a_World, a_Verts, a_NumVerts, a_Bitmap, a_Type, a_Flags, a_Scale);
    if (!poly)
        return nullptr;
    // Not null here, because AddPoly succeeds only when the world has a state.
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    poly->OneFrame = true;
    poly->NextOneFrame = state->OneFramePolys;
    state->OneFramePolys = poly;
    return poly;
}

void kyWorld_RemovePoly(kyWorld* a_World, kyUserPoly* a_Poly)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    // A polygon of another world is ignored, since its lists and count belong to that world's
    // state.
    if (!state || !a_Poly || a_Poly->World != a_World)
        return;
    // Must happen before FreePoly, which would otherwise leave a freed polygon in the one-frame
    // list.
    if (a_Poly->OneFrame)
        UnlinkOneFrame(state, a_Poly);
    FreePoly(state, a_Poly);
}

int kyWorld_GetNumUserPolys(const kyWorld* a_World)
{
    const kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    return state ? state->NumUserPolys : 0;
}

void kyUser_RemoveOneFramePolys(kyWorld* a_World)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    if (!state)
        return;
    while (kyUserPoly* poly = state->OneFramePolys)
    {
        // The head moves on before the polygon is freed, because NextOneFrame lies in the freed
        // record. Taking from the head also spares the search in UnlinkOneFrame.
        state->OneFramePolys = poly->NextOneFrame;
        FreePoly(state, poly);
    }
}

bool kyUser_WorldInit(kyWorld* a_World)
{
    return kyUser_CreateWorldState(a_World) != nullptr;
}

void kyUser_WorldShutdown(kyWorld* a_World)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    if (!state)
        return;
    kyFogLight_RemoveAll(a_World);
    // One-frame polygons are also in their leaves' lists, so the loop below frees them; the second
    // list is just dropped, as freeing through both would free them twice.
    state->OneFramePolys = nullptr;
    for (int leaf = 0; a_World->Leaves && leaf < a_World->BSP->NumLeaves; ++leaf)
        while (kyUserPoly* poly = a_World->Leaves[leaf].UserPolys)
            FreePoly(state, poly);
    kyUser_DestroyWorldState(a_World);
}

/*
 * Collects a view's transparent faces and leaf polygon lists in one array, in the order they are
 * added, and draws them in reverse. Faces are copied into pool slots, while leaves are kept as
 * pointers. Each view calls kyRenderDeferred_BeginView before adding and kyRenderDeferred_Draw at
 * its end; a nested view has to finish before the outer one adds more, because its ranges start
 * right behind the outer view's.
 */
#include "World/kyRenderDeferred.h"

#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyRenderFaceInfo.h"
#include "World/kyRenderView.h"
#include "World/kySurfaceTables.h"
#include "World/kyUserRender.h"
#include "World/kyWorldRecord.h"

namespace
{
// Depths index the range arrays without a check, so they must be 0 or 1.
constexpr int MODULE_Depths = 2;

enum EntryKind : uint8_t
{
    ENTRY_FACE = 0,
    ENTRY_LEAF = 1,
};

struct Entry
{
    uint8_t Kind;
    // A PoolSlot for ENTRY_FACE, the kyUserPoly list for ENTRY_LEAF; Kind decides the cast when
    // drawing.
    void* Pointer;
};

struct PoolSlot
{
    int32_t Face;
    int32_t NumVerts;
    kyTLVertex Verts[KY_RENDER_POOL_POINTS];
};

// Per depth: where its entries and slots start, and how many it holds.
struct Range
{
    int Start;
    int Count;
};

Entry MODULE_Entries[MODULE_Depths * KY_RENDER_MAX_DEFERRED];
Range MODULE_EntryRanges[MODULE_Depths];
PoolSlot MODULE_Pool[KY_RENDER_POOL_SLOTS];
Range MODULE_SlotRanges[MODULE_Depths];

void BeginRange(Range* a_Ranges, int a_Depth)
{
    // With 10 entries held at depth 0, depth 1 starts at 10. The outer count is read here once, so
    // later additions at depth 0 would overwrite the nested view's entries.
    a_Ranges[a_Depth].Start = a_Depth == 0 ? 0 : a_Ranges[a_Depth - 1].Start + a_Ranges[a_Depth - 1].Count;
    a_Ranges[a_Depth].Count = 0;
}

bool Add(int a_Depth, EntryKind a_Kind, void* a_Pointer)
{
    Range& range = MODULE_EntryRanges[a_Depth];
    if (range.Count >= KY_RENDER_MAX_DEFERRED)
        return false;
    MODULE_Entries[range.Start + range.Count++] = {a_Kind, a_Pointer};
    return true;
}

// A transparent face: blended with its texture info's alpha.
void DrawFace(const kyRender_View* a_View, PoolSlot* a_Slot)
{
    // Counted before the flag test, so faces that the render flags suppress are included.
    ++a_View->Engine->Counters.Translucent;
    if (!kyEngine_TestRenderFlags(KY_RENDERFLAG_TRANSLUCENT))
        return;
    const kyBSP* data = a_View->World->BSP;
    const KBSP_TexInfo& info = data->TexInfo[data->Faces[a_Slot->Face].TexInfo];
    kySurface& surface = a_View->Tables->Surfaces.Surfaces[a_Slot->Face];
    // Only the first vertex receives the alpha; the others keep what was copied into the slot.
    a_Slot->Verts[0].A = info.Alpha;
    kyDriver_TexInfo texInfo;
    kyRender_SetUpFace(info, surface, &texInfo);
    a_View->Driver->RenderWorldPoly(
        a_Slot->Verts, a_Slot->NumVerts, kyRender_FaceTexture(a_View->Tables, info), &texInfo,
        kyRender_FaceLightmap(info, &surface), KY_RENDER_BLEND | KY_RENDER_HINT_LATE);
}
} // namespace

void kyRenderDeferred_BeginView(int a_Depth)
{
    BeginRange(MODULE_EntryRanges, a_Depth);
    BeginRange(MODULE_SlotRanges, a_Depth);
}

bool kyRenderDeferred_AddFace(int a_Depth, int32_t a_Face, const kyTLVertex* a_Vertices, int a_Count)
{
    Range& slots = MODULE_SlotRanges[a_Depth];
    const int index = slots.Start + slots.Count;
    // Add comes last because it changes the list: an entry is made only once the slot and point
    // count are known to fit. The pool is shared, so 200 faces in the outer view leave 55 for the
    // nested one.
    if (index >= KY_RENDER_POOL_SLOTS || a_Count > KY_RENDER_POOL_POINTS ||
        !Add(a_Depth, ENTRY_FACE, &MODULE_Pool[index]))
        return false;
    ++slots.Count;
    PoolSlot& slot = MODULE_Pool[index];
    slot.Face = a_Face;
    slot.NumVerts = a_Count;
    for (int i = 0; i < a_Count; ++i)
        slot.Verts[i] = a_Vertices[i];
    return true;
}

void kyRenderDeferred_AddLeaf(int a_Depth, kyUserPoly* a_Polys)
{
    // Only the pointer is stored, so the list must stay valid until the view is drawn.
    Add(a_Depth, ENTRY_LEAF, a_Polys);
}

void kyRenderDeferred_Draw(const kyRender_View* a_View, const kyFrustum* a_WorldFrustum)
{
    Range& range = MODULE_EntryRanges[a_View->Depth];
    for (int i = range.Start + range.Count - 1; i >= range.Start; --i)
    {
        const Entry& entry = MODULE_Entries[i];
        if (entry.Kind == ENTRY_FACE)
            DrawFace(a_View, static_cast<PoolSlot*>(entry.Pointer));
        else
            kyUserRender_DrawLeaf(a_View, a_WorldFrustum, static_cast<kyUserPoly*>(entry.Pointer));
    }
    // The slot range keeps its count until the next kyRenderDeferred_BeginView at this depth.
    range.Count = 0;
}

int kyRenderDeferred_GetCount(int a_Depth)
{
    return MODULE_EntryRanges[a_Depth].Count;
}

/*
 * Divides one block of texture memory among texture types, giving each type in use an array of
 * equal slots that its handles compete for. GCache_AddRef and GCache_Release only count handles;
 * GCache_AdjustSlots then lays out slots for those counts, and GCache_TakeSlot lends them out. A
 * new type therefore has no slots until a planning succeeds. Slots and handles point at each
 * other, and applying a new plan cuts those links.
 */
#include "GCache.h"

#include "GCacheLog.h"
#include "GTHandle.h"

#include <array>
#include <cstdio>
#include <new>

namespace
{
bool IsSameType(const GrTexInfo& a_Left, const GrTexInfo& a_Right)
{
    return a_Left.smallLod == a_Right.smallLod && a_Left.largeLod == a_Right.largeLod &&
           a_Left.aspectRatio == a_Right.aspectRatio && a_Left.format == a_Right.format;
}

void ClearSlots(GCacheType& a_Type)
{
    a_Type.Slots.reset();
    a_Type.NumSlots = 0;
}

// The slots of one type in a planning not yet applied to the cache.
struct PlannedSlots
{
    std::unique_ptr<GCacheSlot[]> Slots;
    int NumSlots = 0;
};

// Gives the type one more slot. False when the planning must stop: memory ran out
// or the slot array could not be allocated (a_OutOfMemory set).
bool AddSlot(GCacheType& a_Type, PlannedSlots& a_Plan, GMem& a_Mem, bool& a_OutOfMemory)
{
    if (!a_Plan.Slots)
    {
        // RefCount is the full capacity: the caller asks only while NumSlots is below it, so the
        // array never grows. The trailing parentheses zero Owner and LastUse.
        a_Plan.Slots.reset(new (std::nothrow) GCacheSlot[a_Type.RefCount]());
        if (!a_Plan.Slots)
        {
            a_OutOfMemory = true;
            return false;
        }
    }
    if (GMem_FreeBytes(&a_Mem) < a_Type.MemRequired)
    {
        return false;
    }
    GCacheSlot& slot = a_Plan.Slots[a_Plan.NumSlots];
    if (!GMem_Allocate(&a_Mem, a_Type.MemRequired, &slot.Address))
    {
        return false;
    }
    slot.Type = &a_Type;
    ++a_Plan.NumSlots;
    return true;
}

// Takes the planned slots; the handles that owned the old ones lose them.
void ApplyPlan(GCacheType& a_Type, PlannedSlots& a_Plan)
{
    for (int i = 0; i < a_Type.NumSlots; ++i)
    {
        // Reads through Owner, so a handle must not be destroyed while a slot still names it.
        if (GTHandle* owner = a_Type.Slots[i].Owner; owner && owner->Slot == &a_Type.Slots[i])
        {
            owner->Slot = nullptr;
        }
    }
    a_Type.Slots = std::move(a_Plan.Slots);
    a_Type.NumSlots = a_Plan.NumSlots;
}
} // namespace

void GCache_Init(GCache* a_Cache, const char* a_Name, GMem* a_Mem)
{
    GCache_Free(a_Cache);
    std::snprintf(a_Cache->Name, sizeof(a_Cache->Name), "%s", a_Name);
    a_Cache->Mem = a_Mem;
}

void GCache_Free(GCache* a_Cache)
{
    for (GCacheType& type : a_Cache->Types)
    {
        ClearSlots(type);
        type = {};
    }
}

GCacheType* GCache_AddRef(GCache* a_Cache, const GrTexInfo& a_Info, int a_Size, int a_NumMips)
{
    GCacheType* freeType = nullptr;
    for (GCacheType& type : a_Cache->Types)
    {
        if (type.RefCount > 0 && IsSameType(type.Info, a_Info))
        {
            ++type.RefCount;
            return &type;
        }
        // The scan continues past a free entry, because a matching type may lie behind it.
        if (type.RefCount == 0 && !freeType)
        {
            freeType = &type;
        }
    }
    if (!freeType)
    {
        return nullptr;
    }
    ClearSlots(*freeType);
    freeType->Info = a_Info;
    freeType->Info.data = nullptr;
    freeType->Width = a_Size;
    freeType->Height = a_Size;
    freeType->NumMips = a_NumMips;
    freeType->MemRequired = grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &freeType->Info);
    freeType->RefCount = 1;
    return freeType;
}

void GCache_Release(GCacheType* a_Type)
{
    if (--a_Type->RefCount == 0)
    {
        // The texture memory itself is reused only when GCache_AdjustSlots next lays out all
        // slots.
        ClearSlots(*a_Type);
    }
}

bool GCache_AdjustSlots(GCache* a_Cache)
{
    // Planned beside the current slots, which stay as they are when planning fails.
    std::array<PlannedSlots, GCACHE_MAX_TYPES> plan;
    // Planning works on a rewound copy, so the real allocator keeps its state on failure.
    GMem mem = *a_Cache->Mem;
    GMem_Rewind(&mem);

    bool outOfMemory = false;
    bool allocated = true;
    while (allocated)
    {
        allocated = false;
        // Each pass offers every type one slot. With RefCounts 3 and 1 and enough memory, the
        // passes add 2, 1 and 1 slots, and a fourth adds none and ends the loop.
        for (int i = 0; i < GCACHE_MAX_TYPES; ++i)
        {
            GCacheType& type = a_Cache->Types[i];
            if (type.RefCount == 0 || plan[i].NumSlots >= type.RefCount)
            {
                continue;
            }
            if (!AddSlot(type, plan[i], mem, outOfMemory))
            {
                // One type that does not fit ends the whole planning, even if a smaller one still
                // would.
                allocated = false;
                break;
            }
            allocated = true;
        }
    }
    // Set only by a failed slot array; full texture memory is a normal end and keeps the plan.
    if (outOfMemory)
    {
        return false;
    }
    for (int i = 0; i < GCACHE_MAX_TYPES; ++i)
    {
        if (a_Cache->Types[i].RefCount > 0 && plan[i].NumSlots == 0)
        {
            return false;
        }
    }
    for (int i = 0; i < GCACHE_MAX_TYPES; ++i)
    {
        ApplyPlan(a_Cache->Types[i], plan[i]);
    }
    *a_Cache->Mem = mem;
    GCacheLog_Write(*a_Cache);
    return true;
}

GCacheSlot* GCache_TakeSlot(GCacheType* a_Type, GTHandle* a_Owner)
{
    GCacheSlot* oldest = nullptr;
    for (int i = 0; i < a_Type->NumSlots; ++i)
    {
        GCacheSlot& slot = a_Type->Slots[i];
        if (!oldest || slot.LastUse < oldest->LastUse)
        {
            oldest = &slot;
        }
    }
    if (oldest)
    {
        // Zero makes this slot the oldest again, so the caller must stamp LastUse or the next call
        // may return it too.
        oldest->LastUse = 0;
        oldest->Owner = a_Owner;
    }
    return oldest;
}

uint32_t GCache_TypeBytes(const GCacheType& a_Type)
{
    uint32_t level = static_cast<uint32_t>(a_Type.Width) * static_cast<uint32_t>(a_Type.Height);
    uint32_t texels = level;
    // Each level has a quarter of the texels before it: 8 x 8 with 4 levels gives 64 + 16 + 4 + 1
    // = 85 texels, 170 bytes at two per texel.
    for (int mip = 1; mip < a_Type.NumMips; ++mip)
    {
        level /= 4;
        texels += level;
    }
    return texels * 2;
}

#pragma once
// A texture cache: the memory of one texture unit split into fixed-size slots,
// planned per texture size ("type") and handed out by least-recent use.

#include "glide/Glide.h"
#include "GMem.h"

#include <cstdint>
#include <memory>

struct GTHandle;
struct GCacheType;

constexpr int GCACHE_MAX_TYPES = 128;

struct GCacheSlot
{
    GCacheType* Type;
    uint32_t Address;
    uint32_t LastUse; // frame number; 0 when unused
    GTHandle* Owner;
};

// One texture size and format: every handle of it can own a slot of MemRequired bytes.
struct GCacheType
{
    GrTexInfo Info;
    int Width;
    int Height;
    int NumMips;
    uint32_t MemRequired;
    int RefCount; // handles of this type; 0 means the type is free
    std::unique_ptr<GCacheSlot[]> Slots;
    int NumSlots;
};

struct GCache
{
    char Name[256];
    GMem* Mem;
    GCacheType Types[GCACHE_MAX_TYPES];
};

// Names the cache and puts it over a_Mem with no type in use.
void GCache_Init(GCache* a_Cache, const char* a_Name, GMem* a_Mem);
// Frees every slot array and forgets every type.
void GCache_Free(GCache* a_Cache);

// One more handle of the type with a_Info's levels, aspect and format: an existing
// type, else the first free one. Null when all types are in use.
GCacheType* GCache_AddRef(GCache* a_Cache, const GrTexInfo& a_Info, int a_Size, int a_NumMips);
// One handle fewer; a type left without handles loses its slots.
void GCache_Release(GCacheType* a_Type);

// Plans the slots of every type in use, round robin, until memory runs out or
// every handle has its slot, and appends the plan to "GCache.Log"; the handles
// lose their old slots. False, with the old slots kept, when a type in use gets
// no slot or a slot array cannot be allocated.
bool GCache_AdjustSlots(GCache* a_Cache);

// The slot of the type used least recently (the first on ties), now owned by
// a_Owner and not yet used; null when the type has no slots.
GCacheSlot* GCache_TakeSlot(GCacheType* a_Type, GTHandle* a_Owner);

// Bytes of one texture of the type, counted each frame it is used.
uint32_t GCache_TypeBytes(const GCacheType& a_Type);

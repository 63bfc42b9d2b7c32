// Colour lookup: an octree answers colours seen before in eight steps; a grid of
// 4097 buckets of nearby palette entries answers new ones, which are then stored.
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyMemPool.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

#include <cstring>
#include <limits>

namespace
{
// 16 * 256 + 1: after rounding, the red cell of a lookup runs from 0 to 16, and red 255 with green
// and blue 0 gives exactly 4096, the last bucket.
constexpr int MODULE_Buckets = 4097;
constexpr int MODULE_ElementsPerBlock = 1024;

// Seven levels of children; a node of the last level holds index + 1 per child slot.
struct LookupNode
{
    // The + 1 keeps 0 free to mean an empty slot: entry 0 is stored as 1. Which member is valid
    // follows from the depth alone.
    union
    {
        LookupNode* Children[8];
        uintptr_t Values[8];
    };
    LookupNode* Parent;
};

struct BucketEntry
{
    BucketEntry* Next;
    int32_t R, G, B;
    int32_t Index;
};

kyMemPoolShare MODULE_NodePool = {};
kyMemPoolShare MODULE_EntryPool = {};

// Takes one bit of each component to form a slot from 0 to 7, red highest: for 200, 100, 50 bit 7
// gives 4 and bit 6 gives 6.
int ChildOf(int a_R, int a_G, int a_B, int a_Bit)
{
    return (((a_R >> a_Bit) & 1) << 2) | (((a_G >> a_Bit) & 1) << 1) | ((a_B >> a_Bit) & 1);
}

int Distance2(int a_R, int a_G, int a_B, const uint8_t* a_RGB)
{
    const int dr = a_R - a_RGB[0], dg = a_G - a_RGB[1], db = a_B - a_RGB[2];
    return dr * dr + dg * dg + db * db;
}
} // namespace

struct kyPalInfo
{
    uint8_t Palette[256][3];
    int Count;
    LookupNode* Root;
    BucketEntry* Buckets[MODULE_Buckets];
};

namespace
{
// The last-level node of a colour's path; created along the way with a_Create.
LookupNode* LeafNode(kyPalInfo* a_Lookup, int a_R, int a_G, int a_B, bool a_Create)
{
    LookupNode* node = a_Lookup->Root;
    for (int bit = 7; bit >= 1 && node; --bit)
    {
        // A reference into the parent's slot, so assigning the new node also links it. A fresh
        // node's slots are read without being cleared here, so the pool has to hand out zeroed
        // elements. If allocation fails, the walk ends with null.
        LookupNode*& child = node->Children[ChildOf(a_R, a_G, a_B, bit)];
        if (!child && a_Create)
        {
            child = static_cast<LookupNode*>(kyMemPool_Alloc(MODULE_NodePool.Pool));
            if (child)
                child->Parent = node;
        }
        node = child;
    }
    return node;
}

void StoreExact(kyPalInfo* a_Lookup, int a_R, int a_G, int a_B, int a_Index)
{
    // Without a leaf the colour is not remembered, and the next lookup searches for it again.
    if (LookupNode* leaf = LeafNode(a_Lookup, a_R, a_G, a_B, true))
        leaf->Values[ChildOf(a_R, a_G, a_B, 0)] = static_cast<uintptr_t>(a_Index) + 1;
}

int FindNearest(kyPalInfo* a_Lookup, int a_R, int a_G, int a_B)
{
    // Rounds each component to the nearest multiple of 16, whereas kyPalInfo_Create rounds down
    // and adds the upper neighbours. Below the clamp, an entry within 8 of the colour in each
    // component therefore shares its bucket: 100, 50, 20 gives 6 * 256 + 3 * 16 + 1 = 1585. White
    // gives 4368 and is clamped to 4096.
    int bucket = ((a_R + 8) >> 4) * 256 + ((a_G + 8) >> 4) * 16 + ((a_B + 8) >> 4);
    if (bucket > MODULE_Buckets - 1)
        bucket = MODULE_Buckets - 1;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    if (a_Lookup->Buckets[bucket])
    {
        for (const BucketEntry* entry = a_Lookup->Buckets[bucket]; entry; entry = entry->Next)
        {
            const int dr = a_R - entry->R, dg = a_G - entry->G, db = a_B - entry->B;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance)
                bestDistance = distance, best = entry->Index;
        }
        return best;
    }
    // An empty bucket falls back to a search of the whole palette, where the lowest index wins a
    // tie.
    for (int i = 0; i < a_Lookup->Count; ++i)
    {
        const int distance = Distance2(a_R, a_G, a_B, a_Lookup->Palette[i]);
        if (distance < bestDistance)
            bestDistance = distance, best = i;
    }
    return best;
}
} // namespace

bool kyPalInfo_Start()
{
    if (kyMemPoolShare_Join(&MODULE_NodePool, sizeof(LookupNode), MODULE_ElementsPerBlock))
    {
        if (kyMemPoolShare_Join(&MODULE_EntryPool, sizeof(BucketEntry), MODULE_ElementsPerBlock))
            return true;
        // Leaves the first pool again, so a failed start needs no kyPalInfo_Stop.
        kyMemPoolShare_Leave(&MODULE_NodePool);
    }
    KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyPalInfo_Start: out of memory");
    return false;
}

void kyPalInfo_Stop()
{
    kyMemPoolShare_Leave(&MODULE_NodePool);
    kyMemPoolShare_Leave(&MODULE_EntryPool);
}

kyPalInfo* kyPalInfo_Create(const uint8_t* a_RGB, int a_Count)
{
    if (!MODULE_NodePool.Pool || !a_RGB || a_Count < 1 || a_Count > 256)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyPalInfo_Create: lookup not started or bad palette");
        return nullptr;
    }
    auto* lookup = static_cast<kyPalInfo*>(kyRam_AllocateClear(sizeof(kyPalInfo)));
    if (lookup)
        lookup->Root = static_cast<LookupNode*>(kyMemPool_Alloc(MODULE_NodePool.Pool));
    if (!lookup || !lookup->Root)
    {
        kyRam_Free(lookup);
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyPalInfo_Create: out of memory");
        return nullptr;
    }
    std::memcpy(lookup->Palette, a_RGB, static_cast<size_t>(a_Count) * 3);
    lookup->Count = a_Count;
    // The eight corners of the grid cell around the colour: each component's lower or upper
    // multiple of 16, with steps of 256 for red, 16 for green and 1 for blue.
    static constexpr int neighbours[] = {0, 1, 16, 17, 256, 257, 272, 273};
    for (int i = 0; i < a_Count; ++i)
    {
        const int r = a_RGB[i * 3], g = a_RGB[i * 3 + 1], b = a_RGB[i * 3 + 2];
        // Of two entries with the same colour the later one overwrites the earlier, so an exact
        // lookup gives the higher index.
        StoreExact(lookup, r, g, b, i);
        const int base = (r >> 4) * 256 + (g >> 4) * 16 + (b >> 4);
        for (int offset : neighbours)
        {
            if (base + offset > MODULE_Buckets - 1)
                continue;
            auto* entry = static_cast<BucketEntry*>(kyMemPool_Alloc(MODULE_EntryPool.Pool));
            if (!entry)
                continue;
            *entry = BucketEntry{lookup->Buckets[base + offset], r, g, b, i};
            lookup->Buckets[base + offset] = entry;
        }
    }
    return lookup;
}

int kyPalInfo_Lookup(int a_R, int a_G, int a_B, kyPalInfo* a_Lookup)
{
    if (LookupNode* leaf = LeafNode(a_Lookup, a_R, a_G, a_B, false))
        if (const uintptr_t stored = leaf->Values[ChildOf(a_R, a_G, a_B, 0)])
            return static_cast<int>(stored - 1);
    const int index = FindNearest(a_Lookup, a_R, a_G, a_B);
    // Remembers the searched answer, so the tree grows with new colours until kyPalInfo_Destroy.
    StoreExact(a_Lookup, a_R, a_G, a_B, index);
    return index;
}

void kyPalInfo_Destroy(kyPalInfo* a_Lookup)
{
    if (!a_Lookup)
        return;
    // The resets take back the nodes and bucket entries of all lookups at once, so no other lookup
    // may still be in use at this point.
    kyMemPool_Reset(MODULE_NodePool.Pool);
    kyMemPool_Reset(MODULE_EntryPool.Pool);
    kyRam_Free(a_Lookup);
}

bool kyBitmap_MapToPalette(const kyBitmap_Info* a_SourceInfo, const void* a_SourcePixels,
                           const kyBitmap_Info* a_TargetInfo, void* a_TargetPixels, int a_Width, int a_Height)
{
    kyPalette* palette = a_TargetInfo->Palette;
    const kyPixelFormatInfo* source = kyPixelFormat_GetInfo(a_SourceInfo->Format);
    uint8_t rgb[256 * 3] = {};
    if (!palette || !source || !source->Decompose ||
        !kyPalette_GetData(palette, rgb, KY_PIXELFORMAT_24BIT_RGB, kyPalette_GetSize(palette)))
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyBitmap_MapToPalette: no usable palette or source");
        return false;
    }
    kyPalInfo* lookup = kyPalInfo_Create(rgb, kyPalette_GetSize(palette));
    if (!lookup)
        return false;
    const bool targetKey = a_TargetInfo->HasColorKey != 0;
    const uint32_t key = a_TargetInfo->ColorKey;
    const bool sourceAlpha = source->AlphaMask != 0;
    const bool sourceKey = a_SourceInfo->HasColorKey != 0;
    // Pictures hold runs of one colour (a cleared sheet is one run): a pixel equal to
    // the one before takes its index without a lookup.
    bool mapped = false;
    // Zero can be a real pixel value, so mapped tells whether a previous pixel exists. A run
    // carries on from one row to the next.
    uint32_t lastPixel = 0;
    uint32_t lastIndex = 0;
    for (int y = 0; y < a_Height; ++y)
    {
        const uint8_t* read = static_cast<const uint8_t*>(a_SourcePixels) +
                              static_cast<size_t>(y) * a_SourceInfo->Stride * source->BytesPerPixel;
        uint8_t* write =
            static_cast<uint8_t*>(a_TargetPixels) + static_cast<size_t>(y) * a_TargetInfo->Stride;
        for (int x = 0; x < a_Width; ++x)
        {
            const uint32_t pixel = source->ReadPixel(&read);
            if (mapped && pixel == lastPixel)
            {
                write[x] = static_cast<uint8_t>(lastIndex);
                continue;
            }
            int r, g, b, a;
            source->Decompose(pixel, &r, &g, &b, &a);
            uint32_t index;
            // A source with alpha goes by alpha alone, 127 being transparent and 128 opaque; the
            // source key counts only without alpha.
            if (targetKey &&
                ((sourceAlpha && a < 128) || (!sourceAlpha && sourceKey && pixel == a_SourceInfo->ColorKey)))
                index = key;
            else
            {
                index = static_cast<uint32_t>(kyPalInfo_Lookup(r, g, b, lookup));
                // An opaque pixel must not land on the key index, so it takes the neighbouring
                // index: key 0 gives 1, key 5 gives 4.
                if (targetKey && index == key)
                    index ^= 1u;
            }
            write[x] = static_cast<uint8_t>(index);
            mapped = true;
            lastPixel = pixel;
            lastIndex = index;
        }
    }
    kyPalInfo_Destroy(lookup);
    return true;
}

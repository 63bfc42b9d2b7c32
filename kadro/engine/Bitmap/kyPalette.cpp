/*
 * Keeps reference-counted colour tables whose entries lie either in the palette's own memory or in
 * a driver handle. EntryAccess hides that difference from the functions that read or write entries
 * briefly, while kyPalette_Lock hands the raw entries to the caller until kyPalette_UnLock. Bulk
 * reading, writing and copying share one conversion, which changes the format and carries
 * transparency over to the target's colour key. A palette may have a key value and also one entry
 * reserved for it, and the ordinary setters and the unlock keep that entry intact.
 */
#include "Bitmap/kyPalette.h"

#include "Bitmap/kyBitmapDriverFormat.h"
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

#include <cstring>

namespace
{
constexpr int MODULE_MaxEntries = 256;

bool HasAlphaChannel(int a_Format)
{
    return kyPixelFormat_GetAlphaMask(a_Format) != 0;
}

// The entries of a palette for a short access: memory entries directly, a driver
// palette's through a driver lock (its own lock when the palette is locked).
class EntryAccess
{
public:
    // When the driver refuses the lock the entries stay null, so a caller has to test Entries()
    // before using Entry().
    explicit EntryAccess(kyPalette* a_Palette) : m_Palette(a_Palette)
    {
        if (a_Palette->Data)
            m_Entries = a_Palette->Data;
        else if (a_Palette->LockedEntries)
            m_Entries = a_Palette->LockedEntries;
        else
        {
            void* entries = nullptr;
            if (a_Palette->Driver->THandle_Lock(a_Palette->Handle, 0, &entries) && entries)
            {
                m_Entries = static_cast<uint8_t*>(entries);
                m_DriverLocked = true;
            }
        }
    }
    // Gives back only a lock taken by this object; one held through kyPalette_Lock stays in place.
    ~EntryAccess()
    {
        if (m_DriverLocked)
            m_Palette->Driver->THandle_UnLock(m_Palette->Handle, 0);
    }
    // A copy would release the same driver lock a second time.
    EntryAccess(const EntryAccess&) = delete;
    EntryAccess& operator=(const EntryAccess&) = delete;

    uint8_t* Entries() const { return m_Entries; }
    uint8_t* Entry(int a_Index) const
    {
        return m_Entries + a_Index * kyPixelFormat_BytesPerPixel(m_Palette->Format);
    }

private:
    kyPalette* m_Palette;
    uint8_t* m_Entries = nullptr;
    bool m_DriverLocked = false;
};

// A palette can have a key value without an entry for it, in which case the index is -1 and no
// entry is protected.
bool KeyIndexValid(const kyPalette* a_Palette)
{
    return a_Palette->HasColorKey && a_Palette->ColorKeyIndex >= 0 &&
           a_Palette->ColorKeyIndex < a_Palette->Size;
}

// Exactly one entry holds the key: the key entry.
void MakeKeyConsistent(kyPalette* a_Palette, uint8_t* a_Entries)
{
    // With key 0x00FF00 at entry 3, entry 3 is set to that value, and an entry 7 that also holds
    // it becomes 0x00FF01. Call it only when KeyIndexValid holds; with an index of -1 the key
    // would end up in no entry at all.
    const int format = a_Palette->Format;
    const int bytes = kyPixelFormat_BytesPerPixel(format);
    for (int i = 0; i < a_Palette->Size; ++i)
    {
        const uint8_t* read = a_Entries + i * bytes;
        const uint32_t value = kyPixelFormat_ReadPixel(format, &read);
        uint32_t wanted = value;
        if (i == a_Palette->ColorKeyIndex)
            wanted = a_Palette->ColorKey;
        else if (value == a_Palette->ColorKey)
            wanted = a_Palette->ColorKey ^ 1u;
        if (wanted != value)
        {
            uint8_t* write = a_Entries + i * bytes;
            kyPixelFormat_WritePixel(format, &write, wanted);
        }
    }
}

kyPalette* NewRecord(int a_Format, int a_Size)
{
    auto* palette = static_cast<kyPalette*>(kyRam_AllocateClear(sizeof(kyPalette)));
    if (!palette)
        return nullptr;
    palette->RefCount = 1;
    palette->Format = a_Format;
    palette->Size = a_Size;
    // Set explicitly because the cleared record would hold 0, which is a real entry.
    palette->ColorKeyIndex = -1;
    return palette;
}

void FreeRecord(kyPalette* a_Palette)
{
    if (a_Palette->Handle)
        a_Palette->Driver->THandle_Destroy(a_Palette->Handle);
    kyRam_Free(a_Palette->Data);
    kyRam_Free(a_Palette);
}

// The rules apply in order, the first match wins. An unkeyed target gets the source's key entry as
// an ordinary colour, so a caller that wants it transparent has to write that entry afterwards, as
// the blit does.
uint32_t ConvertEntry(uint32_t a_Value, int a_SourceFormat, kyPaletteKey a_SourceKey, int a_Index,
                      int a_TargetFormat, kyPaletteKey a_TargetKey)
{
    // The reserved entry keeps the key whatever colour the source has at that index.
    if (a_TargetKey.HasKey && a_Index == a_TargetKey.Index)
        return a_TargetKey.Key;
    // The source's transparency is recognised by entry number or by value, so several source
    // entries can turn into the target's key.
    if (a_SourceKey.HasKey && (a_Index == a_SourceKey.Index || a_Value == a_SourceKey.Key) &&
        a_TargetKey.HasKey)
        return a_TargetKey.Key;
    int r, g, b, a;
    kyPixelFormat_DecomposePixel(a_SourceFormat, a_Value, &r, &g, &b, &a);
    // Alpha that the target format cannot hold is turned into the key: 127 is transparent, 128
    // visible.
    if (a_TargetKey.HasKey && HasAlphaChannel(a_SourceFormat) && !HasAlphaChannel(a_TargetFormat) && a < 128)
        return a_TargetKey.Key;
    const uint32_t converted = kyPixelFormat_ComposePixel(a_TargetFormat, r, g, b, a);
    if (a_TargetKey.HasKey && converted == a_TargetKey.Key)
        return converted ^ 1u;
    return converted;
}
} // namespace

// Entries must be real colours: at least one colour mask has to be set, and the format must be
// able to compose a pixel.
bool kyPalette_IsEntryFormat(int a_Format)
{
    const kyPixelFormatInfo* info = kyPixelFormat_GetInfo(a_Format);
    return info && (info->RedMask | info->GreenMask | info->BlueMask) != 0 && info->Compose;
}

// Reading and writing each advance their pointer by the size of their own format. The loop counter
// is compared with the key indices, so both arrays have to start at entry 0.
void kyPalette_ConvertEntries(const uint8_t* a_Source, int a_SourceFormat, kyPaletteKey a_SourceKey,
                              uint8_t* a_Target, int a_TargetFormat, kyPaletteKey a_TargetKey, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        const uint32_t value = kyPixelFormat_ReadPixel(a_SourceFormat, &a_Source);
        kyPixelFormat_WritePixel(
            a_TargetFormat, &a_Target,
            ConvertEntry(value, a_SourceFormat, a_SourceKey, i, a_TargetFormat, a_TargetKey));
    }
}

// The new palette has one reference, owned by the caller, and no colour key.
kyPalette* kyPalette_Create(int a_Format, int a_Size)
{
    if (!kyPalette_IsEntryFormat(a_Format) || a_Size <= 0 || a_Size > MODULE_MaxEntries)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Create: invalid format or size");
        return nullptr;
    }
    kyPalette* palette = NewRecord(a_Format, a_Size);
    if (palette)
        palette->Data =
            static_cast<uint8_t*>(kyRam_AllocateClear(a_Size * kyPixelFormat_BytesPerPixel(a_Format)));
    if (!palette || !palette->Data)
    {
        // Reached also when the record was made but its entries were not, so the record must go as
        // well.
        kyRam_Free(palette);
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Create: out of memory");
        return nullptr;
    }
    return palette;
}

kyPalette* kyPalette_CreateForDriver(kyDriverTable* a_Driver, int a_Format, int a_Size)
{
    if (!a_Driver || !kyPalette_IsEntryFormat(a_Format) || a_Size <= 0 || a_Size > MODULE_MaxEntries)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_CreateForDriver: invalid driver, format or size");
        return nullptr;
    }
    const kyBitmap_DriverFormatWish wish{a_Format, false, kyPixelFormat_HasAlphaLevels(a_Format), false,
                                         KY_DRIVER_PF_PALETTE};
    kyDriver_PixelFormat chosen{};
    if (!kyBitmap_ChooseDriverFormat(a_Driver, wish, &chosen))
        return nullptr;
    // The driver keeps the palette as a picture one row high, with one pixel per entry.
    kyDriver_THandle handle = a_Driver->THandle_Create(a_Size, 1, 1, &chosen);
    kyDriver_THandleInfo info{};
    // The driver may settle on another format than the one asked for, so the real one is read back
    // and checked, and the record is made with it. Callers should ask kyPalette_GetFormat instead
    // of assuming their own choice.
    if (!handle || !a_Driver->THandle_GetInfo(handle, 0, &info) ||
        !kyPalette_IsEntryFormat(info.PixelFormat.PixelFormat))
    {
        if (handle)
            a_Driver->THandle_Destroy(handle);
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_CreateForDriver: the driver refused the palette");
        return nullptr;
    }
    kyPalette* palette = NewRecord(info.PixelFormat.PixelFormat, a_Size);
    if (!palette)
    {
        a_Driver->THandle_Destroy(handle);
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_CreateForDriver: out of memory");
        return nullptr;
    }
    palette->Driver = a_Driver;
    palette->Handle = handle;
    // A key the driver reports is taken over as a value only; the index stays -1, so no entry is
    // reserved for it.
    palette->HasColorKey = info.HasColorKey != 0;
    palette->ColorKey = static_cast<uint32_t>(info.ColorKey);
    return palette;
}

// The copy lives in the same kind of storage as the original. The original's key setting is not
// passed on; kyPalette_SetColorKey has to be called for that.
kyPalette* kyPalette_CreateCopy(kyPalette* a_Palette)
{
    if (!a_Palette)
        return nullptr;
    kyPalette* copy = a_Palette->Driver
                          ? kyPalette_CreateForDriver(a_Palette->Driver, a_Palette->Format, a_Palette->Size)
                          : kyPalette_Create(a_Palette->Format, a_Palette->Size);
    // If the entries cannot be copied, kyPalette_Destroy also nulls the pointer, and the caller
    // gets null instead of a half-made palette.
    if (copy && !kyPalette_Copy(a_Palette, copy))
        kyPalette_Destroy(&copy);
    return copy;
}

// Hands out no new pointer: the caller keeps using the same one and owes one more
// kyPalette_Destroy.
bool kyPalette_CreateRef(kyPalette* a_Palette)
{
    if (!a_Palette || a_Palette->RefCount <= 0)
        return false;
    ++a_Palette->RefCount;
    return true;
}

// Gives up one reference and nulls the caller's pointer even when others still hold the palette. A
// locked palette is refused whatever its count, and the pointer then stays valid.
bool kyPalette_Destroy(kyPalette** a_Palette)
{
    if (!a_Palette || !*a_Palette)
        return false;
    kyPalette* palette = *a_Palette;
    if (palette->LockCount > 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Destroy: palette is locked");
        return false;
    }
    if (--palette->RefCount <= 0)
        FreeRecord(palette);
    *a_Palette = nullptr;
    return true;
}

// Only one lock can be open at a time. While it is, the caller may write any values; the key entry
// is put right at kyPalette_UnLock.
bool kyPalette_Lock(kyPalette* a_Palette, void** a_Entries, int* a_Format, int* a_Size)
{
    if (!a_Palette || a_Palette->LockCount > 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Lock: palette is locked");
        return false;
    }
    int format = a_Palette->Format;
    int size = a_Palette->Size;
    uint8_t* entries = a_Palette->Data;
    if (!entries)
    {
        void* locked = nullptr;
        kyDriver_THandleInfo info{};
        if (!a_Palette->Driver->THandle_GetInfo(a_Palette->Handle, 0, &info) ||
            !a_Palette->Driver->THandle_Lock(a_Palette->Handle, 0, &locked) || !locked)
        {
            KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Lock: the driver refused the lock");
            return false;
        }
        entries = static_cast<uint8_t*>(locked);
        // Remembered so that EntryAccess and kyPalette_UnLock can reach the entries while the
        // driver holds them open.
        a_Palette->LockedEntries = entries;
        // Format and size come from the driver's handle, which is what the caller's pointer really
        // addresses.
        format = info.PixelFormat.PixelFormat;
        size = info.Width;
    }
    a_Palette->LockCount = 1;
    if (a_Entries)
        *a_Entries = entries;
    if (a_Format)
        *a_Format = format;
    if (a_Size)
        *a_Size = size;
    return true;
}

bool kyPalette_UnLock(kyPalette* a_Palette)
{
    if (!a_Palette || a_Palette->LockCount <= 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_UnLock: palette is not locked");
        return false;
    }
    a_Palette->LockCount = 0;
    uint8_t* entries = a_Palette->Data ? a_Palette->Data : a_Palette->LockedEntries;
    // The caller may have overwritten the key entry or used the key's value elsewhere. The repair
    // has to come before the driver's unlock, after which the entries can no longer be reached.
    if (KeyIndexValid(a_Palette))
        MakeKeyConsistent(a_Palette, entries);
    if (!a_Palette->Data)
    {
        a_Palette->LockedEntries = nullptr;
        a_Palette->Driver->THandle_UnLock(a_Palette->Handle, 0);
    }
    return true;
}

// Describes the palette as a bitmap one row high, its width and stride both equal to the number of
// entries.
bool kyPalette_GetInfo(const kyPalette* a_Palette, kyBitmap_Info* a_Info)
{
    if (!a_Palette || !a_Info)
        return false;
    *a_Info = kyBitmap_Info{
        a_Palette->Size,     1,      a_Palette->Size, a_Palette->Format, 0, 0, a_Palette->HasColorKey ? 1 : 0,
        a_Palette->ColorKey, nullptr};
    return true;
}

int kyPalette_GetFormat(const kyPalette* a_Palette)
{
    return a_Palette ? a_Palette->Format : KY_PIXELFORMAT_INVALID;
}

int kyPalette_GetSize(const kyPalette* a_Palette)
{
    return a_Palette ? a_Palette->Size : 0;
}

// An index of -1 sets a key without reserving an entry. The entries are not touched here; the
// reserved one takes the key at the next unlock, or when a bulk write covers it.
bool kyPalette_SetColorKey(kyPalette* a_Palette, bool a_HasKey, uint32_t a_Key, int a_Index)
{
    if (!a_Palette || (a_HasKey && (a_Index < -1 || a_Index >= a_Palette->Size)))
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_SetColorKey: invalid key entry");
        return false;
    }
    a_Palette->HasColorKey = a_HasKey;
    a_Palette->ColorKey = a_Key;
    a_Palette->ColorKeyIndex = a_HasKey ? a_Index : -1;
    return true;
}

bool kyPalette_GetEntry(kyPalette* a_Palette, int a_Index, uint32_t* a_Value)
{
    if (!a_Palette || a_Index < 0 || a_Index >= a_Palette->Size || !a_Value)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_GetEntry: index out of range");
        return false;
    }
    EntryAccess access(a_Palette);
    if (!access.Entries())
        return false;
    const uint8_t* read = access.Entry(a_Index);
    *a_Value = kyPixelFormat_ReadPixel(a_Palette->Format, &read);
    return true;
}

// Writes without regard to the colour key, which is what the blit needs to place transparent
// entries itself.
bool kyPalette_WriteEntryRaw(kyPalette* a_Palette, int a_Index, uint32_t a_Value)
{
    if (!a_Palette || a_Index < 0 || a_Index >= a_Palette->Size)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_SetEntry: index out of range");
        return false;
    }
    EntryAccess access(a_Palette);
    if (!access.Entries())
        return false;
    uint8_t* write = access.Entry(a_Index);
    kyPixelFormat_WritePixel(a_Palette->Format, &write, a_Value);
    return true;
}

// Writing to the reserved key entry is quietly ignored and still counts as success, so a caller
// can set a whole range without knowing about the key.
bool kyPalette_SetEntry(kyPalette* a_Palette, int a_Index, uint32_t a_Value)
{
    if (a_Palette && KeyIndexValid(a_Palette) && a_Index == a_Palette->ColorKeyIndex)
        return true;
    return kyPalette_WriteEntryRaw(a_Palette, a_Index, a_Value);
}

bool kyPalette_SetEntryColor(kyPalette* a_Palette, int a_Index, int a_R, int a_G, int a_B, int a_A)
{
    if (!a_Palette)
        return false;
    // Alpha below 80 means transparent only where the format has no alpha channel to store it in.
    const bool opaque = a_A >= 80 || HasAlphaChannel(a_Palette->Format);
    uint32_t value = kyPixelFormat_ComposePixel(a_Palette->Format, a_R, a_G, a_B, a_A);
    // A transparent colour becomes the key, the reserved entry is left alone, and a visible colour
    // equal to the key is moved off it. An index of -1 also matches a palette with no reserved
    // entry, so the range is tested there before success is reported.
    if (a_Palette->HasColorKey)
    {
        if (!opaque)
            value = a_Palette->ColorKey;
        else if (a_Index == a_Palette->ColorKeyIndex)
            return a_Index >= 0 && a_Index < a_Palette->Size;
        else if (value == a_Palette->ColorKey)
            value ^= 1u;
    }
    return kyPalette_WriteEntryRaw(a_Palette, a_Index, value);
}

bool kyPalette_GetData(kyPalette* a_Palette, void* a_Buffer, int a_Format, int a_Count)
{
    if (!a_Palette || !a_Buffer || !kyPalette_IsEntryFormat(a_Format) || a_Count < 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_GetData: invalid arguments");
        return false;
    }
    EntryAccess access(a_Palette);
    if (!access.Entries())
        return false;
    // No more entries are converted than the palette has. The rest of a longer buffer is left as
    // it was, so the caller has to fill it beforehand if it matters.
    const int count = a_Count < a_Palette->Size ? a_Count : a_Palette->Size;
    // The buffer is described as having no key, so the key entry comes out as its plain colour.
    kyPalette_ConvertEntries(access.Entries(), a_Palette->Format, kyPalette_KeyOf(a_Palette),
                             static_cast<uint8_t*>(a_Buffer), a_Format, kyPaletteKey{false, 0, -1}, count);
    return true;
}

bool kyPalette_SetData(kyPalette* a_Palette, const void* a_Buffer, int a_Format, int a_Count)
{
    if (!a_Palette || !a_Buffer || !kyPalette_IsEntryFormat(a_Format) || a_Count < 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_SetData: invalid arguments");
        return false;
    }
    EntryAccess access(a_Palette);
    if (!access.Entries())
        return false;
    const int count = a_Count < a_Palette->Size ? a_Count : a_Palette->Size;
    // The buffer has no key but the palette may: its reserved entry keeps the key, and other
    // colours that would equal it are moved off by one bit.
    kyPalette_ConvertEntries(static_cast<const uint8_t*>(a_Buffer), a_Format, kyPaletteKey{false, 0, -1},
                             access.Entries(), a_Palette->Format, kyPalette_KeyOf(a_Palette), count);
    return true;
}

// The target may be larger; its entries beyond the source's size keep their values. Its format and
// key settings stay its own.
bool kyPalette_Copy(kyPalette* a_Source, kyPalette* a_Target)
{
    if (!a_Source || !a_Target || a_Target->Size < a_Source->Size)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALETTE, "kyPalette_Copy: target has fewer entries");
        return false;
    }
    // Leaves before the accesses are opened, since one driver palette would otherwise be locked
    // twice.
    if (a_Source == a_Target)
        return true;
    // If the second palette cannot be opened, the destructor still releases the first.
    EntryAccess source(a_Source);
    EntryAccess target(a_Target);
    if (!source.Entries() || !target.Entries())
        return false;
    kyPalette_ConvertEntries(source.Entries(), a_Source->Format, kyPalette_KeyOf(a_Source), target.Entries(),
                             a_Target->Format, kyPalette_KeyOf(a_Target), a_Source->Size);
    return true;
}

// Locks: views that show one level each, in the bitmap's own format, the driver's
// format, or converted into a wanted format.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

namespace
{
bool Refuse(const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    return false;
}

// A view record of a_Parent's level: one reference on the parent, one lock counted.
kyBitmap* NewView(kyBitmap* a_Parent, int a_Level, const kyBitmap_Info& a_Info, bool a_Write)
{
    kyBitmap* view = kyBitmap_NewRecord();
    if (!view)
        return nullptr;
    view->Info = a_Info;
    // A view shows a single level, which sits in the view's own level 0 whichever level of the
    // parent it came from.
    view->Info.MinimumMip = view->Info.MaximumMip = 0;
    // The copied pointer is cleared first because the view has taken no reference on it;
    // kyBitmap_AssignPalette would otherwise release one that the view never held.
    view->Info.Palette = nullptr;
    kyBitmap_AssignPalette(&view->Info.Palette, a_Info.Palette);
    kyBitmap_CreateRef(a_Parent);
    view->LockParent = a_Parent;
    view->LockLevel = a_Level;
    view->WriteView = a_Write;
    // A write lock on levels 0 to 2 takes the count from 0 to -3, and three unlocks bring it back
    // to 0.
    a_Parent->LockCount += a_Write ? -1 : 1;
    return view;
}

// Ends a view without the bookkeeping of a finished write.
void ReleaseView(kyBitmap* a_View)
{
    // Copied out because the view record is freed before the parent's reference is dropped.
    kyBitmap* parent = a_View->LockParent;
    if (a_View->DriverLockHeld)
        a_View->Driver->THandle_UnLock(a_View->DriverHandle, a_View->DriverLockLevel);
    if (a_View->Alpha)
        kyBitmap_UnLock(a_View->Alpha);
    kyPalette_Destroy(&a_View->Info.Palette);
    // Only a converted view owns its pixels; an own view borrows the parent's level and a driver
    // view points into driver memory.
    if (!a_View->DataOwner && !a_View->DriverView)
        kyRam_Free(a_View->Data[0]);
    kyBitmap_FreeRecord(a_View);
    kyBitmap_Destroy(&parent);
}

void ReleaseViews(kyBitmap** a_Views, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
        kyBitmap_UnLock(a_Views[i]);
}

// Nothing is copied: the view points at the bitmap's own pixels, so writes through it land in the
// bitmap at once.
kyBitmap* OwnView(kyBitmap* a_Bitmap, int a_Level, bool a_Write)
{
    if (a_Level < 0 || a_Level >= KY_BITMAP_MAX_MIPS || !a_Bitmap->Data[a_Level])
    {
        Refuse("kyBitmap lock: level does not exist");
        return nullptr;
    }
    kyBitmap* view = NewView(a_Bitmap, a_Level, kyBitmap_LevelInfo(a_Bitmap->Info, a_Level), a_Write);
    if (view)
    {
        view->Data[0] = a_Bitmap->Data[a_Level];
        view->DataOwner = a_Bitmap;
    }
    return view;
}

// The texture is not locked here. The view only notes handle and level, and its Data[0] stays null
// until kyBitmap_GetBits takes the driver lock.
kyBitmap* DriverView(kyBitmap* a_Bitmap, int a_Level, bool a_Write)
{
    kyDriver_THandleInfo level{};
    if (!a_Bitmap->Driver->THandle_GetInfo(a_Bitmap->DriverHandle, a_Level, &level))
    {
        Refuse("kyBitmap lock: THandle_GetInfo failed");
        return nullptr;
    }
    const kyBitmap_Info info = kyBitmap_DriverLevelInfo(a_Bitmap, level);
    kyBitmap* view = NewView(a_Bitmap, a_Level, info, a_Write);
    if (view)
    {
        view->DriverView = true;
        view->Driver = a_Bitmap->Driver;
        view->DriverHandle = a_Bitmap->DriverHandle;
        view->DriverLockLevel = a_Level;
    }
    return view;
}

// Without a wanted key only a bitmap that has none matches, and a_Key is ignored; with one, both
// the flag and the value must agree.
bool KeyMatches(const kyBitmap_Info& a_Info, bool a_HasKey, uint32_t a_Key)
{
    return (a_Info.HasColorKey != 0) == a_HasKey && (!a_HasKey || a_Info.ColorKey == a_Key);
}

// Blits the bitmap's own level, with its alpha, into a fresh buffer that belongs to the view. The
// source view is needed only during the blit.
kyBitmap* ConvertedView(kyBitmap* a_Bitmap, int a_Level, int a_Format, bool a_HasKey, uint32_t a_Key)
{
    kyBitmap* source = kyBitmap_LockOwnLevel(a_Bitmap, a_Level, true);
    if (!source)
        return nullptr;
    const kyBitmap_Info level = source->Info;
    kyPalette* palette = kyPixelFormat_IsPaletted(a_Format) ? a_Bitmap->Info.Palette : nullptr;
    // The row length is the level's width, not the source's stride, so padding in the source rows
    // is not carried over.
    const kyBitmap_Info info{level.Width, level.Height,     level.Width, a_Format, 0,
                             0,           a_HasKey ? 1 : 0, a_Key,       palette};
    // The source view is still open, so LockCount is up by two from here until the source is
    // unlocked.
    kyBitmap* view = NewView(a_Bitmap, a_Level, info, false);
    bool converted = false;
    if (view)
    {
        view->Data[0] = static_cast<uint8_t*>(kyRam_AllocateClear(kyBitmap_LevelBytes(view->Info, 0)));
        converted = view->Data[0] && kyBitmap_BlitData(&source->Info, source->Data[0], source, &view->Info,
                                                       view->Data[0], view, level.Width, level.Height);
    }
    kyBitmap_UnLock(source);
    if (view && !converted)
    {
        kyBitmap_UnLock(view);
        Refuse("kyBitmap_LockForRead: conversion failed");
        return nullptr;
    }
    return view;
}

// The alpha bitmap's level, in "8bit gray", for a view; none when the alpha bitmap
// lacks the level.
bool GiveAlphaView(kyBitmap* a_Bitmap, kyBitmap* a_View, int a_Level)
{
    kyBitmap* alpha = a_Bitmap->Alpha;
    if (!alpha || !alpha->Data[a_Level])
        return true;
    // A write-locked alpha bitmap refuses this, and the colour lock then fails with it. On success
    // the view owns the alpha view, and ReleaseView unlocks it.
    return kyBitmap_LockForRead(alpha, &a_View->Alpha, a_Level, a_Level, KY_PIXELFORMAT_8BIT_GRAY, false, 0);
}

// Tries the driver texture first, then the bitmap's own pixels, and converts only when neither has
// the wanted format and key, since that costs a buffer and a blit.
kyBitmap* ReadView(kyBitmap* a_Bitmap, int a_Level, int a_Format, bool a_HasKey, uint32_t a_Key)
{
    kyBitmap* view;
    if (a_Bitmap->Driver && a_Format == a_Bitmap->DriverInfo.Format &&
        a_Level <= a_Bitmap->DriverInfo.MaximumMip && KeyMatches(a_Bitmap->DriverInfo, a_HasKey, a_Key))
        view = DriverView(a_Bitmap, a_Level, false);
    else if (a_Format == a_Bitmap->Info.Format && KeyMatches(a_Bitmap->Info, a_HasKey, a_Key))
        view = OwnView(a_Bitmap, a_Level, false);
    else
        view = ConvertedView(a_Bitmap, a_Level, a_Format, a_HasKey, a_Key);
    if (view && !kyPixelFormat_HasAlphaLevels(a_Format) && !GiveAlphaView(a_Bitmap, view, a_Level))
    {
        kyBitmap_UnLock(view);
        return nullptr;
    }
    return view;
}

// Levels a_Bitmap->MinimumMip to a_Last exist afterwards, new ones made from below.
bool EnsureLevels(kyBitmap* a_Bitmap, int a_Last)
{
    // Set once a lower level exists. A missing lowest level has nothing to be made from and stays
    // zeroed.
    bool below = false;
    // Starts at MinimumMip, not at the first locked level, so no gap is left: locking only level 3
    // of a bitmap that has just level 0 also creates 1 and 2, each made from the one before.
    for (int level = a_Bitmap->Info.MinimumMip; level <= a_Last; ++level)
    {
        if (!a_Bitmap->Data[level])
        {
            a_Bitmap->Data[level] =
                static_cast<uint8_t*>(kyRam_AllocateClear(kyBitmap_LevelBytes(a_Bitmap->Info, level)));
            if (!a_Bitmap->Data[level])
                return Refuse("kyBitmap_LockForWrite: out of memory");
            if (below)
                kyBitmap_MakeLevel(a_Bitmap, level);
        }
        below = true;
    }
    if (a_Bitmap->Info.MaximumMip < a_Last)
        a_Bitmap->Info.MaximumMip = a_Last;
    return true;
}

// After the last write view of a bitmap: a texture written through own views is
// uploaded again; written through driver views the driver copy is newer.
void FinishWrite(kyBitmap* a_Bitmap)
{
    if (a_Bitmap->Driver)
    {
        if (a_Bitmap->DriverWritesPending)
            a_Bitmap->DriverCopyNewer = true;
        if (a_Bitmap->OwnWritesPending)
            kyBitmap_Upload(a_Bitmap);
    }
    // Cleared without a driver too, so that marks from this lock do not carry over into the next.
    a_Bitmap->OwnWritesPending = a_Bitmap->DriverWritesPending = false;
}
} // namespace

kyBitmap* kyBitmap_LockOwnLevel(kyBitmap* a_Bitmap, int a_Level, bool a_WithAlpha)
{
    kyBitmap* view = OwnView(a_Bitmap, a_Level, false);
    if (view && a_WithAlpha && !GiveAlphaView(a_Bitmap, view, a_Level))
    {
        kyBitmap_UnLock(view);
        return nullptr;
    }
    return view;
}

// Any open view, read or write, refuses the lock. With a driver the views show the texture and
// must stay within its levels; without one they show the bitmap's own levels, and missing ones are
// created.
bool kyBitmap_LockForWrite(kyBitmap* a_Bitmap, kyBitmap** a_Views, int a_First, int a_Last)
{
    if (!a_Bitmap || !a_Views || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0 || a_First > a_Last)
        return Refuse("kyBitmap_LockForWrite: view, locked bitmap or bad levels");
    const bool driver = a_Bitmap->Driver != nullptr;
    const int lowest = driver ? 0 : a_Bitmap->Info.MinimumMip;
    const int highest = driver ? a_Bitmap->DriverInfo.MaximumMip : KY_BITMAP_MAX_MIPS - 1;
    if (a_First < lowest || a_Last > highest)
        return Refuse("kyBitmap_LockForWrite: levels out of range");
    if (!driver && !EnsureLevels(a_Bitmap, a_Last))
        return false;
    for (int level = a_First; level <= a_Last; ++level)
    {
        kyBitmap* view = driver ? DriverView(a_Bitmap, level, true) : OwnView(a_Bitmap, level, true);
        if (!view)
        {
            ReleaseViews(a_Views, level - a_First);
            return false;
        }
        a_Views[level - a_First] = view;
    }
    return true;
}

// Read locks can overlap; only a negative LockCount refuses. a_Views needs room for a_Last -
// a_First + 1 views.
bool kyBitmap_LockForRead(kyBitmap* a_Bitmap, kyBitmap** a_Views, int a_First, int a_Last, int a_Format,
                          bool a_HasColorKey, uint32_t a_ColorKey)
{
    if (!a_Bitmap || !a_Views || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount < 0 || a_First < 0 ||
        a_First > a_Last || a_Last >= KY_BITMAP_MAX_MIPS || !kyPixelFormat_IsValid(a_Format))
        return Refuse("kyBitmap_LockForRead: view, write-locked bitmap or bad levels");
    for (int level = a_First; level <= a_Last; ++level)
    {
        kyBitmap* view = ReadView(a_Bitmap, level, a_Format, a_HasColorKey, a_ColorKey);
        if (!view)
        {
            // Only the levels before this one have views: if level 3 of a lock on 1 to 4 fails,
            // two are released.
            ReleaseViews(a_Views, level - a_First);
            return false;
        }
        a_Views[level - a_First] = view;
    }
    return true;
}

bool kyBitmap_UnLock(kyBitmap* a_View)
{
    if (!a_View || !kyBitmap_IsView(a_View))
        return Refuse("kyBitmap_UnLock: not a lock view");
    kyBitmap* parent = a_View->LockParent;
    // The driver lock ends before the palette change and the upload below, which may use the same
    // texture. Clearing the flag keeps ReleaseView from unlocking it a second time.
    if (a_View->DriverLockHeld)
    {
        a_View->Driver->THandle_UnLock(a_View->DriverHandle, a_View->DriverLockLevel);
        a_View->DriverLockHeld = false;
    }
    if (!a_View->WriteView)
    {
        --parent->LockCount;
        ReleaseView(a_View);
        return true;
    }
    ++parent->LockCount;
    if (a_View->DriverView)
        parent->DriverWritesPending = true;
    else
    {
        // This mark keeps kyBitmap_RefreshMips from replacing the written level with one made from
        // below.
        parent->LevelWritten[a_View->LockLevel] = true;
        parent->OwnWritesPending = true;
    }
    // A view starts with the palette of the side it shows, so a different pointer here means a new
    // one was set on the view; it now goes to the parent.
    const kyPalette* shown = a_View->DriverView ? parent->DriverPalette : parent->Info.Palette;
    if (a_View->Info.Palette && a_View->Info.Palette != shown)
        kyBitmap_SetPalette(parent, a_View->Info.Palette);
    // Several write views finish together: only the last unlock gets here with 0, so the upload
    // runs once per lock and not once per level.
    if (parent->LockCount == 0)
        FinishWrite(parent);
    // Comes last because the view's reference may be the only one that keeps the parent alive.
    ReleaseView(a_View);
    return true;
}

bool kyBitmap_UnLockArray(kyBitmap** a_Views, int a_Count)
{
    bool all = true;
    // The unlock stands left of the &&, so the remaining views are released even after one has
    // failed.
    for (int i = 0; i < a_Count; ++i)
        all = kyBitmap_UnLock(a_Views[i]) && all;
    return all;
}

// The first call on a driver view takes the driver lock and keeps the pointer; later calls return
// the same one. It must not be used after kyBitmap_UnLock.
void* kyBitmap_GetBits(kyBitmap* a_View)
{
    if (!a_View || !kyBitmap_IsView(a_View))
    {
        Refuse("kyBitmap_GetBits: not a lock view");
        return nullptr;
    }
    if (a_View->DriverView && !a_View->DriverLockHeld)
    {
        void* bits = nullptr;
        if (!a_View->Driver->THandle_Lock(a_View->DriverHandle, a_View->DriverLockLevel, &bits) || !bits)
        {
            Refuse("kyBitmap_GetBits: THandle_Lock failed");
            return nullptr;
        }
        a_View->Data[0] = static_cast<uint8_t*>(bits);
        a_View->DriverLockHeld = true;
    }
    return a_View->Data[0];
}

#pragma once
// The bitmap manager: the one place where bitmaps are made. It keeps every bitmap of the
// run in one list sorted by name without regard to letter case, so that a file is loaded
// once however many objects use it, and hands out counted pointers. Bitmaps stay loaded
// until the manager goes; by then nobody else may hold one. The engine wrapper owns it.

#include "WexObject.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"

#include <string>

class CZephBitmapFileName;

class CZephBitmapMgr : public CWexObject
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    CZephBitmapMgr();
    // CheckNoneInUse, then releases every bitmap.
    ~CZephBitmapMgr() override;
    CZephBitmapMgr(const CZephBitmapMgr&) = delete;
    CZephBitmapMgr& operator=(const CZephBitmapMgr&) = delete;

    // Each makes the bitmap and lists it; the name must not be listed yet ("! exist").
    // Null, and nothing listed, when it cannot be made (the cause is logged).
    BitmapPointer AddBitmap(const std::string& a_Name, kyBitmap_Info a_Info, bool a_WithAlpha);
    BitmapPointer AddBitmapFromFile(const std::string& a_FileName);
    BitmapPointer AddBitmapFromFileName(const CZephBitmapFileName& a_FileName);

    // The listed bitmap of that name without regard to case, or null; never loads.
    BitmapPointer FindBitmap(const CZephBitmapFileName& a_FileName) const;
    BitmapPointer FindBitmap(const std::string& a_Name) const;

    // The listed bitmap of that name, else the one the matching add operation makes;
    // asserts "result.IsNotNull()".
    BitmapPointer GetOrAddBitmap(const std::string& a_Name, kyBitmap_Info a_Info, bool a_WithAlpha);
    BitmapPointer GetOrAddBitmapFromFileName(const CZephBitmapFileName& a_FileName);
    BitmapPointer GetOrAddBitmapFromFile(const std::string& a_FileName);

    int GetBitmapCount() const { return m_Bitmaps.Count(); }
    const BitmapPointer& GetBitmap(int a_Index) const { return m_Bitmaps[a_Index]; }
    // The shutdown checks, also open to tests: clears every alpha channel, then asserts
    // that the manager holds the last reference of each bitmap; the bitmaps stay listed.
    void CheckNoneInUse();

private:
    BitmapPointer Insert(const BitmapPointer& a_Bitmap);

    CWexSortedList<BitmapPointer, std::string> m_Bitmaps;
};

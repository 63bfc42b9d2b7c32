#pragma once
// The bitmap manager: every bitmap file of the bitmaps folder is loaded once and
// shared by name, without regard to letter case.

#include "WexObject.h"
#include "WexRC.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"

#include <string>

class CZephBitmapMgr : public CWexObject
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    // ".\Bitmaps" of the game folder unless a folder is given.
    explicit CZephBitmapMgr(std::string a_Folder = ".\\Bitmaps");

    // The bitmap of a bare file name of the folder, loaded on its first request; null
    // after an error report when the name or the file is unusable.
    BitmapPointer GetOrAddBitmapFromFileName(const std::string& a_FileName);
    int GetBitmapCount() const { return m_Bitmaps.Count(); }

private:
    BitmapPointer Load(const std::string& a_FileName) const;

    std::string m_Folder;
    CWexSortedList<BitmapPointer, std::string> m_Bitmaps;
};

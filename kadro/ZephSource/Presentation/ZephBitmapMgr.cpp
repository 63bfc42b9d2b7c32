#include "ZephBitmapMgr.h"

#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephSortedListKeys.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyVFile.h"

namespace
{
// A name of the folder itself: no separators, no drive, no parent folder.
bool IsBareFileName(const std::string& a_Name)
{
    return !a_Name.empty() && a_Name.find_first_of("\\/:") == std::string::npos && a_Name != "." &&
           a_Name != "..";
}
} // namespace

CZephBitmapMgr::CZephBitmapMgr(std::string a_Folder)
    : m_Folder(std::move(a_Folder)),
      m_Bitmaps(ZephCompareRCNameNoCase<CZephBitmap>,
                [](const BitmapPointer& a_Bitmap) { return a_Bitmap->GetName(); })
{
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::GetOrAddBitmapFromFileName(const std::string& a_FileName)
{
    bool exists = false;
    const int index = m_Bitmaps.FindIndex(a_FileName, exists);
    if (exists)
        return m_Bitmaps[index];
    BitmapPointer bitmap = Load(a_FileName);
    if (bitmap.IsNotNull())
        m_Bitmaps.Add(bitmap);
    return bitmap;
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::Load(const std::string& a_FileName) const
{
    if (!IsBareFileName(a_FileName))
    {
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("Bitmap file name '%s' is not a name of the bitmaps folder", a_FileName.c_str()));
        return BitmapPointer();
    }
    kyVFile* file = WexOpenFileByPath(m_Folder + "\\" + a_FileName);
    if (file == nullptr)
        return BitmapPointer();
    kyBitmap* bitmap = kyBitmap_CreateFromFile(file);
    kyVFile_Close(file);
    if (bitmap == nullptr)
    {
        WexLogError(__FILE__, __LINE__, WexFormat("Cannot read bitmap file '%s'", a_FileName.c_str()));
        return BitmapPointer();
    }
    return BitmapPointer(new CZephBitmap(a_FileName, bitmap));
}

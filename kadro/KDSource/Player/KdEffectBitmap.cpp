/*
 * Gives effects their bitmaps through the engine's manager and makes them known to sub levels.
 */
#include "KdEffectBitmap.h"

#include "ZephBitmapMgr.h"
#include "ZephEngine.h"

CWexRCPointer<CZephBitmap> KdLoadEffectBitmap(const std::string& a_FileName,
                                              const std::string& a_AlphaFileName)
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    // Effects naming the same file get the manager's one bitmap, so joining an alpha bitmap to it
    // affects all of its users.
    CWexRCPointer<CZephBitmap> bitmap = bitmapMgr->GetOrAddBitmapFromFile(a_FileName);
    if (!a_AlphaFileName.empty())
        bitmap->SetAlphaBitmap(bitmapMgr->GetOrAddBitmapFromFile(a_AlphaFileName));
    return bitmap;
}

void KdAddEffectBitmap(const CWexRCPointer<CZephSubLevel>& a_SubLevel,
                       const CWexRCPointer<CZephBitmap>& a_Bitmap)
{
    if (!a_SubLevel->GetBitmapHasBeenAdded(a_Bitmap))
        a_SubLevel->AddBitmap(a_Bitmap);
}

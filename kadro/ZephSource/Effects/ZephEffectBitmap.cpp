/*
 * Gets a bitmap from the engine's manager by file name and joins the named alpha bitmap to it.
 */
#include "ZephEffectBitmap.h"

#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"

CWexRCPointer<CZephBitmap> ZephEffectBitmap(const std::string& a_FileName, const std::string& a_AlphaFileName)
{
    CZephBitmapMgr* manager = CZephEngine::Instance()->GetBitmapMgr();
    CWexRCPointer<CZephBitmap> bitmap = manager->GetOrAddBitmapFromFile(a_FileName);
    if (!a_AlphaFileName.empty())
    {
        const CWexRCPointer<CZephBitmap> alpha = manager->GetOrAddBitmapFromFile(a_AlphaFileName);
        // If either lookup gives null, the first result is returned as it is, possibly null.
        if (bitmap.IsNotNull() && alpha.IsNotNull())
            bitmap->SetAlphaBitmap(alpha);
    }
    return bitmap;
}

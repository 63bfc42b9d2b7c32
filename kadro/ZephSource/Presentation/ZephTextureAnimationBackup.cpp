/*
 * Keeps a second bitmap with the pixels a world texture had before drawing began, and blits it
 * back on request. Backup finds and converts the texture and fills the copy; Restore reuses the
 * texture pointer found then, so it must run while that world still exists.
 */
#include "ZephTextureAnimationBackup.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"
#include "World/kyWorldBitmap.h"

#include <utility>

namespace
{
constexpr uint32_t MODULE_COLOR_KEY = 255;
}

CZephTextureAnimationBackup::CZephTextureAnimationBackup(std::string a_TextureName)
    : m_TextureName(std::move(a_TextureName))
{
    WEXASSERT(!m_TextureName.empty());
}

CZephTextureAnimationBackup::~CZephTextureAnimationBackup()
{
    // Only the copy is destroyed; the texture is neither freed nor restored here.
    if (m_TextureBackup == nullptr)
        return;
    const bool result = kyBitmap_Destroy(&m_TextureBackup);
    WEXASSERT_MSG(result, "Could not destroy backup texture bitmap.");
}

void CZephTextureAnimationBackup::Backup(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    // A second copy would take drawn-on pixels for the original and lose the pointer to the first.
    if (m_TextureBackup != nullptr)
        WexGetAssertFunction()("m_TextureBackup==NULL", __FILE__, __LINE__,
                               "Backup failed! Already have a backuped texture.");
    m_TextureBitmap = kyWorld_GetBitmapByName(a_SubLevel->GetKyrrexWorld(), m_TextureName.c_str());
    WEXASSERT_MSG(m_TextureBitmap, WexFormat("Could not get Texture '%s'", m_TextureName.c_str()));
    kyBitmap_ClearMips(m_TextureBitmap);
    bool result =
        kyBitmap_SetFormat(m_TextureBitmap, KY_PIXELFORMAT_24BIT_RGB, true, MODULE_COLOR_KEY, nullptr);
    WEXASSERT(result);
    kyBitmap_Info info{};
    // Read after the conversion, so that the copy is created in the texture's new format.
    result = kyBitmap_GetInfo(m_TextureBitmap, &info, nullptr);
    WEXASSERT_MSG(result, "Could not get bitmap info.");
    m_TextureBackup = kyBitmap_CreateFromInfoRecord(&info);
    WEXASSERT_MSG(m_TextureBackup, "Could not create the backup bitmap.");
    result = kyBitmap_BlitBitmap(m_TextureBitmap, m_TextureBackup);
    WEXASSERT_MSG(result, "Could not make backup copy of texture bitmap.");
}

void CZephTextureAnimationBackup::Restore()
{
    if (m_TextureBackup == nullptr)
        WexGetAssertFunction()("m_TextureBackup!=NULL", __FILE__, __LINE__, "No Backup texture.");
    // Source first, then target: the reverse of the blit in Backup.
    const bool result = kyBitmap_BlitBitmap(m_TextureBackup, m_TextureBitmap);
    WEXASSERT_MSG(result, "Could not blit backup copy to texture bitmap.");
}

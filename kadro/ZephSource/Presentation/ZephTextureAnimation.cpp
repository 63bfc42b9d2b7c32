/*
 * Runs an animation that draws into one world texture for as long as its object is in a sub level.
 * Entering a sub level prepares the texture and then creates the cells; each frame call runs those
 * cells, which can draw through the blit here. Leaving undoes the preparation. The texture pointer
 * is borrowed from the world and is valid only between the two.
 */
#include "ZephTextureAnimation.h"

#include "WexAssert.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"

#include "Bitmap/kyBitmap.h"
#include "World/kyWorldBitmap.h"

#include <utility>

const CEntityName ENTITY_TEXTURE_ANIMATOR("TextureAnimator");

CZephTextureAnimator::CZephTextureAnimator(const std::string& a_Name, const std::string& a_TextureName,
                                           int a_DestinationX, int a_DestinationY)
    : CZephGO(a_Name), m_Animation(this), m_TextureName(a_TextureName), m_Backup(a_TextureName),
      m_DestinationX(a_DestinationX), m_DestinationY(a_DestinationY)
{
    // An empty name is already caught in the constructor of m_Backup, since members are built
    // before this body runs.
    WEXASSERT(!m_TextureName.empty());
}

CZephTextureAnimator::~CZephTextureAnimator() = default;

void CZephTextureAnimator::FindTextureBitmap()
{
    m_TextureBitmap = kyWorld_GetBitmapByName(GetSubLevel()->GetKyrrexWorld(), m_TextureName.c_str());
    WEXASSERT(m_TextureBitmap);
    kyBitmap_ClearMips(m_TextureBitmap);
}

void CZephTextureAnimator::BlitBitmapToTexture(const std::string& a_FileName, int a_DestinationX,
                                               int a_DestinationY, int a_SourceX, int a_SourceY,
                                               int a_MaxWidth, int a_MaxHeight, bool a_UseBackup)
{
    const CZephBitmapMgr::BitmapPointer bitmap =
        CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile(a_FileName);
    WEXASSERT(bitmap.IsNotNull( ));
    // Lets a blit work before the texture was looked up; the object must then be in a sub level.
    if (m_TextureBitmap == nullptr)
        FindTextureBitmap();
    const bool result = bitmap->CopyToTexture(m_TextureBitmap, a_DestinationX, a_DestinationY, a_SourceX,
                                              a_SourceY, a_MaxWidth, a_MaxHeight, BackupFor(a_UseBackup));
    WEXASSERT(result);
}

void CZephTextureAnimator::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    m_Animation.OnFrameCall(a_Now, this);
    // Asked after the cells have run, so the last ones still draw in the frame that ends the
    // animation.
    if (m_Animation.IsFinished(a_Now))
        ScheduleDestroy();
}

void CZephTextureAnimator::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_New.IsNotNull())
    {
        const bool result = a_New->LockTexture(m_TextureName);
        WEXASSERT(result);
        if (m_UseBackup)
            m_Backup.Backup(a_New);
        // Comes after the backup, which converts the texture's format, and before the cells, which
        // may ask for the texture or its description.
        FindTextureBitmap();
        DoCreateCells();
    }
    if (a_Old.IsNotNull())
    {
        a_Old->UnlockTexture(m_TextureName);
        // A texture the world lacked was never backed up: there is nothing to put back.
        if (m_UseBackup && m_Backup.HasBackup())
            m_Backup.Restore();
        // The texture goes with the old world.
        m_TextureBitmap = nullptr;
    }
}

kyBitmap_Info CZephTextureAnimator::GetTextureInfo() const
{
    kyBitmap_Info info{};
    const bool result = kyBitmap_GetInfo(m_TextureBitmap, &info, nullptr);
    WEXASSERT_MSG(result, "kyBitmap_GetInfo() fails .");
    return info;
}

void CZephTextureAnimator::AddScrollCell(std::unique_ptr<CZephAnimationCell> a_Cell)
{
    // Set before the move, which leaves a_Cell null. A delay of 100 makes ten firings per second
    // of animation time.
    a_Cell->SetTime(SCROLL_CELL_DELAY, ZEPHTIME_NONE);
    m_Animation.AddCell(std::move(a_Cell));
}

std::string CZephTextureAnimator::EntityText(const char* a_Text)
{
    return a_Text != nullptr ? a_Text : "";
}

std::string CZephTextureAnimator::EntityWexName(const char* a_WexName)
{
    std::string wexName = EntityText(a_WexName);
    // Null has become empty by now, so both are reported here. If the assert function returns, the
    // caller gets the empty string.
    if (wexName.empty())
        WexGetAssertFunction()("strlen(a_Entity->WexName) > 0", __FILE__, __LINE__, std::string());
    return wexName;
}

CZephTextureAnimationBackup* CZephTextureAnimator::BackupFor(bool a_UseBackup)
{
    // Either flag is enough: false from the caller still gives the backup when m_UseBackup is set.
    return a_UseBackup || m_UseBackup ? &m_Backup : nullptr;
}

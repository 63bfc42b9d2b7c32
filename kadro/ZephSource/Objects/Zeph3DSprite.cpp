/*
 * Binds a sprite to its bitmap either by file name or by a bitmap handed in directly, and draws it
 * as a single vertex. A file name is resolved through the bitmap manager when the sprite enters a
 * sub level, or at once if it is in one, and the bitmap is then listed in that level's world if it
 * is not yet there. A stored name takes precedence over a bitmap when the sub level changes. The
 * live count is shared by all sprites and follows construction and destruction.
 */
#include "Zeph3DSprite.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"

namespace
{
int MODULE_LiveSprites = 0;

bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugSprite().GetBool();
}
} // namespace

CZeph3DSprite::CZeph3DSprite(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName)
    : CZephGO(a_Name), m_BitmapFileName(a_BitmapFileName)
{
    ++MODULE_LiveSprites;
}

CZeph3DSprite::~CZeph3DSprite()
{
    --MODULE_LiveSprites;
    m_Bitmap = nullptr;
}

int CZeph3DSprite::GetLiveCount()
{
    return MODULE_LiveSprites;
}

void CZeph3DSprite::SetPosition(const kyVec3d& a_Position)
{
    SetPositionXYZ(a_Position.X, a_Position.Y, a_Position.Z);
}

void CZeph3DSprite::SetPositionXYZ(float a_X, float a_Y, float a_Z)
{
    m_Vertex.X = a_X;
    m_Vertex.Y = a_Y;
    m_Vertex.Z = a_Z;
}

// Null is accepted outside a sub level, where it means no file; inside one it fails the assertion
// in LoadBitmap.
void CZeph3DSprite::SetBitmapFileName(const CZephBitmapFileName* a_BitmapFileName)
{
    if (TestSubLevel())
        LoadBitmap(GetSubLevel(), a_BitmapFileName);
    else
        m_BitmapFileName = a_BitmapFileName;
}

void CZeph3DSprite::SetBitmap(BitmapPointer a_Bitmap)
{
    // DoOnSubLevelChange prefers a stored name, which would otherwise replace the given bitmap on
    // the next entry.
    m_BitmapFileName = nullptr;
    m_Bitmap = std::move(a_Bitmap);
}

CZeph3DSprite::BitmapPointer CZeph3DSprite::GetBitmap() const
{
    WEXASSERT(m_Bitmap.IsNotNull());
    return m_Bitmap;
}

void CZeph3DSprite::LoadBitmap(const OwnerPointer& a_SubLevel, const CZephBitmapFileName* a_BitmapFileName)
{
    WEXASSERT(a_BitmapFileName != nullptr);
    if (MODULE_IsTraced())
        WexTrace("sprite %s uses bitmap %s", GetName().c_str(), a_BitmapFileName->GetName());
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    m_Bitmap = bitmapMgr->GetOrAddBitmapFromFileName(*a_BitmapFileName);
    WEXASSERT(m_Bitmap.IsNotNull( ));
    // Kept only after the lookup has succeeded, so that the next sub level loads the same file
    // again.
    m_BitmapFileName = a_BitmapFileName;
    // Sprites can share a bitmap, so another one may have listed it in this world already.
    if (a_SubLevel->GetBitmapHasBeenAdded(m_Bitmap))
        return;
    AddBitmapTo(a_SubLevel);
    if (MODULE_IsTraced())
        WexTrace("sprite %s adds bitmap %s to world", GetName().c_str(), a_BitmapFileName->GetName());
}

void CZeph3DSprite::AddBitmapTo(const OwnerPointer& a_SubLevel) const
{
    const bool result = a_SubLevel->AddBitmap(m_Bitmap);
    WEXASSERT(result);
}

void CZeph3DSprite::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    // Only schedules the removal, since the sprite is still running its own frame call here.
    if (!m_LifeTime.IsAlive(a_Now))
        ScheduleDestroy();
}

void CZeph3DSprite::DoOnRender()
{
    // A sprite without a bitmap is skipped quietly here, whereas GetBitmap would assert.
    if (!GetEnabled() || !GetVisible() || m_Bitmap.IsNull())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    WEXASSERT_MSG(world != nullptr, "m_KyrrexWorld");
    // The polygon lasts one frame, so it is submitted again at each render. The vertex carries
    // position, colour and opacity, and m_Size is passed beside it.
    kyWorld_AddOneFramePoly(world, &m_Vertex, 1, m_Bitmap->GetKyrrexBitmap(), KY_USERPOLY_SPRITE,
                            KY_USERPOLY_NO_ZWRITE, m_Size);
}

void CZeph3DSprite::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // The release comes before the load below, which would otherwise have its new bitmap cleared.
    if (a_Old.IsNotNull())
        m_Bitmap = nullptr;
    if (a_New.IsNull())
        return;
    // The second branch serves a bitmap given by SetBitmap before the sprite joined: it needs no
    // lookup, only listing in the new world.
    if (m_BitmapFileName)
        LoadBitmap(a_New, m_BitmapFileName);
    else if (m_Bitmap.IsNotNull() && !a_New->GetBitmapHasBeenAdded(m_Bitmap))
        AddBitmapTo(a_New);
}

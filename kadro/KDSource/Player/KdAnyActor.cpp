/*
 * Adds aiming-target membership, an optional level bitmap and a narrowed tree box to the
 * framework's placed actor. Creation has two stages: the framework builds the object through
 * MODULE_Create, where the constructor reads the target flag, and CreateFromEntity then loads the
 * bitmap. Neither the target list nor the actor's material is touched until DoOnSubLevelChange
 * reports a new sub level.
 */
#include "KdAnyActor.h"

#include "KdBodyBox.h"
#include "KdTargetList.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSubLevel.h"

#include "Actor/kyActor.h"

namespace
{
// a_Entity must be the m_Zeph inside an SKdAnyActorEntity; with a lone framework record the game's
// fields would be read past its end.
const SKdAnyActorEntity& MODULE_GameRecord(const SZephAnyActorEntity* a_Entity)
{
    // The framework's record is the first member of the game's.
    return *reinterpret_cast<const SKdAnyActorEntity*>(a_Entity);
}

CZephAnyActor* MODULE_Create(const std::string& a_Name, const std::string& a_ActorName,
                             SZephAnyActorEntity* a_Entity)
{
    return new CKdAnyActor(a_Name, a_ActorName, a_Entity);
}

bool MODULE_HasText(const char* a_Text)
{
    return a_Text != nullptr && a_Text[0] != '\0';
}
} // namespace

CZephGO* CKdAnyActor::CreateFromEntity(const SKdAnyActorEntity* a_Entity)
{
    WEXASSERT(a_Entity != 0);
    auto* entity = const_cast<SKdAnyActorEntity*>(a_Entity);
    // The downcast relies on MODULE_Create being the factory handed over, since it makes nothing
    // but CKdAnyActor.
    auto* actor = static_cast<CKdAnyActor*>(CZephAnyActor::CreateFromEntity(&entity->m_Zeph, MODULE_Create));
    if (actor != nullptr)
        actor->LoadBitmap(*a_Entity);
    return actor;
}

CKdAnyActor::CKdAnyActor(const std::string& a_Name, const std::string& a_ActorName,
                         SZephAnyActorEntity* a_Entity)
    : CZephAnyActor(a_Name, a_ActorName, a_Entity)
{
    m_IsTarget = MODULE_GameRecord(a_Entity).m_IsTarget != 0;
}

CKdAnyActor::~CKdAnyActor()
{
    // Leaving a sub level, being destroyed and this destructor each remove the actor, so
    // RemoveActor has to accept one that is already gone.
    if (m_IsTarget)
        CKdTargetList::Instance().RemoveActor(this);
}

void CKdAnyActor::LoadBitmap(const SKdAnyActorEntity& a_Entity)
{
    m_BitmapColour = {a_Entity.m_BitmapRed, a_Entity.m_BitmapGreen, a_Entity.m_BitmapBlue};
    // Both names are needed: a colour bitmap without an alpha name, or the reverse, leaves the
    // actor with its own material.
    if (a_Entity.m_UseBitmap == 0 || !MODULE_HasText(a_Entity.m_BitmapName) ||
        !MODULE_HasText(a_Entity.m_AlphaBitmapName))
        return;
    // Level data names bare files of the bitmaps folder; any other name counts as missing.
    for (const char* name : {a_Entity.m_BitmapName, a_Entity.m_AlphaBitmapName})
        if (!ZephIsBareFileName(name))
        {
            ReportError(WexFormat("Invalid bitmap name '%s'", name));
            return;
        }
    CZephBitmapMgr* manager = CZephEngine::Instance()->GetBitmapMgr();
    auto load = [manager](const std::string& a_Name)
    {
        // Looking the name up first lets actors that name the same file share one bitmap.
        const CWexRCPointer<CZephBitmap> found = manager->FindBitmap(a_Name);
        return found.IsNotNull() ? found : manager->AddBitmapFromFile(a_Name);
    };
    const CWexRCPointer<CZephBitmap> bitmap = load(a_Entity.m_BitmapName);
    const CWexRCPointer<CZephBitmap> alpha = load(a_Entity.m_AlphaBitmapName);
    if (bitmap.IsNull() || alpha.IsNull())
        return;
    // Reached only with both bitmaps loaded. m_Bitmap and m_HasBitmap change together here, which
    // is what the assertion in DoOnSubLevelChange relies on.
    bitmap->SetAlphaBitmap(alpha);
    m_Bitmap = bitmap;
    m_HasBitmap = true;
}

void CKdAnyActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Frames spent far from the camera are dropped, not saved up: their a_Elapsed does not reach
    // the base class.
    if (IsNearCamera())
        CZephAnyActor::DoOnFrameCall(a_Now, a_Elapsed);
}

void CKdAnyActor::DoOnRender()
{
    if (GetEnabled() && GetNearCamera())
        CZephAnyActor::DoOnRender();
}

void CKdAnyActor::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephAnyActor::DoOnSubLevelChange(a_Old, a_New);
    // A null a_New means the actor is leaving, so there is no sub level to register a bitmap with.
    if (a_New.IsNull())
    {
        if (m_IsTarget)
            CKdTargetList::Instance().RemoveActor(this);
        return;
    }
    if (m_IsTarget)
        CKdTargetList::Instance().AddActor(this);
    if (!m_HasBitmap)
        return;
    WEXASSERT(m_Bitmap.IsNotNull());
    // Another actor sharing the bitmap may have registered it with this sub level already.
    if (!a_New->GetBitmapHasBeenAdded(m_Bitmap))
        a_New->AddBitmap(m_Bitmap);
    kyActor_SetMaterial(GetActor(), 0, m_Bitmap->GetKyrrexBitmap(), m_BitmapColour.X, m_BitmapColour.Y,
                        m_BitmapColour.Z);
}

void CKdAnyActor::DoOnAnyActorDestroyed()
{
    if (m_IsTarget)
        CKdTargetList::Instance().RemoveActor(this);
}

void CKdAnyActor::UpdateCenterBox()
{
    CZephAnyActor::UpdateCenterBox();
    const CZephActorDef::Pointer definition = GetActorDef();
    // The base class has just set the box, which stays as it is for anything but a tree. The
    // name's case is ignored, so "Tree.act" matches too. At scale 2 the half width of 30 becomes
    // 60, a box 120 units wide.
    if (definition.IsNull() || WexCompareNoCase(definition->GetName(), "tree.act") != CR_EQUAL)
        return;
    kyExtBox box = GetCollisionBox();
    const kyVec3d& scale = GetScale();
    KdSetBoxHalfWidth(box, TREE_HALF_WIDTH, scale);
    SetCollisionBox(box);
}

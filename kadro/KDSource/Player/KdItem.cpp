/*
 * Holds the shared behaviour of the pick-up items: placing one from its entity record, running it
 * only near the camera, and keeping its effect in the same sub level. The derived items call
 * FindHeroProperties to give their share and BurstEffect to show it.
 */
#include "KdItem.h"

#include "KdChildObject.h"
#include "KdPickUpEffect.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"

#include "ZephEntityList.h"
#include "ZephModel.h"

#include <algorithm>

const CEntityName ENTITY_ITEM_COIN("ItemCoin");
const CEntityName ENTITY_ITEM_HEALTH("ItemHealth");
const CEntityName ENTITY_ITEM_LIFE("ItemLife");
const CEntityName ENTITY_ITEM_MIRROR("ItemMirror");
const CEntityName ENTITY_ITEM_POTION("ItemPotion");
const CEntityName ENTITY_ITEM_HART("ItemHart");

// Turns the record's size, counted from 1, into an index counted from 0 and clamps it: 2 gives 1,
// 0 and -5 give 0, 7 gives 2.
int KdItemSizeOfEntity(int32_t a_EntitySize)
{
    // Widened: the field comes from a world file, INT32_MIN included.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a_EntitySize} - 1, 0, CKdItem::NR_SIZES - 1));
}

CKdItem::CKdItem(const std::string& a_ObjectName, const std::string& a_ActorName, bool a_Respawns,
                 const char* a_Text, const std::string& a_EffectName)
    : CZephItem(MakeNumberedName(a_ObjectName), a_ActorName, a_Respawns, 0, 0, a_Text, "")
{
    SetBlocksPlayer(true);
    UpdateActorFlags();
    AddChild(new CKdPickUpEffect(MakeNumberedName(a_EffectName)), &m_PickUpEffect);
}

CKdItem::~CKdItem()
{
    KdReleaseChild(m_PickUpEffect);
}

CKdPickUpEffect* CKdItem::GetPickUpEffect() const
{
    // The cast holds because only the constructor fills the member, and with a CKdPickUpEffect.
    return static_cast<CKdPickUpEffect*>(m_PickUpEffect);
}

CZephGO* CKdItem::Place(CKdItem* a_Item, const kyVec3d& a_Origin, const char* a_Name, const char* a_Group,
                        int32_t a_Secret, kyWorld_Model* a_Model)
{
    a_Item->SetPosition(a_Origin);
    a_Item->SetWexName(ZephEntityText(a_Name));
    a_Item->SetGroupName(ZephEntityText(a_Group));
    if (a_Model != nullptr)
        a_Item->SetFollowModel(a_Model);
    if (a_Secret != 0)
        a_Item->SetIsSecret(true);
    // Enabled last, when position, names, model and secret flag are all set.
    a_Item->SetEnabled(true);
    return a_Item;
}

void CKdItem::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (IsNearCamera())
        CZephItem::DoOnFrameCall(a_Now, a_Elapsed);
}

void CKdItem::DoOnRender()
{
    if (GetEnabled() && GetNearCamera())
        CZephItem::DoOnRender();
}

void CKdItem::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephItem::DoOnSubLevelChange(a_Old, a_New);
    // A null new owner means the item is leaving, so there is nothing to join. The TestSubLevel
    // check keeps an effect that already has a sub level from being added a second time.
    if (a_New.IsNotNull() && m_PickUpEffect != nullptr && !m_PickUpEffect->TestSubLevel())
        a_New->AddGameObject(m_PickUpEffect);
}

CKdPlayerProperties* CKdItem::FindHeroProperties() const
{
    // The item must be in a sub level here, as the pointer is used unchecked. A missing player or
    // one of another class both end as null, because dynamic_cast passes null through.
    auto* hero = dynamic_cast<CKDPlayer*>(GetSubLevel()->GetPlayer());
    if (hero == nullptr)
        return nullptr;
    return dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
}

void CKdItem::BurstEffect(int a_Picture)
{
    if (CKdPickUpEffect* effect = GetPickUpEffect())
    {
        const kyVec3d position = GetPosition();
        effect->Start(position.X, position.Y, position.Z, a_Picture);
    }
}

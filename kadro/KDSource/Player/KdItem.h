#pragma once
// CKdItem: what the game's six pick-up items share on top of the framework item: they
// block the player so that the hero's movement reports touching them, work only while
// near the camera, and burst a pick-up effect where they were taken. The item makes the
// effect as its child and takes it into every sub level it enters, which then owns it.
// The entity records of the items and their placing are here too.

#include "ZephItem.h"

#include "Engine/kyVec3d.h"

#include <cstdint>
#include <string>

class CEntityName;
class CKdPickUpEffect;
class CKdPlayerProperties;
struct kyWorld_Model;

// The field record of an "ItemCoin" or "ItemHealth" entity.
struct SKdSizedItemEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    int32_t m_Size; // 1 small, 2 medium, 3 large
    int32_t m_Secret;
    const char* m_Text;
    kyWorld_Model* m_Model;
};

// The field record of an "ItemHart", "ItemLife", "ItemMirror" or "ItemPotion" entity.
struct SKdItemEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    int32_t m_Secret;
    const char* m_Text;
    kyWorld_Model* m_Model;
};

extern const CEntityName ENTITY_ITEM_COIN;
extern const CEntityName ENTITY_ITEM_HEALTH;
extern const CEntityName ENTITY_ITEM_LIFE;
extern const CEntityName ENTITY_ITEM_MIRROR;
extern const CEntityName ENTITY_ITEM_POTION;
extern const CEntityName ENTITY_ITEM_HART;

// The size of an entity's size field: 1 or less small, 2 medium, 3 and more large.
int KdItemSizeOfEntity(int32_t a_EntitySize);

class CKdItem : public CZephItem
{
public:
    // Small, medium and large.
    static constexpr int NR_SIZES = 3;

    // The object name is a_ObjectName numbered; the effect is named a_EffectName
    // numbered.
    CKdItem(const std::string& a_ObjectName, const std::string& a_ActorName, bool a_Respawns,
            const char* a_Text, const std::string& a_EffectName);
    // Lets go of the effect (see KdReleaseChild).
    ~CKdItem() override;

    // Null once the sub level has deleted it.
    CKdPickUpEffect* GetPickUpEffect() const;
    // The sound of the pick-up; an unknown size fails an assertion and has none.
    using CZephItem::GetPickUpSound;

    // Where the entity says, with its script name, group, world model and secret flag;
    // enabled. Answers the item.
    static CZephGO* Place(CKdItem* a_Item, const kyVec3d& a_Origin, const char* a_Name, const char* a_Group,
                          int32_t a_Secret, kyWorld_Model* a_Model);

protected:
    // The framework item's frame, only while near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The framework item's render, only while enabled and last seen near the camera.
    void DoOnRender() override;
    // The framework item's change; then the effect joins the new sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // The properties of the sub level's hero; null without the game's hero or its
    // properties.
    CKdPlayerProperties* FindHeroProperties() const;
    // The effect bursts where the item is, with score picture a_Picture (-1 none).
    void BurstEffect(int a_Picture);

private:
    CZephGO* m_PickUpEffect = nullptr;
};

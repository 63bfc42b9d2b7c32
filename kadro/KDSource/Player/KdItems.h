#pragma once
// The game's six pick-up items. Each gives the hero its share through the hero's
// properties, in a fixed order, and bursts its pick-up effect with its score picture:
//   money bag       one money bag, then the size's score          pictures 0, 2, 3
//   medikit         the size's score, then the size's health      pictures 0, 1, 2
//   heart container 2.0 maximum health, no score                   picture 4
//   extra life      its score, then one life                       picture 4
//   mirror part     its score, then one mirror part                picture 4
//   magic potion    its score, then one potion                     picture 2
// A pick-up answers the last add; without the game's hero it gives nothing and answers
// false, and the item stays. The sub level owns the items.

#include "KdItem.h"

class CZephSoundFileName;

// A money bag of size 0 to 2.
class CKdItemCoin : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdSizedItemEntity* a_Entity);
    // A size outside 0 to 2 fails an assertion; such a bag gives only its money bag.
    CKdItemCoin(int a_Type, const char* a_Text);
    int GetType() const { return m_Type; }

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;

private:
    int m_Type;
};

// A medikit of size 0 to 2.
class CKdItemHealth : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdSizedItemEntity* a_Entity);
    // A size outside 0 to 2 fails an assertion; such a medikit gives nothing.
    CKdItemHealth(int a_Type, const char* a_Text);
    int GetType() const { return m_Type; }

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;

private:
    int m_Type;
};

class CKdItemHart : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdItemEntity* a_Entity);
    explicit CKdItemHart(const char* a_Text);

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;
};

class CKdItemLife : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdItemEntity* a_Entity);
    explicit CKdItemLife(const char* a_Text);

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;
};

class CKdItemMirror : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdItemEntity* a_Entity);
    explicit CKdItemMirror(const char* a_Text);

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;
};

class CKdItemPotion : public CKdItem
{
public:
    static CZephGO* CreateFromEntity(const SKdItemEntity* a_Entity);
    explicit CKdItemPotion(const char* a_Text);

protected:
    bool DoOnPickUp(bool a_SecretFound) override;
    const CZephSoundFileName* GetPickUpSound() override;
};

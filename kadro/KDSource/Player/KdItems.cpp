/*
 * Implements the six pick-up items on top of CKdItem. A create function makes the item from its
 * entity record and lets CKdItem::Place set it up; on pick-up the item looks up the hero's
 * properties, adds its share, bursts the effect and answers whether it was taken. Money bag and
 * medikit also carry a size that selects their actor, sound, score and picture from parallel
 * tables. Respawn flags and scores come from the item settings.
 */
#include "KdItems.h"

#include "KdItemSettings.h"
#include "KdPickUpEffect.h"
#include "KdPlayerProperties.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephFileSystem.h"

#include <array>
#include <cstddef>

namespace
{
using SizeNames = std::array<const char*, CKdItem::NR_SIZES>;
using SizeSounds = std::array<CZephSoundFileName, CKdItem::NR_SIZES>;
using SizePictures = std::array<int, CKdItem::NR_SIZES>;

CZephResourceFolderName& Sounds = ZEPH_SOUNDS_FOLDER;

// Indexed by size, like the actor and picture tables below, so their entries must stay in the same
// order: small, medium, large.
SizeSounds MODULE_CoinSounds = {{{Sounds, "ICoinS.wav"}, {Sounds, "ICoinM.wav"}, {Sounds, "ICoinL.wav"}}};
SizeSounds MODULE_HealthSounds = {
    {{Sounds, "IHealthS.wav"}, {Sounds, "IHealthM.wav"}, {Sounds, "IHealthL.wav"}}};
CZephSoundFileName MODULE_HartSound(Sounds, "IHart.wav");
CZephSoundFileName MODULE_LifeSound(Sounds, "ILife.wav");
CZephSoundFileName MODULE_MirrorSound(Sounds, "IMirror.wav");
CZephSoundFileName MODULE_PotionSound(Sounds, "IPotion.wav");

constexpr SizeNames MODULE_CoinActors = {"IMoneyS.act", "IMoneyM.act", "IMoneyL.act"};
constexpr SizeNames MODULE_HealthActors = {"IHealthS.act", "IHealthM.act", "IHealthL.act"};
constexpr SizePictures MODULE_CoinPictures = {0, 2, 3};
constexpr SizePictures MODULE_HealthPictures = {0, 1, 2};
constexpr int MODULE_HartPicture = 4;
constexpr int MODULE_LifePicture = 4;
constexpr int MODULE_MirrorPicture = 4;
constexpr int MODULE_PotionPicture = 2;
constexpr float MODULE_HartMaxHealth = 2.0f;

bool IsKnownSize(int a_Type)
{
    return a_Type >= 0 && a_Type < CKdItem::NR_SIZES;
}

// Call it only after IsKnownSize: a negative size would turn into a huge index.
size_t Index(int a_Type)
{
    return static_cast<size_t>(a_Type);
}

// The coin's actor by size; an unknown size fails "false" and takes the small one.
const char* CoinActor(int a_Type)
{
    if (IsKnownSize(a_Type))
        return MODULE_CoinActors[Index(a_Type)];
    WEXASSERT(false);
    return MODULE_CoinActors[0];
}

// Runs in the constructor's initialiser list, where the base needs an actor name in every case, so
// an unknown size still answers the small one after the assertion.
const char* HealthActor(int a_Type)
{
    if (IsKnownSize(a_Type))
        return MODULE_HealthActors[Index(a_Type)];
    WEXASSERT_MSG(false, WexFormat("Unknown health item type '%i'!", a_Type));
    return MODULE_HealthActors[0];
}

// The sound of the size; an unknown size fails "sound != NULL" and plays none.
const CZephSoundFileName* SoundOfSize(SizeSounds& a_Sounds, int a_Type, const std::string& a_Message)
{
    // Points into the global array, so the caller neither owns nor frees the sound.
    const CZephSoundFileName* sound = IsKnownSize(a_Type) ? &a_Sounds[Index(a_Type)] : nullptr;
    WEXASSERT_MSG(sound != NULL, a_Message);
    return sound;
}

// Works for an item class with a constructor taking size and text. The record's size is clamped on
// the way, so an item made here has a known size: a coin record with size 2 becomes type 1 and
// uses "IMoneyM.act". Unknown sizes can only come from calling a constructor directly.
template <class Item> CZephGO* CreateSized(const SKdSizedItemEntity* a_Entity)
{
    WEXASSERT(a_Entity != 0);
    auto* item = new Item(KdItemSizeOfEntity(a_Entity->m_Size), a_Entity->m_Text);
    return CKdItem::Place(item, a_Entity->m_Origin, a_Entity->m_Name, a_Entity->m_Group, a_Entity->m_Secret,
                          a_Entity->m_Model);
}

// The same for items without a size; the class needs a constructor that takes just the text.
template <class Item> CZephGO* Create(const SKdItemEntity* a_Entity)
{
    WEXASSERT(a_Entity != 0);
    return CKdItem::Place(new Item(a_Entity->m_Text), a_Entity->m_Origin, a_Entity->m_Name, a_Entity->m_Group,
                          a_Entity->m_Secret, a_Entity->m_Model);
}
} // namespace

// Money bag.

CZephGO* CKdItemCoin::CreateFromEntity(const SKdSizedItemEntity* a_Entity)
{
    return CreateSized<CKdItemCoin>(a_Entity);
}

// The base is built before m_Type, so the actor is chosen from the argument and not from the
// member. The settings are read here too if nothing asked for them earlier.
CKdItemCoin::CKdItemCoin(int a_Type, const char* a_Text)
    : CKdItem("ItemCoin", CoinActor(a_Type), KdGetItemSettings().m_CoinRespawns, a_Text, "CoinPickUpEffect"),
      m_Type(a_Type)
{
}

// The money bag is added first and its answer dropped; the score's answer decides whether the item
// counts as taken. A medium bag, type 1, adds m_CoinScores[1] and shows picture 2.
bool CKdItemCoin::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    bool taken = false;
    int picture = CKdPickUpEffect::NO_PICTURE;
    if (properties != nullptr)
    {
        properties->AddMoneyBags(1);
        if (IsKnownSize(m_Type))
        {
            taken = properties->AddScore(KdGetItemSettings().m_CoinScores[Index(m_Type)]);
            picture = MODULE_CoinPictures[Index(m_Type)];
        }
    }
    // Outside the test for the hero, so the effect also bursts when nothing was given, then
    // without a picture.
    BurstEffect(picture);
    return taken;
}

const CZephSoundFileName* CKdItemCoin::GetPickUpSound()
{
    return SoundOfSize(MODULE_CoinSounds, m_Type, "");
}

// Medikit.

CZephGO* CKdItemHealth::CreateFromEntity(const SKdSizedItemEntity* a_Entity)
{
    return CreateSized<CKdItemHealth>(a_Entity);
}

CKdItemHealth::CKdItemHealth(int a_Type, const char* a_Text)
    : CKdItem("ItemHealth", HealthActor(a_Type), KdGetItemSettings().m_MedikitRespawns, a_Text,
              "HealthPickUpEffect"),
      m_Type(a_Type)
{
}

bool CKdItemHealth::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    bool taken = false;
    int picture = CKdPickUpEffect::NO_PICTURE;
    // The size is part of this test, unlike for the money bag, because everything a medikit gives
    // depends on its size.
    if (properties != nullptr && IsKnownSize(m_Type))
    {
        const SKdItemSettings& settings = KdGetItemSettings();
        properties->AddScore(settings.m_MedikitScores[Index(m_Type)]);
        // Only the health decides whether the medikit is taken; the score before it has been added
        // either way. With the default settings a large one, type 2, offers 50.0 health and shows
        // picture 2.
        taken = properties->AddHealth(static_cast<float>(settings.m_MedikitHealth[Index(m_Type)]), 0, false);
        picture = MODULE_HealthPictures[Index(m_Type)];
    }
    BurstEffect(picture);
    return taken;
}

const CZephSoundFileName* CKdItemHealth::GetPickUpSound()
{
    // The message is formatted on every call, for a known size as well, since it is an argument of
    // the shared helper.
    return SoundOfSize(MODULE_HealthSounds, m_Type, WexFormat("Unknown health item type %i", m_Type));
}

// Heart container.

CZephGO* CKdItemHart::CreateFromEntity(const SKdItemEntity* a_Entity)
{
    return Create<CKdItemHart>(a_Entity);
}

CKdItemHart::CKdItemHart(const char* a_Text)
    : CKdItem("ItemHart", "hartcontainer.act", KdGetItemSettings().m_HartRespawns, a_Text, "HartPickUpEffect")
{
}

bool CKdItemHart::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    // The null test comes first and short-circuits, so AddMaxHealth is called only when there are
    // properties to change.
    const bool taken = properties != nullptr && properties->AddMaxHealth(MODULE_HartMaxHealth);
    BurstEffect(MODULE_HartPicture);
    return taken;
}

const CZephSoundFileName* CKdItemHart::GetPickUpSound()
{
    // There is no size to check, so this answers the one global sound and cannot be null; the
    // life, mirror and potion items do the same.
    return &MODULE_HartSound;
}

// Extra life.

CZephGO* CKdItemLife::CreateFromEntity(const SKdItemEntity* a_Entity)
{
    return Create<CKdItemLife>(a_Entity);
}

CKdItemLife::CKdItemLife(const char* a_Text)
    : CKdItem("ItemLife", "ILife.act", KdGetItemSettings().m_LifeRespawns, a_Text, "LifePickUpEffect")
{
}

bool CKdItemLife::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    bool taken = false;
    if (properties != nullptr)
    {
        // The answer of the score is dropped. If AddLives then answers false, the pick-up counts
        // as not taken although the score was already added.
        properties->AddScore(KdGetItemSettings().m_LifeScore);
        taken = properties->AddLives(1);
    }
    BurstEffect(MODULE_LifePicture);
    return taken;
}

const CZephSoundFileName* CKdItemLife::GetPickUpSound()
{
    return &MODULE_LifeSound;
}

// Mirror part.

CZephGO* CKdItemMirror::CreateFromEntity(const SKdItemEntity* a_Entity)
{
    return Create<CKdItemMirror>(a_Entity);
}

CKdItemMirror::CKdItemMirror(const char* a_Text)
    : CKdItem("ItemMirror", "IMirror.act", KdGetItemSettings().m_MirrorRespawns, a_Text, "MirrorPickUpEffect")
{
}

bool CKdItemMirror::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    bool taken = false;
    if (properties != nullptr)
    {
        properties->AddScore(KdGetItemSettings().m_MirrorScore);
        // The answer for the mirror part is the answer of the whole pick-up, whatever the score
        // did before.
        taken = properties->AddMirrorParts(1);
    }
    BurstEffect(MODULE_MirrorPicture);
    return taken;
}

const CZephSoundFileName* CKdItemMirror::GetPickUpSound()
{
    return &MODULE_MirrorSound;
}

// Magic potion.

CZephGO* CKdItemPotion::CreateFromEntity(const SKdItemEntity* a_Entity)
{
    return Create<CKdItemPotion>(a_Entity);
}

CKdItemPotion::CKdItemPotion(const char* a_Text)
    : CKdItem("ItemPotion", "IPotion.act", KdGetItemSettings().m_PotionRespawns, a_Text, "PotionPickUpEffect")
{
}

bool CKdItemPotion::DoOnPickUp(bool /*a_SecretFound*/)
{
    CKdPlayerProperties* properties = FindHeroProperties();
    bool taken = false;
    if (properties != nullptr)
    {
        properties->AddScore(KdGetItemSettings().m_PotionScore);
        // As with the life and the mirror part, the last add decides; keep it last when adding
        // another reward.
        taken = properties->AddMagicPotions(1);
    }
    BurstEffect(MODULE_PotionPicture);
    return taken;
}

const CZephSoundFileName* CKdItemPotion::GetPickUpSound()
{
    return &MODULE_PotionSound;
}

// The game's items in the box room with the hero: their settings file, their making
// from level entities, what each gives and which score picture its effect shows.
#include "KdItems.h"
#include "KdHeroTest.h"
#include "KdItemSettings.h"
#include "KdItemTest.h"
#include "KdPickUpEffect.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"

#include "WexIniFileSystem.h"
#include "ZephEngineTest.h"
#include "ZephFileSystem.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
using ::testing::HasSubstr;

constexpr const char* ITEMS_INI = "Settings/Items.ini";
constexpr kyVec3d ITEM_SPOT = {40.0f, -100.0f, 64.0f};

// Distinct scores, so that each add can be told apart.
constexpr const char* SCORED_ITEMS_INI = "[Coin]\nSScore=5\nMScore=10\nLScore=20\n"
                                         "[MediKit]\nSScore=1\nMScore=2\nLScore=3\n"
                                         "[Life]\nScore=100\n[Mirror]\nScore=200\n[Potion]\nScore=300\n";

SKdSizedItemEntity SizedEntity(int32_t a_Size, const char* a_Name = nullptr, const char* a_Group = nullptr,
                               int32_t a_Secret = 0)
{
    return {ITEM_SPOT, a_Name, a_Group, a_Size, a_Secret, nullptr, nullptr};
}

SKdItemEntity Entity(const char* a_Name = nullptr, int32_t a_Secret = 0)
{
    return {ITEM_SPOT, a_Name, nullptr, a_Secret, nullptr, nullptr};
}

// The hero's counters that items change.
struct SAccount
{
    int m_Score;
    int m_MoneyBags;
    int m_Lives;
    int m_Potions;
    int m_MirrorParts;
    float m_Health;
    float m_MaxHealth;
    bool operator==(const SAccount&) const = default;
};

std::ostream& operator<<(std::ostream& a_Out, const SAccount& a_A)
{
    return a_Out << "score " << a_A.m_Score << ", bags " << a_A.m_MoneyBags << ", lives " << a_A.m_Lives
                 << ", potions " << a_A.m_Potions << ", mirror " << a_A.m_MirrorParts << ", health "
                 << a_A.m_Health << "/" << a_A.m_MaxHealth;
}

class KdItemsTest : public kd_hero_test::CKdHeroTest
{
protected:
    KdItemsTest() { m_GameIni = "[Player]\nMaxHealth=100\nLimitMaxHealth=200\n"; }

    void SetUp() override
    {
        CKdHeroTest::SetUp();
        if (IsSkipped())
            return;
        kd_item_test::WriteItemFiles(m_Game);
    }

    // The settings from this file text; none at all for null.
    void UseItemsIni(const char* a_Text)
    {
        if (a_Text != nullptr)
            m_Game.WriteFile(ITEMS_INI, a_Text);
        CWexIniFileSystem::DeleteInstance();
        KdResetItemSettingsForTests();
        KdGetItemSettings();
    }

    // The item made from its entity, in the room.
    CKdItem* Add(CZephGO* a_Item)
    {
        auto* item = dynamic_cast<CKdItem*>(a_Item);
        EXPECT_NE(item, nullptr);
        m_SubLevel->AddGameObject(item);
        return item;
    }

    // The hero's properties.
    static CKdPlayerProperties& Properties(CKDPlayer& a_Hero)
    {
        return *dynamic_cast<CKdPlayerProperties*>(a_Hero.GetGameProperties());
    }
    static SAccount Account(CKDPlayer& a_Hero)
    {
        const CKdPlayerProperties& p = Properties(a_Hero);
        return {p.GetScore(),       p.GetMoneyBags(), p.GetLives(),    p.GetMagicPotions(),
                p.GetMirrorParts(), p.GetHealth(),    p.GetMaxHealth()};
    }

    // The sub level's player runs into the item.
    void Touch(CKdItem& a_Item) { a_Item.OnCollide(m_SubLevel->GetPlayer()); }
};
} // namespace

// Without the file every key of the table is written with its default, by a new file
// that replaces the old, and medikits give 10, 25 and 50.
TEST_F(KdItemsTest, AMissingSettingsFileIsWrittenWithEveryKeyAndItsDefault)
{
    UseItemsIni(nullptr);
    struct SKey
    {
        const char* m_Section;
        const char* m_Key;
        const char* m_Value;
    };
    const SKey keys[] = {
        {"General", "RespawnTime", "20.0"},
        {"General", "ItemYOffset", "18.0"},
        {"General", "Float", "0"},
        {"General", "FloatSpeed", "1.0"},
        {"General", "FloatAmplitude", "0.25"},
        {"General", "FloatHeight", "0.5"},
        {"General", "RotateSpeed", "2.0"},
        {"Coin", "HasRespawn", "0"},
        {"Coin", "SScore", "0"},
        {"Coin", "MScore", "0"},
        {"Coin", "LScore", "0"},
        {"HartContainer", "HasRespawn", "0"},
        {"Medikit", "Small", "10"},
        {"Medikit", "Medium", "25"},
        {"Medikit", "Large", "50"},
        {"Medikit", "HasRespawn", "0"},
        {"Medikit", "SScore", "0"},
        {"Medikit", "MScore", "0"},
        {"Medikit", "LScore", "0"},
        {"Life", "HasRespawn", "0"},
        {"Life", "Score", "0"},
        {"Mirror", "HasRespawn", "0"},
        {"Mirror", "Score", "0"},
        {"Potion", "HasRespawn", "0"},
        {"Potion", "Score", "0"},
    };
    for (const SKey& key : keys)
    {
        const std::string value = zeph_engine_test::IniValue(m_Game, ITEMS_INI, key.m_Section, key.m_Key);
        EXPECT_FLOAT_EQ(std::stof(value.empty() ? "-1" : value), std::stof(key.m_Value))
            << key.m_Section << " " << key.m_Key;
    }
    // "Medikit" and "MediKit" are one section of the file.
    const std::string text = m_Game.ReadFile(ITEMS_INI).value_or("");
    EXPECT_EQ(text.find("[MediKit]"), std::string::npos) << text;
    const std::filesystem::directory_iterator folder(m_Game.HostPath("Settings"));
    for (const std::filesystem::directory_entry& entry : folder)
    {
        const std::string name = entry.path().filename().string();
        if (name.find("Items") != std::string::npos)
        {
            EXPECT_EQ(name, "Items.ini") << "no file left half-written";
        }
    }
    const SKdItemSettings& settings = KdGetItemSettings();
    EXPECT_EQ(settings.m_MedikitHealth, (KdSizeTable{10, 25, 50}));
    EXPECT_EQ(settings.m_CoinScores, (KdSizeTable{0, 0, 0}));
    EXPECT_FALSE(settings.m_CoinRespawns);

    // Written in any case, one section; the values already there stay.
    m_Game.WriteFile(ITEMS_INI, "[MEDIKIT]\nSmall=15\nHasRespawn=1\nLScore=7\n");
    UseItemsIni(nullptr);
    EXPECT_EQ(KdGetItemSettings().m_MedikitHealth, (KdSizeTable{15, 25, 50}));
    EXPECT_TRUE(KdGetItemSettings().m_MedikitRespawns);
    EXPECT_EQ(KdGetItemSettings().m_MedikitScores, (KdSizeTable{0, 0, 7}));
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, ITEMS_INI, "MEDIKIT", "Small"), "15");
}

// The entity's size 1, 2, 3 is small, medium, large; 0 and below small, above 3 large,
// the extremes of a world file's field too.
// The item stands at the entity's origin with its script name, group and secret flag,
// is enabled and holds its numbered pick-up effect; the game's factories make them.
TEST_F(KdItemsTest, EntitiesBecomeItemsOfTheirSizeWithTheirNamesAndAnEffect)
{
    UseItemsIni(nullptr);
    struct SCase
    {
        int32_t m_EntitySize;
        int m_Type;
        const char* m_Actor;
    };
    const SCase cases[] = {{1, 0, "IMoneyS.act"},         {2, 1, "IMoneyM.act"},        {3, 2, "IMoneyL.act"},
                           {0, 0, "IMoneyS.act"},         {-5, 0, "IMoneyS.act"},       {7, 2, "IMoneyL.act"},
                           {INT32_MIN, 0, "IMoneyS.act"}, {INT32_MAX, 2, "IMoneyL.act"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_EntitySize);
        const SKdSizedItemEntity entity = SizedEntity(c.m_EntitySize, "Gold Coin", "Treasure", 1);
        std::unique_ptr<CZephGO> made(CKdItemCoin::CreateFromEntity(&entity));
        auto* coin = dynamic_cast<CKdItemCoin*>(made.get());
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetType(), c.m_Type);
        EXPECT_EQ(coin->GetActorFileName(), c.m_Actor);
        EXPECT_THAT(coin->GetName(), HasSubstr("ItemCoin#"));
        EXPECT_EQ(coin->GetWexName(), "Gold Coin");
        EXPECT_EQ(coin->GetGroupName(), "Treasure");
        EXPECT_TRUE(coin->GetIsSecret());
        EXPECT_TRUE(coin->GetEnabled());
        EXPECT_TRUE(coin->GetBlocksPlayer());
        EXPECT_EQ(coin->GetPosition().X, ITEM_SPOT.X);
        ASSERT_NE(coin->GetPickUpEffect(), nullptr);
        EXPECT_THAT(coin->GetPickUpEffect()->GetName(), HasSubstr("CoinPickUpEffect#"));
        EXPECT_EQ(coin->GetChildIndex(coin->GetPickUpEffect()), 0);
    }
    const SKdSizedItemEntity large = SizedEntity(9);
    std::unique_ptr<CZephGO> medikit(CKdItemHealth::CreateFromEntity(&large));
    EXPECT_EQ(dynamic_cast<CKdItemHealth&>(*medikit).GetActorFileName(), "IHealthL.act");
    EXPECT_FALSE(medikit->GetIsSecret());
    EXPECT_EQ(medikit->GetWexName(), "");

    const SKdItemEntity plain = Entity();
    struct SPlain
    {
        CZephGO* (*m_Create)(const SKdItemEntity*);
        const char* m_Name;
        const char* m_Actor;
        const char* m_Effect;
    };
    const SPlain plains[] = {
        {&CKdItemHart::CreateFromEntity, "ItemHart#", "hartcontainer.act", "HartPickUpEffect#"},
        {&CKdItemLife::CreateFromEntity, "ItemLife#", "ILife.act", "LifePickUpEffect#"},
        {&CKdItemMirror::CreateFromEntity, "ItemMirror#", "IMirror.act", "MirrorPickUpEffect#"},
        {&CKdItemPotion::CreateFromEntity, "ItemPotion#", "IPotion.act", "PotionPickUpEffect#"},
    };
    for (const SPlain& p : plains)
    {
        std::unique_ptr<CZephGO> made(p.m_Create(&plain));
        auto* item = dynamic_cast<CKdItem*>(made.get());
        ASSERT_NE(item, nullptr) << p.m_Name;
        EXPECT_THAT(item->GetName(), HasSubstr(p.m_Name));
        EXPECT_EQ(item->GetActorFileName(), p.m_Actor);
        EXPECT_THAT(item->GetPickUpEffect()->GetName(), HasSubstr(p.m_Effect));
    }
}

// Each item gives its share in its order and bursts its effect with its picture: money
// bags 0, 2, 3 by size; medikits 0, 1, 2; potion 2; heart, life and mirror 4.
TEST_F(KdItemsTest, EachItemGivesItsShareAndShowsItsScorePicture)
{
    UseItemsIni(SCORED_ITEMS_INI);
    CKDPlayer* hero = AddHero({-80.0f, FLOOR_Y, 64.0f}, 0.0f);
    Properties(*hero).SetHealth(10.0f);
    struct SCase
    {
        const char* m_What;
        std::function<CZephGO*()> m_Make;
        std::function<void(SAccount&)> m_Gives;
        int m_Picture;
        const char* m_Sound;
    };
    const SCase cases[] = {
        {"small money bag",
         []
         {
             const auto e = SizedEntity(1);
             return CKdItemCoin::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_MoneyBags += 1, a.m_Score += 5; }, 0, "ICoinS.wav"},
        {"medium money bag",
         []
         {
             const auto e = SizedEntity(2);
             return CKdItemCoin::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_MoneyBags += 1, a.m_Score += 10; }, 2, "ICoinM.wav"},
        {"large money bag",
         []
         {
             const auto e = SizedEntity(3);
             return CKdItemCoin::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_MoneyBags += 1, a.m_Score += 20; }, 3, "ICoinL.wav"},
        {"small medikit",
         []
         {
             const auto e = SizedEntity(1);
             return CKdItemHealth::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 1, a.m_Health += 10.0f; }, 0, "IHealthS.wav"},
        {"medium medikit",
         []
         {
             const auto e = SizedEntity(2);
             return CKdItemHealth::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 2, a.m_Health += 25.0f; }, 1, "IHealthM.wav"},
        {"large medikit",
         []
         {
             const auto e = SizedEntity(3);
             return CKdItemHealth::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 3, a.m_Health += 50.0f; }, 2, "IHealthL.wav"},
        {"heart container",
         []
         {
             const auto e = Entity();
             return CKdItemHart::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_MaxHealth += 2.0f; }, 4, "IHart.wav"},
        {"extra life",
         []
         {
             const auto e = Entity();
             return CKdItemLife::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 100, a.m_Lives += 1; }, 4, "ILife.wav"},
        {"mirror part",
         []
         {
             const auto e = Entity();
             return CKdItemMirror::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 200, a.m_MirrorParts += 1; }, 4, "IMirror.wav"},
        {"magic potion",
         []
         {
             const auto e = Entity();
             return CKdItemPotion::CreateFromEntity(&e);
         },
         [](SAccount& a) { a.m_Score += 300, a.m_Potions += 1; }, 2, "IPotion.wav"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        CKdItem* item = Add(c.m_Make());
        SAccount expected = Account(*hero);
        c.m_Gives(expected);
        Touch(*item);
        EXPECT_EQ(Account(*hero), expected);
        EXPECT_EQ(item->GetState(), CZephItem::ITEM_PICKED_UP);
        EXPECT_TRUE(item->GetPickUpEffect()->GetEnabled());
        EXPECT_EQ(item->GetPickUpEffect()->GetScorePicture(), c.m_Picture);
        EXPECT_EQ(item->GetPickUpEffect()->GetPosition().X, item->GetPosition().X);
        EXPECT_STREQ(item->GetPickUpSound()->GetName(), c.m_Sound);
        // Taken once: a second touch gives nothing more.
        Touch(*item);
        EXPECT_EQ(Account(*hero), expected);
    }
}

// Limits are the account's: a medikit at full health is used up and still scores; a
// heart container leaves the health as it is.
TEST_F(KdItemsTest, AMedikitAtFullHealthIsUsedUpAndAHeartAddsOnlyToTheMaximum)
{
    UseItemsIni(SCORED_ITEMS_INI);
    CKDPlayer* hero = AddHero({-80.0f, FLOOR_Y, 64.0f}, 0.0f);
    // A new player file starts the hero at LimitMaxHealth; full health is the maximum.
    Properties(*hero).RestoreHealth();
    ASSERT_FLOAT_EQ(Properties(*hero).GetHealth(), 100.0f);
    const SKdSizedItemEntity large = SizedEntity(3);
    CKdItem* medikit = Add(CKdItemHealth::CreateFromEntity(&large));
    Touch(*medikit);
    EXPECT_EQ(medikit->GetState(), CZephItem::ITEM_PICKED_UP);
    EXPECT_FLOAT_EQ(Properties(*hero).GetHealth(), 100.0f);
    EXPECT_EQ(Properties(*hero).GetScore(), 3);

    const SKdItemEntity plain = Entity();
    Touch(*Add(CKdItemHart::CreateFromEntity(&plain)));
    EXPECT_FLOAT_EQ(Properties(*hero).GetMaxHealth(), 102.0f);
    EXPECT_FLOAT_EQ(Properties(*hero).GetHealth(), 100.0f);
    EXPECT_EQ(Properties(*hero).GetScore(), 3) << "a heart container adds no score";
}

// Without the game's hero nothing is given and the item stays; the effect still bursts,
// without a picture for money bags and medikits, with its own for the others.
TEST_F(KdItemsTest, WithoutTheHeroNothingIsGivenAndTheItemStays)
{
    UseItemsIni(SCORED_ITEMS_INI);
    ASSERT_NE(m_SubLevel->GetPlayer(), nullptr);
    ASSERT_EQ(dynamic_cast<CKDPlayer*>(m_SubLevel->GetPlayer()), nullptr) << "the room's viewer";
    const SKdSizedItemEntity small = SizedEntity(1);
    CKdItem* coin = Add(CKdItemCoin::CreateFromEntity(&small));
    Touch(*coin);
    EXPECT_NE(coin->GetState(), CZephItem::ITEM_PICKED_UP);
    EXPECT_TRUE(coin->GetPickUpEffect()->GetEnabled());
    EXPECT_EQ(coin->GetPickUpEffect()->GetScorePicture(), CKdPickUpEffect::NO_PICTURE);

    const SKdItemEntity plain = Entity();
    CKdItem* life = Add(CKdItemLife::CreateFromEntity(&plain));
    Touch(*life);
    EXPECT_NE(life->GetState(), CZephItem::ITEM_PICKED_UP);
    EXPECT_EQ(life->GetPickUpEffect()->GetScorePicture(), 4);
}

// After the pick-up the item leaves the world at its next frame and plays its sound; with
// HasRespawn on it comes back after RespawnTime, with it off never. A secret counts once
// and the item fires "PickupCommand" like any other.
TEST_F(KdItemsTest, ATakenItemLeavesComesBackOnlyWithRespawnAndCountsItsSecretOnce)
{
    UseItemsIni("[General]\nRespawnTime=1\n[Coin]\nHasRespawn=1\n[Potion]\nHasRespawn=0\n");
    CKDPlayer* hero = AddHero({-80.0f, FLOOR_Y, 64.0f}, 0.0f);
    const SKdSizedItemEntity secretCoin = SizedEntity(2, nullptr, nullptr, 1);
    CKdItem* coin = Add(CKdItemCoin::CreateFromEntity(&secretCoin));
    const SKdItemEntity plain = Entity();
    CKdItem* potion = Add(CKdItemPotion::CreateFromEntity(&plain));
    auto frame = [&](int a_Step)
    {
        Now() += static_cast<DWORD>(a_Step);
        for (CKdItem* item : {coin, potion})
            item->OnFrameCall(static_cast<int>(Now()), a_Step);
    };
    // Items work once they have measured their distance to the camera.
    for (int i = 0; i < 15; ++i)
        frame(20);
    EXPECT_TRUE(coin->GetNearCamera());
    EXPECT_TRUE(coin->IsInWorld());
    const int secrets = m_SubLevel->GetNrSecretsFound();
    Touch(*coin);
    Touch(*potion);
    EXPECT_EQ(m_SubLevel->GetNrSecretsFound(), secrets + 1);
    EXPECT_EQ(Properties(*hero).GetMoneyBags(), 1);
    frame(20);
    EXPECT_FALSE(coin->IsInWorld());
    EXPECT_FALSE(potion->IsInWorld());

    frame(1000);
    frame(20);
    EXPECT_EQ(coin->GetState(), CZephItem::ITEM_APPEARING);
    frame(20);
    EXPECT_TRUE(coin->IsInWorld()) << "back after RespawnTime";
    EXPECT_FALSE(potion->IsInWorld()) << "never back";
    frame(1020);
    Touch(*coin);
    EXPECT_EQ(Properties(*hero).GetMoneyBags(), 2);
    EXPECT_EQ(m_SubLevel->GetNrSecretsFound(), secrets + 1) << "the secret counts once";
}

// Sizes outside 0 to 2 reach only the constructors: they fail their assertions.
TEST_F(KdItemsTest, AnUnknownSizeFailsItsAssertion)
{
    UseItemsIni(nullptr);
    EXPECT_WEXASSERT(CKdItemCoin(3, ""), "false");
    try
    {
        CKdItemHealth medikit(-1, "");
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "false");
        EXPECT_EQ(assertion.GetMessage(), "Unknown health item type '-1'!");
    }
}

// Dripping ooze: drops released at the first frame call and after each drawn interval,
// their fall under gravity, the puff where they land, and the checked entity values.
#include "ZephEffectTest.h"

#include "Zeph3DSprite.h"
#include "Zeph3DSpriteX.h"
#include "ZephEffectDripOoze.h"
#include "ZephOozeDrop.h"

#include "crt/Rand.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ZephOozeTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        CZephOozeDrop::ResetForTests();
        // The bitmaps are written before a test enters the room: the drop's own and the one used
        // by the puff.
        WriteBitmaps({"drop", "Smoke_Green"}, true);
    }

    // At (64, 100, 64) below the ceiling, drops of size 100, limits of 2 seconds.
    static SZephEffectDripOozeEntity Entity()
    {
        return {{64.0f, 100.0f, 64.0f}, "Slime", "Slimes", 100.0f, 2.0f, 2.0f, "drop.bmp", "drop_a.bmp", 1};
    }

    CZephEffectDripOoze* AddOoze(const SZephEffectDripOozeEntity& a_Entity)
    {
        // The factory is given a pointer, so the record is copied into the fixture, where it stays
        // valid for as long as the test runs. A second call overwrites it.
        m_Entity = a_Entity;
        auto* ooze = static_cast<CZephEffectDripOoze*>(CZephEffectDripOoze::CreateFromEntity(&m_Entity));
        // A refused entity gives null, which is passed on to the test without touching the room.
        if (ooze != nullptr)
            m_SubLevel->AddGameObject(ooze);
        return ooze;
    }

    // The room's objects of that class.
    template <class T> std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* object = dynamic_cast<T*>(node->m_Object); object && !object->GetScheduledForDestroy())
                found.push_back(object);
        return found;
    }

    SZephEffectDripOozeEntity m_Entity{};
};
} // namespace

TEST_F(ZephOozeTest, TheFirstFrameCallReleasesADropAtTheOoze)
{
    EnterRoom();
    CZephEffectDripOoze* ooze = AddOoze(Entity());
    EXPECT_TRUE(Objects<CZephOozeDrop>().empty());
    ooze->OnFrameCall(1000, 20);
    const std::vector<CZephOozeDrop*> drops = Objects<CZephOozeDrop>();
    ASSERT_EQ(drops.size(), 1u);
    CZephOozeDrop& drop = *drops[0];
    EXPECT_EQ(drop.GetPosition().X, 64.0f);
    EXPECT_EQ(drop.GetPosition().Y, 100.0f);
    EXPECT_EQ(drop.GetSize(), 5.0f) << "a hundredth of 100 x 0.05";
    EXPECT_TRUE(drop.GetEnabled());
    EXPECT_TRUE(drop.HasBitmap());
    EXPECT_FALSE(drop.GetIsRegisteredByName());
    EXPECT_EQ(m_SubLevel->FindGameObject(drop.GetName()), nullptr) << "drops are not listed by name";
}

TEST_F(ZephOozeTest, EqualLimitsOfTwoSecondsDripEvery2040MillisecondsAt20MillisecondFrames)
{
    EnterRoom();
    CZephEffectDripOoze* ooze = AddOoze(Entity());
    std::vector<int> releases;
    size_t count = 0;
    for (int now = 1000; now < 8000; now += 20)
    {
        ooze->OnFrameCall(now, 20);
        const size_t drops = Objects<CZephOozeDrop>().size();
        // Frame calls go to the ooze alone, so released drops neither fall nor vanish and the
        // number can only grow. A change is therefore a release.
        if (drops != count)
            releases.push_back(now);
        count = drops;
    }
    // The period is 2000 ms plus two frames. The drop falls at 1000, the timer starts at 1020, at
    // 3020 exactly 2000 ms have passed, which is not yet enough, and 3040 releases the next drop.
    EXPECT_EQ(releases, (std::vector<int>{1000, 3040, 5080, 7120}));
}

TEST_F(ZephOozeTest, ADropFallsUnderGravityAndPuffsWhereItMeetsTheFloor)
{
    EnterRoom();
    auto* drop = new CZephOozeDrop(CZephGO::MakeNumberedName("OozeDrop"), nullptr);
    drop->SetPosition({64.0f, 100.0f, 64.0f});
    drop->SetEnabled(true);
    m_SubLevel->AddGameObject(drop);
    // Forty frames from 1000 to 1780, which is why the loop below goes on at 1800.
    RunFrames(*drop, 1000, 20, 40);
    // Each frame adds 6.272 to the speed, and at 0.02 s that is 0.12544 more distance per frame.
    // The distances add up as 1 + 2 + ... + 40 = 820 steps, about 102.86 units, so the drop is
    // near -2.86 and still above the floor.
    EXPECT_NEAR(100.0f - drop->GetPosition().Y, 0.12544f * 40.0f * 41.0f / 2.0f, 1e-2f);
    // 40 frames of 6.272 each, downwards.
    EXPECT_NEAR(drop->GetVelocity().Y, -250.88f, 1e-3f);
    EXPECT_EQ(drop->GetPosition().X, 64.0f) << "straight down";
    // The one sprite found is the drop itself, which is a sprite too.
    EXPECT_TRUE(Objects<CZeph3DSprite>().size() == 1u) << "no puff yet";

    // Down to the floor at -128; the room takes the drop away after the splash. Each step
    // starts from one seed, so the splash's draws can be replayed.
    int next = 0;
    // The time limit ends the loop even if the drop never lands; the expectation after it then
    // fails.
    for (int now = 1800; !drop->GetScheduledForDestroy() && now < 3000; now += 20)
    {
        crt::srand(77);
        drop->OnFrameCall(now, 20);
        // Drawn right after the step, so once the loop ends it holds the number that follows the
        // splash's own draws from seed 77.
        next = crt::rand();
    }
    EXPECT_TRUE(drop->GetScheduledForDestroy());
    std::vector<CZeph3DSpriteX*> puffs = Objects<CZeph3DSpriteX>();
    ASSERT_EQ(puffs.size(), 1u);
    CZeph3DSpriteX& puff = *puffs[0];
    EXPECT_NEAR(puff.GetPosition().Y, -128.0f, 1e-3f);
    EXPECT_EQ(puff.GetPosition().X, 64.0f);
    EXPECT_EQ(CZephOozeDrop::GetInconsistentCount(), 0);

    // The grenade's trail puff of the same draws, at a third of its size and 0.4 of its rise.
    crt::srand(77);
    // The trail sprite is not added to the room, so the pointer owns it. It is made from seed 77
    // to repeat the draws of the landing step.
    std::unique_ptr<CZeph3DSpriteX> trail(ZephCreateGrenadeTrailSprite(puff.GetPosition()));
    // Both sequences began at the same seed. Equal next numbers mean that the splash used up as
    // many draws as the trail puff did.
    EXPECT_EQ(crt::rand(), next) << "the splash draws what the trail puff draws, nothing more";
    EXPECT_NEAR(puff.GetSize(), 0.4f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(puff.m_Velocity.Y, trail->m_Velocity.Y * 0.4f);
    // The bounds are the trail puff's rise of 40 to 60 scaled by 0.4.
    EXPECT_GE(puff.m_Velocity.Y, 16.0f);
    EXPECT_LT(puff.m_Velocity.Y, 24.0f);
    EXPECT_EQ(puff.m_Velocity.X, 0.0f);
    EXPECT_EQ(puff.m_SizeStartPercent, trail->m_SizeStartPercent);
    EXPECT_EQ(puff.m_SizeEndPercent, trail->m_SizeEndPercent);
    EXPECT_EQ(puff.m_AlphaStartPercent, trail->m_AlphaStartPercent);
    EXPECT_EQ(puff.m_AlphaEndPercent, trail->m_AlphaEndPercent);
    EXPECT_EQ(puff.GetBitmapFileName(), trail->GetBitmapFileName());
}

TEST_F(ZephOozeTest, ALevelOozeInTheRoomsFramesLeavesPuffsThatRiseGrowFadeAndGo)
{
    EnterRoom();
    AddOoze(Entity());
    // The first drop falls at the first frame and reaches the floor within a second.
    CZeph3DSpriteX* puff = nullptr;
    // At most 100 frames of 20 ms, or two seconds, in case no puff appears.
    for (int frame = 0; frame < 100 && !puff; ++frame)
    {
        RunRoomFrames(20, 1);
        const std::vector<CZeph3DSpriteX*> puffs = Objects<CZeph3DSpriteX>();
        puff = puffs.empty() ? nullptr : puffs[0];
    }
    ASSERT_NE(puff, nullptr);
    // Copied because the puff is deleted by the room before the last lookup, when its pointer may
    // no longer be used.
    const std::string name = puff->GetName();
    EXPECT_EQ(name.rfind("grenadetrail#", 0), 0u);
    // One more frame lets the puff work out its size from its start percentage; the values read
    // next are the starting point for the comparison.
    RunRoomFrames(20, 1);
    const float startY = puff->GetPosition().Y;
    const float startSize = puff->GetSize();
    const float startAlpha = puff->GetVertex().A;
    EXPECT_NEAR(startSize, 0.4f / 3.0f * puff->m_SizeStartPercent * 0.01f, 1e-3f);
    // 20 frames of 20 ms are 0.4 s, still inside the shortest life of 800 ms. The 50 frames
    // further down add a full second, past the longest one.
    RunRoomFrames(20, 20);
    ASSERT_EQ(m_SubLevel->FindGameObject(name), puff);
    EXPECT_NEAR(puff->GetPosition().Y - startY, puff->m_Velocity.Y * 0.4f, 1e-2f) << "0.4 s at its own speed";
    EXPECT_GT(puff->GetSize(), startSize);
    EXPECT_LT(puff->GetVertex().A, startAlpha);
    // It lives 800 to 999 ms.
    RunRoomFrames(20, 50);
    EXPECT_EQ(m_SubLevel->FindGameObject(name), nullptr);
}

TEST_F(ZephOozeTest, NegativeLimitsAndNamesFromOutsideTheBitmapsFolderAreReported)
{
    EnterRoom();
    SZephEffectDripOozeEntity entity = Entity();
    entity.m_FirstLimit = -1.0f;
    entity.m_SecondLimit = -3.0f;
    CZephEffectDripOoze* ooze = AddOoze(entity);
    ASSERT_NE(ooze, nullptr);
    // A negative limit is reported and replaced by 0, and the ooze is still made; a bad bitmap
    // name, further down, gives no ooze at all.
    EXPECT_EQ(ooze->GetFirstLimit(), 0.0f);
    EXPECT_EQ(ooze->GetSecondLimit(), 0.0f);
    const std::string where = "CZephEffectDripOoze::CreateFromEntity() : ";
    EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{where + "Invalid interval value -1.000000",
                                                              where + "Invalid interval value -3.000000"}));
    // A zero interval drips at every frame call after the one that started the timer.
    RunFrames(*ooze, 1000, 20, 4);
    // Frames at 1000 and 1040 release a drop, while those at 1020 and 1060 start the timer, so
    // four frames give two drops.
    EXPECT_EQ(Objects<CZephOozeDrop>().size(), 2u);

    for (const char* bitmap : {"Bitmaps/drop.bmp", "c:drop.bmp"})
    {
        entity = Entity();
        entity.m_Bitmap = bitmap;
        EXPECT_EQ(AddOoze(entity), nullptr) << bitmap;
        // Taking the errors also empties the list, so each pass sees the message of its own bitmap
        // name alone.
        EXPECT_EQ(TakeReportedErrors(),
                  (std::vector<std::string>{where + "Invalid bitmap file name '" + bitmap + "'"}));
    }
}

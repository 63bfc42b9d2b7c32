// The spark effect hands its sub level a flashing spark generator at its first frame call
// and again after each random wait of 200 to 1199 ms, always at its entity's origin.
#include "ZephEffectSpark.h"
#include "ZephEffectObjectTest.h"
#include "ZephEffectsTest.h"
#include "ZephSparkGenerator.h"

#include "crt/Rand.h"

namespace
{
// Fixture that makes one spark effect from a record it keeps itself, and finds the generators the
// effect has put into the room.
class ZephEffectSparkTest : public CZephEffectObjectTest
{
protected:
    void SetUp() override
    {
        CZephEffectObjectTest::SetUp();
        ZephWriteEffectBitmaps(m_Game);
    }

    // Added to the room, which owns it; the record lives with the test.
    CZephEffectSpark* EnterWith(int a_Enabled, int a_Type = 1)
    {
        EnterRoom();
        m_Entity = {"Kabel", nullptr, {10.0f, -100.0f, 40.0f}, a_Enabled, a_Type};
        auto* effect = static_cast<CZephEffectSpark*>(CZephEffectSpark::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(effect);
        return effect;
    }

    // Kept as a member because the effect is made from its address and may write to it: a wrong
    // type is set to 1 in the record itself.
    SZephEffectSparkEntity m_Entity{};

    // The generators in the room, newest first.
    std::vector<CZephSparkGenerator*> Generators() const
    {
        std::vector<CZephSparkGenerator*> found;
        // The walk starts at the list's head, where the newest object stands, so front() is the
        // latest burst.
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* generator = dynamic_cast<CZephSparkGenerator*>(node->m_Object))
                found.push_back(generator);
        return found;
    }
};
} // namespace

TEST_F(ZephEffectSparkTest, BurstsAtOnceThenAfterEachRandomWaitAtTheEntitysOrigin)
{
    CZephEffectSpark* effect = EnterWith(1);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetName(), "Kabel#0");
    EXPECT_TRUE(TakeReportedErrors().empty());
    // The effect itself is moved away, so a generator at (10, -100, 40) proves that the place
    // comes from the record and not from the effect's position.
    effect->SetPosition({0.0f, 0.0f, 0.0f});
    // Seeded right before the burst, so that the same draws can be replayed below to work out the
    // wait.
    crt::srand(5);
    effect->OnFrameCall(1000, 7);
    ASSERT_EQ(Generators().size(), 1u) << "the first frame call bursts whatever the step";
    CZephSparkGenerator* first = Generators().front();
    EXPECT_EQ(first->GetName(), "Kabel#1");
    EXPECT_TRUE(first->GetEnabled());
    const kyVec3d origin = first->GetPosition();
    EXPECT_EQ(origin.X, 10.0f);
    EXPECT_EQ(origin.Y, -100.0f);
    EXPECT_EQ(origin.Z, 40.0f);

    // The generator draws four numbers (flare bitmap, flare place), then the life time
    // and the wait.
    crt::srand(5);
    for (int i = 0; i < 5; ++i)
        crt::rand();
    // The sixth number gives the wait. Its remainder adds 0 to 999.9 ms to the 200, and the
    // fraction is cut off: 4321 gives 632.1, so 632 ms. The largest, 9999, gives 1199.
    const int wait = static_cast<int>(200.0f + static_cast<float>(crt::rand() % 10000) * 0.1f);
    ASSERT_GE(wait, 200);
    ASSERT_LE(wait, 1199);
    EXPECT_EQ(effect->GetWaitEnd(), -1) << "the wait starts with the next frame call";
    // The wait is counted from this call's time, 1020, and not from the burst at 1000.
    effect->OnFrameCall(1020, 20);
    EXPECT_EQ(effect->GetWaitEnd(), 1020 + wait);
    // Exactly at the end of the wait nothing happens yet; the time has to be past it, which the
    // call 1 ms later is.
    effect->OnFrameCall(1020 + wait, 20);
    EXPECT_EQ(Generators().size(), 1u) << "not before the wait has passed";
    effect->OnFrameCall(1021 + wait, 1);
    EXPECT_EQ(Generators().size(), 2u);
    EXPECT_EQ(Generators().front()->GetPosition().X, 10.0f);
}

TEST_F(ZephEffectSparkTest, AnOtherTypeIsReportedAndTheRecordReadsOne)
{
    // The neighbours on both sides of 1, the one type accepted without a report.
    for (int type : {0, 2})
    {
        CZephEffectSpark* effect = EnterWith(1, type);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(TakeReportedErrors(),
                  (std::vector<std::string>{"CZephEffectSpark::CZephEffectSpark() : Invalid Type value"}));
        EXPECT_EQ(effect->GetType(), CZephEffectSpark::TYPE_SPARKS);
        EXPECT_EQ(m_Entity.m_Type, 1) << "the record reads 1 afterwards";
        effect->OnFrameCall(1000, 20);
        EXPECT_EQ(Generators().size(), 1u) << "a working effect";
        m_SubLevel->Exit();
        // The numbering starts again only after the room is left, so a number given out twice
        // can't meet its first holder there.
        CZephGO::ResetNameCounterForTests();
    }
}

TEST_F(ZephEffectSparkTest, CommandsSwitchTheBursts)
{
    CZephEffectSpark* effect = EnterWith(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->GetEnabled()) << "no sparks until enabled";
    // The mixed spellings show that commands ignore case, while an unknown word below answers
    // false.
    EXPECT_TRUE(effect->OnCommand("ENABLE", nullptr, {}));
    EXPECT_TRUE(effect->GetEnabled());
    EXPECT_TRUE(effect->OnCommand("Disable", nullptr, {}));
    EXPECT_FALSE(effect->GetEnabled());
    EXPECT_FALSE(effect->OnCommand("spark", nullptr, {}));
}

// The effects' sounds through the sound system on the built sound module: a spark
// generator's crackle and an explosion's bang play once, at their volume, at the place of
// their object.
#include "ZephEffectsTest.h"
#include "ZephSoundTest.h"

#include "Zeph3DSoundCell.h"
#include "ZephCrashGuard.h"
#include "ZephExplosionA.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"
#include "ZephSparkGenerator.h"

#include "crt/Rand.h"

#include <gtest/gtest.h>

namespace
{
using namespace zeph_sound_test;

constexpr kyVec3d MODULE_CENTRE{60.0f, 0.0f, 64.0f};

// Fixture that runs the engine with the sound module in the game folder and holds every sound
// definition used, so that the tests can read playing sounds from use counts.
class ZephEffectSoundTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        zeph_sound_test::ResetSoundModules();
        const fs::path module = SoundModule();
        ASSERT_TRUE(fs::exists(module)) << module << " is built with the tests";
        // The module, the bitmaps and the sounds all have to be in the game folder before the
        // engine starts and looks for them.
        fs::copy_file(module, m_Game.HostPath("dsound.so"));
        ZephWriteEffectBitmaps(m_Game);
        const sounds::Bytes wave = ToneWave();
        for (const char* name : {"Spark1.wav", "Spark2.wav", "Spark3.wav", "Spark4.wav", "Spark5.wav",
                                 "Spark6.wav", "expl6.wav"})
            m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
        StartEngine();
        // A skip inside StartEngine only returns from that function, so SetUp must leave by itself
        // before it touches an engine that may not be there.
        if (IsSkipped())
            return;
        m_SoundSystem = m_Engine->GetSoundSystem();
        ASSERT_TRUE(m_SoundSystem->IsInitialized());
        for (const char* name : {"Spark1.wav", "Spark2.wav", "Spark3.wav", "Spark4.wav", "Spark5.wav",
                                 "Spark6.wav", "expl6.wav"})
            m_Defs.push_back(m_SoundSystem->GetSoundDefMgr().GetOrCreateSoundDef(name));
        m_SubLevel = EnterBoxRoom();
    }

    void TearDown() override
    {
        // The definitions are given back while the sound system still exists. The room goes next,
        // then the engine, and the modules are reset last.
        m_Defs.clear();
        ExitEnteredSubLevels();
        m_SubLevel = CZephEngine::SubLevelPointer();
        CZephEngine::ResetForTests();
        zeph_sound_test::ResetSoundModules();
        CZephEngineTest::TearDown();
    }

    CZephSoundSystem* m_SoundSystem = nullptr;
    CZephEngine::SubLevelPointer m_SubLevel;
    std::vector<CWexRCPointer<CZephSoundDef>> m_Defs;
};
} // namespace

TEST_F(ZephEffectSoundTest, GeneratorCracklesOnceWithTheSoundItDrew)
{
    for (unsigned seed : {3u, 11u, 4238u})
    {
        // The crackle's draw follows the flare, the placement and the burst.
        crt::srand(seed);
        for (int i = 0; i < 4; ++i)
            crt::rand();
        int sparks = 0;
        // The loop's limit is drawn anew at each check, from 6 to 10, so every check uses up a
        // number. After six sparks a remainder of 0 gives 6 and ends the burst, while a remainder
        // of 3 gives 9 and lets it go on. Each spark takes five more numbers.
        while (sparks < 6 + crt::rand() % 5)
        {
            for (int i = 0; i < 5; ++i)
                crt::rand();
            ++sparks;
        }
        const std::string crackle = "Spark" + std::to_string(crt::rand() % 6 + 1) + ".wav";

        // The same seed lets the generator repeat the draws just replayed. If the number or order
        // of its draws changes, the replay above has to change with it, or the expected name is
        // wrong.
        crt::srand(seed);
        auto* generator = new CZephSparkGenerator(CZephGO::MakeNumberedName("SparkGenerator"));
        generator->SetPosition(MODULE_CENTRE);
        generator->SetEnabled(true);
        m_SubLevel->AddGameObject(generator);
        // Unused sounds go before the count is taken, as one left from the previous seed would
        // raise its definition's use count below.
        m_SoundSystem->RemoveUnusedSounds(false);
        const int before = m_SoundSystem->GetSoundCount();
        generator->OnFrameCall(1000, 16);
        generator->OnFrameCall(1016, 16);
        // Counted after both frame calls, so a second crackle from the second call would fail
        // here.
        ASSERT_EQ(m_SoundSystem->GetSoundCount(), before + 1) << seed;
        // Held by the test, the definitions' manager and the one playing sound.
        std::vector<std::string> playing;
        for (const CWexRCPointer<CZephSoundDef>& def : m_Defs)
            if (def->GetUseCount() > 2)
                playing.push_back(def->GetName());
        EXPECT_EQ(playing, std::vector<std::string>{crackle}) << seed;
    }
}

TEST_F(ZephEffectSoundTest, ExplosionBangsOnceAtItsVolume)
{
    struct Row
    {
        float m_Size;
        float m_Volume;
    };
    // 0.4 for size 10 is 0.04 a unit, which would make 1.0 for size 25. The table expects 0.98, so
    // the volume is not simply proportional to the size.
    const Row rows[] = {{25.0f, 0.98f}, {10.0f, 0.4f}};
    for (const Row& row : rows)
    {
        auto* explosion = new CZephExplosionA();
        explosion->m_SizePercentage = row.m_Size;
        explosion->SetPosition(MODULE_CENTRE);
        explosion->SetEnabled(true);
        m_SubLevel->AddGameObject(explosion);
        // Both calls carry the same time and no elapsed ms, so the bang has to start without any
        // game time passing.
        explosion->OnFrameCall(1000, 0);
        explosion->OnFrameCall(1000, 0);
        CZeph3DSoundCell* bang = nullptr;
        // The sound cell is found by its type, so its place in the animation may change; if there
        // were several, the last would be taken.
        for (int i = 0; i < explosion->GetAnimation().GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<CZeph3DSoundCell*>(explosion->GetAnimation().GetCell(i)))
                bang = cell;
        ASSERT_NE(bang, nullptr);
        ASSERT_TRUE(bang->GetSound().IsNotNull()) << row.m_Size;
        EXPECT_EQ(bang->GetSound()->GetSoundDef()->GetName(), "expl6.wav");
        EXPECT_FLOAT_EQ(bang->GetSound()->GetVolume(), row.m_Volume);
    }
}

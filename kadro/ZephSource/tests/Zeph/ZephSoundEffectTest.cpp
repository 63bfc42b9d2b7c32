// The sound effect plays its file once, looping or again after random pauses, fades in
// and out, re-tunes the playing sound on commands and stops when it leaves.
#include "WexObject.h"
#include "ZephApplication.h"
#include "ZephEffectObjectTest.h"
#include "ZephEffectSound.h"
#include "ZephQuitException.h"

#include "crt/Rand.h"

namespace
{
class ZephSoundEffectTest : public CZephEffectObjectTest
{
protected:
    void SetUp() override
    {
        CZephEffectObjectTest::SetUp();
        WriteSound("drip.wav");
    }

    // An enabled plain sound of "drip.wav" with the keys given on top.
    static worldfiles::Entity Sound(const std::vector<std::pair<std::string, std::string>>& a_Keys)
    {
        // The order matters: the test for bad file names erases the entry at index 3, which is
        // "soundfilename".
        worldfiles::Entity entity = {{"classname", "EffectSound"},
                                     {"origin", "10 20 30"},
                                     {"name", "Drip"},
                                     {"soundfilename", "drip.wav"},
                                     {"enabled", "1"}};
        // Keys are appended, not merged, so passing one that is already listed above would put it
        // in the entity twice.
        entity.insert(entity.end(), a_Keys.begin(), a_Keys.end());
        return entity;
    }

    // Enters a room whose only effect is this sound, then creates the object from its record and
    // adds it. Nothing plays until the first OnFrameCall.
    CZephEffectSound* EnterWith(const std::vector<std::pair<std::string, std::string>>& a_Keys)
    {
        EnterRoomWithEffects({Sound(a_Keys)});
        return AddFirst<CZephEffectSound, SZephEffectSoundEntity>("EffectSound");
    }
};
} // namespace

TEST_F(ZephSoundEffectTest, TheFactoryChecksTheDelaysAndPreloadsTheFile)
{
    struct Case
    {
        const char* m_Repeat;
        const char* m_Min;
        const char* m_Max;
        bool m_Loop;
        float m_CheckedMin;
        float m_CheckedMax;
        const char* m_Reported;
    };
    const char* const invalid = "CZephEffectSound::CreateFromEntity() : Invalid Min/Max delay values";
    const char* const tooLong =
        "CZephEffectSound::CreateFromEntity() : Min/Max delay values above 1000000 seconds";
    // With repeat on, two zero delays mean looping. A negative delay, a maximum below the minimum
    // or "nan" replaces the pair with 1 to 5 seconds, while a delay that is merely too long is cut
    // to 1000000 and the other one is kept. "nan" needs its own care, because every ordered
    // comparison with it is false and simple range tests would let it through.
    const Case cases[] = {{"1", "2", "4", false, 2.0f, 4.0f, nullptr},
                          {"1", "0", "0", true, 0.0f, 0.0f, nullptr},
                          {"0", "0", "0", false, 0.0f, 0.0f, nullptr},
                          {"1", "3", "1", false, 1.0f, 5.0f, invalid},
                          {"1", "-1", "2", false, 1.0f, 5.0f, invalid},
                          {"1", "-2", "-1", false, 1.0f, 5.0f, invalid},
                          {"1", "nan", "2", false, 1.0f, 5.0f, invalid},
                          {"1", "2", "1e30", false, 2.0f, 1000000.0f, tooLong},
                          {"1", "1e30", "1e30", false, 1000000.0f, 1000000.0f, tooLong}};
    for (const Case& test : cases)
    {
        CZephEffectSound* sound =
            EnterWith({{"repeat", test.m_Repeat}, {"mindelay", test.m_Min}, {"maxdelay", test.m_Max}});
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetName(), "Drip#0");
        EXPECT_EQ(sound->GetLoop(), test.m_Loop) << test.m_Min << " to " << test.m_Max;
        EXPECT_FLOAT_EQ(sound->GetMinDelay(), test.m_CheckedMin);
        EXPECT_FLOAT_EQ(sound->GetMaxDelay(), test.m_CheckedMax);
        const SZephEffectSoundEntity* record = Records<SZephEffectSoundEntity>("EffectSound").front();
        // The corrected delays also go back into the record, so the record and the object agree.
        EXPECT_FLOAT_EQ(record->m_MinDelay, test.m_CheckedMin) << "written back";
        EXPECT_FLOAT_EQ(record->m_MaxDelay, test.m_CheckedMax) << "written back";
        EXPECT_TRUE(sound->GetHasPreloadedDef());
        const std::vector<std::string> expected =
            test.m_Reported ? std::vector<std::string>{test.m_Reported} : std::vector<std::string>{};
        // Taking the reports also clears them, so each case sees only its own.
        EXPECT_EQ(TakeReportedErrors(), expected);
        m_SubLevel->Exit();
        // Object names carry a running number; without the reset the second case would no longer
        // be called "Drip#0".
        CZephGO::ResetNameCounterForTests();
    }
}

TEST_F(ZephSoundEffectTest, MissingAndUnsafeFileNamesAreReportedAndStaySilent)
{
    struct Case
    {
        const char* m_FileName;
        std::vector<std::string> m_Errors;
    };
    const Case cases[] = {
        {nullptr,
         {"CZephEffectSound::CreateFromEntity() : Invalid (empty) soundfilename ''",
          "Cannot preload sound ''"}},
        {"absent.wav", {"Cannot preload sound 'absent.wav'"}},
        {"..\\Sounds\\drip.wav", {"Cannot preload sound '..\\Sounds\\drip.wav'"}},
        {"Sounds/drip.wav", {"Cannot preload sound 'Sounds/drip.wav'"}},
    };
    for (const Case& test : cases)
    {
        worldfiles::Entity entity = Sound({});
        // Removes "soundfilename", the fourth entry of the base entity. The null case leaves it
        // out altogether, so the record starts without a text.
        entity.erase(entity.begin() + 3);
        if (test.m_FileName)
            entity.emplace_back("soundfilename", test.m_FileName);
        EnterRoomWithEffects({entity});
        // Throws away whatever entering the room reported, so that the next check sees the
        // factory's reports alone.
        TakeReportedErrors();
        auto* sound = AddFirst<CZephEffectSound, SZephEffectSoundEntity>("EffectSound");
        ASSERT_NE(sound, nullptr);
        std::vector<std::string> errors = TakeReportedErrors();
        EXPECT_EQ(errors, test.m_Errors) << (test.m_FileName ? test.m_FileName : "null");
        const char* recorded = Records<SZephEffectSoundEntity>("EffectSound").front()->m_SoundFileName;
        ASSERT_NE(recorded, nullptr) << "the record gets the empty text";
        EXPECT_STREQ(recorded, test.m_FileName ? test.m_FileName : "");
        // The first frame tries to start the sound, fails and reports it. The second frame must
        // stay quiet, or a bad file name would fill the log frame after frame.
        sound->OnFrameCall(1000, 20);
        EXPECT_TRUE(sound->GetSound().IsNull());
        const std::string name = test.m_FileName ? test.m_FileName : "";
        EXPECT_EQ(
            TakeReportedErrors(),
            (std::vector<std::string>{"CZephEffectSound::DoOnFrameCall() : Invalid soundfilename " + name}));
        sound->OnFrameCall(1020, 20);
        EXPECT_TRUE(TakeReportedErrors().empty()) << "only in the frame after creation";
        m_SubLevel->Exit();
    }
}

// A close request met by the preload's loading step ends the run; the sound made for it
// goes with it.
TEST_F(ZephSoundEffectTest, AQuitMetWhilePreloadingLeavesNoSoundBehind)
{
    // Uses the room only for its record; the factory is called directly below so that its
    // exception can be caught.
    EnterRoomWithEffects({Sound({})});
    const std::vector<SZephEffectSoundEntity*> records = Records<SZephEffectSoundEntity>("EffectSound");
    ASSERT_FALSE(records.empty());
    CZephApplication* application = CZephApplication::FindInstance();
    ASSERT_NE(application, nullptr);
    application->SetQuit(true);
    EXPECT_THROW(CZephEffectSound::CreateFromEntity(records.front()), CZephQuitException);
    // Cleared right after the call, so that the test's own clean-up doesn't meet the quit request.
    application->SetQuit(false);
    // The factory threw and returned no pointer, so a leftover object can be found only by walking
    // the list of all living objects.
    int living = 0;
    CWexLinkedListIterator<CWexObject> it(CWexObject::GetObjectList());
    for (CWexObject* object = it.First(); object; object = it.Next())
        living += dynamic_cast<CZephEffectSound*>(object) != nullptr ? 1 : 0;
    EXPECT_EQ(living, 0);
}

TEST_F(ZephSoundEffectTest, ARepeatingSoundWaitsARandomDelayAfterItEnded)
{
    CZephEffectSound* sound = EnterWith({{"repeat", "1"}, {"mindelay", "2"}, {"maxdelay", "4"}});
    ASSERT_NE(sound, nullptr);
    // Seeding twice with the same value lets the test predict the effect's draw. This holds only
    // while the effect takes its delay from the first number after the seed.
    crt::srand(7);
    const int r = crt::rand() % 10000;
    crt::srand(7);
    sound->OnFrameCall(1000, 20);
    ASSERT_TRUE(sound->GetSound().IsNotNull());
    EXPECT_FALSE(sound->GetSound()->GetIs3D());
    // The draw r runs from 0 to 9999 and covers the 2 seconds between minimum and maximum in
    // milliseconds: r = 5000 gives 5000 * 2 * 0.1 + 2000 = 3000. The largest draw gives 3999.8,
    // cut to 3999, so the maximum itself is never reached.
    EXPECT_EQ(sound->GetDelay(), static_cast<int>(static_cast<float>(r) * 2.0f * 0.1f + 2000.0f));
    EXPECT_GE(sound->GetDelay(), 2000);
    EXPECT_LE(sound->GetDelay(), 3999);
    const int delay = sound->GetDelay();
    const CWexRCPointer<CZephSound> first = sound->GetSound();

    sound->OnFrameCall(1020, 20);
    // Starting the sound only draws the delay; the end time is set one frame later, so a delay of
    // 3000 would end at 4020.
    EXPECT_EQ(sound->GetEndTime(), 1020 + delay) << "the delay runs from the next frame";
    // One millisecond past the delay, but the sound is still playing. A new start needs both the
    // delay to be over and the sound to have ended.
    sound->OnFrameCall(1020 + delay + 1, 20);
    EXPECT_EQ(sound->GetSound().Get(), first.Get()) << "still playing: no new start";
    FinishInEngine(first);
    EXPECT_FALSE(sound->GetSound()->IsPlaying());
    sound->OnFrameCall(1020 + delay + 2, 20);
    ASSERT_TRUE(sound->GetSound().IsNotNull());
    EXPECT_TRUE(sound->GetSound()->IsPlaying()) << "ended and past the delay: started again";
    EXPECT_NE(sound->GetDelay(), ZEPHTIME_NONE);
    // The restart is back in the same state as the first start: a delay is drawn, and its end time
    // waits for the next frame.
    EXPECT_EQ(sound->GetEndTime(), ZEPHTIME_NONE) << "a new delay is drawn";
}

TEST_F(ZephSoundEffectTest, LoopingAndOneShotSoundsDrawNoDelay)
{
    // "1" without delays loops and "0" plays once. Neither draws a delay, so neither has a time at
    // which to start again.
    for (const char* repeat : {"1", "0"})
    {
        CZephEffectSound* sound = EnterWith({{"repeat", repeat}, {"sound3d", "1"}});
        ASSERT_NE(sound, nullptr);
        sound->OnFrameCall(1000, 20);
        ASSERT_TRUE(sound->GetSound().IsNotNull());
        EXPECT_TRUE(sound->GetSound()->GetIs3D());
        EXPECT_EQ(sound->GetDelay(), ZEPHTIME_NONE) << "repeat " << repeat;
        // Ends the looping sound too, which would not end by itself, so both cases can show that
        // later frames don't revive it.
        FinishInEngine(sound->GetSound());
        sound->OnFrameCall(5000, 20);
        EXPECT_FALSE(sound->GetSound()->IsPlaying()) << "no start without a delay or enable";
        EXPECT_TRUE(sound->OnCommand("Enable", nullptr, {}));
        // Enable only asks for the start; the next frame carries it out.
        sound->OnFrameCall(5020, 20);
        EXPECT_TRUE(sound->GetSound()->IsPlaying()) << "enable starts it again";
        m_SubLevel->Exit();
    }
}

TEST_F(ZephSoundEffectTest, FadesInAtTheStartAndOutOnDisableThenStopsAndDisables)
{
    CZephEffectSound* sound = EnterWith(
        {{"fadein", "1"}, {"fadeintime", "1.0"}, {"fadeout", "1"}, {"fadeouttime", "0.5"}, {"repeat", "1"}});
    ASSERT_NE(sound, nullptr);
    // Before the first frame there is no sound to fade out, so the command is accepted but changes
    // neither the enabled state nor the waiting fade-in.
    EXPECT_TRUE(sound->OnCommand("disable", nullptr, {}));
    EXPECT_TRUE(sound->GetEnabled()) << "nothing to stop yet";
    EXPECT_EQ(sound->GetFadeState(), CZephEffectSound::FADE_IN);
    // Half of the one-second fade passes, so the effect's volume rises to 0.5. The sound was
    // started with the volume from before that step, which is 0.
    sound->OnFrameCall(1000, 500);
    ASSERT_TRUE(sound->GetSound().IsNotNull());
    EXPECT_FLOAT_EQ(sound->GetSound()->GetVolume(), 0.0f) << "the volume lags one frame";
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    const SBuffer silent = Buffer(sound->GetSound());
    EXPECT_TRUE(silent.m_Playing);
    // -10000 is the lowest volume a DirectSound buffer takes and means silence; the buffer plays
    // on regardless.
    EXPECT_EQ(silent.m_Volume, -10000) << "the mixer plays it silent";
    // 0.5 + 600/1000 would be 1.1, so the fade stops at 1.0 and ends. The sound itself gets the
    // 0.5 of the frame before.
    sound->OnFrameCall(1500, 600);
    EXPECT_FLOAT_EQ(sound->GetSound()->GetVolume(), 0.5f);
    EXPECT_GT(Buffer(sound->GetSound()).m_Volume, silent.m_Volume) << "and louder as it fades in";
    EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
    EXPECT_EQ(sound->GetFadeState(), CZephEffectSound::FADE_NONE);

    // The effect drops its pointer when the fade-out ends, so the test keeps one to look at the
    // sound and its buffer afterwards.
    const CWexRCPointer<CZephSound> playing = sound->GetSound();
    EXPECT_TRUE(sound->OnCommand("disable", nullptr, {}));
    // The fade-out lasts 500 ms, so 250 ms bring the volume to 0.5 and the next 250 to 0. Only
    // then does the effect stop the sound and disable itself.
    sound->OnFrameCall(2000, 250);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    EXPECT_TRUE(sound->GetEnabled());
    sound->OnFrameCall(2250, 250);
    EXPECT_FALSE(sound->GetEnabled());
    EXPECT_TRUE(sound->GetSound().IsNull());
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_FALSE(Buffer(playing).m_Playing) << "stopped in the mixer";
}

TEST_F(ZephSoundEffectTest, CommandsRetuneThePlayingSoundWithinZeroToOne)
{
    CZephEffectSound* sound = EnterWith({{"repeat", "1"}});
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->OnCommand("AddFrequency", nullptr, {CWSVnt(0.5)})) << "no sound: nothing to do";
    sound->OnFrameCall(1000, 20);
    ASSERT_TRUE(sound->GetSound().IsNotNull());
    // Adding -0.5 to 0.3 would give -0.2, so the frequency stops at 0. Likewise 0.7 times 2 would
    // be 1.4 and stops at 1.
    sound->GetSound()->SetFrequency(0.3f);
    // Command names are matched without regard to case.
    EXPECT_TRUE(sound->OnCommand("addfrequency", nullptr, {CWSVnt(-0.5)}));
    EXPECT_FLOAT_EQ(sound->GetSound()->GetFrequency(), 0.0f);
    sound->GetSound()->SetVolume(0.7f);
    EXPECT_TRUE(sound->OnCommand("MultiplyVolume", nullptr, {CWSVnt(2.0)}));
    EXPECT_FLOAT_EQ(sound->GetSound()->GetVolume(), 1.0f);
    // The effect's own volume changes along with the playing sound's, so the two don't drift
    // apart.
    EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
    TakeReportedErrors();
    EXPECT_FALSE(sound->OnCommand("AddFrequency", nullptr, {}));
    EXPECT_FALSE(sound->OnCommand("MultiplyVolume", nullptr, {CWSVnt(-1.0)}));
    // An integer is refused where 2.0 was accepted: the command wants a floating-point value and
    // converts nothing.
    EXPECT_FALSE(sound->OnCommand("MultiplyVolume", nullptr, {CWSVnt(1)}));
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{"AddFrequency(  ): invalid value for 'add'",
                                        "MultiplyVolume( -1.000000e+00 ): invalid value for 'multiply'",
                                        "MultiplyVolume( 1 ): invalid value for 'multiply'"}));

    const CWexRCPointer<CZephSound> playing = sound->GetSound();
    // Removing the object doesn't destroy it, so the test still reads it and has to delete it at
    // the end.
    m_SubLevel->RemoveGameObject(sound);
    EXPECT_TRUE(sound->GetSound().IsNull()) << "leaving stops the sound";
    EXPECT_FALSE(playing->IsPlaying());
    delete sound;
}

// The music plays one mood at a time: it starts Ambient by itself, changes moods on
// commands with fades or cross-fades, hands one-shot pieces to their follow-up mood, and
// re-tunes the playing sound.
#include "ZephEffectMusic.h"
#include "ZephApplication.h"
#include "ZephEffectObjectTest.h"
#include "ZephQuitException.h"
#include "ZephSoundSystem.h"

namespace
{
using Music = CZephEffectMusic;

// Fixture that puts one music object into a room and drives it by hand: no game loop runs, so each
// state change comes from a Step or a command the test makes.
class ZephEffectMusicTest : public CZephEffectObjectTest
{
protected:
    void SetUp() override
    {
        CZephEffectObjectTest::SetUp();
        for (const char* name : {"ambient.wav", "action.wav", "shock.wav", "victory.wav"})
            WriteSound(name);
    }

    // Fade-in 1 s, fade-out 0.5 s.
    CZephEffectMusic* EnterWith(const char* a_Enabled, const char* a_CrossFade,
                                const char* a_Careful = nullptr)
    {
        worldfiles::Entity entity = {{"classname", "EffectMusic"}, {"name", "muziek"},
                                     {"ambient", "ambient.wav"},   {"action", "action.wav"},
                                     {"shock", "shock.wav"},       {"victory", "victory.wav"},
                                     {"enabled", a_Enabled},       {"crossfade", a_CrossFade},
                                     {"fadeintime", "1"},          {"fadeouttime", "0.5"}};
        // Without a careful name the key is left out of the record altogether, so most tests run
        // with four named moods.
        if (a_Careful)
            entity.emplace_back("careful", a_Careful);
        // The room has to be entered first, because AddFirst takes the record from the room's
        // world. The room then owns the object returned.
        EnterRoomWithEffects({entity});
        return AddFirst<CZephEffectMusic, SZephEffectMusicEntity>("EffectMusic");
    }

    // Frame calls of a_Elapsed ms until the state is reached, at most a_Limit of them.
    void RunUntil(CZephEffectMusic* a_Music, int a_State, int a_Elapsed = 100, int a_Limit = 50)
    {
        // The state is looked at before each step, so a state already reached costs no frame call.
        // A limit of 1 therefore demands that a single call at most makes the change.
        for (int i = 0; i < a_Limit && a_Music->GetState() != a_State; ++i)
            Step(a_Music, a_Elapsed);
        EXPECT_EQ(a_Music->GetState(), a_State);
    }

    void Step(CZephEffectMusic* a_Music, int a_Elapsed = 100)
    {
        // The clock moves before the call, so that the time and the elapsed ms handed over agree.
        m_Now += a_Elapsed;
        a_Music->OnFrameCall(m_Now, a_Elapsed);
    }

    static std::string Playing(const CZephEffectMusic::SChannel& a_Channel)
    {
        // Tells which sound the channel holds, not whether it can be heard: a sound that has ended
        // keeps its name here until the music lets go of it.
        return a_Channel.m_Sound.IsNotNull() ? a_Channel.m_Sound->GetSoundDef()->GetName() : "";
    }

    int m_Now = 1000;
};
} // namespace

TEST_F(ZephEffectMusicTest, TheFactoryPreloadsEveryNamedMoodAndReportsMissingFiles)
{
    // The careful mood names a file outside the sounds folder, which is refused.
    CZephEffectMusic* music = EnterWith("0", "0", "..\\Sounds\\ambient.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetWexName(), "muziek");
    EXPECT_FALSE(music->GetEnabled());
    // Ambient, Action, Shock, Victory and Careful make five: the refused file counts too, since it
    // is the names that are counted and not the sounds loaded.
    EXPECT_EQ(music->GetPreloadCount(), 5);
    EXPECT_FLOAT_EQ(music->GetFadeInTime(), 1.0f);
    EXPECT_FLOAT_EQ(music->GetFadeOutTime(), 0.5f);
    EXPECT_EQ(music->GetMusicFileName(Music::MUSIC_CAREFUL), "..\\Sounds\\ambient.wav");
    // A mood missing from the record and the mood None both answer an empty name quietly, while an
    // index such as 8 asserts.
    EXPECT_EQ(music->GetMusicFileName(Music::MUSIC_EERIE), "");
    EXPECT_EQ(music->GetMusicFileName(Music::MUSIC_NONE), "");
    EXPECT_WEXASSERT(music->GetMusicFileName(8), "false");
    const std::vector<std::string> errors = TakeReportedErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Cannot preload sound '..\\Sounds\\ambient.wav'"),
              errors.end());
    // Enabled later, it plays channel B's Action first, then fades over to Careful.
    EXPECT_TRUE(music->OnCommand("enable", nullptr, {}));
    EXPECT_TRUE(music->OnCommand("PlayCareful", nullptr, {}));
    RunUntil(music, Music::STATE_FADING_IN, 500, 1);
    EXPECT_EQ(Playing(music->GetCurrent()), "action.wav");
    // Earlier reports are dropped here, so that the exact comparison below covers just the six
    // steps that follow.
    TakeReportedErrors();
    for (int i = 0; i < 6; ++i)
        Step(music, 500);
    // Six steps of 500 ms make 3 s, more than the 1 s fade-in and the 0.5 s fade-out together,
    // which leaves steps over for the changes of state.
    EXPECT_EQ(music->GetCurrent().m_Type, Music::MUSIC_CAREFUL);
    EXPECT_EQ(music->GetState(), Music::STATE_FADING_IN);
    EXPECT_TRUE(music->GetCurrent().m_Sound.IsNull()) << "a refused file never plays";
    EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{"CZephEffectMusic::DoOnFrameCall() : Invalid "
                                                              "soundfilename ..\\Sounds\\ambient.wav"}));
    // The record spells the name in small letters, so the lookup must ignore case.
    EXPECT_EQ(m_SubLevel->FindGameObjectByWexName("MUZIEK"), music);
}

// A close request met by a loading step ends the run: the music made so far goes, so that
// the sound system's release finds every definition free.
TEST_F(ZephEffectMusicTest, AQuitMetWhilePreloadingLeavesNoDefinitionHeld)
{
    EnterRoomWithEffects({{{"classname", "EffectMusic"},
                           {"action", "action.wav"},
                           {"ambient", "ambient.wav"},
                           {"shock", "shock.wav"}}});
    // The factory is called directly rather than through AddFirst, because it is expected to throw
    // and no object ever reaches the room.
    const std::vector<SZephEffectMusicEntity*> records = Records<SZephEffectMusicEntity>("EffectMusic");
    ASSERT_FALSE(records.empty());
    // Action, preloaded first, is there already; the quit comes with Ambient's loading step.
    const CWexRCPointer<CZephSoundDef> action =
        m_Engine->GetSoundSystem()->GetSoundDefMgr().GetOrCreateSoundDef("action.wav");
    ASSERT_TRUE(action.IsNotNull());
    // This count already includes the test's own pointer. Finding the same number after the throw
    // shows that the half-made music gave back the reference it took.
    const int heldBefore = action->GetUseCount();
    CZephApplication* application = CZephApplication::FindInstance();
    ASSERT_NE(application, nullptr);
    application->SetQuit(true);
    EXPECT_THROW(CZephEffectMusic::CreateFromEntity(records.front()), CZephQuitException);
    // The request is withdrawn at once, as a later loading step would meet it too.
    application->SetQuit(false);
    EXPECT_EQ(action->GetUseCount(), heldBefore);
}

TEST_F(ZephEffectMusicTest, AnEnabledMusicStartsAmbientWithAFadeIn)
{
    CZephEffectMusic* music = EnterWith("1", "0");
    ASSERT_NE(music, nullptr);
    // START may take one frame call and FADING_IN one more, so the sound can't begin in the same
    // call that leaves the idle state.
    RunUntil(music, Music::STATE_START, 20, 1);
    RunUntil(music, Music::STATE_FADING_IN, 20, 1);
    EXPECT_EQ(Playing(music->GetCurrent()), "ambient.wav");
    EXPECT_EQ(music->GetCurrent().m_Type, Music::MUSIC_AMBIENT);
    EXPECT_FLOAT_EQ(music->GetCurrent().m_Sound->GetVolume(), 0.0f);
    EXPECT_TRUE(music->GetCurrent().m_Sound->IsPlaying());
    // Four steps of 250 ms fill the 1 s fade-in: the channel's volume goes 0.25, 0.5, 0.75, 1.0.
    // The sound is given the value from before each step's increase, hence 0.75 at the end.
    RunUntil(music, Music::STATE_PLAYING, 250, 4);
    EXPECT_FLOAT_EQ(music->GetCurrent().m_Volume, 1.0f);
    EXPECT_FLOAT_EQ(music->GetCurrent().m_Sound->GetVolume(), 0.75f) << "the sound lags one step";
}

TEST_F(ZephEffectMusicTest, ShockActionPlaysShockOnceThenLoopsActionAtFullVolume)
{
    for (const char* crossFade : {"0", "1"})
    {
        CZephEffectMusic* music = EnterWith("1", crossFade);
        ASSERT_NE(music, nullptr);
        RunUntil(music, Music::STATE_PLAYING);
        EXPECT_TRUE(music->OnCommand("PlayShockAction", nullptr, {}));
        EXPECT_TRUE(music->GetChangeRequest());
        // The shock plays as soon as the old mood has faded out, or at once across it.
        for (int i = 0; i < 20 && Playing(music->GetCurrent()) != "shock.wav"; ++i)
            Step(music);
        // Right after the command the state is still PLAYING, with Ambient, so waiting for the
        // state alone would return at once. That is why the loop above waits for the sound's name
        // first.
        RunUntil(music, Music::STATE_PLAYING);
        ASSERT_EQ(Playing(music->GetCurrent()), "shock.wav") << "cross-fade " << crossFade;
        EXPECT_FALSE(music->GetCurrent().m_Loop);
        EXPECT_EQ(Playing(music->GetNext()), "") << "the old mood is stopped";
        FinishInEngine(music->GetCurrent().m_Sound);
        // The music notices the stopped sound at its next frame call. It then needs one call for
        // each state, and goes from START straight to PLAYING because Action has no fade-in.
        RunUntil(music, Music::STATE_ENDED, 100, 1);
        RunUntil(music, Music::STATE_START, 100, 1);
        RunUntil(music, Music::STATE_PLAYING, 100, 1);
        EXPECT_EQ(music->GetCurrent().m_Type, Music::MUSIC_ACTION);
        EXPECT_EQ(Playing(music->GetCurrent()), "action.wav");
        EXPECT_TRUE(music->GetCurrent().m_Loop);
        EXPECT_FLOAT_EQ(music->GetCurrent().m_Sound->GetVolume(), 1.0f);
        // Each pass enters a room of its own, so this one is left before the next; the music
        // pointer must not be used after that.
        m_SubLevel->Exit();
    }
}

TEST_F(ZephEffectMusicTest, VictoryNonePlaysVictoryOnceAndEndsSilentInStateZero)
{
    CZephEffectMusic* music = EnterWith("1", "1");
    ASSERT_NE(music, nullptr);
    RunUntil(music, Music::STATE_PLAYING);
    EXPECT_TRUE(music->OnCommand("PlayVictoryNone", nullptr, {}));
    // The channels have changed roles by now: the new mood is the current one, and the old mood
    // fades out in the channel that GetNext answers.
    RunUntil(music, Music::STATE_CROSS_FADING, 100, 2);
    EXPECT_EQ(Playing(music->GetCurrent()), "victory.wav");
    EXPECT_EQ(Playing(music->GetNext()), "ambient.wav") << "cross-fading from the old mood";
    RunUntil(music, Music::STATE_PLAYING, 100);
    EXPECT_EQ(Playing(music->GetNext()), "");
    FinishInEngine(music->GetCurrent().m_Sound);
    // With None as the follow-up mood, the end of the piece leads back to idle instead of to a new
    // start.
    RunUntil(music, Music::STATE_IDLE, 100, 2);
    EXPECT_EQ(Playing(music->GetCurrent()), "");
    EXPECT_EQ(music->GetCurrent().m_Type, Music::MUSIC_NONE);
}

TEST_F(ZephEffectMusicTest, ADisabledMusicIgnoresPlayCommandsButRetunesAndStops)
{
    CZephEffectMusic* music = EnterWith("1", "0");
    ASSERT_NE(music, nullptr);
    RunUntil(music, Music::STATE_PLAYING);
    // The test's own reference keeps the sound alive after the music has dropped it, so that it
    // can still be asked whether it plays.
    CWexRCPointer<CZephSound> sound = music->GetCurrent().m_Sound;
    sound->SetFrequency(0.8f);
    // 0.8 + 0.5 would be 1.3, but the frequency is held at 1.0.
    EXPECT_TRUE(music->OnCommand("AddFrequency", nullptr, {CWSVnt(0.5)}));
    EXPECT_FLOAT_EQ(sound->GetFrequency(), 1.0f);
    TakeReportedErrors();
    EXPECT_FALSE(music->OnCommand("AddFrequency", nullptr, {CWSVnt(-1.0)}));
    EXPECT_FALSE(music->OnCommand("MultiplyVolume", nullptr, {CWSVnt(0.5), CWSVnt(0.5)}));
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{
                  "AddFrequency( -1.000000e+00 ): invalid value for 'add'",
                  "MultiplyVolume( 5.000000e-01, 5.000000e-01 ): invalid value for 'multiply'"}));

    EXPECT_TRUE(music->OnCommand("disable", nullptr, {}));
    EXPECT_FALSE(music->GetEnabled());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(music->GetCurrent().m_Sound.IsNull());
    const int state = music->GetState();
    // Both commands are recognised and answer true, yet change nothing. StopPlaying would have set
    // the next mood to None, as it does below once the music is enabled.
    EXPECT_TRUE(music->OnCommand("PlayAction", nullptr, {}));
    EXPECT_TRUE(music->OnCommand("StopPlaying", nullptr, {}));
    EXPECT_FALSE(music->GetChangeRequest());
    EXPECT_EQ(music->GetNext().m_Type, Music::MUSIC_ACTION) << "ignored while disabled";
    EXPECT_EQ(music->GetState(), state);

    // Enabling sets START within the command itself, without waiting for a frame call.
    EXPECT_TRUE(music->OnCommand("enable", nullptr, {}));
    EXPECT_EQ(music->GetState(), Music::STATE_START);
    EXPECT_TRUE(music->OnCommand("StopPlaying", nullptr, {}));
    EXPECT_FALSE(music->GetChangeRequest()) << "nothing plays: no change";
    EXPECT_EQ(music->GetNext().m_Type, Music::MUSIC_NONE);
    EXPECT_TRUE(music->OnCommand("PlayLouder", nullptr, {})) << "any Play word requests a change";
    EXPECT_TRUE(music->GetChangeRequest());
}

TEST_F(ZephEffectMusicTest, LeavingTheSubLevelStopsBothChannels)
{
    CZephEffectMusic* music = EnterWith("1", "1");
    ASSERT_NE(music, nullptr);
    RunUntil(music, Music::STATE_PLAYING);
    music->OnCommand("PlayAction", nullptr, {});
    // Two steps of 100 ms are enough to reach the end of the cross-fade, far less than a 1 s
    // fade-in would need.
    RunUntil(music, Music::STATE_CROSS_FADE_END, 100, 2);
    // Both sounds are held here, so that they outlive whatever the music releases when it leaves
    // the room.
    const CWexRCPointer<CZephSound> action = music->GetCurrent().m_Sound;
    const CWexRCPointer<CZephSound> ambient = music->GetNext().m_Sound;
    ASSERT_TRUE(action.IsNotNull() && ambient.IsNotNull());
    EXPECT_FLOAT_EQ(action->GetVolume(), 1.0f) << "no fade-in for Action: the old mood drops at once";
    EXPECT_FLOAT_EQ(ambient->GetVolume(), 0.0f);
    // Removal ends the room's ownership without deleting the object, so the test deletes it at the
    // end.
    m_SubLevel->RemoveGameObject(music);
    EXPECT_FALSE(action->IsPlaying());
    EXPECT_FALSE(ambient->IsPlaying());
    EXPECT_EQ(music->GetState(), Music::STATE_CROSS_FADE_END) << "the state stays";
    delete music;
}

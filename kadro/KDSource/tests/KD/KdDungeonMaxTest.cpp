// Dungeon Max, "StandingEnemy" type 5, in his magma machine: the machine's parts, scales
// and guns, his heights and times with the level data that must be mended, his fight of
// twin salvos, rise, look and descent, his commands and his choking death.
#include "KdBossTest.h"

#include "KdDungeonMax.h"
#include "KdDungeonMaxState.h"
#include "KdMachine.h"

#include "ActorFiles.h"
#include "ZephActor.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephScreenShot.h"
#include "ZephSound.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

// The tests expect the first of these for his attack and the second for his pain; SetUp writes all
// three before a Max is made.
constexpr const char* VOICES[] = {"Mxin0011.wav", "Mxin0003.wav", "Mxin0004.wav"};

class KdDungeonMaxTest : public kd_boss_test::CKdBossTest
{
protected:
    using CRecordingMax = kd_boss_test::CRecording<CKdDungeonMax>;

    // The actors, voices and frames must be in the game folder before a test makes a Max, so they
    // are all written here and not in AddMax.
    void SetUp() override
    {
        CKdBossTest::SetUp();
        // A skip in the base class's SetUp returns from that function alone, so without this check
        // the code below would run on a fixture that is not set up.
        if (IsSkipped())
            return;
        // These are the names GetGunBoneName must give back for guns 1 and 2. The list of actors
        // below gives maxd.act no shooting motion: "shoot1" and the lid's two motions belong to
        // Turtop.act, so a shot or an opening lid shows on the machine's top.
        const std::vector<std::string> guns = {"BONE07", "BONE13"};
        const struct
        {
            const char* m_File;
            std::vector<std::string> m_Motions;
        } actors[] = {{"maxd.act", {"idle", "hit", "death", "teleport"}},
                      {"Turtop.act", {"shoot1", "litopen", "litclose"}},
                      {"Turbot.act", {}},
                      {"Brcrate.act", {}}};
        for (const auto& actor : actors)
            m_Game.WriteFile(std::string("Actors/") + actor.m_File,
                             actorfiles::WriteActor(actorfiles::EnemyActorWithBones(guns, actor.m_Motions)));
        WriteVoices({std::begin(VOICES), std::end(VOICES)});
        WriteFrames("mb%d.bmp", "mb%da.bmp");
    }

    // Max where the plants stand, facing the hero, at the entity's scale.
    CRecordingMax* AddMax(float a_Scale = 0.0f)
    {
        SKdStandingEnemyEntity& entity = Entity(CKdStandingEnemy::TYPE_DUNGEON_MAX, PLANT_AT, "Max");
        entity.m_Scale = a_Scale;
        // Made directly and not through the factory, so that it is the recording class, whose
        // m_Sounds the salvo test counts.
        auto* max = new CRecordingMax("Max#1", entity);
        Enter(*max);
        return max;
    }

    // Sub-state numbers have a meaning only within their main state: 0 and 1 are also the phases
    // of his death. The main state is therefore checked first, and -1, which is no phase, stands
    // for "not attacking".
    static int AttackPhase(const CKdDungeonMax& a_Max)
    {
        const CKdEnemyMainState& main = a_Max.GetMainState();
        return main.IsAttacking() ? main.GetSubState().GetSubStateId() : -1;
    }

    // Frames until the fight is in the phase, at most a_Limit of them.
    bool FramesUntilPhase(const CKdDungeonMax& a_Max, int a_Phase, int a_Limit = 300)
    {
        // The phase is looked at before each frame, so a fight already in a_Phase runs no frame at
        // all. The check is repeated after the loop so that a phase reached on the very last frame
        // still counts.
        for (int frame = 0; frame < a_Limit && AttackPhase(a_Max) != a_Phase; ++frame)
            Frame();
        return AttackPhase(a_Max) == a_Phase;
    }

    float Height(CKdDungeonMax& a_Max) { return a_Max.GetPosition().Y - PLANT_AT.Y; }
};

TEST_F(KdDungeonMaxTest, TheFactoryMakesHimInHisMachineAtHisFootHeight)
{
    // The machine's scale of 1.5 and the entity's of 2 multiply to 3, the factor behind the sizes
    // and heights expected below.
    WriteSettings("DungeonMax", "[Normal]\nMachineScale=1.5\nMinHeight=10\nMaxHeight=40\nRiseTime=0.5\n");
    SKdStandingEnemyEntity& entity = Entity(CKdStandingEnemy::TYPE_DUNGEON_MAX, PLANT_AT, "Max");
    entity.m_Scale = 2.0f;
    auto* max = AddStanding<CKdDungeonMax>(entity);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->GetEnemyKind(), 11);
    // EM_SHOOT counts as a motion of his although maxd.act has none for it, because the machine's
    // top plays it for him.
    for (int type = CKdEnemy::EM_START; type <= CKdEnemy::NR_MOTION; ++type)
        EXPECT_EQ(max->HasMotion(type), type == CKdEnemy::EM_IDLE || type == CKdEnemy::EM_HIT ||
                                            type == CKdEnemy::EM_DEATH || type == CKdEnemy::EM_SHOOT)
            << type;
    // The comparison leans on the order of the enum: idle and alert come before ESND_ATTACK and
    // have no voice, while attack, pain and death have one.
    for (const int event : {CKdEnemy::ESND_IDLE, CKdEnemy::ESND_ALERT, CKdEnemy::ESND_ATTACK,
                            CKdEnemy::ESND_PAIN, CKdEnemy::ESND_DEATH})
        EXPECT_EQ(max->HasSound(event), event >= CKdEnemy::ESND_ATTACK) << event;
    max->PlaySound(CKdEnemy::ESND_PAIN);
    EXPECT_EQ(max->GetSoundFileName(), "Mxin0003.wav");
    EXPECT_TRUE(max->GetSound().IsNotNull()) << "played from the voices folder";

    // Heights and times times the machine's scale and the entity's.
    EXPECT_FLOAT_EQ(max->GetFootHeight(), 30.0f);
    // The rise is counted from the foot height, not from the origin: (40 - 10) * 3 = 90, which
    // puts him at 120 when fully risen.
    EXPECT_FLOAT_EQ(max->GetRiseHeight(), 90.0f);
    // Times are kept in milliseconds and take no scale: 0.5 s stays 500. The settings above give
    // no LookTime, so the 3000 below is its default.
    EXPECT_EQ(max->GetRiseTime(), 500);
    EXPECT_EQ(max->GetLookTime(), 3000);
    EXPECT_FLOAT_EQ(Height(*max), 30.0f) << "placed at his foot height, not at the entity's origin";

    CKdMachine& machine = max->GetMachine();
    EXPECT_TRUE(machine.TestSubLevel());
    for (CZephActor* part : {&machine.GetTop(), &machine.GetBottom(), &machine.GetPipe()})
    {
        EXPECT_TRUE(part->TestSubLevel());
        EXPECT_FALSE(part->GetDestroyable());
        EXPECT_EQ(part->GetPosition().X, PLANT_AT.X);
        EXPECT_EQ(part->GetPosition().Y, PLANT_AT.Y);
    }
    EXPECT_EQ(machine.GetTop().GetScale().Y, 3.0f);
    EXPECT_EQ(machine.GetBottom().GetScale().X, 3.0f);
    // The pipe has its own proportions on top of the common scale of 3: 0.6 * 3 = 1.8 across and
    // 1.7 * 3 = 5.1 along Z.
    EXPECT_FLOAT_EQ(machine.GetPipe().GetScale().X, 1.8f);
    EXPECT_FLOAT_EQ(machine.GetPipe().GetScale().Z, 5.1f);
    EXPECT_TRUE(machine.GetTop().GetEnabled());

    EXPECT_STREQ(machine.GetGunBoneName(1), "BONE07");
    EXPECT_STREQ(machine.GetGunBoneName(2), "BONE13");
    // An index other than 1 or 2 falls back to the second gun's bone. The single report counted
    // below also shows that the two good calls before it reported nothing.
    EXPECT_STREQ(machine.GetGunBoneName(3), "BONE13");
    EXPECT_EQ(CountInErrorLog("a_Index == 1 || a_Index == 2"), 1) << "reported, and play goes on";
    const kyVec3d left = machine.GetGunPosition(1);
    const kyVec3d right = machine.GetGunPosition(2);
    EXPECT_GT(kd_enemy_effect_test::Distance(left, right), 1.0f) << "two guns";
    EXPECT_LT(kd_enemy_effect_test::Distance(left, machine.GetPosition()), 200.0f);

    // The tests' assertion handler throws, so a call that returns normally reaches ADD_FAILURE;
    // the catch then makes sure it was this assertion and not another.
    try
    {
        max->SetExtraMotion(3, false, 1.0f);
        ADD_FAILURE() << "an extra motion without its index goes to the assertion handler";
    }
    catch (const CWexTestAssertion& a_Assertion)
    {
        EXPECT_EQ(a_Assertion.GetMessage(), "Invalid Extra motion type in CKdDungeonMax::SetExtraMotion");
    }
    max->SetExtraMotion(CKdDungeonMax::EXTRA_LID_OPEN, false, 1.0f);
    EXPECT_EQ(machine.GetTop().GetMotion().GetMotionName(), "litopen");
    // The true and the 2.0 given here do not carry over to the machine's top: it plays its shot
    // once, at its normal speed.
    max->SetMotion(CKdEnemy::EM_SHOOT, true, 2.0f);
    EXPECT_EQ(machine.GetTop().GetMotion().GetMotionName(), "shoot1");
    EXPECT_FALSE(machine.GetTop().GetMotion().GetLoop());
    EXPECT_EQ(machine.GetTop().GetMotion().GetTimeFactor(), 1.0f);
}

// Only the top 30 % of his body can be hit.
TEST_F(KdDungeonMaxTest, OnlyTheTopOfHisBodyCanBeHit)
{
    CRecordingMax* max = AddMax();
    CZephActor& body = max->GetActor();
    body.UpdateCenterBox();
    const kyExtBox pose = body.GetWorldBox();
    const kyExtBox& box = body.GetCollisionBox();
    EXPECT_FLOAT_EQ(box.Max.Y, pose.Max.Y);
    // The lower seven tenths are cut away: a pose from Y 0 to 100 leaves a box from 70 to 100. The
    // sides stay those of the pose.
    EXPECT_FLOAT_EQ(box.Min.Y, pose.Min.Y + 0.7f * (pose.Max.Y - pose.Min.Y));
    EXPECT_EQ(box.Min.X, pose.Min.X);
    EXPECT_EQ(box.Max.Z, pose.Max.Z);
}

// Level data that would end the run is reported and mended.
TEST_F(KdDungeonMaxTest, BadHeightsTimesAndScalesAreReportedAndMended)
{
    // Each value breaks a different rule, and the entity's scale of -1 adds one more. With both
    // scales mended to 1, the foot height stays 10; MaxHeight is raised from 5 to 10, which leaves
    // a rise of 0.
    WriteSettings("DungeonMax",
                  "[Normal]\nMachineScale=0\nMinHeight=10\nMaxHeight=5\nRiseTime=-0.001\nLookTime=-2\n");
    CRecordingMax* max = AddMax(-1.0f);
    EXPECT_EQ(max->GetMachine().GetScale(), 1.0f);
    EXPECT_EQ(max->GetMachine().GetTop().GetScale().X, 1.0f) << "no scale of 0 or less";
    EXPECT_FLOAT_EQ(max->GetFootHeight(), 10.0f);
    EXPECT_EQ(max->GetRiseHeight(), 0.0f);
    EXPECT_EQ(max->GetRiseTime(), 0);
    EXPECT_EQ(max->GetLookTime(), 0);
    for (const char* report :
         {"DungeonMax: a MachineScale of 0 or less is taken as 1",
          "DungeonMax: MaxHeight below MinHeight is taken as MinHeight",
          "DungeonMax: a negative RiseTime is taken as 0", "DungeonMax: a negative LookTime is taken as 0"})
        EXPECT_EQ(CountInErrorLog(report), 1) << report;
}

// Every shot of a salvo is two magma balls, one from each gun, with one attack voice.
TEST_F(KdDungeonMaxTest, EachShotFiresTwoMagmaBallsFromTheTwoGuns)
{
    WriteSettings("DungeonMax", "[Normal]\nAverageShotsPerSalvo=4\nBulletDeviation=0\n");
    CRecordingMax* max = AddMax();
    std::vector<int> first;
    // Runs frame by frame and stops at the first that brings projectiles, so the counts below see
    // one shot and not a whole salvo.
    for (int frame = 0; frame < 200 && first.empty(); ++frame)
    {
        Frame();
        first = NewProjectiles();
    }
    EXPECT_THAT(first, ElementsAre(CKdMachine::MAGMA, CKdMachine::MAGMA));
    EXPECT_EQ(std::count(max->m_Sounds.begin(), max->m_Sounds.end(), CKdEnemy::ESND_ATTACK), 1);
    EXPECT_EQ(max->GetSoundFileName(), "Mxin0011.wav");
    const std::vector<CKdWeaponMagma*> magma = Objects<CKdWeaponMagma>();
    ASSERT_EQ(magma.size(), 2u);
    EXPECT_GT(kd_enemy_effect_test::Distance(magma[0]->GetPosition(), magma[1]->GetPosition()), 1.0f);
    for (const CKdWeaponMagma* ball : magma)
    {
        EXPECT_FALSE(ball->GetFiredByPlayer());
        EXPECT_GT(ball->m_Velocity.X, 0.0f) << "toward the hero";
    }
    EXPECT_EQ(max->GetMachine().GetTop().GetMotion().GetMotionName(), "shoot1");
    // The salvo's other shots without pauses, then the rise.
    const int shots = max->GetShootInfo().m_ShotsPerSalvo;
    ASSERT_TRUE(FramesUntilPhase(*max, CKdDmAttackState::RISE));
    // NewProjectiles gives those that came since its last call, so the first pair is not in this
    // count. A salvo of 4 shots leaves 2 * 3 = 6 balls here, while the voices, counted from the
    // start, come to 4. The number of shots is read from him because the setting is only an
    // average.
    EXPECT_EQ(NewProjectiles().size(), static_cast<size_t>(2 * (shots - 1)));
    EXPECT_EQ(std::count(max->m_Sounds.begin(), max->m_Sounds.end(), CKdEnemy::ESND_ATTACK), shots);
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0) << "a boss is no attacker";
}

// With RiseTime 0 the rise takes him to his full height on its second frame; he looks,
// sinks back and fires again. His top and pipe turn as he does.
TEST_F(KdDungeonMaxTest, WithRiseTimeZeroHeIsFullyRisenOnTheSecondFrame)
{
    WriteSettings("DungeonMax",
                  "[Normal]\nRiseTime=0\nLookTime=0.1\nMinHeight=5\nMaxHeight=40\nAverageShotsPerSalvo=1\n");
    CRecordingMax* max = AddMax();
    // The fight is already in RISE when this returns, but his rise has not begun: the next frame
    // enters it and opens the lid, and the two after that are its first and second frames.
    ASSERT_TRUE(FramesUntilPhase(*max, CKdDmAttackState::RISE));
    Frame();
    EXPECT_FLOAT_EQ(Height(*max), 5.0f) << "entered at the foot height";
    EXPECT_EQ(max->GetMachine().GetTop().GetMotion().GetMotionName(), "litopen");
    Frame();
    EXPECT_FLOAT_EQ(Height(*max), 5.0f) << "the first frame";
    Frame();
    EXPECT_FLOAT_EQ(Height(*max), 40.0f) << "the second frame";
    // The phase is sampled once per frame, so each of these must last long enough to be seen. The
    // tight limits make a phase that hangs fail here and not go unnoticed.
    ASSERT_TRUE(FramesUntilPhase(*max, CKdDmAttackState::LOOK, 5));
    ASSERT_TRUE(FramesUntilPhase(*max, CKdDmAttackState::DESCEND, 10));
    ASSERT_TRUE(FramesUntilPhase(*max, CKdDmAttackState::SHOOT, 10));
    EXPECT_EQ(max->GetMachine().GetTop().GetMotion().GetMotionName(), "litclose");
    EXPECT_FLOAT_EQ(Height(*max), 5.0f) << "sunk back";
    const float yaw = max->GetActor().GetRotation().Y;
    EXPECT_FLOAT_EQ(max->GetMachine().GetYaw(), yaw);
}

// "enable" and "disable" switch the machine, the special music, Max and his body together.
TEST_F(KdDungeonMaxTest, EnableAndDisableSwitchTheMachineTheMusicHimAndHisBody)
{
    // The music must be there before Max, since the first "PlaySpecial" in the list below comes
    // from his arrival, before either command is sent.
    kd_enemy_test::CCommandRecorder& music = AddMusic();
    CRecordingMax* max = AddMax();
    // One command is sent with a capital and the other without; both must be taken.
    EXPECT_TRUE(max->OnCommand("Disable", nullptr, CWSArgs()));
    EXPECT_FALSE(max->GetEnabled());
    EXPECT_FALSE(max->GetActor().GetEnabled());
    EXPECT_FALSE(max->GetMachine().GetEnabled());
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
    EXPECT_TRUE(max->OnCommand("enable", nullptr, CWSArgs()));
    EXPECT_TRUE(max->GetEnabled());
    EXPECT_TRUE(max->GetActor().GetEnabled());
    EXPECT_TRUE(max->GetMachine().GetEnabled());
    EXPECT_THAT(music.m_Commands, ElementsAre("PlaySpecial", "PlayAmbient", "PlaySpecial"));
}

// His death: he chokes, lifted up to 12 units as the death motion plays, then fades and
// leaves; the machine stays, and the special music ends with him.
TEST_F(KdDungeonMaxTest, HeChokesRisingALittleThenFadesAndTheMachineStays)
{
    // With a health of 1, the single point of damage below kills him, and he is in ES_DIE at once,
    // without a frame in between.
    WriteSettings("DungeonMax", "[Normal]\nHealth=1\n");
    CRecordingMax* max = AddMax();
    Frame();
    // Taken before the damage, as the level from which the lift is measured.
    const float foot = Height(*max);
    max->GetActor().OnDamage(1.0f, nullptr, nullptr);
    ASSERT_EQ(max->GetMainState().GetSubStateId(), CKdEnemyMainState::ES_DIE);
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
    float highest = foot;
    // Dying (phase 0) from the frame that enters it.
    for (int frame = 0; frame < 60 && max->GetMainState().GetSubState().GetSubStateId() <= 0; ++frame)
    {
        Frame();
        highest = std::max(highest, Height(*max));
    }
    // The highest point is tested, not the last, so it does not matter where he is when the phase
    // ends. The 0.001 allows for rounding in the float sum.
    EXPECT_GT(highest, foot + 1.0f);
    EXPECT_LE(highest, foot + CKdDmChoke::LIFT + 0.001f);
    // Also proves that the loop ended because the phase changed and not because its 60 frames ran
    // out.
    EXPECT_EQ(max->GetMainState().GetSubState().GetSubStateId(), 1) << "fading";
    Frames(130);
    EXPECT_TRUE(max->GetScheduledForDestroy());
    EXPECT_FALSE(max->GetMachine().GetScheduledForDestroy());
}
} // namespace

namespace
{
// Max as a person sees him: the room rendered from in front of his machine, once with
// him sunk to his foot height and once risen to his full height; the frames are saved
// as PNG files (and copied to /tmp) to look at.
TEST_F(KdDungeonMaxTest, RisenHeStandsOutOfHisMachineAsAPersonSeesIt)
{
    WriteSettings("DungeonMax", "[Normal]\nMinHeight=0\nMaxHeight=40\n");
    CRecordingMax* max = AddMax();
    Frame();
    kyXForm3d camera;
    // About 20 degrees downward. From 80 above the floor and 110 in front of him, the line of
    // sight drops about 40 on the way and so meets the machine some 40 above the floor.
    kyXForm3d_SetXRotation(&camera, -0.35f);
    camera.Translation = {PLANT_AT.X, FLOOR_Y + 80.0f, PLANT_AT.Z + 110.0f};
    const auto render = [&](const char* a_File)
    {
        CZephEngine* engine = CZephEngine::Instance();
        m_SubLevel->OnRender();
        // Placed after OnRender and right before the frame is drawn, so that both pictures are
        // taken from this same view.
        engine->GetCurrentCamera()->SetXForm(camera);
        EXPECT_TRUE(engine->BeginFrame());
        EXPECT_TRUE(engine->RenderWorld(m_SubLevel));
        EXPECT_TRUE(engine->EndFrame());
        const std::filesystem::path path = m_Game.HostPath(a_File);
        EXPECT_TRUE(zeph_testing::WriteFramePng(m_Host->GetLastFrame(), path));
        std::error_code error;
        // With the error code given, a copy that fails neither throws nor fails the test; the
        // picture in the game folder is the one that must succeed.
        std::filesystem::copy_file(path, std::filesystem::path("/tmp") / a_File,
                                   std::filesystem::copy_options::overwrite_existing, error);
        // The pixels are returned as a copy, so the second picture cannot overwrite the first
        // before they are compared.
        return m_Host->GetLastFrame().Pixels;
    };
    const std::vector<uint32_t> sunk = render("dungeonmax-sunk.png");
    // Lifts him to the top of his rise directly. No game frame runs between the two pictures, so
    // his height is what changes from one to the other.
    max->SetPhase(1.0f, CKdDungeonMax::RISING);
    const std::vector<uint32_t> risen = render("dungeonmax-risen.png");
    // The loop below indexes both pictures by the size of the first, so unequal sizes must stop
    // the test here.
    ASSERT_EQ(sunk.size(), risen.size());
    int differing = 0;
    for (size_t i = 0; i < sunk.size(); ++i)
        differing += (sunk[i] & 0xFFFFFF) != (risen[i] & 0xFFFFFF) ? 1 : 0;
    // The mask keeps the low 24 bits of each pixel, so a difference in the top byte alone does not
    // count. More than 100 changed pixels are asked for, so that a few stray ones cannot pass for
    // him.
    EXPECT_GT(differing, 100) << "he shows above the machine";
}
} // namespace

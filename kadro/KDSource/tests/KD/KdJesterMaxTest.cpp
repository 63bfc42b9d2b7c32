// Jester Max in the hero's room: his places from the "JesterMaxPoint" entities, the
// choice of a new place, the fight of moves and salvos that starts without noticing the
// hero, the damage he takes only while he can be hurt, and the special music.
#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"
#include "KdJesterMax.h"
#include "KdJesterMaxState.h"
#include "KdVanishEffect.h"

#include "ActorFiles.h"
#include "WexIniFileSystem.h"
#include "ZephActor.h"
#include "ZephEntityList.h"

#include <cstdio>
#include <list>

namespace
{
using kd_enemy_test::CCommandRecorder;

// The standing enemies' factory makes him from this number; the first test checks that, while
// AddJester builds the test class directly and bypasses the factory.
constexpr int TYPE_JESTER_MAX = 4;
// His start, and two places: one far from the hero, one beside him.
constexpr kyVec3d JESTER_AT{-100.0f, -128.0f, 110.0f};
// Like his start it lies at Y -128, so a test can tell that he is up by comparing his Y with
// JESTER_AT.Y, whichever of the two he stands on.
constexpr kyVec3d FAR_PLACE{-100.0f, -128.0f, 20.0f};
constexpr kyVec3d NEAR_PLACE{40.0f, -128.0f, 64.0f};

// A Jester Max whose health a test sets.
class CTestJester : public CKdJesterMax
{
public:
    using CKdJesterMax::CKdJesterMax;
    // Works by the difference: from 10 to 1 he loses 9, and from 9 back to 10 he loses -1, which
    // raises his health. It does not go through OnDamage, so it causes no hit reaction.
    void SetHealth(int a_Health) { LoseHealth(GetHealth() - a_Health); }
};

// Compares exactly, without a tolerance. That holds because he must be put on the stored
// coordinates themselves; a height reached by adding up steps could miss by a rounding error.
bool SamePlace(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return a_A.X == a_B.X && a_A.Y == a_B.Y && a_A.Z == a_B.Z;
}

class KdJesterMaxTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    void SetUp() override
    {
        CKdEnemyTest::SetUp();
        // A skip in the base's SetUp returns from that function alone, so without this check the
        // rest would still run for a test that is already skipped.
        if (IsSkipped())
            return;
        // The file has to hold the gun bone and the five motions before a jester is made, since
        // his body is built from it. The tests read back "teleport" as the name of the motion he
        // moves with.
        m_Game.WriteFile("Actors/maxj.act",
                         actorfiles::WriteActor(actorfiles::EnemyActor(
                             "MAX BIP01 R FINGER01", {"idle", "hit", "death", "shoot1", "teleport"})));
        char name[32];
        // Writes eight bitmaps, jb0.bmp and jb0a.bmp up to jb3.bmp and jb3a.bmp. The number goes
        // into both formats, and the longest name, 8 characters, fits the buffer easily.
        for (int number = 0; number <= 3; ++number)
            for (const char* format : {"jb%d.bmp", "jb%da.bmp"})
            {
                std::snprintf(name, sizeof(name), format, number);
                m_Game.WriteFile(std::string("Bitmaps/") + name,
                                 zeph_engine_test::BitmapFile(4, 4, {200, 60, 200}));
            }
        // Health 10 is what the expected numbers below are worked out from, such as 7 after a hit
        // of 3.9.
        WriteJesterIni("[Normal]\nHealth=10\nPlayerScore=40\n");
    }

    // Dropping the ini file system's instance makes the next reader start afresh, so that settings
    // loaded earlier do not hide the new text. Write the settings before making the jester who is
    // to use them.
    void WriteJesterIni(const std::string& a_Text)
    {
        m_Game.WriteFile("Settings/JesterMax.ini", a_Text);
        CWexIniFileSystem::DeleteInstance();
    }

    // The sub level's places, from here on exactly these.
    void SetPlaces(const std::vector<kyVec3d>& a_Places)
    {
        // Empties the lists first, then fetches the list of points, so that the pointer belongs to
        // a list that exists now. A jester made earlier is no concern here: the tests make a new
        // one after each change of places.
        CZephEntityListMgr& lists = m_SubLevel->GetEntityListMgr();
        lists.DeleteAll();
        CZephEntityList* points = lists.GetEntityList(ENTITY_JESTER_MAX_POINT);
        for (const kyVec3d& place : a_Places)
        {
            // The list receives the address of the element just stored, not of the loop's
            // variable, which is gone after the loop. Entities from earlier calls stay in m_Points
            // but are no longer listed.
            m_Points.push_back({place});
            points->AddEntity(&m_Points.back(), static_cast<int>(sizeof(SKdJesterMaxPointEntity)));
        }
    }

    // Gives the entity type 4 and his start, then lets him enter the sub level. Whatever he is to
    // find there, such as his places or the music object, must be set up before this call.
    CTestJester* AddJester(bool a_Enabled = true)
    {
        SKdStandingEnemyEntity& entity = Entity(TYPE_JESTER_MAX, JESTER_AT, "JesterMax");
        entity.m_Enabled = a_Enabled ? 1 : 0;
        auto* jester = new CTestJester(CZephGO::MakeNumberedName("JesterMax"), entity);
        Enter(*jester);
        return jester;
    }

    // Frames until the condition holds, at most a_Limit; whether it held.
    template <class F> bool FramesUntil(F a_Condition, int a_Limit = 400)
    {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. It is called once more for the result and must therefore have no side effects.
        for (int frame = 0; frame < a_Limit && !a_Condition(); ++frame)
            Frame();
        return a_Condition();
    }

    // Two levels down: the main state's sub state has a sub state id of its own, MOVING or SALVO.
    // The number means a fight phase only while IsAttacking holds, as another main state has other
    // sub states.
    static int FightPhase(CKdJesterMax& a_Jester)
    {
        return a_Jester.GetMainState().GetSubState().GetSubStateId();
    }

    // A std::list, because the entity list holds addresses of its elements: adding to it never
    // moves them, whereas a growing vector would.
    std::list<SKdJesterMaxPointEntity> m_Points;
};

TEST_F(KdJesterMaxTest, NJesterMaxPointEntitiesGiveNPlusOnePlaces)
{
    for (const int count : {0, 1, 3})
    {
        std::vector<kyVec3d> places;
        // X runs -80, -40, 0, so that no two places are equal and a mixed-up order would show.
        for (int index = 0; index < count; ++index)
            places.push_back({-80.0f + 40.0f * static_cast<float>(index), -128.0f, 30.0f});
        SetPlaces(places);
        auto* jester = dynamic_cast<CKdJesterMax*>(AddStanding(Entity(TYPE_JESTER_MAX, JESTER_AT, "Jester")));
        ASSERT_NE(jester, nullptr) << "the standing enemies' factory makes type 4";
        const CWexList<kyVec3d>& points = jester->GetPoints();
        // The start is added to the entities' places, so with no entities he still has one place,
        // at index 0, and with three the start is at index 3.
        ASSERT_EQ(points.Count(), count + 1) << count << " entities";
        for (int index = 0; index < count; ++index)
            EXPECT_TRUE(SamePlace(points[index], places[static_cast<size_t>(index)])) << index;
        EXPECT_TRUE(SamePlace(points[count], JESTER_AT)) << "his start comes last";
        EXPECT_EQ(jester->GetCurrentPoint(), count) << "and is where he stands";
        // The enemy kind is a number apart from the entity's type 4.
        EXPECT_EQ(jester->GetEnemyKind(), 10);
        EXPECT_TRUE(jester->GetEffect().TestSubLevel());
    }
}

TEST_F(KdJesterMaxTest, APlaceBesideTheHeroIsNeverChosenAndWithoutANewPlaceHeComesUpWhereHeWent)
{
    // The indices are 0 for the far place, 1 for the one beside the hero and 2 for his start,
    // where he begins.
    SetPlaces({FAR_PLACE, NEAR_PLACE});
    CTestJester* jester = AddJester();
    // One frame lets him find the hero. The assert guards the rest, as the rule on places beside
    // the hero needs a target.
    Frame();
    ASSERT_TRUE(jester->IsTargetHero());
    for (int choice = 0; choice < 40; ++choice)
    {
        const int before = jester->GetCurrentPoint();
        // Both results are allowed, but the return value must agree with the index: true when it
        // changed, false when it stayed. The position must in either case be that of the current
        // index.
        const bool moved = jester->ChoosePoint();
        EXPECT_FALSE(SamePlace(jester->GetPosition(), NEAR_PLACE)) << choice;
        EXPECT_EQ(moved, jester->GetCurrentPoint() != before) << choice;
        EXPECT_TRUE(SamePlace(jester->GetPosition(), jester->GetPoints()[jester->GetCurrentPoint()]))
            << choice;
    }

    // With every other place beside the hero, he comes up where he went down.
    SetPlaces({NEAR_PLACE});
    CTestJester* alone = AddJester();
    Frame();
    // Put 90 under his start, as if he had sunk. ChoosePoint finds no other place and returns
    // false, yet it must still lift him back to the floor.
    alone->SetPosition({JESTER_AT.X, JESTER_AT.Y - 90.0f, JESTER_AT.Z});
    EXPECT_FALSE(alone->ChoosePoint());
    EXPECT_TRUE(SamePlace(alone->GetPosition(), JESTER_AT));
    // One entity takes index 0, so his start is index 1.
    EXPECT_EQ(alone->GetCurrentPoint(), 1);
}

TEST_F(KdJesterMaxTest, HeFightsAtOnceSinksComesUpElsewhereFiresAndCannotBeHurtWhileHeMovesAway)
{
    // With a single place besides his start, the first move can end nowhere else, which makes the
    // check on FAR_PLACE below certain.
    SetPlaces({FAR_PLACE});
    CTestJester* jester = AddJester();
    CKdVanishEffect& effect = jester->GetEffect();
    Frames(3);
    EXPECT_TRUE(jester->GetMainState().IsAttacking()) << "without noticing the hero first";
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0) << "a boss's fight is no attack for the music";
    EXPECT_EQ(FightPhase(*jester), CKdJmVisualState::MOVING);
    EXPECT_EQ(jester->GetActor().GetMotion().GetMotionName(), "teleport");
    EXPECT_TRUE(effect.GetEnabled());
    EXPECT_EQ(effect.GetMode(), CKdVanishEffect::MODE_SINK);

    // Under the floor once the motion is over, by one and a half times his box's top.
    const float sunk = JESTER_AT.Y - 1.5f * jester->GetActor().GetCollisionBox().Max.Y;
    ASSERT_TRUE(FramesUntil([&] { return jester->GetPosition().Y < JESTER_AT.Y; }));
    EXPECT_FLOAT_EQ(jester->GetPosition().Y, sunk);
    // Up at the other place with the rising swirl, then the salvo: at full health always.
    ASSERT_TRUE(
        FramesUntil([&] { return effect.GetEnabled() && effect.GetMode() == CKdVanishEffect::MODE_RISE; }));
    EXPECT_TRUE(SamePlace(jester->GetPosition(), FAR_PLACE));
    ASSERT_TRUE(FramesUntil([&] { return FightPhase(*jester) == CKdJmVisualState::SALVO; }));
    ASSERT_TRUE(FramesUntil([&] { return !Objects<CKdWeaponJesterBall>().empty(); }));
    EXPECT_FALSE(Objects<CKdWeaponJesterBall>().front()->GetFiredByPlayer());
    EXPECT_EQ(jester->GetSoundFileName(), "Mxin0002.wav") << "the attack voice";

    // The move after a salvo: out of reach until he is up again.
    ASSERT_TRUE(FramesUntil([&] { return jester->IsInvisible(); }));
    EXPECT_EQ(FightPhase(*jester), CKdJmVisualState::MOVING);
    // The damage goes through his body, the way a shot's does, and is dropped while he is
    // invisible, so the health stays at 10.
    jester->GetActor().OnDamage(3.0f, nullptr, nullptr);
    EXPECT_EQ(jester->GetHealth(), 10);
    ASSERT_TRUE(FramesUntil([&] { return !jester->IsInvisible(); }));
    EXPECT_EQ(jester->GetPosition().Y, JESTER_AT.Y) << "up on one of his places";
    // Damage is cut to a whole number: 3.9 takes 3, leaving 7. Rounding would leave 6.
    jester->GetActor().OnDamage(3.9f, nullptr, nullptr);
    EXPECT_EQ(jester->GetHealth(), 7);
}

TEST_F(KdJesterMaxTest, WeakHeMovesAgainMoreOftenThanHeFires)
{
    SetPlaces({FAR_PLACE, {60.0f, -128.0f, 110.0f}});
    CTestJester* jester = AddJester();
    // One of ten health points is the tenth that the last check speaks of.
    jester->SetHealth(1);
    CKdVanishEffect& effect = jester->GetEffect();
    int moves = 0;
    int salvos = 0;
    bool sinking = false;
    int phase = -1;
    // Ends at twelve moves; the frame limit keeps a jester who stops moving from hanging the test.
    for (int frame = 0; frame < 6000 && moves < 12; ++frame)
    {
        Frame();
        const bool nowSinking = effect.GetEnabled() && effect.GetMode() == CKdVanishEffect::MODE_SINK;
        // Counts the frame in which sinking starts, not the frames it lasts. The rising swirl in
        // between clears the flag, so two moves in a row count as two.
        moves += nowSinking && !sinking ? 1 : 0;
        sinking = nowSinking;
        // Outside the fight the phase is -1, so that an id from another main state is not taken
        // for a salvo. A salvo too is counted in its first frame.
        const int nowPhase = jester->GetMainState().IsAttacking() ? FightPhase(*jester) : -1;
        salvos += nowPhase == CKdJmVisualState::SALVO && phase != CKdJmVisualState::SALVO ? 1 : 0;
        phase = nowPhase;
    }
    ASSERT_EQ(moves, 12) << "each move a new one, with its own swirl";
    // A salvo after one move in ten gives about one in twelve moves; the limit of 4 leaves room
    // for chance.
    EXPECT_LE(salvos, 4) << "at a tenth of his health nine moves in ten are followed by another";
}

TEST_F(KdJesterMaxTest, OneHitInThreeInterruptsTheFightAndALethalOneEndsTheSpecialMusic)
{
    // The recorder must be in the sub level before him, because he sends PlaySpecial on entering,
    // before any frame has run.
    auto* music = new CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    CTestJester* jester = AddJester();
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial"}));
    EXPECT_TRUE(CKdEnemy::GetSpecialMusic());
    Frames(3);
    int hits = 0;
    for (int hit = 0; hit < 9; ++hit)
    {
        ASSERT_TRUE(FramesUntil([&] { return !jester->IsInvisible(); }));
        // Back to 10 before each hit, so that each leaves exactly 9 and nine hits cannot add up to
        // his death.
        jester->SetHealth(10);
        jester->GetActor().OnDamage(1.0f, nullptr, nullptr);
        EXPECT_EQ(jester->GetHealth(), 9) << "every hit that reaches him costs health";
        if (jester->GetMainState().IsHit())
        {
            ++hits;
            // After the hit reaction a new fight, which begins with a move.
            ASSERT_TRUE(FramesUntil([&] { return jester->GetMainState().IsAttacking(); }));
        }
    }
    // Nine hits give three interruptions on average. The bounds ask just that some hits interrupt
    // him and some do not.
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 9);
    EXPECT_EQ(CKdEnemy::GetAttackCounter(), 0);

    // Frozen, nothing reaches him.
    auto* body = dynamic_cast<CKdEnemyBody*>(&jester->GetActor());
    ASSERT_NE(body, nullptr);
    body->Freeze();
    // Called on the jester himself instead of his body, so he must refuse the damage on his own
    // account. 20 would otherwise kill him at 9.
    jester->OnDamage(20.0f, nullptr, nullptr);
    EXPECT_EQ(jester->GetHealth(), 9);
    body->UnFreeze();
    ASSERT_TRUE(FramesUntil([&] { return !jester->IsInvisible(); }));
    jester->GetActor().OnDamage(20.0f, nullptr, nullptr);
    EXPECT_TRUE(jester->IsDead());
    EXPECT_EQ(jester->GetSoundFileName(), "Mxin0004.wav");
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic());
    EXPECT_EQ(music->m_Commands.back(), "PlayAmbient");
}

// A move cut short under the floor does not leave him there, nor out of reach.
TEST_F(KdJesterMaxTest, AHitUnderTheFloorBringsHimUpAtHisPlace)
{
    SetPlaces({FAR_PLACE});
    CTestJester* jester = AddJester();
    ASSERT_TRUE(FramesUntil([&] { return jester->GetPosition().Y < JESTER_AT.Y; }));
    // Called on the main state directly, because a hit by damage interrupts him in one case out of
    // three and this test needs it to happen.
    jester->GetMainState().OnHit();
    EXPECT_TRUE(jester->GetMainState().IsHit());
    // He was still on his way down and had chosen no new place, so his current one is the start.
    EXPECT_TRUE(SamePlace(jester->GetPosition(), JESTER_AT));
    EXPECT_FALSE(jester->IsInvisible());
}

TEST_F(KdJesterMaxTest, ADisabledJesterLeavesTheMusicUntilHeIsEnabled)
{
    auto* music = new CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    CTestJester* jester = AddJester(false);
    EXPECT_TRUE(music->m_Commands.empty());
    // Commands are known in any letter case, and switch his body with him.
    jester->OnCommand("Enable", nullptr, CWSArgs());
    EXPECT_TRUE(jester->GetEnabled());
    EXPECT_TRUE(jester->GetActor().GetEnabled());
    // Enabling him again must send no second PlaySpecial, which the exact list of commands below
    // would show.
    jester->OnCommand("enable", nullptr, CWSArgs());
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial"}));
    jester->OnCommand("DISABLE", nullptr, CWSArgs());
    EXPECT_EQ(music->m_Commands, (std::vector<std::string>{"PlaySpecial", "PlayAmbient"}));
    EXPECT_FALSE(jester->GetEnabled());
    EXPECT_FALSE(jester->GetActor().GetEnabled());
}
} // namespace

// The enemies' settings records: the kind's file, the difficulty's section, the keys'
// defaults and conversions, the salvo draw and the checks of the shoot record.
#include "KdEnemyInfo.h"
#include "KdEnemyTest.h"

#include "ZephApplication.h"
#include "ZephGame.h"

#include "crt/Rand.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using KdEnemyInfoTest = kd_enemy_test::CKdEnemyTest;
using testing::HasSubstr;

TEST_F(KdEnemyInfoTest, WithoutASettingsFileEveryRecordTakesItsDefaults)
{
    // Each record is built from the kind's name alone and reads its settings in the constructor,
    // so a test has to write the ini before it makes the record.
    const CKdEnemyInfo enemy("plant");
    EXPECT_EQ(enemy.GetFileName(), ".\\Settings\\plant.ini");
    EXPECT_EQ(enemy.m_Health, 5);
    EXPECT_EQ(enemy.m_AttackRange, 100.0f);
    EXPECT_EQ(enemy.m_TimeToRememberVisual, 2000);
    EXPECT_EQ(enemy.m_HitMotionFactor, 1.0f);
    EXPECT_EQ(enemy.m_PlayerScore, 0);
    // In radians: 9.424778 is three times pi, one and a half turns per second. The view angle
    // below is pi, half a turn.
    EXPECT_FLOAT_EQ(enemy.m_RotationPerSec, 9.424778f);
    const CKdStandInfo stand("plant");
    EXPECT_EQ(stand.m_SenseRange, 50.0f);
    EXPECT_EQ(stand.m_VisualRange, 250.0f);
    EXPECT_FLOAT_EQ(stand.m_ViewAngle, 3.1415927f);
    const CKdShootInfo shoot("plant");
    EXPECT_EQ(shoot.m_DrawPart, 0.5f);
    EXPECT_EQ(shoot.m_BulletDeviation, 0.05f);
    EXPECT_EQ(shoot.m_WaitAfterSalvo, 2000);
    EXPECT_EQ(shoot.m_WaitBetweenShots, 2000);
    EXPECT_EQ(CKdTouchInfo("plant").m_Damage, 1.0f);
    // The missing keys are written back under the difficulty's section.
    EXPECT_THAT(m_Game.ReadFile(PLANT_INI).value_or(""), HasSubstr("[Normal]"));
    EXPECT_THAT(m_Game.ReadFile(PLANT_INI).value_or(""), HasSubstr("TimeToRememberVisual="));
}

TEST_F(KdEnemyInfoTest, SecondsBecomeWholeMillisecondsAndFloatsKeepTheirFractions)
{
    // Times stand in the file as seconds and in the record as milliseconds: 0.5 gives 500 and 1.25
    // gives 1250. A whole-number read of the range would lose the half of 100.5.
    WritePlantIni("[Normal]\nTimeToRememberVisual=0.5\nWaitTimeBetweenShots=1.25\n"
                  "AttackRange=100.5\nHealth=7\n[Hard]\nHealth=9\n");
    const CKdEnemyInfo enemy("plant");
    EXPECT_EQ(enemy.m_TimeToRememberVisual, 500);
    EXPECT_EQ(enemy.m_AttackRange, 100.5f);
    EXPECT_EQ(enemy.m_Health, 7);
    EXPECT_EQ(CKdShootInfo("plant").m_WaitBetweenShots, 1250);
    // Level 1 reads [Normal] and level 2 reads [Hard]. The level is looked at while a record is
    // made, hence the new record.
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 2;
    EXPECT_EQ(CKdEnemyInfo("plant").m_Health, 9);
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 1;
}

// Level designers' numbers beyond what a life time or an int holds never overflow.
TEST_F(KdEnemyInfoTest, TimesAndAveragesBeyondTheirRangeStayInIt)
{
    // 1e30 seconds is held at 1000000000 ms, while the negative time and the nan both end as 0. A
    // nan fails every ordered comparison, so a plain range check would let it through to the int
    // conversion. The average is the lowest int, from which not even 1 can be subtracted.
    WritePlantIni("[Normal]\nTimeToRememberVisual=1e30\nWaitTimeAfterSalvo=-1e30\nWaitTimeBetweenShots=nan\n"
                  "AverageShotsPerSalvo=-2147483648\n");
    EXPECT_EQ(CKdEnemyInfo("plant").m_TimeToRememberVisual, 1000000000);
    const CKdShootInfo shoot("plant");
    EXPECT_EQ(shoot.m_WaitAfterSalvo, 0) << "negative, reported";
    EXPECT_EQ(shoot.m_WaitBetweenShots, 0);
    // The salvo is a random draw, so only a bound can be checked here.
    EXPECT_LE(shoot.m_ShotsPerSalvo, 1);
    WritePlantIni("[Normal]\nAverageShotsPerSalvo=2147483647\n");
    EXPECT_GE(CKdShootInfo("plant").m_ShotsPerSalvo, 1);
}

TEST_F(KdEnemyInfoTest, TheShotsPerSalvoAreDrawnOnceFromTheAverage)
{
    struct Row
    {
        int m_Average;
        // Exactly the values that the draws must give: none may be missing and no other may turn
        // up.
        std::set<int> m_Drawn;
    };
    // An average of 3 draws 1 or 2 but not 3; averages of 1 and 2 leave only 1.
    const Row rows[] = {{1, {1}}, {2, {1}}, {3, {1, 2}}};
    for (const Row& row : rows)
    {
        WritePlantIni("[Normal]\nAverageShotsPerSalvo=" + std::to_string(row.m_Average) + "\n");
        std::set<int> drawn;
        // The draw happens in the constructor, so 40 records are 40 draws. At even odds, one of
        // two values would be missed about once in 2^39 runs.
        for (int enemy = 0; enemy < 40; ++enemy)
            drawn.insert(CKdShootInfo("plant").m_ShotsPerSalvo);
        EXPECT_EQ(drawn, row.m_Drawn) << row.m_Average;
    }
}

TEST_F(KdEnemyInfoTest, AnUnknownDifficultyFails)
{
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 3;
    // The text joins the failed expression, "false", and its message. No section belongs to level
    // 3, and the constructor fails instead of falling back to another one.
    EXPECT_EQ(AssertionMessage([] { CKdEnemyInfo("plant"); }), "false: unknown difficulty level");
    CZephApplication::Instance()->GetGame()->m_DifficultyLevel = 1;
}

TEST_F(KdEnemyInfoTest, ShootSettingsOutsideTheirRangeAreReportedAndMended)
{
    // The draw part is a fraction of the motion, held between 0 and 1: 1.5 becomes 1 here and -0.5
    // becomes 0 below. Each bad key gets its own line in the error log.
    WritePlantIni("[Normal]\nDrawMotionPart=1.5\nWaitTimeAfterSalvo=-1\n");
    const CKdShootInfo shoot("plant");
    EXPECT_EQ(shoot.m_DrawPart, 1.0f);
    EXPECT_EQ(shoot.m_WaitAfterSalvo, 0);
    EXPECT_THAT(ErrorLog(), HasSubstr("plant: ShootInfo contains invalid draw motion part"));
    EXPECT_THAT(ErrorLog(), HasSubstr("plant: a negative wait time is taken as 0"));
    WritePlantIni("[Normal]\nDrawMotionPart=-0.5\n");
    EXPECT_EQ(CKdShootInfo("plant").m_DrawPart, 0.0f);
}
} // namespace

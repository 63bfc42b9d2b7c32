/*
 * Checks the player input record on its own: the angles, with pitch in X, heading in Y and roll in
 * Z, and the movement with the flags beside it. Each test works on a fresh record, and
 * ExpectVector compares whole vectors part by part.
 */
#include "KdPlayerInput.h"
#include "KdTest.h"

#include <memory>
#include <numbers>
#include <vector>

namespace
{
using KdPlayerInputTest = CKdTest;

constexpr float PI = std::numbers::pi_v<float>;

void ExpectVector(const kyVec3d& a_Actual, float a_X, float a_Y, float a_Z)
{
    EXPECT_FLOAT_EQ(a_Actual.X, a_X);
    EXPECT_FLOAT_EQ(a_Actual.Y, a_Y);
    EXPECT_FLOAT_EQ(a_Actual.Z, a_Z);
}
} // namespace

TEST_F(KdPlayerInputTest, HeadingsFromTheClockAndTurns)
{
    CKdPlayerInput input;
    // One hour on the clock is a turn of -PI/6, so 3 gives -PI/2. Twelve gives -2 PI and is not
    // wrapped to 0.
    const std::vector<std::pair<float, float>> clock = {
        {3.0f, -PI / 2.0f}, {0.0f, 0.0f}, {12.0f, -2.0f * PI}, {6.0f, -PI}};
    for (const auto& [hours, heading] : clock)
    {
        input.SetHeadingFromClock(hours);
        EXPECT_FLOAT_EQ(input.GetAngles().Y, heading) << hours;
    }
    // The turn is added to the heading the last entry left, -PI for 6, so the order of the table
    // matters.
    input.AddHeading(0.5f);
    EXPECT_FLOAT_EQ(input.GetAngles().Y, 0.5f - PI);
}

TEST_F(KdPlayerInputTest, SettingTheAnglesClearsTheActionsAndTheRollWins)
{
    CKdPlayerInput input;
    input.SetMovement(kyVec3d{1.0f, 0.0f, -1.0f});
    input.SetAngles(0.25f, kyVec3d{0.1f, 0.2f, 0.3f});
    // The separate roll of 0.25 replaces the vector's own Z of 0.3.
    ExpectVector(input.GetAngles(), 0.1f, 0.2f, 0.25f);
    ExpectVector(input.GetMovement(), 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(input.IsMoving());
    EXPECT_FALSE(input.WantsToJump());
    EXPECT_FALSE(input.IsStrafing());

    input.SetRoll(-1.0f);
    ExpectVector(input.GetAngles(), 0.1f, 0.2f, -1.0f);
    input.DoOnUpright();
    EXPECT_FLOAT_EQ(input.GetAngles().X, 0.1f) << "no pitch lock";
}

TEST_F(KdPlayerInputTest, ResetAndCloneGiveIndependentRecords)
{
    CKdPlayerInput input;
    input.SetViewAngles(kyVec3d{0.1f, 0.2f, 0.3f});
    input.SetMovement(kyVec3d{-1.0f, 0.0f, 0.0f});

    const std::unique_ptr<CZephPlayerInput> clone(input.Clone());
    ASSERT_NE(dynamic_cast<CKdPlayerInput*>(clone.get()), nullptr);
    ExpectVector(clone->GetAngles(), 0.1f, 0.2f, 0.3f);
    ExpectVector(clone->GetMovement(), -1.0f, 0.0f, 0.0f);

    // Changes to the clone must not reach its source. The last check of the test covers the other
    // direction: the clone keeps its heading of 0.2 + 1.0 after the source is reset.
    clone->AddHeading(1.0f);
    clone->SetRoll(0.0f);
    ExpectVector(input.GetAngles(), 0.1f, 0.2f, 0.3f);
    ExpectVector(input.GetMovement(), -1.0f, 0.0f, 0.0f);

    EXPECT_FALSE(input.Reset());
    ExpectVector(input.GetAngles(), 0.0f, 0.0f, 0.0f);
    ExpectVector(input.GetMovement(), 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(input.UseSecondSpeeds());
    EXPECT_FALSE(input.WantsToJump());
    EXPECT_FALSE(input.IsMoving());
    EXPECT_FALSE(input.IsStrafing());
    ExpectVector(clone->GetAngles(), 0.1f, 1.2f, 0.0f);
}

// The look-at transform: its axes for ordinary, vertical and degenerate directions.
#include "WexMath.h"

#include <gtest/gtest.h>

namespace
{
// Rotation is indexed row first, so one axis is gathered from the same position in all three rows.
// The tests read column 0 as right, 1 as up and 2 as back.
kyVec3d Column(const kyXForm3d& a_M, int a_Column)
{
    return {a_M.Rotation[0][a_Column], a_M.Rotation[1][a_Column], a_M.Rotation[2][a_Column]};
}

void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const char* a_What)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, 1e-5f) << a_What;
}
} // namespace

TEST(WexLookAtXForm, AxesFollowTheDirectionFromTargetToSource)
{
    // Back is the unit vector from target to source: a target at (3, 0, 0) seen from the origin
    // gives (-1, 0, 0). Right is world Y crossed with back, here (0, 0, 1), and up is back crossed
    // with right. For a vertical direction that first product is zero, so the table expects +X as
    // up instead. A zero distance gives the same axes as a target straight above.
    struct Case
    {
        const char* Name;
        kyVec3d Source, Target;
        kyVec3d Right, Up, Back;
    } cases[] = {
        {"level, target ahead along -Z", {0, 0, 0}, {0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"level, target along +X", {0, 0, 0}, {3, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"target straight below", {0, 10, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"target straight above", {0, 0, 0}, {0, 4, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {"source on the target", {5, 6, 7}, {5, 6, 7}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        kyXForm3d m;
        WexLookAtXForm(c.Source, c.Target, m);
        ExpectNear(Column(m, 0), c.Right, "right");
        ExpectNear(Column(m, 1), c.Up, "up");
        ExpectNear(Column(m, 2), c.Back, "back");
        // The translation is the source itself, neither negated nor rotated: the transform places
        // the viewer in the world.
        ExpectNear(m.Translation, c.Source, "translation");
    }
}

// The offset (-0.04, 0, 0.04) is level, so plain normalising would give a back axis with Y = 0.
// Expecting nearly -1 shows that a distance of about 0.057 already counts as degenerate.
TEST(WexLookAtXForm, ASourceCloseToTheTargetLooksDown)
{
    kyXForm3d m;
    WexLookAtXForm({5, 6, 7}, {5.04f, 6, 6.96f}, m);
    const kyVec3d back = Column(m, 2);
    EXPECT_LT(back.Y, -0.99f);
    EXPECT_NEAR(kyVec3d_Length(&back), 1.0f, 1e-5f);
}

TEST(WexLookAtXForm, AnObliqueDirectionGivesAnOrthonormalBasis)
{
    const kyVec3d source = {1, 2, 3};
    const kyVec3d target = {-4, 7, 11};
    kyXForm3d m;
    WexLookAtXForm(source, target, m);
    kyVec3d back;
    kyVec3d_Subtract(&source, &target, &back);
    kyVec3d_Normalize(&back);
    ExpectNear(Column(m, 2), back, "back");
    const kyVec3d right = Column(m, 0);
    const kyVec3d up = Column(m, 1);
    EXPECT_NEAR(right.Y, 0.0f, 1e-6f); // the right axis stays level
    EXPECT_GT(up.Y, 0.0f);
    for (const kyVec3d& axis : {right, up})
    {
        EXPECT_NEAR(kyVec3d_Length(&axis), 1.0f, 1e-5f);
        EXPECT_NEAR(kyVec3d_DotProduct(&axis, &back), 0.0f, 1e-5f);
    }
    EXPECT_NEAR(kyVec3d_DotProduct(&right, &up), 0.0f, 1e-5f);
}

/*
 * Checks the vector, matrix, quaternion and box routines against results worked out by hand or
 * reached by a second route. The three ExpectNear overloads compare component by component within
 * TOLERANCE, and the matrix one passes its translation on to the vector one. SomeTransform
 * supplies a general matrix where an identity or a single turn could hide a wrong order or sign.
 * The tests share no changing state, but inside a test later calls often reuse variables that
 * earlier calls wrote, so the order of lines matters there.
 */
#include "Engine/kyExtBox.h"
#include "Engine/kyQuaternion.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float HALF_TURN = std::numbers::pi_v<float>;
constexpr float QUARTER_TURN = HALF_TURN / 2;
// An absolute bound, not a relative one. Floats near 16, among the larger values compared with it,
// already lie about 2e-6 apart, so much larger inputs would leave no room for rounding.
constexpr float TOLERANCE = 1e-5f;

void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE);
}

// Signs count here: q and -q describe the same rotation but fail this comparison, so a test that
// can get either one has to settle the sign first.
void ExpectNear(const kyQuaternion& a_Actual, const kyQuaternion& a_Expected)
{
    EXPECT_NEAR(a_Actual.W, a_Expected.W, TOLERANCE);
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE);
}

void ExpectNear(const kyXForm3d& a_Actual, const kyXForm3d& a_Expected)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(a_Actual.Rotation[row][column], a_Expected.Rotation[row][column], TOLERANCE)
                << row << "," << column;
    ExpectNear(a_Actual.Translation, a_Expected.Translation);
}

// Rotation is indexed row first, so a column, which is where the matrix sends one of the axes, has
// to be gathered from three rows.
kyVec3d Column(const kyXForm3d& a_M, int a_Column)
{
    return {a_M.Rotation[0][a_Column], a_M.Rotation[1][a_Column], a_M.Rotation[2][a_Column]};
}

// A transform with every kind of part: turned about all three axes and moved.
kyXForm3d SomeTransform()
{
    kyXForm3d m;
    // m is uninitialised until this call, so the Set has to come first; the Rotate and Translate
    // calls build on what is already there.
    kyXForm3d_SetXRotation(&m, 0.3f);
    kyXForm3d_RotateY(&m, -1.1f);
    kyXForm3d_RotateZ(&m, 2.0f);
    kyXForm3d_Translate(&m, 1, -2, 3);
    return m;
}

TEST(Vec3d, NormalizeReturnsTheFormerLength)
{
    kyVec3d v = {3, 0, 4};
    EXPECT_FLOAT_EQ(kyVec3d_Normalize(&v), 5.0f);
    ExpectNear(v, {0.6f, 0, 0.8f});

    // Dividing by the length would give NaN here, and NaN fails EXPECT_NEAR. The zero vector has
    // to stay as it is and report a length of exactly 0.
    kyVec3d zero = {0, 0, 0};
    EXPECT_EQ(kyVec3d_Normalize(&zero), 0.0f);
    ExpectNear(zero, {0, 0, 0});
}

TEST(Vec3d, ArithmeticAllowsTheResultToBeAnInput)
{
    kyVec3d a = {1, 2, 3};
    const kyVec3d b = {4, 5, 6};
    // The result overwrites the first operand. Storing X = -3 before computing Y would give 3*4 -
    // (-3)*6 = 30 instead of 3*4 - 1*6 = 6, so the inputs must be read before anything is written.
    kyVec3d_CrossProduct(&a, &b, &a);
    ExpectNear(a, {-3, 6, -3});
    // a + 2 * b, again written over a: -3 + 8 = 5, 6 + 10 = 16, -3 + 12 = 9. The dot product below
    // uses this new a.
    kyVec3d_AddScaled(&a, 2, &b, &a);
    ExpectNear(a, {5, 16, 9});
    EXPECT_FLOAT_EQ(kyVec3d_DotProduct(&a, &b), 20 + 80 + 54);
    EXPECT_FLOAT_EQ(kyVec3d_Distance(&b, &b), 0);
    // A tolerance of 0 still accepts equal vectors, so the comparison has to include its limit.
    // The X values below differ by 0.05, between the two tolerances tried.
    EXPECT_TRUE(kyVec3d_Compare(&b, &b, 0));
    const kyVec3d near = {4.05f, 5, 6};
    EXPECT_TRUE(kyVec3d_Compare(&b, &near, 0.1f));
    EXPECT_FALSE(kyVec3d_Compare(&b, &near, 0.01f));
}

TEST(XForm3d, QuarterTurnAboutYMovesXToMinusZ)
{
    kyXForm3d m;
    kyXForm3d_SetTranslation(&m, 1, 0, 0);
    // The rotation is applied after what the matrix already does, so it swings the position round
    // the origin as well: (1, 0, 0) goes to (0, 0, -1).
    kyXForm3d_RotateY(&m, QUARTER_TURN);
    ExpectNear(m.Translation, {0, 0, -1});

    kyVec3d forward, left, up;
    kyXForm3d_GetForward(&m, &forward);
    kyXForm3d_GetLeft(&m, &left);
    kyXForm3d_GetUp(&m, &up);
    // Forward is the third column negated and left is the first column negated, while up is the
    // second column as it stands. After this turn the first column is (0, 0, -1) and the third is
    // (1, 0, 0).
    ExpectNear(forward, {-1, 0, 0});
    ExpectNear(left, {0, 0, 1});
    ExpectNear(up, {0, 1, 0});
}

TEST(XForm3d, MultiplyAndInverseMayWriteIntoAnInput)
{
    const kyXForm3d a = SomeTransform();
    kyXForm3d b;
    kyXForm3d_SetZRotation(&b, 0.7f);
    kyXForm3d_Translate(&b, 5, 0, -1);

    // Copies, so that a and b stay intact for the reference product and each aliased call
    // overwrites only its own operand.
    kyXForm3d product, intoFirst = a, intoSecond = b;
    kyXForm3d_Multiply(&a, &b, &product);
    kyXForm3d_Multiply(&intoFirst, &b, &intoFirst);
    kyXForm3d_Multiply(&a, &intoSecond, &intoSecond);
    ExpectNear(intoFirst, product);
    ExpectNear(intoSecond, product);

    // b is applied first.
    const kyVec3d p = {0.5f, 1.5f, -2};
    kyVec3d viaProduct, viaSteps;
    kyXForm3d_Transform(&product, &p, &viaProduct);
    kyXForm3d_Transform(&b, &p, &viaSteps);
    kyXForm3d_Transform(&a, &viaSteps, &viaSteps);
    ExpectNear(viaProduct, viaSteps);

    // Both the inverse and its source are the same object here; product itself stays intact
    // because the next multiplication needs it.
    kyXForm3d inverse = product, identity, unit;
    kyXForm3d_GetInverse(&inverse, &inverse);
    kyXForm3d_Multiply(&inverse, &product, &identity);
    kyXForm3d_SetIdentity(&unit);
    ExpectNear(identity, unit);

    kyVec3d back;
    // Undoes the product on a point without building the inverse matrix, so it has to remove the
    // translation before turning back.
    kyXForm3d_InverseTransform(&product, &viaProduct, &back);
    ExpectNear(back, p);
}

TEST(XForm3d, EulerAnglesGiveBackSingleTurns)
{
    // Pairs a setter with the angle it gets and the three angles that should be read back from the
    // matrix.
    struct Case
    {
        void (*Set)(kyXForm3d*, float);
        float Radians;
        kyVec3d Angles;
    };
    // 2.5 and -3.0 lie beyond a quarter turn, where an arcsine alone would fold them back, so X
    // and Z need the full circle. The last case sits on the edge for Y, where turns about X and Z
    // can no longer be told apart.
    const Case cases[] = {
        {kyXForm3d_SetXRotation, 2.5f, {2.5f, 0, 0}},
        {kyXForm3d_SetYRotation, -1.2f, {0, -1.2f, 0}},
        {kyXForm3d_SetZRotation, -3.0f, {0, 0, -3.0f}},
        {kyXForm3d_SetYRotation, QUARTER_TURN, {0, QUARTER_TURN, 0}},
    };
    for (const Case& c : cases)
    {
        kyXForm3d m;
        c.Set(&m, c.Radians);
        kyVec3d angles;
        kyXForm3d_GetEulerAngles(&m, &angles);
        ExpectNear(angles, c.Angles);
    }

    // At +90 degrees about Y, X comes from the second row and Z is 0.
    kyXForm3d m;
    kyXForm3d_SetYRotation(&m, QUARTER_TURN);
    kyXForm3d_RotateX(&m, 0.5f);
    kyVec3d angles;
    kyXForm3d_GetEulerAngles(&m, &angles);
    EXPECT_EQ(angles.Z, 0.0f);
    EXPECT_FLOAT_EQ(angles.X, -std::atan2(m.Rotation[1][0], m.Rotation[1][1]));
}

TEST(XForm3d, OrthonormalizeMakesTheColumnsPerpendicular)
{
    kyXForm3d m = SomeTransform();
    // Kept so the end of the test can show that only the rotation part is repaired.
    const kyVec3d translation = m.Translation;
    m.Rotation[0][1] += 0.2f; // drift column 1 towards column 0
    m.Rotation[2][0] *= 1.3f;
    m.Rotation[1][2] -= 0.4f;
    kyXForm3d_Orthonormalize(&m);

    const kyVec3d columns[3] = {Column(m, 0), Column(m, 1), Column(m, 2)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(kyVec3d_Length(&columns[i]), 1, TOLERANCE);
        for (int j = i + 1; j < 3; ++j)
            EXPECT_NEAR(kyVec3d_DotProduct(&columns[i], &columns[j]), 0, TOLERANCE) << i << j;
    }
    // Unit length and right angles would also hold for a mirrored set of axes. The cross product
    // of the first two columns has to give the third, not its negative, which rules that out.
    kyVec3d rightCrossUp;
    kyVec3d_CrossProduct(&columns[0], &columns[1], &rightCrossUp);
    ExpectNear(rightCrossUp, columns[2]);
    ExpectNear(m.Translation, translation);
}

TEST(XForm3d, MirrorReflectsPositionAndAxes)
{
    kyXForm3d m;
    kyXForm3d_SetTranslation(&m, 1, 2, 3);
    const kyVec3d floorNormal = {0, 1, 0};
    kyXForm3d mirrored;
    // The plane is given by its normal and its distance from the origin along it, here Y = 0.5. A
    // height of 2 lies 1.5 above it and lands 1.5 below, at -1. Directions ignore the distance: up
    // flips, and forward, lying in the plane, is unchanged.
    kyXForm3d_Mirror(&m, &floorNormal, 0.5f, &mirrored);
    ExpectNear(mirrored.Translation, {1, -1, 3});
    kyVec3d up, forward;
    kyXForm3d_GetUp(&mirrored, &up);
    kyXForm3d_GetForward(&mirrored, &forward);
    ExpectNear(up, {0, -1, 0});
    ExpectNear(forward, {0, 0, -1});
}

TEST(XForm3d, TransformArrayAndSetFromLeftUpForward)
{
    const kyXForm3d m = SomeTransform();
    const kyVec3d source[2] = {{1, 0, 0}, {0, 2, 1}};
    kyVec3d dest[2];
    // The last argument counts vectors, not bytes. Each result has to match what the single-vector
    // call gives.
    kyXForm3d_TransformArray(&m, source, dest, 2);
    for (int i = 0; i < 2; ++i)
    {
        kyVec3d single;
        kyXForm3d_Transform(&m, &source[i], &single);
        ExpectNear(dest[i], single);
    }

    kyVec3d left, up, forward;
    kyXForm3d_GetLeft(&m, &left);
    kyXForm3d_GetUp(&m, &up);
    kyXForm3d_GetForward(&m, &forward);
    kyXForm3d rebuilt;
    // Left and forward come out of the getters as negated columns, so the rebuild has to negate
    // them again to arrive at the same matrix.
    kyXForm3d_SetFromLeftUpForward(&rebuilt, &left, &up, &forward);
    rebuilt.Translation = m.Translation;
    ExpectNear(rebuilt, m);
}

TEST(Quaternion, MatrixConversionsAgree)
{
    kyXForm3d identity;
    kyXForm3d_SetIdentity(&identity);
    kyQuaternion q;
    kyQuaternion_SetFromMatrix(&identity, &q);
    ExpectNear(q, {1, 0, 0, 0});

    kyXForm3d halfTurnX;
    // A half turn has W = cos(90 degrees) = 0, so a conversion that divides by W fails here and
    // another component has to lead.
    kyXForm3d_SetXRotation(&halfTurnX, HALF_TURN);
    kyQuaternion_SetFromMatrix(&halfTurnX, &q);
    ExpectNear(q, {0, 1, 0, 0});

    const kyVec3d axis = {0, 0.6f, 0.8f};
    // The trace of this turn's matrix is 1 + 2 * cos(2.5), about -0.6, so this also covers a
    // negative trace, now with an axis that is not a coordinate axis.
    kyQuaternion_SetFromAxisAngle(&q, &axis, 2.5f);
    kyXForm3d fromQuaternion;
    kyQuaternion_ToMatrix(&q, &fromQuaternion);
    kyQuaternion back;
    kyQuaternion_SetFromMatrix(&fromQuaternion, &back);
    // The matrix cannot tell q from -q. W is cos(1.25), about 0.32, well away from zero, so the
    // sign of back.W * q.W shows which of the two came back.
    const kyQuaternion negated = {-back.W, -back.X, -back.Y, -back.Z};
    ExpectNear(back.W * q.W >= 0 ? back : negated, q);

    // Same rotation sense as the transforms: a quarter turn about Y.
    const kyVec3d yAxis = {0, 1, 0};
    kyQuaternion_SetFromAxisAngle(&q, &yAxis, QUARTER_TURN);
    kyQuaternion_ToMatrix(&q, &fromQuaternion);
    kyXForm3d turn;
    kyXForm3d_SetYRotation(&turn, QUARTER_TURN);
    ExpectNear(fromQuaternion, turn);
}

TEST(Quaternion, ProductComposesTurns)
{
    const kyVec3d xAxis = {1, 0, 0}, zAxis = {0, 0, 1};
    kyQuaternion aboutX, aboutZ, product;
    kyQuaternion_SetFromAxisAngle(&aboutX, &xAxis, 0.4f);
    kyQuaternion_SetFromAxisAngle(&aboutZ, &zAxis, 1.3f);
    // The right-hand factor turns first, as with the matrices: this is X, then Z, matching
    // SetXRotation followed by RotateZ below.
    kyQuaternion_Multiply(&aboutZ, &aboutX, &product);
    kyQuaternion_Multiply(&aboutZ, &aboutX, &aboutZ); // into an input
    ExpectNear(aboutZ, product);

    kyXForm3d viaQuaternion, viaMatrices;
    kyQuaternion_ToMatrix(&product, &viaQuaternion);
    kyXForm3d_SetXRotation(&viaMatrices, 0.4f);
    kyXForm3d_RotateZ(&viaMatrices, 1.3f);
    ExpectNear(viaQuaternion, viaMatrices);
}

TEST(Quaternion, AxisAngleAndNormalize)
{
    kyQuaternion identity;
    kyQuaternion_SetIdentity(&identity);
    // Filled with values that cannot be the answer, so the zeros checked below prove that the
    // outputs are written even when the call returns false for a rotation without an axis.
    kyVec3d axis = {9, 9, 9};
    float radians = 9;
    EXPECT_FALSE(kyQuaternion_GetAxisAngle(&identity, &axis, &radians));
    ExpectNear(axis, {0, 0, 0});
    EXPECT_EQ(radians, 0);

    const kyVec3d yAxis = {0, 1, 0};
    kyQuaternion q;
    kyQuaternion_SetFromAxisAngle(&q, &yAxis, 1.0f);
    EXPECT_TRUE(kyQuaternion_GetAxisAngle(&q, &axis, &radians));
    ExpectNear(axis, yAxis);
    EXPECT_NEAR(radians, 1.0f, TOLERANCE);

    // The order is W, X, Y, Z, so this is Y = 3 and Z = 4 with length 5.
    kyQuaternion scaled = {0, 0, 3, 4};
    EXPECT_FLOAT_EQ(kyQuaternion_Normalize(&scaled), 5);
    ExpectNear(scaled, {0, 0, 0.6f, 0.8f});
    // Too short to normalize: the call returns 0 and leaves the components alone instead of
    // scaling up rounding noise.
    kyQuaternion tiny = {0, 0, 0, 1e-7f};
    EXPECT_EQ(kyQuaternion_Normalize(&tiny), 0);
    EXPECT_EQ(tiny.Z, 1e-7f);
}

TEST(Quaternion, SlerpTakesTheShorterArc)
{
    const kyVec3d axis = {0.6f, 0, 0.8f};
    kyQuaternion q, minusQ, result;
    kyQuaternion_SetFromAxisAngle(&q, &axis, 1.0f);
    // q and minusQ are the same rotation at opposite ends of the sphere. Taking the shorter arc
    // flips the end point, after which both ends coincide and the sine in the usual slerp weights
    // is zero, so that case needs its own handling. Even t = 1 gives q, not minusQ.
    kyQuaternion_Scale(&q, -1, &minusQ);
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        kyQuaternion_Slerp(&q, &minusQ, t, &result);
        ExpectNear(result, q);
    }

    // Halfway between the identity and a turn by 2 is the turn by 1.
    kyQuaternion identity, full, half;
    kyQuaternion_SetIdentity(&identity);
    // A quaternion holds half the angle: the ends lie 1 radian apart, and halfway is 0.5, the half
    // angle of a turn by 1.
    kyQuaternion_SetFromAxisAngle(&full, &axis, 2.0f);
    kyQuaternion_SetFromAxisAngle(&half, &axis, 1.0f);
    kyQuaternion_Slerp(&identity, &full, 0.5f, &result);
    ExpectNear(result, half);
}

TEST(Quaternion, SlerpDirectBetweenOppositesPassesThePerpendicular)
{
    const kyQuaternion q = {0.5f, 0.5f, 0.5f, 0.5f};
    kyQuaternion minusQ, result;
    kyQuaternion_Scale(&q, -1, &minusQ);
    kyQuaternion_SlerpDirect(&q, &minusQ, 1.0f, &result);
    // Between exact opposites no single arc is defined, so a perpendicular quaternion sets the
    // direction. Its dot product with q is W*Z - X*Y + Y*X - Z*W = 0, and t = 1 arrives at it, not
    // at minusQ.
    ExpectNear(result, {q.Z, -q.Y, q.X, -q.W});
    kyQuaternion_SlerpDirect(&q, &minusQ, 0.0f, &result);
    ExpectNear(result, q);

    kyQuaternion identity, turn;
    kyQuaternion_SetIdentity(&identity);
    const kyVec3d axis = {1, 0, 0};
    kyQuaternion_SetFromAxisAngle(&turn, &axis, 1.0f);
    // Ends that are not opposite are met exactly, so t = 1 gives the second one.
    kyQuaternion_SlerpDirect(&identity, &turn, 1.0f, &result);
    ExpectNear(result, turn);
}

TEST(Quaternion, LnAndExpAreInverse)
{
    const kyVec3d axis = {0, 0.6f, -0.8f};
    kyQuaternion q, logarithm, back;
    kyQuaternion_SetFromAxisAngle(&q, &axis, 1.4f);
    kyQuaternion_Ln(&q, &logarithm);
    // The logarithm has W = 0 and the axis times half the angle: 1.4 / 2 = 0.7.
    ExpectNear(logarithm, {0, 0, 0.6f * 0.7f, -0.8f * 0.7f});
    kyQuaternion_Exp(&logarithm, &back);
    ExpectNear(back, q);

    kyQuaternion identity, zero;
    kyQuaternion_SetIdentity(&identity);
    // The identity has no axis and the sine of its half angle is 0, so dividing by that sine has
    // to be avoided.
    kyQuaternion_Ln(&identity, &zero);
    ExpectNear(zero, {0, 0, 0, 0});
}

TEST(ExtBox, SetOrdersTheCornersAndTranslates)
{
    kyExtBox box;
    // The corners are sorted per component: X arrives as 4 and -4 and is swapped, Y is already in
    // order, and equal Z values give a flat box.
    kyExtBox_Set(&box, 4, 1, 2, -4, 3, 2);
    ExpectNear(box.Min, {-4, 1, 2});
    ExpectNear(box.Max, {4, 3, 2});
    // Min becomes (-3, 2, 3) and Max (5, 4, 3), whose midpoint is (1, 3, 3).
    kyExtBox_Translate(&box, 1, 1, 1);
    kyVec3d center;
    kyExtBox_GetCenter(&box, &center);
    ExpectNear(center, {1, 3, 3});
}

TEST(ExtBox, RayCollisionReportsTheFaceEntered)
{
    kyExtBox box;
    kyExtBox_Set(&box, -1, -1, -1, 1, 1, 1);
    struct Case
    {
        kyVec3d Start, End;
        bool Hit;
        float T;
        kyVec3d Normal;
    };
    // T is the fraction of the way from Start to End. From Y = 5 to -5 the top face at 1 is
    // reached after 4 of 10 units, so 0.4. In the edge case X and Y both give 2 / 4 = 0.5, and the
    // X face wins the tie.
    const Case cases[] = {
        {{-3, 0, 0}, {-1, 0, 0}, true, 1.0f, {-1, 0, 0}},    // ends exactly on the face
        {{0, 5, 0}, {0, -5, 0}, true, 0.4f, {0, 1, 0}},      // from above
        {{0, 0, -3}, {0, 0, 3}, true, 1.0f / 3, {0, 0, -1}}, // from behind
        {{-3, -3, 0}, {1, 1, 0}, true, 0.5f, {-1, 0, 0}},    // through the edge: X before Y
        {{-3, 1, 0}, {3, 1, 0}, true, 1.0f / 3, {-1, 0, 0}}, // along the top face: only X counts
        {{0, 1, -3}, {0, 1, 3}, true, 1.0f / 3, {0, 0, -1}}, // in the plane Y = 1: Y is not tested
        {{0, 0, 0}, {5, 0, 0}, false, 0, {}},                // starts inside
        {{-3, 2, 0}, {3, 2, 0}, false, 0, {}},               // passes above
    };
    for (const Case& c : cases)
    {
        // A value no hit can produce, so a miss can be seen to leave t untouched.
        float t = -7;
        kyVec3d normal = {9, 9, 9};
        EXPECT_EQ(kyExtBox_RayCollision(&box, &c.Start, &c.End, &t, &normal), c.Hit);
        if (c.Hit)
        {
            EXPECT_NEAR(t, c.T, TOLERANCE);
            ExpectNear(normal, c.Normal);
        }
        else
        {
            EXPECT_EQ(t, -7);
        }
        // Both outputs are optional, and leaving them out must not change the answer.
        EXPECT_EQ(kyExtBox_RayCollision(&box, &c.Start, &c.End, nullptr, nullptr), c.Hit);
    }
}
} // namespace

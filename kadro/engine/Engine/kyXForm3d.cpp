/*
 * Builds, combines, inverts and takes apart rigid transforms. Products, point transforms and
 * inverses treat the rotation as a matrix that acts on column vectors, while the direction
 * functions read and write its columns as axes. The inverses rely on those columns being
 * perpendicular and of unit length, which orthonormalising restores after drift. Functions that
 * set a whole rotation also clear the translation, so a translation has to be set after them.
 */
#include "Engine/kyXForm3d.h"

#include <cmath>

namespace
{
kyVec3d GetColumn(const kyXForm3d* a_M, int a_Column)
{
    return {a_M->Rotation[0][a_Column], a_M->Rotation[1][a_Column], a_M->Rotation[2][a_Column]};
}

void SetColumn(kyXForm3d* a_M, int a_Column, const kyVec3d& a_V)
{
    a_M->Rotation[0][a_Column] = a_V.X;
    a_M->Rotation[1][a_Column] = a_V.Y;
    a_M->Rotation[2][a_Column] = a_V.Z;
}

kyVec3d Negated(kyVec3d a_V)
{
    kyVec3d_Negate(&a_V);
    return a_V;
}

void SetRotationRows(kyXForm3d* a_M, const kyVec3d& a_Row0, const kyVec3d& a_Row1, const kyVec3d& a_Row2)
{
    const kyVec3d rows[3] = {a_Row0, a_Row1, a_Row2};
    for (int row = 0; row < 3; ++row)
    {
        a_M->Rotation[row][0] = rows[row].X;
        a_M->Rotation[row][1] = rows[row].Y;
        a_M->Rotation[row][2] = rows[row].Z;
    }
    kyVec3d_SetZero(&a_M->Translation);
}

kyVec3d Reflect(const kyVec3d& a_Point, const kyVec3d* a_PlaneNormal, float a_PlaneDist)
{
    kyVec3d reflected;
    // The signed distance from the plane, which is right only for a normal of unit length.
    const float distance = kyVec3d_DotProduct(a_PlaneNormal, &a_Point) - a_PlaneDist;
    // Going back twice the distance lands on the other side: with normal (0, 1, 0) and plane
    // distance 1, the point (0, 3, 0) is 2 away and goes to (0, -1, 0).
    kyVec3d_AddScaled(&a_Point, -2.0f * distance, a_PlaneNormal, &reflected);
    return reflected;
}

// The direction a_Direction from a_Origin, reflected and renormalised.
kyVec3d ReflectDirection(const kyVec3d& a_Origin, const kyVec3d& a_ReflectedOrigin,
                         const kyVec3d& a_Direction, const kyVec3d* a_PlaneNormal, float a_PlaneDist)
{
    kyVec3d tip, result;
    // Reflect works on points, so a direction is reflected as the difference of two reflected
    // points; the shift from the plane's distance cancels out.
    kyVec3d_Add(&a_Origin, &a_Direction, &tip);
    const kyVec3d reflectedTip = Reflect(tip, a_PlaneNormal, a_PlaneDist);
    kyVec3d_Subtract(&reflectedTip, &a_ReflectedOrigin, &result);
    kyVec3d_Normalize(&result);
    return result;
}
} // namespace

void kyXForm3d_SetIdentity(kyXForm3d* a_M)
{
    SetRotationRows(a_M, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

void kyXForm3d_SetXRotation(kyXForm3d* a_M, float a_Radians)
{
    const float c = std::cos(a_Radians), s = std::sin(a_Radians);
    // A positive quarter turn takes the Y axis to Z.
    SetRotationRows(a_M, {1, 0, 0}, {0, c, -s}, {0, s, c});
}

void kyXForm3d_SetYRotation(kyXForm3d* a_M, float a_Radians)
{
    const float c = std::cos(a_Radians), s = std::sin(a_Radians);
    // A positive quarter turn takes the Z axis to X, hence the minus sign in the last row instead
    // of the first.
    SetRotationRows(a_M, {c, 0, s}, {0, 1, 0}, {-s, 0, c});
}

void kyXForm3d_SetZRotation(kyXForm3d* a_M, float a_Radians)
{
    const float c = std::cos(a_Radians), s = std::sin(a_Radians);
    // A positive quarter turn takes the X axis to Y.
    SetRotationRows(a_M, {c, -s, 0}, {s, c, 0}, {0, 0, 1});
}

void kyXForm3d_SetTranslation(kyXForm3d* a_M, float a_X, float a_Y, float a_Z)
{
    // Must come first, since it clears the translation.
    kyXForm3d_SetIdentity(a_M);
    kyVec3d_Set(&a_M->Translation, a_X, a_Y, a_Z);
}

void kyXForm3d_RotateX(kyXForm3d* a_M, float a_Radians)
{
    kyXForm3d turn;
    kyXForm3d_SetXRotation(&turn, a_Radians);
    kyXForm3d_Multiply(&turn, a_M, a_M);
}

void kyXForm3d_RotateY(kyXForm3d* a_M, float a_Radians)
{
    kyXForm3d turn;
    kyXForm3d_SetYRotation(&turn, a_Radians);
    kyXForm3d_Multiply(&turn, a_M, a_M);
}

void kyXForm3d_RotateZ(kyXForm3d* a_M, float a_Radians)
{
    kyXForm3d turn;
    kyXForm3d_SetZRotation(&turn, a_Radians);
    // With the turn on the left, a quarter turn moves a translation of (1, 0, 0) to (0, 1, 0).
    kyXForm3d_Multiply(&turn, a_M, a_M);
}

void kyXForm3d_Translate(kyXForm3d* a_M, float a_X, float a_Y, float a_Z)
{
    a_M->Translation.X += a_X;
    a_M->Translation.Y += a_Y;
    a_M->Translation.Z += a_Z;
}

void kyXForm3d_Multiply(const kyXForm3d* a_M1, const kyXForm3d* a_M2, kyXForm3d* a_MProduct)
{
    // Built in a local, because a_MProduct may be one of the inputs that are still being read.
    kyXForm3d product;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            product.Rotation[row][column] = a_M1->Rotation[row][0] * a_M2->Rotation[0][column] +
                                            a_M1->Rotation[row][1] * a_M2->Rotation[1][column] +
                                            a_M1->Rotation[row][2] * a_M2->Rotation[2][column];
    // M2's origin is a point to M1, so it is rotated and then shifted by M1's translation.
    kyXForm3d_Transform(a_M1, &a_M2->Translation, &product.Translation);
    *a_MProduct = product;
}

void kyXForm3d_Rotate(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result)
{
    const float(&r)[3][3] = a_M->Rotation;
    const kyVec3d v = *a_V;
    *a_Result = {r[0][0] * v.X + r[0][1] * v.Y + r[0][2] * v.Z, r[1][0] * v.X + r[1][1] * v.Y + r[1][2] * v.Z,
                 r[2][0] * v.X + r[2][1] * v.Y + r[2][2] * v.Z};
}

void kyXForm3d_Transform(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result)
{
    // a_Result may be a_V but not a_M's own Translation, which is still needed after a_Result is
    // written.
    kyXForm3d_Rotate(a_M, a_V, a_Result);
    kyVec3d_Add(a_Result, &a_M->Translation, a_Result);
}

void kyXForm3d_TransformArray(const kyXForm3d* a_M, const kyVec3d* a_Source, kyVec3d* a_Dest, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
        kyXForm3d_Transform(a_M, &a_Source[i], &a_Dest[i]);
}

void kyXForm3d_InverseTransform(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result)
{
    kyVec3d local;
    kyVec3d_Subtract(a_V, &a_M->Translation, &local);
    // The dot products with the columns apply the transposed rotation. For a quarter turn about Z
    // with translation (1, 0, 0), the point (1, 2, 0) gives the offset (0, 2, 0) and the result
    // (2, 0, 0).
    const kyVec3d axes[3] = {GetColumn(a_M, 0), GetColumn(a_M, 1), GetColumn(a_M, 2)};
    *a_Result = {kyVec3d_DotProduct(&axes[0], &local), kyVec3d_DotProduct(&axes[1], &local),
                 kyVec3d_DotProduct(&axes[2], &local)};
}

void kyXForm3d_GetInverse(const kyXForm3d* a_M, kyXForm3d* a_MInverse)
{
    kyXForm3d inverse;
    // The transpose undoes a rotation only while its columns are perpendicular unit vectors; a
    // scale would not be undone.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            inverse.Rotation[row][column] = a_M->Rotation[column][row];
    kyVec3d_SetZero(&inverse.Translation);
    kyXForm3d_Rotate(&inverse, &a_M->Translation, &inverse.Translation);
    // Solving q = R * p + t for p gives R^T * q - R^T * t, so the new translation is the turned
    // back old one, negated.
    kyVec3d_Negate(&inverse.Translation);
    *a_MInverse = inverse;
}

void kyXForm3d_Copy(const kyXForm3d* a_Source, kyXForm3d* a_Dest)
{
    *a_Dest = *a_Source;
}

void kyXForm3d_GetLeft(const kyXForm3d* a_M, kyVec3d* a_Left)
{
    *a_Left = Negated(GetColumn(a_M, 0));
}

void kyXForm3d_GetUp(const kyXForm3d* a_M, kyVec3d* a_Up)
{
    *a_Up = GetColumn(a_M, 1);
}

void kyXForm3d_GetForward(const kyXForm3d* a_M, kyVec3d* a_Forward)
{
    *a_Forward = Negated(GetColumn(a_M, 2));
}

void kyXForm3d_SetFromLeftUpForward(kyXForm3d* a_M, const kyVec3d* a_Left, const kyVec3d* a_Up,
                                    const kyVec3d* a_Forward)
{
    // The negations mirror those of GetLeft and GetForward, so directions read from a transform
    // rebuild the same rotation.
    SetColumn(a_M, 0, Negated(*a_Left));
    SetColumn(a_M, 1, *a_Up);
    SetColumn(a_M, 2, Negated(*a_Forward));
    kyVec3d_SetZero(&a_M->Translation);
}

void kyXForm3d_GetEulerAngles(const kyXForm3d* a_M, kyVec3d* a_Angles)
{
    const float(&m)[3][3] = a_M->Rotation;
    // Rounding can push the element slightly past 1, where asin would give NaN.
    const float s = std::fmax(-1.0f, std::fmin(1.0f, m[0][2]));
    a_Angles->Y = std::asin(s);
    // cos(asin(s)), exactly 0 at +-90 degrees where the float cosine of asin is not.
    const float cosY = std::sqrt(1.0f - s * s);
    if (cosY != 0.0f)
    {
        // The angles are those of RotX * RotY * RotZ, where the Z turn applies first. Both
        // arguments of each atan2 carry the factor cosY, which is positive here and so does not
        // change the angle.
        a_Angles->X = -std::atan2(m[1][2], m[2][2]);
        a_Angles->Z = -std::atan2(m[0][1], m[0][0]);
    }
    else
    {
        a_Angles->Z = 0.0f;
        a_Angles->X = -std::atan2(m[1][0], m[1][1]);
    }
}

void kyXForm3d_Orthonormalize(kyXForm3d* a_M)
{
    kyVec3d right = GetColumn(a_M, 0);
    kyVec3d up = GetColumn(a_M, 1);
    kyVec3d backwards;
    kyVec3d_Normalize(&right);
    // Removes the part of up that lies along right, which must already have unit length. With
    // right (1, 0, 0) and up (0.6, 0.8, 0), up becomes (0, 0.8, 0) and then (0, 1, 0).
    kyVec3d_AddScaled(&up, -kyVec3d_DotProduct(&up, &right), &right, &up);
    kyVec3d_Normalize(&up);
    // The old third column is not read, so a mirrored frame comes out right-handed. Two
    // perpendicular unit vectors give a unit product, which needs no normalising.
    kyVec3d_CrossProduct(&right, &up, &backwards);
    SetColumn(a_M, 0, right);
    SetColumn(a_M, 1, up);
    SetColumn(a_M, 2, backwards);
}

void kyXForm3d_Mirror(const kyXForm3d* a_Source, const kyVec3d* a_PlaneNormal, float a_PlaneDist,
                      kyXForm3d* a_Dest)
{
    // Everything needed from a_Source is copied before a_Dest is written, so both may be the same
    // transform.
    const kyVec3d origin = a_Source->Translation;
    const kyVec3d reflectedOrigin = Reflect(origin, a_PlaneNormal, a_PlaneDist);
    kyVec3d directions[3];
    kyXForm3d_GetLeft(a_Source, &directions[0]);
    kyXForm3d_GetUp(a_Source, &directions[1]);
    kyXForm3d_GetForward(a_Source, &directions[2]);
    for (kyVec3d& direction : directions)
        direction = ReflectDirection(origin, reflectedOrigin, direction, a_PlaneNormal, a_PlaneDist);
    kyXForm3d_SetFromLeftUpForward(a_Dest, &directions[0], &directions[1], &directions[2]);
    // Set last, because SetFromLeftUpForward clears the translation.
    a_Dest->Translation = reflectedOrigin;
}

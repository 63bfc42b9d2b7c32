/*
 * Converts rotations between quaternion, axis-and-angle and matrix form, and combines and
 * interpolates them. Quaternion results are computed completely before they are stored, so a
 * result may be the same object as an input. Dot serves both as squared length and as the cosine
 * of the angle between two unit quaternions, and Blend forms the weighted sums behind addition and
 * interpolation. The angle functions take acos of W or of a dot product, so they expect unit
 * input; they do not normalise it, and a caller whose products drift has to call
 * kyQuaternion_Normalize.
 */
#include "Engine/kyQuaternion.h"

#include <cmath>

namespace
{
constexpr float HALF_PI = 1.5707964f;

float Dot(const kyQuaternion& a_Q0, const kyQuaternion& a_Q1)
{
    return a_Q0.W * a_Q1.W + a_Q0.X * a_Q1.X + a_Q0.Y * a_Q1.Y + a_Q0.Z * a_Q1.Z;
}

kyQuaternion Blend(float a_K0, const kyQuaternion& a_Q0, float a_K1, const kyQuaternion& a_Q1)
{
    return {a_K0 * a_Q0.W + a_K1 * a_Q1.W, a_K0 * a_Q0.X + a_K1 * a_Q1.X, a_K0 * a_Q0.Y + a_K1 * a_Q1.Y,
            a_K0 * a_Q0.Z + a_K1 * a_Q1.Z};
}

enum Axis
{
    AXIS_X,
    AXIS_Y,
    AXIS_Z
};

// The quaternion from a matrix whose largest part lies on one axis; false when that axis
// is too weak (s not above 0.1) to divide by.
bool FromMatrixOnAxis(const float (&m)[3][3], Axis a_Axis, kyQuaternion* a_Q)
{
    // For a rotation matrix s is twice the size of the chosen component. A half turn about X has
    // the diagonal 1, -1, -1, so s = sqrt(1 + 2 + 1) = 2 and X becomes 1.
    float s;
    switch (a_Axis)
    {
    case AXIS_X:
        s = std::sqrt(m[0][0] - (m[1][1] + m[2][2]) + 1.0f);
        break;
    case AXIS_Y:
        s = std::sqrt(m[1][1] - (m[0][0] + m[2][2]) + 1.0f);
        break;
    default:
        s = std::sqrt(m[2][2] - (m[0][0] + m[1][1]) + 1.0f);
        break;
    }
    // The negated test also refuses NaN, which the root gives when rounding or a matrix that is no
    // rotation makes its argument negative.
    if (!(s > 0.1f))
        return false;
    // k is 1 / (4 * chosen component). Sums of mirrored entries are 4 times a product of two
    // vector components and differences are 4 times W times one, so multiplying by k leaves the
    // other factor.
    const float k = 0.5f / s;
    switch (a_Axis)
    {
    case AXIS_X:
        *a_Q = {(m[2][1] - m[1][2]) * k, s * 0.5f, (m[1][0] + m[0][1]) * k, (m[2][0] + m[0][2]) * k};
        break;
    case AXIS_Y:
        *a_Q = {(m[0][2] - m[2][0]) * k, (m[1][0] + m[0][1]) * k, s * 0.5f, (m[2][1] + m[1][2]) * k};
        break;
    default:
        *a_Q = {(m[1][0] - m[0][1]) * k, (m[2][0] + m[0][2]) * k, (m[2][1] + m[1][2]) * k, s * 0.5f};
        break;
    }
    return true;
}
} // namespace

void kyQuaternion_SetIdentity(kyQuaternion* a_Q)
{
    *a_Q = {1.0f, 0.0f, 0.0f, 0.0f};
}

void kyQuaternion_Copy(const kyQuaternion* a_Source, kyQuaternion* a_Dest)
{
    *a_Dest = *a_Source;
}

void kyQuaternion_Add(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_Result)
{
    *a_Result = Blend(1.0f, *a_Q1, 1.0f, *a_Q2);
}

void kyQuaternion_Subtract(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_Result)
{
    *a_Result = {a_Q1->W - a_Q2->W, a_Q1->X - a_Q2->X, a_Q1->Y - a_Q2->Y, a_Q1->Z - a_Q2->Z};
}

void kyQuaternion_Scale(const kyQuaternion* a_Q, float a_Scale, kyQuaternion* a_Result)
{
    *a_Result = {a_Q->W * a_Scale, a_Q->X * a_Scale, a_Q->Y * a_Scale, a_Q->Z * a_Scale};
}

// The order matters: the product's matrix is that of Q1 times that of Q2, so on column vectors Q2
// turns first.
void kyQuaternion_Multiply(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_QProduct)
{
    const kyQuaternion a = *a_Q1, b = *a_Q2;
    *a_QProduct = {
        a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z, a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y,
        a.W * b.Y + a.Y * b.W + a.Z * b.X - a.X * b.Z, a.W * b.Z + a.Z * b.W + a.X * b.Y - a.Y * b.X};
}

float kyQuaternion_Normalize(kyQuaternion* a_Q)
{
    const float magnitude = std::sqrt(Dot(*a_Q, *a_Q));
    // Dividing by a magnitude this small would give infinities or magnified rounding noise. An
    // ordinary case: (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8) and 5 is returned.
    if (magnitude > -0.00001f && magnitude < 0.00001f)
        return 0.0f;
    kyQuaternion_Scale(a_Q, 1.0f / magnitude, a_Q);
    return magnitude;
}

// The axis must have unit length, because it is scaled only by the sine. A quarter turn about Z
// gives (0.707, 0, 0, 0.707).
void kyQuaternion_SetFromAxisAngle(kyQuaternion* a_Q, const kyVec3d* a_Axis, float a_Radians)
{
    const float s = std::sin(a_Radians * 0.5f);
    *a_Q = {std::cos(a_Radians * 0.5f), a_Axis->X * s, a_Axis->Y * s, a_Axis->Z * s};
}

bool kyQuaternion_GetAxisAngle(const kyQuaternion* a_Q, kyVec3d* a_Axis, float* a_Radians)
{
    const float halfAngle = std::acos(a_Q->W);
    // If rounding has pushed W just above 1, acos gives NaN; the comparison is then false and the
    // turn counts as none.
    if (halfAngle > 0.00001f)
    {
        const float s = std::sin(halfAngle);
        kyVec3d_Set(a_Axis, a_Q->X / s, a_Q->Y / s, a_Q->Z / s);
        *a_Radians = 2.0f * halfAngle;
        return true;
    }
    kyVec3d_SetZero(a_Axis);
    *a_Radians = 0.0f;
    return false;
}

void kyQuaternion_SetFromMatrix(const kyXForm3d* a_M, kyQuaternion* a_Q)
{
    const float(&m)[3][3] = a_M->Rotation;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // For a rotation, trace + 1 is 4 * W * W, so a positive trace means that W exceeds 0.5 in size
    // and is large enough to divide by. Otherwise the largest of X, Y and Z has to take that role.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        *a_Q = {s * 0.5f, (m[2][1] - m[1][2]) * k, (m[0][2] - m[2][0]) * k, (m[1][0] - m[0][1]) * k};
        return;
    }
    Axis first;
    if (m[0][0] > m[1][1])
        first = m[2][2] > m[0][0] ? AXIS_Z : AXIS_X;
    else
        first = m[2][2] > m[0][0] ? AXIS_Z : AXIS_Y;
    // Each row starts with the preferred axis and goes on with the other two as fallbacks. If all
    // three are refused, the result keeps its former value.
    static constexpr Axis ORDER[3][3] = {
        {AXIS_X, AXIS_Z, AXIS_Y}, {AXIS_Y, AXIS_Z, AXIS_X}, {AXIS_Z, AXIS_X, AXIS_Y}};
    for (Axis axis : ORDER[first])
        if (FromMatrixOnAxis(m, axis, a_Q))
            return;
}

void kyQuaternion_ToMatrix(const kyQuaternion* a_Q, kyXForm3d* a_M)
{
    const float w = a_Q->W, x = a_Q->X, y = a_Q->Y, z = a_Q->Z;
    // These terms hold for unit length only. The quarter turn about Z, with w = z = 0.707, gives
    // the first row 0, -1, 0 and the second 1, 0, 0.
    const float rows[3][3] = {{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y},
                              {2 * x * y + 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x},
                              {2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, 1 - 2 * x * x - 2 * y * y}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            a_M->Rotation[row][column] = rows[row][column];
    kyVec3d_SetZero(&a_M->Translation);
}

void kyQuaternion_Slerp(const kyQuaternion* a_Q0, const kyQuaternion* a_Q1, float a_T, kyQuaternion* a_QT)
{
    kyQuaternion q1 = *a_Q1;
    float d = Dot(*a_Q0, q1);
    // A quaternion and its negative are the same rotation, so flipping one end changes no pose but
    // keeps the path at a quarter circle or less between the two quaternions.
    if (d < 0.0f)
    {
        kyQuaternion_Scale(&q1, -1.0f, &q1);
        d = -d;
    }
    float k0 = 1.0f - a_T, k1 = a_T;
    // For nearly equal ends sinTheta approaches zero, so the linear weights stay. This also keeps
    // a dot product slightly above 1 away from acos.
    if (1.0f - d > 0.00001f)
    {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        // From identity to a quarter turn about Z, theta is 45 degrees; at T = 0.5 both weights
        // are 0.383 / 0.707 = 0.541, giving W = 0.924 and Z = 0.383, an eighth of a turn.
        k0 = std::sin((1.0f - a_T) * theta) / sinTheta;
        k1 = std::sin(a_T * theta) / sinTheta;
    }
    *a_QT = Blend(k0, *a_Q0, k1, q1);
}

void kyQuaternion_SlerpDirect(const kyQuaternion* a_Q0, const kyQuaternion* a_Q1, float a_T,
                              kyQuaternion* a_QT)
{
    const kyQuaternion q0 = *a_Q0;
    const float d = Dot(q0, *a_Q1);
    // With no sign flip the ends can be almost opposite, where sinTheta vanishes and the direction
    // of the arc is undefined; those ends skip the division.
    if (d + 1.0f > 0.00001f)
    {
        float k0 = 1.0f - a_T, k1 = a_T;
        if (1.0f - d > 0.00001f)
        {
            const float theta = std::acos(d);
            const float sinTheta = std::sin(theta);
            if (sinTheta >= 0.00001f)
            {
                k0 = std::sin((1.0f - a_T) * theta) / sinTheta;
                k1 = std::sin(a_T * theta) / sinTheta;
            }
        }
        *a_QT = Blend(k0, q0, k1, *a_Q1);
        return;
    }
    // The dot product with q0 cancels to zero term by term, so sine and cosine weights keep the
    // blend at unit length.
    const kyQuaternion perpendicular = {q0.Z, -q0.Y, q0.X, -q0.W};
    *a_QT = Blend(std::sin((1.0f - a_T) * HALF_PI), q0, std::sin(a_T * HALF_PI), perpendicular);
}

void kyQuaternion_Ln(const kyQuaternion* a_Q, kyQuaternion* a_Result)
{
    kyQuaternion q = *a_Q;
    // Taking the equal rotation with W not negative limits theta to 90 degrees, so the sine below
    // cannot vanish near 180 degrees.
    if (q.W < 0.0f)
        kyQuaternion_Scale(&q, -1.0f, &q);
    const float theta = std::acos(q.W);
    const float k = theta >= 0.0001f ? theta / std::sin(theta) : 1.0f;
    *a_Result = {0.0f, q.X * k, q.Y * k, q.Z * k};
}

void kyQuaternion_Exp(const kyQuaternion* a_Q, kyQuaternion* a_Result)
{
    // The vector part's length is half the turn angle, the form kyQuaternion_Ln produces. Near
    // zero, sin(theta) / theta tends to 1, which replaces the division.
    const float theta = std::sqrt(a_Q->X * a_Q->X + a_Q->Y * a_Q->Y + a_Q->Z * a_Q->Z);
    const float k = theta > 0.0001f ? std::sin(theta) / theta : 1.0f;
    *a_Result = {std::cos(theta), a_Q->X * k, a_Q->Y * k, a_Q->Z * k};
}

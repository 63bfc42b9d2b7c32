/*
 * Arithmetic on 3D vectors, where length, distance and normalising all build on the dot product.
 * Each result is worked out in full before it is stored, which lets the result pointer be one of
 * the inputs.
 */
#include "Engine/kyVec3d.h"

#include <cmath>

void kyVec3d_Set(kyVec3d* a_V, float a_X, float a_Y, float a_Z)
{
    *a_V = {a_X, a_Y, a_Z};
}

void kyVec3d_SetZero(kyVec3d* a_V)
{
    *a_V = {0.0f, 0.0f, 0.0f};
}

void kyVec3d_Copy(const kyVec3d* a_Source, kyVec3d* a_Dest)
{
    *a_Dest = *a_Source;
}

void kyVec3d_Negate(kyVec3d* a_V)
{
    *a_V = {-a_V->X, -a_V->Y, -a_V->Z};
}

void kyVec3d_Add(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result)
{
    *a_Result = {a_A->X + a_B->X, a_A->Y + a_B->Y, a_A->Z + a_B->Z};
}

void kyVec3d_Subtract(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result)
{
    *a_Result = {a_A->X - a_B->X, a_A->Y - a_B->Y, a_A->Z - a_B->Z};
}

void kyVec3d_Scale(const kyVec3d* a_V, float a_Scale, kyVec3d* a_Result)
{
    *a_Result = {a_V->X * a_Scale, a_V->Y * a_Scale, a_V->Z * a_Scale};
}

void kyVec3d_AddScaled(const kyVec3d* a_A, float a_Scale, const kyVec3d* a_B, kyVec3d* a_Result)
{
    *a_Result = {a_A->X + a_Scale * a_B->X, a_A->Y + a_Scale * a_B->Y, a_A->Z + a_Scale * a_B->Z};
}

float kyVec3d_DotProduct(const kyVec3d* a_A, const kyVec3d* a_B)
{
    return a_A->X * a_B->X + a_A->Y * a_B->Y + a_A->Z * a_B->Z;
}

// The order matters, since swapping the inputs negates the result: (1, 0, 0) x (0, 1, 0) gives (0,
// 0, 1).
void kyVec3d_CrossProduct(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result)
{
    *a_Result = {a_A->Y * a_B->Z - a_A->Z * a_B->Y, a_A->Z * a_B->X - a_A->X * a_B->Z,
                 a_A->X * a_B->Y - a_A->Y * a_B->X};
}

float kyVec3d_LengthSquared(const kyVec3d* a_V)
{
    return kyVec3d_DotProduct(a_V, a_V);
}

float kyVec3d_Length(const kyVec3d* a_V)
{
    return std::sqrt(kyVec3d_LengthSquared(a_V));
}

float kyVec3d_Distance(const kyVec3d* a_A, const kyVec3d* a_B)
{
    kyVec3d difference;
    kyVec3d_Subtract(a_A, a_B, &difference);
    return kyVec3d_Length(&difference);
}

float kyVec3d_Normalize(kyVec3d* a_V)
{
    const float length = kyVec3d_Length(a_V);
    // Keeps the division below from dividing by zero.
    if (length == 0.0f)
        return 0.0f;
    // For example, (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    kyVec3d_Scale(a_V, 1.0f / length, a_V);
    return length;
}

bool kyVec3d_Compare(const kyVec3d* a_A, const kyVec3d* a_B, float a_Tolerance)
{
    // Each axis is tested alone and the limit itself passes: with tolerance 1, (0, 0, 0) and (1,
    // 1, 1) match although they lie about 1.73 apart.
    return std::fabs(a_B->X - a_A->X) <= a_Tolerance && std::fabs(a_B->Y - a_A->Y) <= a_Tolerance &&
           std::fabs(a_B->Z - a_A->Z) <= a_Tolerance;
}

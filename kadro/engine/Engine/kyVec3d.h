#pragma once
// 3D vectors: a point or a direction. The functions keep no state and write their result
// through the last pointer, which may be one of the inputs.

struct kyVec3d
{
    float X, Y, Z;
};

void kyVec3d_Set(kyVec3d* a_V, float a_X, float a_Y, float a_Z);
void kyVec3d_SetZero(kyVec3d* a_V);
void kyVec3d_Copy(const kyVec3d* a_Source, kyVec3d* a_Dest);
void kyVec3d_Negate(kyVec3d* a_V);
void kyVec3d_Add(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result);
void kyVec3d_Subtract(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result);
void kyVec3d_Scale(const kyVec3d* a_V, float a_Scale, kyVec3d* a_Result);
// a_A + a_Scale * a_B
void kyVec3d_AddScaled(const kyVec3d* a_A, float a_Scale, const kyVec3d* a_B, kyVec3d* a_Result);
float kyVec3d_DotProduct(const kyVec3d* a_A, const kyVec3d* a_B);
void kyVec3d_CrossProduct(const kyVec3d* a_A, const kyVec3d* a_B, kyVec3d* a_Result);
float kyVec3d_LengthSquared(const kyVec3d* a_V);
float kyVec3d_Length(const kyVec3d* a_V);
float kyVec3d_Distance(const kyVec3d* a_A, const kyVec3d* a_B);
// Scales a_V to unit length and returns its former length; a zero vector stays as it is
// and gives 0.
float kyVec3d_Normalize(kyVec3d* a_V);
// True when every component of a_B lies within a_Tolerance of a_A's.
bool kyVec3d_Compare(const kyVec3d* a_A, const kyVec3d* a_B, float a_Tolerance);

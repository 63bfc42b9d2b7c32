/*
 * Blends two rotation keys in three ways, and prepares whole key arrays so that the blends turn
 * the shorter way. The recompute passes run over an array once its quaternions are in place; the
 * interpolators then read just the two keys they are given and never look at neighbours. The squad
 * pass depends on the sign pass, because control points are worked out from adjacent quaternions.
 */
#include "Actor/kyQKFrame.h"

#include "Actor/kyKeyNeighbours.h"
#include "Actor/kyTKArray.h"

namespace
{
// The quaternion that every key of both key records starts with.
kyQuaternion* KeyQ(kyTKArray* a_Array, int a_Index)
{
    return &static_cast<kyQKFrameLinearKey*>(kyTKArray_Element(a_Array, a_Index))->Q;
}

float SquaredMagnitude(const kyQuaternion& a_Q)
{
    return a_Q.W * a_Q.W + a_Q.X * a_Q.X + a_Q.Y * a_Q.Y + a_Q.Z * a_Q.Z;
}

// ln(a_Inverse * a_Other)
kyQuaternion LnOfStep(const kyQuaternion& a_Inverse, const kyQuaternion& a_Other)
{
    kyQuaternion step;
    kyQuaternion_Multiply(&a_Inverse, &a_Other, &step);
    kyQuaternion_Ln(&step, &step);
    return step;
}

// Control = Q * exp(-(ln(inverse * next) + ln(inverse * previous)) / 4). With neighbours 20
// degrees ahead and 20 degrees behind about one axis the logarithms cancel, exp(0) is the identity
// and Control equals Q.
void SetControl(kyTKArray* a_Array, int a_Index, const kyKeyNeighbours& a_Neighbours)
{
    auto* key = static_cast<kyQKFrameSquadKey*>(kyTKArray_Element(a_Array, a_Index));
    if (!a_Neighbours.HasBoth)
    {
        key->Control = key->Q;
        return;
    }
    // The conjugate equals the inverse for unit quaternions only, so the keys must be normalized.
    const kyQuaternion inverse = {key->Q.W, -key->Q.X, -key->Q.Y, -key->Q.Z};
    const kyQuaternion toNext = LnOfStep(inverse, *KeyQ(a_Array, a_Neighbours.Next));
    const kyQuaternion toPrevious = LnOfStep(inverse, *KeyQ(a_Array, a_Neighbours.Previous));
    kyQuaternion sum;
    kyQuaternion_Add(&toNext, &toPrevious, &sum);
    kyQuaternion_Scale(&sum, -0.25f, &sum);
    kyQuaternion_Exp(&sum, &sum);
    kyQuaternion_Multiply(&key->Q, &sum, &key->Control);
}
} // namespace

kyTKArray* kyQKFrame_CreateLinearArray()
{
    return kyTKArray_Create(sizeof(kyQKFrameLinearKey));
}

kyTKArray* kyQKFrame_CreateSquadArray()
{
    return kyTKArray_Create(sizeof(kyQKFrameSquadKey));
}

void kyQKFrame_LinearInterpolate(const kyQKFrameLinearKey* a_Key0, const kyQKFrameLinearKey* a_Key1,
                                 float a_T, kyQuaternion* a_Out)
{
    // The test compares addresses, not values: one key handed in twice is copied exactly and a_T
    // plays no part.
    if (a_Key0 == a_Key1)
    {
        *a_Out = a_Key0->Q;
        return;
    }
    kyQuaternion delta;
    kyQuaternion_Subtract(&a_Key1->Q, &a_Key0->Q, &delta);
    kyQuaternion_Scale(&delta, a_T, &delta);
    kyQuaternion_Add(&a_Key0->Q, &delta, a_Out);
    // Q and -Q blended at 0.5 sum to zero, which has no direction to normalize, so the identity
    // stands in.
    if (kyQuaternion_Normalize(a_Out) == 0.0f)
        kyQuaternion_SetIdentity(a_Out);
}

void kyQKFrame_SlerpInterpolate(const kyQKFrameLinearKey* a_Key0, const kyQKFrameLinearKey* a_Key1, float a_T,
                                kyQuaternion* a_Out)
{
    if (a_Key0 == a_Key1)
    {
        *a_Out = a_Key0->Q;
        return;
    }
    kyQuaternion_SlerpDirect(&a_Key0->Q, &a_Key1->Q, a_T, a_Out);
}

void kyQKFrame_SquadInterpolate(const kyQKFrameSquadKey* a_Key0, const kyQKFrameSquadKey* a_Key1, float a_T,
                                kyQuaternion* a_Out)
{
    if (a_Key0 == a_Key1)
    {
        *a_Out = a_Key0->Q;
        return;
    }
    kyQuaternion onKeys;
    kyQuaternion onControls;
    kyQuaternion_SlerpDirect(&a_Key0->Q, &a_Key1->Q, a_T, &onKeys);
    kyQuaternion_SlerpDirect(&a_Key0->Control, &a_Key1->Control, a_T, &onControls);
    // The weight is 0 at a_T = 0 and 1, so the curve passes through the keys, and peaks at 2 * 0.5
    // * 0.5 = 0.5 halfway.
    kyQuaternion_SlerpDirect(&onKeys, &onControls, 2.0f * a_T * (1.0f - a_T), a_Out);
}

void kyQKFrame_SlerpRecompute(kyTKArray* a_Array)
{
    const int count = kyTKArray_GetCount(a_Array);
    for (int i = 1; i < count; ++i)
    {
        // The previous key already has its final sign, so a flip carries on down the list.
        const kyQuaternion& previous = *KeyQ(a_Array, i - 1);
        kyQuaternion* q = KeyQ(a_Array, i);
        kyQuaternion sum;
        kyQuaternion difference;
        kyQuaternion_Add(&previous, q, &sum);
        kyQuaternion_Subtract(&previous, q, &difference);
        // Q and -Q are the same rotation. For (1, 0, 0, 0) and (-0.8, 0.6, 0, 0) the sum measures
        // 0.4 and the difference 3.6, so the second becomes (0.8, -0.6, 0, 0).
        if (!(SquaredMagnitude(sum) > SquaredMagnitude(difference)))
            kyQuaternion_Scale(q, -1.0f, q);
    }
}

void kyQKFrame_SquadRecompute(bool a_Looped, kyTKArray* a_Array)
{
    // Signs must be settled first: a later flip would leave a control point on the wrong side of
    // its key.
    kyQKFrame_SlerpRecompute(a_Array);
    const int count = kyTKArray_GetCount(a_Array);
    const bool looped = kyKeyNeighbours_CountsAsLooped(a_Looped, a_Array);
    for (int i = 0; i < count; ++i)
        SetControl(a_Array, i, kyKeyNeighbours_Of(a_Array, i, looped));
}

/*
 * Creates vector key lists, interpolates between two of their keys and computes the tangents that
 * the Hermite form needs. Recomputing goes through the keys one at a time, asks for each key's
 * neighbours and picks the inner or the end rule. The tangents must be up to date before Hermite
 * interpolation, which reads the first key's outgoing and the second key's incoming one.
 */
#include "Actor/kyVKFrame.h"

#include "Actor/kyKeyNeighbours.h"
#include "Actor/kyTKArray.h"

namespace
{
kyVKFrameHermiteKey* HermiteKey(kyTKArray* a_Array, int a_Index)
{
    return static_cast<kyVKFrameHermiteKey*>(kyTKArray_Element(a_Array, a_Index));
}

// Tangents of a key with a neighbour on each side, split by the time on either side.
void SetInnerTangents(kyTKArray* a_Array, int a_Index, const kyKeyNeighbours& a_Neighbours)
{
    kyVKFrameHermiteKey* key = HermiteKey(a_Array, a_Index);
    kyVec3d delta;
    kyVec3d_Subtract(&HermiteKey(a_Array, a_Neighbours.Next)->Point,
                     &HermiteKey(a_Array, a_Neighbours.Previous)->Point, &delta);
    // With neighbours at times 0 and 4 and the key at 1, the incoming tangent gets 1/4 of the
    // distance between the neighbours and the outgoing one 3/4.
    const float span = a_Neighbours.NextTime - a_Neighbours.PreviousTime;
    // Neighbours at equal times would divide by zero; written this way the test also catches a
    // span that is not a number.
    if (!(span > 0.0f))
    {
        kyVec3d_SetZero(&key->InTangent);
        kyVec3d_SetZero(&key->OutTangent);
        return;
    }
    kyVec3d_Scale(&delta, (key->Time - a_Neighbours.PreviousTime) / span, &key->InTangent);
    kyVec3d_Scale(&delta, (a_Neighbours.NextTime - key->Time) / span, &key->OutTangent);
}

// Both tangents of an end key along the one segment it has.
void SetEndTangents(kyTKArray* a_Array, int a_Index)
{
    kyVKFrameHermiteKey* key = HermiteKey(a_Array, a_Index);
    const int last = kyTKArray_GetCount(a_Array) - 1;
    // A list with a single key has no segment and keeps this zero for both tangents.
    kyVec3d_SetZero(&key->InTangent);
    if (last > 0 && a_Index == 0)
        kyVec3d_Subtract(&HermiteKey(a_Array, 1)->Point, &key->Point, &key->InTangent);
    else if (last > 0)
        kyVec3d_Subtract(&key->Point, &HermiteKey(a_Array, last - 1)->Point, &key->InTangent);
    key->OutTangent = key->InTangent;
}
} // namespace

kyTKArray* kyVKFrame_CreateLinearArray()
{
    return kyTKArray_Create(sizeof(kyVKFrameLinearKey));
}

kyTKArray* kyVKFrame_CreateHermiteArray()
{
    return kyTKArray_Create(sizeof(kyVKFrameHermiteKey));
}

void kyVKFrame_LinearInterpolate(const kyVKFrameLinearKey* a_Key0, const kyVKFrameLinearKey* a_Key1,
                                 float a_T, kyVec3d* a_Out)
{
    // The same key on both sides means there is nothing to blend, so a_T is ignored.
    if (a_Key0 == a_Key1)
    {
        *a_Out = a_Key0->Point;
        return;
    }
    kyVec3d delta;
    kyVec3d_Subtract(&a_Key1->Point, &a_Key0->Point, &delta);
    kyVec3d_AddScaled(&a_Key0->Point, a_T, &delta, a_Out);
}

void kyVKFrame_HermiteInterpolate(const kyVKFrameHermiteKey* a_Key0, const kyVKFrameHermiteKey* a_Key1,
                                  float a_T, kyVec3d* a_Out)
{
    if (a_Key0 == a_Key1)
    {
        *a_Out = a_Key0->Point;
        return;
    }
    const float t2 = a_T * a_T;
    const float t3 = t2 * a_T;
    // The Hermite weights: at a_T 0.5, d is 0.5, so both points count half, while the outgoing
    // tangent weighs 0.125 and the incoming one -0.125.
    const float d = 3.0f * t2 - 2.0f * t3;
    // Built in a local, so a_Out may be one of the vectors being read.
    kyVec3d result;
    kyVec3d_Scale(&a_Key0->Point, 1.0f - d, &result);
    kyVec3d_AddScaled(&result, d, &a_Key1->Point, &result);
    kyVec3d_AddScaled(&result, t3 - 2.0f * t2 + a_T, &a_Key0->OutTangent, &result);
    kyVec3d_AddScaled(&result, t3 - t2, &a_Key1->InTangent, &result);
    *a_Out = result;
}

// Points and times are only read and tangents only written, so no key's result depends on keys
// done earlier.
void kyVKFrame_HermiteRecompute(bool a_Looped, bool a_ZeroTangents, kyTKArray* a_Array)
{
    const int count = kyTKArray_GetCount(a_Array);
    const bool looped = kyKeyNeighbours_CountsAsLooped(a_Looped, a_Array);
    for (int i = 0; i < count; ++i)
    {
        if (a_ZeroTangents)
        {
            kyVec3d_SetZero(&HermiteKey(a_Array, i)->InTangent);
            kyVec3d_SetZero(&HermiteKey(a_Array, i)->OutTangent);
            continue;
        }
        const kyKeyNeighbours neighbours = kyKeyNeighbours_Of(a_Array, i, looped);
        if (neighbours.HasBoth)
            SetInnerTangents(a_Array, i, neighbours);
        else
            SetEndTangents(a_Array, i);
    }
}

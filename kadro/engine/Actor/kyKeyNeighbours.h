#pragma once
// The keys on either side of a key, for the tangents and control points of a key list. A
// list counts as looped only when it is flagged so and has at least three keys; its last
// key is then taken to repeat the first, so the first key's neighbour before it is key
// Count - 2 and the last key's neighbour after it is key 1, at times shifted by a loop.

struct kyTKArray;

struct kyKeyNeighbours
{
    bool HasBoth; // false for the first and last key of a list that is not looped
    int Previous;
    int Next;
    float PreviousTime;
    float NextTime;
};

bool kyKeyNeighbours_CountsAsLooped(bool a_Looped, const kyTKArray* a_Array);
kyKeyNeighbours kyKeyNeighbours_Of(const kyTKArray* a_Array, int a_Index, bool a_CountsAsLooped);

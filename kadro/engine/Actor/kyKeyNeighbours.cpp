/*
 * Finds the keys before and after a key, wrapping round the ends of a looped list. The caller
 * passes the result of kyKeyNeighbours_CountsAsLooped, whose minimum of three keys keeps the
 * wrapped indices inside the list.
 */
#include "Actor/kyKeyNeighbours.h"

#include "Actor/kyTKArray.h"

bool kyKeyNeighbours_CountsAsLooped(bool a_Looped, const kyTKArray* a_Array)
{
    return a_Looped && kyTKArray_GetCount(a_Array) >= 3;
}

kyKeyNeighbours kyKeyNeighbours_Of(const kyTKArray* a_Array, int a_Index, bool a_CountsAsLooped)
{
    const int last = kyTKArray_GetCount(a_Array) - 1;
    const float time = kyTKArray_ElementTime(a_Array, a_Index);
    kyKeyNeighbours neighbours{true, a_Index - 1, a_Index + 1, 0.0f, 0.0f};
    if (a_Index > 0)
        neighbours.PreviousTime = kyTKArray_ElementTime(a_Array, a_Index - 1);
    else if (a_CountsAsLooped)
    {
        // With key times 0, 1 and 3, key 0 gets key 1 at time 0 - (3 - 1) = -2, and key 2 gets key
        // 1 at time 3 + (1 - 0) = 4.
        neighbours.Previous = last - 1;
        neighbours.PreviousTime =
            time - (kyTKArray_ElementTime(a_Array, last) - kyTKArray_ElementTime(a_Array, last - 1));
    }
    else
        neighbours.HasBoth = false;
    if (a_Index < last)
        neighbours.NextTime = kyTKArray_ElementTime(a_Array, a_Index + 1);
    else if (a_CountsAsLooped)
    {
        neighbours.Next = 1;
        neighbours.NextTime = time + (kyTKArray_ElementTime(a_Array, 1) - kyTKArray_ElementTime(a_Array, 0));
    }
    else
        neighbours.HasBoth = false;
    return neighbours;
}

/*
 * Ends a child in the way its present owner requires, so that it is not deleted twice.
 */
#include "KdChildObject.h"

#include "ZephGO.h"

void KdReleaseChild(CZephGO* a_Child)
{
    if (!a_Child)
        return;
    if (a_Child->TestSubLevel())
        a_Child->ScheduleDestroy();
    else
        delete a_Child;
}

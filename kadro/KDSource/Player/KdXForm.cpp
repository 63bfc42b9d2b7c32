/*
 * Takes a view's forward and lets ZephUprightBodyXForm build the upright body transform.
 */
#include "KdXForm.h"

#include "ZephBodyXForm.h"

kyXForm3d KdXFormFromForward(const kyXForm3d& a_View, const kyVec3d& a_Position)
{
    kyVec3d forward;
    kyXForm3d_GetForward(&a_View, &forward);
    return ZephUprightBodyXForm(forward, a_Position);
}

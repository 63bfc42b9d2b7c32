/*
 * Measures how far a point lies from a plane and builds a plane from three points.
 */
#include "Camera/kyPlane.h"

float kyPlane_PointDistance(const kyPlane* a_Plane, const kyVec3d* a_Point)
{
    switch (a_Plane->Type)
    {
    case KY_PLANE_X:
        return a_Point->X - a_Plane->Dist;
    case KY_PLANE_Y:
        return a_Point->Y - a_Plane->Dist;
    case KY_PLANE_Z:
        return a_Point->Z - a_Plane->Dist;
    default:
        return kyVec3d_DotProduct(&a_Plane->Normal, a_Point) - a_Plane->Dist;
    }
}

void kyPlane_SetFromVerts(kyPlane* a_Plane, const kyVec3d* a_A, const kyVec3d* a_B, const kyVec3d* a_C)
{
    kyVec3d ab;
    kyVec3d cb;
    kyVec3d_Subtract(a_A, a_B, &ab);
    kyVec3d_Subtract(a_C, a_B, &cb);
    kyVec3d_CrossProduct(&ab, &cb, &a_Plane->Normal);
    kyVec3d_Normalize(&a_Plane->Normal);
    a_Plane->Dist = kyVec3d_DotProduct(a_A, &a_Plane->Normal);
    // Stays general even when the normal falls on an axis: the axial cases ignore Normal and would
    // give the wrong sign for (-1, 0, 0).
    a_Plane->Type = KY_PLANE_ANY;
}

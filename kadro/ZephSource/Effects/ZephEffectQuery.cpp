/*
 * Prepares a collision query's surface and player switches before its test, and afterwards turns
 * the stored fraction into a point.
 */
#include "ZephEffectQuery.h"

void ZephQueryAllSurfaces(CZephCollision& a_Query)
{
    a_Query.m_CollideModels = true;
    a_Query.m_Contents1 = a_Query.m_Contents2 = a_Query.m_Contents4 = a_Query.m_Contents64 = true;
}

void ZephQueryPlayerOnly(CZephCollision& a_Query)
{
    a_Query.m_CollideModels = false;
    a_Query.m_Contents1 = a_Query.m_Contents2 = a_Query.m_Contents4 = a_Query.m_Contents64 = false;
    a_Query.m_TestPlayer = true;
}

kyVec3d ZephQueryCrossing(const CZephCollision& a_Query)
{
    kyVec3d move;
    kyVec3d_Subtract(&a_Query.m_To, &a_Query.m_From, &move);
    kyVec3d crossing;
    // A fraction of 0.25 lands a quarter of the way from m_From to m_To.
    kyVec3d_AddScaled(&a_Query.m_From, a_Query.m_Fraction, &move, &crossing);
    return crossing;
}

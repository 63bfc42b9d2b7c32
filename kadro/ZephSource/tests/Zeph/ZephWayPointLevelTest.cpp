/*
 * Builds one named path point with its links, ready for writing into a test level.
 */
#include "ZephWayPointLevelTest.h"

worldfiles::PathPoint Point(const std::string& a_Name, float a_X, float a_Z, std::vector<std::string> a_Links)
{
    worldfiles::PathPoint point;
    point.Name = a_Name;
    point.Origin = {a_X, STAND_Y, a_Z};
    point.Links = std::move(a_Links);
    return point;
}

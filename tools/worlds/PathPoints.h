#pragma once
// Entities of walking graphs for the way-point tests and benchmarks: the declarations of
// the "RirizivPathPoint" and "Sun" classes, path points and suns.

#include "WorldFiles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace worldfiles
{
struct PathPoint
{
    std::string Name; // also the entity's name, by which links name it
    Vec3 Origin = {0, 0, 0};
    int32_t Group = 0;
    int32_t UserValue = 0;
    std::vector<std::string> Links; // up to four names of other path points
    std::string Model = {};         // the entity whose world model (a door) controls it
};

// A "%typedef%" entity declaring a class with fields {name, class}, each followed by the
// key that the level compiler writes after a field and nobody reads.
Entity Typedef(const std::string& a_Name, const std::vector<std::pair<std::string, std::string>>& a_Fields);
// The entities without the repeats of a class declaration equal to the first, in order,
// so that parts of a level may each declare the classes they use. A repeat that differs
// stays, for the level reader to refuse.
std::vector<Entity> DeclaredOnce(std::vector<Entity> a_Entities);
// The declaration of the "World" class in the game's record order: the origin, the name,
// five texts the world object does not read, and the respawn text.
Entity WorldTypedef();
// The two class declarations, the path points in order and a_NrSuns suns.
std::vector<Entity> PathPointEntities(const std::vector<PathPoint>& a_PathPoints, int a_NrSuns);
} // namespace worldfiles

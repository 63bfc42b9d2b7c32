/*
 * Builds class declarations and the entities of walking graphs. Typedef is the base for every
 * declaration and fixes the layout that DeclaredOnce relies on to recognise one. PathPointEntities
 * puts its declarations first, then the points, then the suns, while DeclaredOnce runs last, over
 * the joined entities of several level parts.
 */
#include "PathPoints.h"

#include <map>

namespace worldfiles
{
namespace
{
std::string Text(const Vec3& a_Point)
{
    return std::to_string(a_Point.X) + " " + std::to_string(a_Point.Y) + " " + std::to_string(a_Point.Z);
}
} // namespace

Entity WorldTypedef()
{
    std::vector<std::pair<std::string, std::string>> fields = {{"origin", "point"}, {"name", "string"}};
    // Gives "unread1" to "unread5", which hold the places between the name and "respawntext".
    for (int unread = 1; unread <= 5; ++unread)
        fields.emplace_back("unread" + std::to_string(unread), "string");
    fields.emplace_back("respawntext", "string");
    return Typedef("World", fields);
}

Entity Typedef(const std::string& a_Name, const std::vector<std::pair<std::string, std::string>>& a_Fields)
{
    // DeclaredOnce reads these two pairs by position, so they must stay first and in this order.
    Entity entity = {{"classname", "%typedef%"}, {"%typename%", a_Name}};
    for (const auto& field : a_Fields)
    {
        entity.push_back(field);
        entity.emplace_back("%unread%", "not a class");
    }
    return entity;
}

std::vector<Entity> DeclaredOnce(std::vector<Entity> a_Entities)
{
    std::vector<Entity> kept;
    // Points into a_Entities, which is not resized during the loop, so the addresses stay valid.
    std::map<std::string, const Entity*> declared;
    for (Entity& entity : a_Entities)
    {
        if (entity.size() >= 2 && entity[0].second == "%typedef%")
        {
            const auto [first, isNew] = declared.emplace(entity[1].second, &entity);
            // Compares with the first declaration only, field order included. For A, B, A under
            // one class name, with B different, the result is A, B.
            if (!isNew && *first->second == entity)
                continue;
        }
        // This has to copy: moving would empty the entity that the map points to and spoil later
        // comparisons.
        kept.push_back(entity);
    }
    return kept;
}

std::vector<Entity> PathPointEntities(const std::vector<PathPoint>& a_PathPoints, int a_NrSuns)
{
    std::vector<Entity> entities = {Typedef("RirizivPathPoint", {{"origin", "point"},
                                                                 {"name", "string"},
                                                                 {"group", "int"},
                                                                 {"uservalue", "int"},
                                                                 {"link1", "RirizivPathPoint"},
                                                                 {"link2", "RirizivPathPoint"},
                                                                 {"link3", "RirizivPathPoint"},
                                                                 {"link4", "RirizivPathPoint"},
                                                                 {"model", "model"}}),
                                    Typedef("Sun", {{"origin", "point"},
                                                    {"style", "int"},
                                                    {"color", "color"},
                                                    {"light", "int"},
                                                    {"falloff", "int"},
                                                    {"radius", "float"},
                                                    {"innerradius", "float"}})};
    for (const PathPoint& point : a_PathPoints)
    {
        Entity entity = {{"classname", "RirizivPathPoint"},
                         {"%Name%", point.Name},
                         {"name", point.Name},
                         {"origin", Text(point.Origin)},
                         {"group", std::to_string(point.Group)},
                         {"uservalue", std::to_string(point.UserValue)}};
        // Keys count from 1, so Links[0] becomes "link1". The class declares none past "link4",
        // hence the limit of four links.
        for (size_t link = 0; link < point.Links.size(); ++link)
            entity.emplace_back("link" + std::to_string(link + 1), point.Links[link]);
        // Without a model the key is left out rather than written as an empty name.
        if (!point.Model.empty())
            entity.emplace_back("model", point.Model);
        entities.push_back(entity);
    }
    // All suns are alike and unnamed; a count of zero or less adds none.
    for (int sun = 0; sun < a_NrSuns; ++sun)
        entities.push_back({{"classname", "Sun"},
                            {"origin", "0 0 64"},
                            {"color", "1 1 1"},
                            {"light", "1"},
                            {"falloff", "0"}});
    return entities;
}
} // namespace worldfiles

#pragma once
// Entity data for the entity and world tests, written with the world-file writers.

#include "WorldFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace entity_fixtures
{
using worldfiles::Entity;

// A "%typedef%" entity declaring a_Name with fields {name, class}. As the level
// compiler writes them, every field is followed by a key that is never read; its value
// names no class.
inline Entity Typedef(const std::string& a_Name,
                      const std::vector<std::pair<std::string, std::string>>& a_Fields)
{
    Entity entity = {{"classname", "%typedef%"}, {"%typename%", a_Name}};
    for (const auto& field : a_Fields)
    {
        entity.push_back(field);
        entity.emplace_back("%unread%", "not a class");
    }
    return entity;
}
} // namespace entity_fixtures

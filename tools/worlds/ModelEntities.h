#pragma once
// Entities of the framework's world models: the declarations of "DoorModel",
// "ElevatorModel", "ButtonModel", "ModelController" and "Trigger" in their record order,
// and model entities with the entities that carry their world models.

#include "WorldFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace worldfiles
{
// The five class declarations.
std::vector<Entity> ModelTypedefs();
// The name of the entity that carries the world model of the model entity a_Name; the
// model fields of other entities (a path point's door) name it.
std::string WorldModelName(const std::string& a_Name);
// An entity of the class named a_Name at a_Origin with further key and value texts,
// preceded by the entity of class "WorldModel" that carries world model a_Model ("Model"
// "*a_Model"), which its "worldmodel" field names.
std::vector<Entity> ModelEntities(const std::string& a_Class, const std::string& a_Name, int a_Model,
                                  const Vec3& a_Origin,
                                  const std::vector<std::pair<std::string, std::string>>& a_Values);
// A motion whose one path moves a model through the points at the times.
std::string ModelPath(const std::vector<float>& a_Times, const std::vector<Vec3>& a_Points,
                      const motionfiles::EventList& a_Events = {});
} // namespace worldfiles

/*
 * Builds the entities that put moving or touchable world models into a level, and the motion texts
 * that move them. A level takes the class declarations once, then a pair of entities for each
 * model: a carrier that points at the model by number, and the door, button or other object that
 * names the carrier. WorldModelName ties the two together. ModelPath stands apart from the
 * entities and makes the motion for a model from times and points.
 */
#include "ModelEntities.h"

#include "PathPoints.h"

namespace worldfiles
{
namespace
{
using Fields = std::vector<std::pair<std::string, std::string>>;

// Origin, name, group: the head of every model record.
Fields Head(const Fields& a_Rest)
{
    // These three come first because a declaration's field order is its record order; a_Rest must
    // not name them again.
    Fields fields = {{"origin", "point"}, {"name", "string"}, {"group", "string"}};
    fields.insert(fields.end(), a_Rest.begin(), a_Rest.end());
    return fields;
}

// std::to_string writes six decimals, so (0, 0, 64) becomes "0.000000 0.000000 64.000000" and
// finer fractions are rounded away.
std::string Text(const Vec3& a_Point)
{
    return std::to_string(a_Point.X) + " " + std::to_string(a_Point.Y) + " " + std::to_string(a_Point.Z);
}
} // namespace

std::vector<Entity> ModelTypedefs()
{
    // Fields named "unread" with or without a number keep their place in the record, so they
    // cannot be dropped or moved. A type such as "DoorModel" makes the field's value the name of
    // an entity of that class. "Trigger" differs from the others in having a field between the
    // head and "worldmodel".
    return {
        Typedef("DoorModel", Head({{"worldmodel", "model"},
                                   {"doortype", "int"},
                                   {"startopen", "int"},
                                   {"openontouch", "int"},
                                   {"stayopentime", "float"},
                                   {"openrange", "float"},
                                   {"keyname", "string"},
                                   {"secret", "int"},
                                   {"enabled", "int"},
                                   {"locked", "int"},
                                   {"debug", "int"},
                                   {"doorbeforeopencommand", "int"},
                                   {"doorafteropencommand", "int"},
                                   {"doorbeforeclosecommand", "int"},
                                   {"doorafterclosecommand", "int"},
                                   {"doorislockedcommand", "int"},
                                   {"unread", "int"},
                                   {"showmessages", "int"},
                                   {"linkeddoor", "DoorModel"}})),
        Typedef("ElevatorModel", Head({{"doorbegin", "DoorModel"},
                                       {"doorend", "DoorModel"},
                                       {"worldmodel", "model"},
                                       {"elevatortype", "int"},
                                       {"startatend", "int"},
                                       {"waittime", "float"}})),
        Typedef("ButtonModel", Head({{"worldmodel", "model"},
                                     {"buttontype", "int"},
                                     {"starton", "int"},
                                     {"enabled", "int"},
                                     {"switchonhit", "int"},
                                     {"switchontouch", "int"},
                                     {"switchrange", "float"},
                                     {"maxswitchtimes", "int"},
                                     {"game1", "int"},
                                     {"game2", "int"},
                                     {"game3", "int"},
                                     {"game4", "int"},
                                     {"game5", "int"},
                                     {"secret", "int"}})),
        Typedef("ModelController", Head({{"worldmodel", "model"},
                                         {"enabled", "int"},
                                         {"playertest", "int"},
                                         {"repeatmode", "int"},
                                         {"initialposition", "float"},
                                         {"debug", "int"},
                                         {"unread44", "int"},
                                         {"ontouchcommand", "string"},
                                         {"unread52", "int"},
                                         {"crushdamagepersecond", "float"}})),
        Typedef("Trigger", Head({{"unread20", "int"},
                                 {"worldmodel", "model"},
                                 {"speed", "point"},
                                 {"sublevel", "string"},
                                 {"entertext", "string"},
                                 {"leavetext", "string"},
                                 {"maxtriggertimes", "int"},
                                 {"mintriggertimes", "int"},
                                 {"enabled", "int"},
                                 {"secret", "int"},
                                 {"debug", "int"},
                                 {"damagepersecond", "float"}})),
    };
}

// The only place that forms the carrier's name: "Lift" gives "LiftModel". Both entities of a pair
// and outside references go through it, so a change here keeps them in step.
std::string WorldModelName(const std::string& a_Name)
{
    return a_Name + "Model";
}

std::vector<Entity> ModelEntities(const std::string& a_Class, const std::string& a_Name, int a_Model,
                                  const Vec3& a_Origin,
                                  const std::vector<std::pair<std::string, std::string>>& a_Values)
{
    // The asterisk marks a world model's number: a_Model 1 is written as "*1". The number is not
    // checked against the models of the world.
    const Entity carrier = {{"classname", "WorldModel"},
                            {"%Name%", WorldModelName(a_Name)},
                            {"Model", "*" + std::to_string(a_Model)}};
    // The name is written twice: "%Name%" is what other entities refer to, and "name" fills the
    // declared field of the class.
    Entity entity = {{"classname", a_Class},
                     {"%Name%", a_Name},
                     {"name", a_Name},
                     {"worldmodel", WorldModelName(a_Name)},
                     {"origin", Text(a_Origin)}};
    // Further values are appended without a look at the keys above, so "origin" or "name" in
    // a_Values would appear twice instead of replacing the first.
    entity.insert(entity.end(), a_Values.begin(), a_Values.end());
    // The carrier is at index 0 and the model entity at index 1; callers that change the entity
    // afterwards depend on this order.
    return {carrier, entity};
}

std::string ModelPath(const std::vector<float>& a_Times, const std::vector<Vec3>& a_Points,
                      const motionfiles::EventList& a_Events)
{
    // Only translation is switched on, so the model is moved by this path but given no rotation
    // keys. a_Times and a_Points run in parallel: the point at an index belongs to the time at the
    // same index, and their lengths are not compared here.
    motionfiles::Path path;
    path.HasTranslation = true;
    path.Translation.Times = a_Times;
    path.Translation.Points = a_Points;
    motionfiles::Motion motion;
    motion.Name = "ModelPath";
    motion.Events = a_Events;
    motion.Paths = {path};
    // The text form can be used as the motion of a Block or a ModelMotion, both of which take a
    // motion file's bytes.
    return motionfiles::WriteMotionText(motion, motionfiles::PathForm::KeyListText);
}
} // namespace worldfiles

/*
 * Declares the effect classes of a level, each as one "%typedef%" entity. Every function hands a
 * class name and an ordered field list to Typedef, which lays them out as key and value pairs. The
 * functions share no state and may be called in any order; their results belong in the same entity
 * list as the entities that use the classes.
 */
#include "EffectEntities.h"

#include "PathPoints.h"

namespace worldfiles
{
Entity EffectMusicTypedef()
{
    // The list order is the record order, so a field keeps its place even when its name or type
    // changes. Fourteen fields become 30 pairs: two for the class and two for each field.
    return Typedef("EffectMusic", {{"origin", "point"},
                                   {"name", "string"},
                                   {"group", "string"},
                                   {"action", "string"},
                                   {"ambient", "string"},
                                   {"careful", "string"},
                                   {"eerie", "string"},
                                   {"shock", "string"},
                                   {"special", "string"},
                                   {"victory", "string"},
                                   {"enabled", "int"},
                                   {"crossfade", "int"},
                                   {"fadeintime", "float"},
                                   {"fadeouttime", "float"}});
}

Entity EffectSoundTypedef()
{
    return Typedef("EffectSound", {{"origin", "point"},
                                   {"name", "string"},
                                   {"group", "string"},
                                   {"repeat", "int"},
                                   {"mindelay", "float"},
                                   {"maxdelay", "float"},
                                   {"soundfilename", "string"},
                                   {"enabled", "int"},
                                   {"sound3d", "int"},
                                   {"fadein", "int"},
                                   {"fadeintime", "float"},
                                   {"fadeout", "int"},
                                   {"fadeouttime", "float"}});
}

Entity EffectFogTypedef()
{
    // The declared name is "EffectFogEntity", not "EffectFog"; entities need exactly this text as
    // their "classname".
    return Typedef("EffectFogEntity", {{"origin", "point"},
                                       {"name", "string"},
                                       {"group", "string"},
                                       {"color", "color"},
                                       {"mindistance", "float"},
                                       {"maxdistance", "float"},
                                       {"distancedependent", "int"},
                                       {"fogon", "int"}});
}

Entity EffectDecalTypedef()
{
    // Unlike in the other effect classes, "origin" comes sixth here, after the name and the bitmap
    // fields. "OriginNormal" has a class as its type, so a level that declares decals needs
    // TargetPointTypedef as well.
    return Typedef("EffectDecalEntity", {{"name", "string"},
                                         {"group", "string"},
                                         {"bitmapfilename", "string"},
                                         {"alphabitmapfilename", "string"},
                                         {"colorkey", "int"},
                                         {"origin", "point"},
                                         {"enabled", "int"},
                                         {"OriginPlacement", "int"},
                                         {"OriginNormal", "TargetPoint"},
                                         {"surfacedistance", "float"},
                                         {"rotation", "float"},
                                         {"unused", "int"},
                                         {"height", "float"},
                                         {"width", "float"},
                                         {"alpha", "float"},
                                         {"color", "color"}});
}

Entity TargetPointTypedef()
{
    return Typedef("TargetPoint", {{"origin", "point"}});
}
} // namespace worldfiles

// The adventure's objects that single levels place: each adds its class definitions and
// entities, and blocks where it moves or fills a volume.
#include "DemoLevelObjects.h"

#include "EffectEntities.h"
#include "ModelEntities.h"
#include "PathPoints.h"
#include "WaveWriter.h"
#include "ZephFileSystem.h"

#include <cmath>
#include <cstdint>

namespace democontent
{
namespace
{
using worldfiles::Entity;
using worldfiles::Vec3;

// Samples per second of the drip; Drip derives both its length and its pitch from this, so another
// rate leaves the sound the same.
constexpr uint32_t DRIP_RATE = 22050;
// The number of position fields the camera's class definition declares, position1 to position10.
// The watching camera below stands still and fills none of them.
constexpr int MAX_CAMERA_PATH = 10;
// The number of path fields in the fairy's class definition, and so the longest path that AddFairy
// can take.
constexpr int MAX_FAIRY_PATH = 10;
// A watching camera holds the hero still: without an end it would hold him for good.
constexpr float WATCH_SECONDS = 2.5f;

// The coordinates are floating point, so std::to_string writes six decimals: {-60, -128, 84}
// becomes "-60.000000 -128.000000 84.000000".
std::string Text(const Vec3& a_Point)
{
    return std::to_string(a_Point.X) + " " + std::to_string(a_Point.Y) + " " + std::to_string(a_Point.Z);
}

// Appends without looking for duplicates: two objects of one kind put their class definition into
// the level twice. The order within a_Entities is kept, which lets the callers list a definition
// before the entity that needs it.
void Add(SDemoLevel& a_Level, std::vector<Entity> a_Entities)
{
    for (Entity& entity : a_Entities)
        a_Level.Entities.push_back(std::move(entity));
}

// A named point that other entities refer to by name.
Entity TargetPoint(const std::string& a_Name, const Vec3& a_Origin)
{
    // Another entity refers to the point by putting this same a_Name in a field of type
    // TargetPoint, so the name has to be unique among the level's points.
    return {{"classname", "TargetPoint"}, {"%Name%", a_Name}, {"origin", Text(a_Origin)}};
}

// Each pair is a field's name and its type. A type that is itself a class, such as TargetPoint,
// means that the field holds the name of an entity of that class.
Entity CameraTriggerTypedef()
{
    std::vector<std::pair<std::string, std::string>> fields = {
        {"origin", "point"},         {"name", "string"},         {"group", "string"},
        {"unread20", "int"},         {"worldmodel", "model"},    {"speed", "point"},
        {"sublevel", "string"},      {"entertext", "string"},    {"leavetext", "string"},
        {"maxtriggertimes", "int"},  {"mintriggertimes", "int"}, {"enabled", "int"},
        {"secret", "int"},           {"debug", "int"},           {"damagepersecond", "float"},
        {"unread76", "int"},         {"cameratype", "int"},      {"heightfactor", "float"},
        {"distancefactor", "float"}, {"pitch", "float"},         {"cameraposition", "TargetPoint"},
        {"lookat", "TargetPoint"},   {"unread104", "int"},       {"unread108", "int"},
        {"duration", "float"},       {"unread116", "int"},       {"positioncount", "int"}};
    // The fields are numbered from 1, not 0, and follow positioncount directly.
    for (int i = 1; i <= MAX_CAMERA_PATH; ++i)
        fields.emplace_back("position" + std::to_string(i), "TargetPoint");
    // This field comes after the ten positions, which is why it is added here and does not stand
    // in the list above.
    fields.emplace_back("triggeronenable", "int");
    return worldfiles::Typedef("CameraTrigger", fields);
}

// A drop that falls into a pool: a short high note that bends down.
std::vector<unsigned char> Drip()
{
    sounds::Bytes samples;
    // A fifth of a second: 22050 / 5 = 4410 samples, or 8820 bytes at two bytes each.
    const uint32_t count = DRIP_RATE / 5;
    // The phase is carried from sample to sample because the pitch changes all the time. Taking
    // the sine of the current pitch times the elapsed time instead would make the note bend down
    // faster than the formula says.
    double phase = 0.0;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Runs from 0 to just under 1 over the whole sound, whatever the sample rate.
        const double t = double(i) / count;
        // The pitch falls in a straight line from 1400 Hz to 500 Hz, with 950 Hz halfway. Each
        // sample moves the phase on by that pitch's share of a full turn.
        phase += 2.0 * M_PI * (1400.0 - 900.0 * t) / DRIP_RATE;
        // The loudness falls with the square of the time left: 5000 at the start, 1250 halfway and
        // nearly nothing at the end, so the sound does not break off with a click. The peak of
        // 5000 stays well within 16 bits.
        const auto value = int16_t(5000.0 * (1.0 - t) * (1.0 - t) * std::sin(phase));
        // The low byte goes first, as 16-bit samples are stored in a wave file. Masking keeps the
        // bit pattern of negative values: -2 gives the bytes 0xFE and 0xFF.
        samples.push_back(uint8_t(value & 0xFF));
        samples.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return sounds::PcmWave(1, DRIP_RATE, 16, samples);
}
} // namespace

Vec3 DemoSavePlace()
{
    // On the floor, between two blocks of DemoModelBlocks: 4 units to the right of the elevator's
    // platform, which ends at X -64, and 8 to the left of the SaveSpot volume, which begins at X
    // -52. Moving either block means checking this place again.
    return {-60, -128, 84};
}

// The name is written twice, as %Name% and as the class's own name field; the other objects below
// do the same.
void AddEndPoint(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin)
{
    Add(a_Level, {worldfiles::Typedef("EffectEndPoint", {{"origin", "point"}, {"name", "string"}}),
                  {{"classname", "EffectEndPoint"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", Text(a_Origin)}}});
}

// The ripples are tied to the pool by the texture's name: "Ooze" here must be the name that the
// pool's block carries in DemoModelBlocks. Renaming one without the other would leave the effect
// pointing at a texture the pool does not use.
void AddOozeRipples(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin)
{
    Add(a_Level, {worldfiles::Typedef("EffectLiquid", {{"name", "string"},
                                                       {"group", "string"},
                                                       {"origin", "point"},
                                                       {"RowAmplitude", "int"},
                                                       {"ColumnAmplitude", "int"},
                                                       {"RowSpeed", "float"},
                                                       {"ColumnSpeed", "float"},
                                                       {"texturename", "string"},
                                                       {"enabled", "int"}}),
                  {{"classname", "EffectLiquid"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", Text(a_Origin)},
                   {"RowAmplitude", "2"},
                   {"ColumnAmplitude", "2"},
                   {"RowSpeed", "1.5"},
                   {"ColumnSpeed", "1"},
                   {"texturename", "Ooze"},
                   {"enabled", "1"}}});
}

// The lights differ only in name and place. The class definition declares more than the entity
// sets: the three ColorAnim fields, the model and the corona, among others, are left out, while
// the radius has its animation fields filled in.
void AddDynamicLight(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin)
{
    Add(a_Level, {worldfiles::Typedef("DynamicLightEntity", {{"name", "string"},
                                                             {"group", "string"},
                                                             {"origin", "point"},
                                                             {"RadiusA", "int"},
                                                             {"RadiusZ", "int"},
                                                             {"RadiusAnimType", "int"},
                                                             {"RadiusAnimLetters", "string"},
                                                             {"RadiusAnimTime", "float"},
                                                             {"ColorA", "color"},
                                                             {"ColorZ", "color"},
                                                             {"ColorAnimType", "int"},
                                                             {"ColorAnimLetters", "string"},
                                                             {"ColorAnimTime", "float"},
                                                             {"TurnWithModel", "int"},
                                                             {"CastShadow", "int"},
                                                             {"model", "model"},
                                                             {"Active", "int"},
                                                             {"unused", "int"},
                                                             {"corona", "EffectCoronaEntity"},
                                                             {"UseZ", "int"}}),
                  {{"classname", "DynamicLightEntity"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", Text(a_Origin)},
                   {"RadiusA", "90"},
                   {"RadiusZ", "140"},
                   {"RadiusAnimType", "1"},
                   {"RadiusAnimLetters", "amzmaz"},
                   {"RadiusAnimTime", "3"},
                   {"ColorA", "255 190 110"},
                   {"ColorZ", "255 150 60"},
                   {"Active", "1"},
                   {"UseZ", "1"}}});
}

// a_Mins and a_Maxs give the block at rest, at the start of its path. It needs 48 units of free
// room beyond a_Maxs.X, since the path carries it that way.
void AddSlidingBlock(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Mins, const Vec3& a_Maxs)
{
    // Three times paired with three offsets: at 0 in place, at 2 seconds 48 units along X, at 4
    // seconds back in place. Ending where it began lets the path repeat without a jump.
    const std::string path = worldfiles::ModelPath({0, 2, 4}, {{0, 0, 0}, {48, 0, 0}, {0, 0, 0}});
    // The block has to be added first, because AddModel returns the model number that the
    // controller entity below refers to.
    const int model = AddModel(a_Level, {a_Mins, a_Maxs, path});
    // The entity's origin is the middle of its block, as with the door of DemoModelEntities: a box
    // from {64, -128, 100} to {112, -48, 108} gives {88, -88, 104}.
    const Vec3 centre = {(a_Mins.X + a_Maxs.X) / 2, (a_Mins.Y + a_Maxs.Y) / 2, (a_Mins.Z + a_Maxs.Z) / 2};
    // Added here so that a sliding block does not depend on DemoModelEntities having been called
    // for the level.
    Add(a_Level, worldfiles::ModelTypedefs());
    Add(a_Level, worldfiles::ModelEntities("ModelController", a_Name, model, centre,
                                           {{"enabled", "1"}, {"repeatmode", "1"}}));
}

// Plays the drip that WriteLevelObjectFiles puts in the sounds folder, so the file name here and
// there must stay the same. It repeats, with a delay between mindelay and maxdelay.
void AddSound(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin)
{
    Add(a_Level, {worldfiles::EffectSoundTypedef(),
                  {{"classname", "EffectSound"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", Text(a_Origin)},
                   {"repeat", "1"},
                   {"mindelay", "1.5"},
                   {"maxdelay", "4"},
                   {"soundfilename", "Druppel.wav"},
                   {"enabled", "1"},
                   {"sound3d", "1"}}});
}

// The rain takes no place from its caller: the origin is fixed, 248 units above the floor at Y
// -128.
void AddRain(SDemoLevel& a_Level, const std::string& a_Name)
{
    Add(a_Level, {worldfiles::Typedef("EffectWeatherEntity", {{"name", "string"},
                                                              {"group", "string"},
                                                              {"origin", "point"},
                                                              {"enabled", "int"},
                                                              {"lightning", "int"},
                                                              {"type", "int"},
                                                              {"ThunderMin", "float"},
                                                              {"ThunderMax", "float"}}),
                  {{"classname", "EffectWeatherEntity"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", "0 120 -100"},
                   {"enabled", "1"},
                   {"lightning", "1"},
                   {"type", "1"},
                   {"ThunderMin", "6"},
                   {"ThunderMax", "12"}}});
}

// DamageToPlayer is 0, so the bolt is set up for show alone. It runs from a_Start, its own origin,
// to a separate point entity at a_End.
void AddBolt(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Start, const Vec3& a_End)
{
    // The end point's name is derived from the bolt's. AddTripLaser uses the same ending, so a
    // bolt and a laser in one level need different names, or both would refer to one end name.
    const std::string end = a_Name + "Einde";
    Add(a_Level, {worldfiles::TargetPointTypedef(),
                  TargetPoint(end, a_End),
                  worldfiles::Typedef("EffectBoltEntity", {{"name", "string"},
                                                           {"group", "string"},
                                                           {"origin", "point"},
                                                           {"enabled", "int"},
                                                           {"Randomness", "float"},
                                                           {"NumberOfSegments", "int"},
                                                           {"Segmentwidth", "int"},
                                                           {"bitmap", "string"},
                                                           {"end", "TargetPoint"},
                                                           {"DelaySecondsMin", "float"},
                                                           {"DelaySecondsMax", "float"},
                                                           {"BoltDurationSeconds", "float"},
                                                           {"DamageToPlayer", "float"},
                                                           {"flash", "string"},
                                                           {"afterflash", "string"}}),
                  {{"classname", "EffectBoltEntity"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", Text(a_Start)},
                   {"enabled", "1"},
                   {"Randomness", "3"},
                   {"NumberOfSegments", "16"},
                   {"Segmentwidth", "10"},
                   {"bitmap", "Electric.bmp"},
                   {"end", end},
                   {"DelaySecondsMin", "2"},
                   {"DelaySecondsMax", "5"},
                   {"BoltDurationSeconds", "0.6"},
                   {"DamageToPlayer", "0"}}});
}

// Built like the bolt, with an end point of its own. It is given no damage: crossing it matters
// through its command and its sound, and onceonly is set.
void AddTripLaser(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Start, const Vec3& a_End)
{
    const std::string end = a_Name + "Einde";
    Add(a_Level, {worldfiles::TargetPointTypedef(),
                  TargetPoint(end, a_End),
                  worldfiles::Typedef("EffectBeamEntity", {{"name", "string"},
                                                           {"group", "string"},
                                                           {"sound1", "string"},
                                                           {"sound2", "string"},
                                                           {"origin", "point"},
                                                           {"end", "TargetPoint"},
                                                           {"onceonly", "int"},
                                                           {"TriggerDelay", "float"},
                                                           {"sticktowall", "int"},
                                                           {"enabled", "int"},
                                                           {"command", "string"},
                                                           {"color", "color"},
                                                           {"ColorAlpha", "int"},
                                                           {"Width", "float"},
                                                           {"Type", "int"},
                                                           {"DamagePerSecond", "float"}}),
                  {{"classname", "EffectBeamEntity"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"sound1", "pickupweaponpart.wav"},
                   {"origin", Text(a_Start)},
                   {"end", end},
                   {"onceonly", "1"},
                   {"TriggerDelay", "0"},
                   {"enabled", "1"},
                   {"command", "CommandOnEnter"},
                   {"color", "255 40 40"},
                   {"ColorAlpha", "160"},
                   {"Width", "2"},
                   {"Type", "0"},
                   {"DamagePerSecond", "0"}}});
}

// a_Path needs at least one point, because the fairy's origin is taken from its front, and at most
// MAX_FAIRY_PATH, because pathcount is written from its full size.
void AddFairy(SDemoLevel& a_Level, const std::string& a_Name, const std::vector<Vec3>& a_Path)
{
    // Only the fixed fields; the loop below adds the numbered path fields, so the definition
    // cannot be made until it has run.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"origin", "point"},     {"name", "string"}, {"group", "string"}, {"enabled", "int"},
        {"flighttime", "float"}, {"unread", "int"},  {"pathcount", "int"}};
    // The fairy starts with enabled at 0, so something else in the level has to switch it on.
    Entity fairy = {{"classname", "Fairy"},
                    {"%Name%", a_Name},
                    {"name", a_Name},
                    {"origin", Text(a_Path.front())},
                    {"enabled", "0"},
                    {"flighttime", "8"},
                    {"pathcount", std::to_string(a_Path.size())}};
    a_Level.Entities.push_back(worldfiles::TargetPointTypedef());
    // Builds three things side by side: the field in the class definition, the point entity, and
    // the fairy's reference to that point by name.
    for (int i = 1; i <= MAX_FAIRY_PATH; ++i)
    {
        const std::string field = "path" + std::to_string(i);
        fields.emplace_back(field, "TargetPoint");
        // The definition gets all ten fields even for a short path. With three points, path1 to
        // path3 are declared and filled in, and path4 to path10 are only declared.
        if (i > static_cast<int>(a_Path.size()))
            continue;
        const std::string point = a_Name + "Punt" + std::to_string(i);
        a_Level.Entities.push_back(TargetPoint(point, a_Path[static_cast<size_t>(i - 1)]));
        fairy.emplace_back(field, point);
    }
    // The definition now has all its fields and goes in before the fairy; the points it refers to
    // are already in the level.
    Add(a_Level, {worldfiles::Typedef("Fairy", fields), fairy});
}

// a_Mins and a_Maxs bound the volume that sets the camera off; a_Camera is where it stands and may
// lie outside that volume.
void AddWatchingCamera(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Mins, const Vec3& a_Maxs,
                       const Vec3& a_Camera)
{
    // The point's name and the trigger's cameraposition both come from this string, which keeps
    // the reference matched.
    const std::string camera = a_Name + "Camera";
    Add(a_Level, {worldfiles::TargetPointTypedef(), TargetPoint(camera, a_Camera), CameraTriggerTypedef()});
    // The duration is what ends the watching, so it must not be dropped from these values.
    AddVolume(a_Level, "CameraTrigger", a_Name, a_Mins, a_Maxs,
              {{"enabled", "1"},
               {"cameratype", "3"},
               {"cameraposition", camera},
               {"duration", std::to_string(WATCH_SECONDS)}});
}

// The fog has no place of its own, hence the origin of zeros: it is described by distances, from
// 60 to 420, and is on from the start.
void AddFog(SDemoLevel& a_Level, const std::string& a_Name)
{
    Add(a_Level, {worldfiles::EffectFogTypedef(),
                  {{"classname", "EffectFogEntity"},
                   {"%Name%", a_Name},
                   {"name", a_Name},
                   {"origin", "0 0 0"},
                   {"color", "150 160 170"},
                   {"mindistance", "60"},
                   {"maxdistance", "420"},
                   {"distancedependent", "1"},
                   {"fogon", "1"}}});
}

// Makes two entities: a flash that starts disabled, and a trigger volume that may go off once.
// Neither holds the other's name, so whatever joins them has to know both a_Name and a_Name with
// "Plek" behind it.
void AddFlash(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin, const Vec3& a_Mins,
              const Vec3& a_Maxs)
{
    Add(a_Level,
        {worldfiles::Typedef(
             "FlashEffect",
             {{"name", "string"}, {"secondname", "string"}, {"origin", "point"}, {"enabled", "int"}}),
         {{"classname", "FlashEffect"},
          {"%Name%", a_Name},
          {"name", a_Name},
          {"origin", Text(a_Origin)},
          {"enabled", "0"}}});
    AddVolume(a_Level, "Trigger", a_Name + "Plek", a_Mins, a_Maxs,
              {{"enabled", "1"}, {"maxtriggertimes", "1"}});
}

bool WriteLevelObjectFiles()
{
    // Drip is handed over as a function and not called here, which leaves it to WriteIfMissing
    // whether the samples are computed at all.
    return WriteIfMissing(ZEPH_SOUNDS_FOLDER.GetFullFileName("Druppel.wav"), Drip);
}
} // namespace democontent

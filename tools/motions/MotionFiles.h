#pragma once
// Writers of the actor animation files: key lists, timed events, string blocks, paths and
// motions, in their text and binary forms, for tests and content. Each writer returns the
// file's bytes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace motionfiles
{
struct Vec3
{
    float X, Y, Z;
};

struct Quat
{
    float W, X, Y, Z;
};

// A vector key list. Kind 0 linear, 1 Hermite, 2 Hermite with zero tangents. With
// RegularTimes the times are written as Times[0] and the step to Times[1].
struct VectorKeys
{
    int Kind = 0;
    bool Looped = false;
    bool RegularTimes = false;
    std::vector<float> Times;
    std::vector<Vec3> Points;
};

// A quaternion key list. Kind 0 linear, 1 slerp, 2 squad. With OneAxis the keys are
// Angles about Axis instead of Rotations.
struct QuaternionKeys
{
    int Kind = 0;
    bool Looped = false;
    bool RegularTimes = false;
    std::vector<float> Times;
    std::vector<Quat> Rotations;
    bool OneAxis = false;
    Vec3 Axis = {0, 0, 1};
    std::vector<float> Angles;
};

// Timed events: times and texts, in time order.
using EventList = std::vector<std::pair<float, std::string>>;

struct Path
{
    bool HasRotation = false;
    QuaternionKeys Rotation;
    bool HasTranslation = false;
    VectorKeys Translation;
};

enum class PathForm
{
    Binary,
    KeyListText,        // "PATH" 0xF1: key lists
    IndexedKeyListText, // "PATH" 0xF2: key lists, lines with the channel's index
    ChannelText,        // "PATH" 0xF0: channel blocks of tagged keys
};

struct Motion
{
    std::string Name;
    bool MaintainNames = false;
    std::vector<std::string> BoneNames; // written as a string block when not empty
    EventList Events;                   // written as an events block when not empty
    std::vector<Path> Paths;
};

std::string WriteVectorKeysText(const VectorKeys& a_Keys);
std::string WriteVectorKeysBinary(const VectorKeys& a_Keys);
std::string WriteQuaternionKeysText(const QuaternionKeys& a_Keys);
std::string WriteQuaternionKeysBinary(const QuaternionKeys& a_Keys);

// Texts are laid out one after another in Data.
std::string WriteEventsText(const EventList& a_Events);
std::string WriteEventsBinary(const EventList& a_Events);

std::string WriteStringBlockText(const std::vector<std::string>& a_Strings);
std::string WriteStringBlockBinary(const std::vector<std::string>& a_Strings);
// The checksum the engine computes over a string block.
int StringBlockChecksum(const std::vector<std::string>& a_Strings);

std::string WritePath(const Path& a_Path, PathForm a_Form);

// The text form writes its paths in a_PathForm; the binary form writes binary paths,
// events and names.
std::string WriteMotionText(const Motion& a_Motion, PathForm a_PathForm);
std::string WriteMotionBinary(const Motion& a_Motion);

// A body's "Geometry" record. The body itself is a packed file system holding it and a
// "Bitmaps" folder with the bitmap of each material that has one, named by its index.
struct BodyVertex
{
    Vec3 Point;
    float U = 0, V = 0;
    uint8_t Mask = 1;
    int16_t Bone = 0;
};

struct BodyNormal
{
    Vec3 Normal;
    uint8_t Mask = 1;
    int16_t Bone = 0;
};

struct BodyBone
{
    std::string Name;
    Vec3 BoxMin = {-1, -1, -1};
    Vec3 BoxMax = {1, 1, 1};
    float Rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 Translation = {0, 0, 0};
    int32_t Parent = -1;
};

struct BodyMaterial
{
    std::string Name;
    bool HasBitmap = false;
    float Red = 255, Green = 255, Blue = 255;
};

struct BodyFace
{
    int16_t Vertex[3];
    int16_t Normal[3];
    int16_t Material;
};

struct Body
{
    uint32_t Version = 0xF1;
    Vec3 BoxMin = {-1, -1, -1};
    Vec3 BoxMax = {1, 1, 1};
    std::vector<BodyVertex> Vertices;
    std::vector<BodyNormal> Normals;
    std::vector<BodyBone> Bones;
    std::vector<BodyMaterial> Materials;
    std::vector<std::vector<BodyFace>> Levels; // the faces of each level of detail
};

std::string WriteBodyGeometry(const Body& a_Body);
} // namespace motionfiles

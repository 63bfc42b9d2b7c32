/*
 * Builds a small made-up actor in memory: a body of three bones in a chain and two motions for
 * those bones. The body and both motions take their bone names from one table, so a name in a
 * motion matches a bone of the body. SampleActor joins them and stores each motion already turned
 * into bytes, one in binary form and one as text, so a single sample carries both encodings.
 */
#include "ActorFiles.h"

#include <cmath>

namespace actorfiles
{
namespace
{
using motionfiles::Path;
using motionfiles::Quat;

constexpr const char* BONE_NAMES[] = {"Hips", "Chest", "Head"};

Quat AboutX(float a_Angle)
{
    // The scalar part comes first, and a turn uses half its angle; an angle of 0 gives 1, 0, 0, 0,
    // which turns nothing.
    return {std::cos(a_Angle / 2), std::sin(a_Angle / 2), 0, 0};
}

// A path that turns its bone about X from 0 to a_Angle over one second, and lifts it by
// a_Lift.
Path TurnPath(float a_Angle, float a_Lift)
{
    Path path;
    path.HasRotation = true;
    path.Rotation.Kind = 1;
    path.Rotation.Times = {0, 1};
    path.Rotation.Rotations = {AboutX(0), AboutX(a_Angle)};
    path.HasTranslation = true;
    path.Translation.Times = {0, 1};
    path.Translation.Points = {{0, 0, 0}, {0, a_Lift, 0}};
    return path;
}
} // namespace

motionfiles::Body SampleBody()
{
    motionfiles::Body body;
    body.BoxMin = {-1, 0, -1};
    body.BoxMax = {1, 3, 1};
    for (int bone = 0; bone < 3; ++bone)
    {
        motionfiles::BodyBone record;
        record.Name = BONE_NAMES[bone];
        record.BoxMin = {-0.5f, 0, -0.5f};
        record.BoxMax = {0.5f, 1, 0.5f};
        record.Translation = {0, bone == 0 ? 0.0f : 1.0f, 0};
        // Bone 0 gets parent -1 and so is the root; bones 1 and 2 each hang on the one before, one
        // unit higher, which stacks three boxes to the body's height of 3.
        record.Parent = bone - 1;
        body.Bones.push_back(record);
        const auto b = static_cast<int16_t>(bone);
        body.Vertices.push_back({{-0.5f, 0, 0}, 0, 0, 1, b});
        body.Vertices.push_back({{0.5f, 0, 0}, 1, 0, 1, b});
        body.Vertices.push_back({{0.5f, 1, 0}, 1, 1, 1, b});
        body.Vertices.push_back({{-0.5f, 1, 0}, 0, 1, 1, b});
        body.Normals.push_back({{0, 0, 1}, 1, b});
    }
    body.Materials = {{"Skin", false, 230, 180, 140}, {"Cloth", false, 40, 60, 160}};
    std::vector<motionfiles::BodyFace> faces;
    for (int16_t bone = 0; bone < 3; ++bone)
    {
        // Each bone added four vertices, so bone 2 starts at vertex 8 and its two triangles are 8,
        // 9, 10 and 8, 10, 11.
        const auto v = static_cast<int16_t>(4 * bone);
        const int16_t material = bone == 2 ? 0 : 1;
        faces.push_back(
            {{v, static_cast<int16_t>(v + 1), static_cast<int16_t>(v + 2)}, {bone, bone, bone}, material});
        faces.push_back(
            {{v, static_cast<int16_t>(v + 2), static_cast<int16_t>(v + 3)}, {bone, bone, bone}, material});
    }
    body.Levels = {faces};
    return body;
}

motionfiles::Motion SampleBend()
{
    motionfiles::Motion motion;
    motion.Name = "Bend";
    motion.MaintainNames = true;
    motion.BoneNames = {BONE_NAMES[0], BONE_NAMES[1], BONE_NAMES[2]};
    motion.Events = {{0.5f, "halfway"}};
    // One path for each bone name, in the same order: the first bone stays still, the second
    // turns, the third turns and rises.
    motion.Paths = {TurnPath(0, 0), TurnPath(0.5f, 0), TurnPath(0.5f, 0.25f)};
    return motion;
}

motionfiles::Motion SampleNod()
{
    motionfiles::Motion motion;
    motion.Name = "Nod";
    motion.MaintainNames = true;
    motion.BoneNames = {BONE_NAMES[2]};
    motion.Paths = {TurnPath(-1.0f, 0)};
    return motion;
}

Actor SampleActor()
{
    Actor actor;
    actor.Body = SampleBody();
    actor.Motions = {motionfiles::WriteMotionBinary(SampleBend()),
                     motionfiles::WriteMotionText(SampleNod(), motionfiles::PathForm::KeyListText)};
    return actor;
}
} // namespace actorfiles

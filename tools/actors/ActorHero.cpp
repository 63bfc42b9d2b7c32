// The hero's figure: boxes on a chain of bones, standing along +Z as the actor files'
// model axes have it, with the hand bone the weapons use and the hero's motions.
#include "ActorFiles.h"

#include <cmath>

namespace actorfiles
{
namespace
{
using motionfiles::Vec3;

// One row of the bone table. Parent is an index into the same table, -1 for the root.
struct SHeroBone
{
    const char* Name;
    int Parent;
    Vec3 Offset; // from the parent's origin
    Vec3 Half;   // half size of the bone's box, which rises along +Z from the origin
};

// A row's position is its bone index, used by Parent, by the looks' parts and by the motions'
// paths. Offsets add up along the parents: the spine rests at 24 + 8 = 32 and the head at 32 + 18
// = 50. The right hand must stay last, because the enemy figures take the last bone as the hand to
// hang theirs on. The " L " in a name decides which way that bone swings.
constexpr SHeroBone HERO_BONES[] = {
    {"KDGC_BIP01 Pelvis", -1, {0, 0, 24}, {7, 5, 4}}, {"KDGC_BIP01 L Leg", 0, {-4, 0, -24}, {3, 3, 12}},
    {"KDGC_BIP01 R Leg", 0, {4, 0, -24}, {3, 3, 12}}, {"KDGC_BIP01 Spine", 0, {0, 0, 8}, {8, 5, 9}},
    {"KDGC_BIP01 Head", 3, {0, 0, 18}, {5, 5, 5}},    {"KDGC_BIP01 L HAND", 3, {-11, 0, -2}, {2, 2, 8}},
    {"KDGC_BIP01 R HAND", 3, {11, 0, -2}, {2, 2, 8}},
};
constexpr int HERO_BONE_COUNT = sizeof(HERO_BONES) / sizeof(HERO_BONES[0]);

// One part's box: eight corners, six faces of two triangles with their normals.
void AddBox(motionfiles::Body& a_Body, const FigurePart& a_Part)
{
    // Indices of this box's corners start after those already in the body. They are stored in 16
    // bits, so a body must stay within 32767 for its highest vertex index.
    const auto first = static_cast<int16_t>(a_Body.Vertices.size());
    const auto bone = static_cast<int16_t>(a_Part.Bone);
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks Min or Max on one axis: corner 5 (binary 101) is
        // Max.X, Min.Y, Max.Z.
        const Vec3 point = {(corner & 1) ? a_Part.Max.X : a_Part.Min.X,
                            (corner & 2) ? a_Part.Max.Y : a_Part.Min.Y,
                            (corner & 4) ? a_Part.Max.Z : a_Part.Min.Z};
        a_Body.Vertices.push_back({point, (corner & 1) ? 1.0f : 0.0f, (corner & 2) ? 1.0f : 0.0f, 1, bone});
    }
    // Corner quads, each wound outward, with the normal of its side.
    struct SSide
    {
        int Corners[4];
        Vec3 Normal;
    };
    // The corners of a side share one bit: 1, 3, 7 and 5 all have the X bit set, so they lie at
    // Max.X and face +X. Changing the order within a row can turn the face inside out.
    constexpr SSide SIDES[] = {
        {{0, 2, 3, 1}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},  {{0, 1, 5, 4}, {0, -1, 0}},
        {{2, 6, 7, 3}, {0, 1, 0}},  {{0, 4, 6, 2}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},
    };
    for (const SSide& side : SIDES)
    {
        // One normal serves all corners of both triangles, which keeps each side flat.
        const auto normal = static_cast<int16_t>(a_Body.Normals.size());
        a_Body.Normals.push_back({side.Normal, 1, bone});
        const auto v = [&](int i) { return static_cast<int16_t>(first + side.Corners[i]); };
        const auto material = static_cast<int16_t>(a_Part.Material);
        // The quad is split along its first and third corners: 4, 5, 7, 6 becomes 4, 5, 7 and 4,
        // 7, 6.
        a_Body.Levels[0].push_back({{v(0), v(1), v(2)}, {normal, normal, normal}, material});
        a_Body.Levels[0].push_back({{v(0), v(2), v(3)}, {normal, normal, normal}, material});
    }
}

// The body's geometry and materials as the look gives them; parts on bones the body
// lacks are left out.
void Dress(motionfiles::Body& a_Body, const FigureLook& a_Look)
{
    // Starts from one empty detail level, which AddBox appends to. Clearing everything lets a body
    // that already wears one look take another, while its bones stay.
    a_Body.Levels.assign(1, {});
    a_Body.Vertices.clear();
    a_Body.Normals.clear();
    // Bones must therefore be added before dressing. The machine top has guns on bones 7 and 8, so
    // with a single added bone the second gun is left out.
    for (const FigurePart& part : a_Look.Parts)
        if (part.Bone >= 0 && part.Bone < static_cast<int>(a_Body.Bones.size()))
            AddBox(a_Body, part);
    // Replaced together with the parts, whose material numbers index this list.
    a_Body.Materials = a_Look.Materials;
}

// A unit quaternion, W first, built from half the angle; a_Axis must have length one. Angle 0
// gives (1, 0, 0, 0), and -HALF_PI about X gives roughly (0.707, -0.707, 0, 0).
motionfiles::Quat About(const Vec3& a_Axis, float a_Angle)
{
    const float s = std::sin(a_Angle / 2);
    return {std::cos(a_Angle / 2), a_Axis.X * s, a_Axis.Y * s, a_Axis.Z * s};
}

// One second: every bone swings about a_Axis by a_Swing (legs and hands the other way
// on one side), the pelvis turning by a_Pelvis about X by its end.
motionfiles::Motion HeroMotion(const char* a_Name, const Vec3& a_Axis, float a_Swing, float a_Pelvis)
{
    motionfiles::Motion motion;
    motion.Name = a_Name;
    motion.MaintainNames = true;
    // Covers the hero's own bones only; bones added to an enemy get no path here and so no motion
    // of their own.
    for (int bone = 0; bone < HERO_BONE_COUNT; ++bone)
    {
        const std::string name = HERO_BONES[bone].Name;
        const bool left = name.find(" L ") != std::string::npos;
        // The pelvis is the root, so a swing there would rock the whole figure.
        const float swing = bone == 0 ? 0.0f : (left ? -a_Swing : a_Swing);
        motionfiles::Path path;
        path.HasRotation = true;
        path.Rotation.Kind = 1;
        path.Rotation.Times = {0, 0.5f, 1};
        // The other bones end in the pose they began with, so the motion can repeat without a
        // jump. The pelvis ends turned by a_Pelvis, which is how "death" tips the figure over by a
        // quarter turn.
        const motionfiles::Quat end = bone == 0 ? About({1, 0, 0}, a_Pelvis) : About(a_Axis, 0);
        path.Rotation.Rotations = {About(a_Axis, 0), About(a_Axis, swing), end};
        // Names and paths are added in step, so an index means the same bone in both.
        motion.BoneNames.push_back(name);
        motion.Paths.push_back(path);
    }
    return motion;
}
} // namespace

motionfiles::Body HeroBody()
{
    motionfiles::Body body;
    body.BoxMin = {-14, -6, 0};
    body.BoxMax = {14, 6, 54};
    for (const SHeroBone& bone : HERO_BONES)
    {
        motionfiles::BodyBone record;
        record.Name = bone.Name;
        // The box is centred on the bone in X and Y and rises from its origin: the spine's half
        // height of 9 gives 0 to 18, just where the head's offset puts the head.
        record.BoxMin = {-bone.Half.X, -bone.Half.Y, 0};
        record.BoxMax = {bone.Half.X, bone.Half.Y, 2 * bone.Half.Z};
        record.Translation = bone.Offset;
        record.Parent = bone.Parent;
        body.Bones.push_back(record);
    }
    // Comes after the loop because Dress leaves out parts whose bone does not exist yet.
    Dress(body, LookOf(Figure::Hero));
    return body;
}

Actor HeroActor()
{
    constexpr Vec3 SIDEWAYS = {1, 0, 0};
    constexpr Vec3 ACROSS = {0, 1, 0};
    constexpr float HALF_PI = 1.5707964f;
    // The order here sets the sub-file numbers: "idle" is motion 0 and "death" motion 7.
    const motionfiles::Motion motions[] = {
        HeroMotion("idle", SIDEWAYS, 0.05f, 0),   HeroMotion("walkfw", SIDEWAYS, 0.6f, 0),
        HeroMotion("walkbw", SIDEWAYS, -0.5f, 0), HeroMotion("jump1", SIDEWAYS, 0.9f, 0),
        HeroMotion("jump2", SIDEWAYS, 1.2f, 0),   HeroMotion("strafel", ACROSS, 0.4f, 0),
        HeroMotion("strafer", ACROSS, -0.4f, 0),  HeroMotion("death", SIDEWAYS, 0.3f, -HALF_PI),
        HeroMotion("hit", SIDEWAYS, -0.3f, 0),    HeroMotion("shoot1", ACROSS, 1.3f, 0),
        HeroMotion("fall1", SIDEWAYS, 0.8f, 0),   HeroMotion("re-spawn", ACROSS, 0.7f, 0),
    };
    Actor actor;
    actor.Body = HeroBody();
    for (const motionfiles::Motion& motion : motions)
        actor.Motions.push_back(motionfiles::WriteMotionBinary(motion));
    return actor;
}

Actor EnemyActor(const std::string& a_GunBone, const std::vector<std::string>& a_Motions)
{
    return EnemyActorWithBones({a_GunBone}, a_Motions);
}

Actor EnemyActorWithBones(const std::vector<std::string>& a_Bones, const std::vector<std::string>& a_Motions)
{
    return EnemyActorWithBones(Figure::Hero, a_Bones, a_Motions);
}

Actor EnemyActor(Figure a_Figure, const std::string& a_GunBone, const std::vector<std::string>& a_Motions)
{
    return EnemyActorWithBones(a_Figure, {a_GunBone}, a_Motions);
}

Actor EnemyActorWithBones(Figure a_Figure, const std::vector<std::string>& a_Bones,
                          const std::vector<std::string>& a_Motions)
{
    constexpr float SPACING = 16.0f;
    Actor actor;
    actor.Body = HeroBody();
    // Copied, not referenced: the push_back calls below may move the vector's storage. Taken
    // before the loop, while the right hand is still the last bone.
    const motionfiles::BodyBone hand = actor.Body.Bones.back();
    for (size_t index = 0; index < a_Bones.size(); ++index)
    {
        motionfiles::BodyBone bone = hand;
        bone.Name = a_Bones[index];
        // Each added bone hangs from the hand itself, not from the one added before it.
        bone.Parent = HERO_BONE_COUNT - 1;
        // Centres the row on the hand: one bone sits at 0, two at -8 and 8, three at -16, 0 and
        // 16.
        const float side = (float(index) - 0.5f * float(a_Bones.size() - 1)) * SPACING;
        bone.Translation = {side, 0, 16};
        actor.Body.Bones.push_back(bone);
    }
    // HeroBody has already dressed the body as the hero, without the added bones. Dressing again
    // swaps in the wanted look and lets its parts use those bones.
    Dress(actor.Body, LookOf(a_Figure));
    // These motions share the same movement and differ only in name.
    for (const std::string& name : a_Motions)
        actor.Motions.push_back(motionfiles::WriteMotionBinary(HeroMotion(name.c_str(), {1, 0, 0}, 0.3f, 0)));
    return actor;
}
} // namespace actorfiles

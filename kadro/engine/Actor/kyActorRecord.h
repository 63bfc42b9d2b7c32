#pragma once
// The records behind the kyActor_Def and kyActor handles, and the bone helpers that the
// actor's modules share.

#include "Actor/kyActor.h"

#include <cstdint>

struct kyPose;
struct kyPuppet;

inline constexpr const char* KY_SOURCE_ACTOR = "Actor\\actor";

struct kyActor_Def
{
    kyBody* Body; // owned; null when the file has none
    int32_t MotionCount;
    kyMotion** Motions; // owned
    int32_t RefCount;   // references beyond the creator's
    const kyActor_Def* Validity;
};

struct kyActor
{
    int32_t RefCount;     // references beyond the creator's
    kyPuppet* Puppet;     // owned; null outside any world
    kyWorld* PuppetWorld; // the world the puppet draws in
    kyPose* Pose;         // owned; joint i is bone i
    int32_t BlendType;    // handed to the pose by kyActor_BlendPose
    kyActor_Def* ActorDefinition;
    kyExtBox ExtBox; // moved by the position of its bone when read
    int32_t ExtBoxBoneIndex;
    void* UserData;
    kyExtBox CullBox; // relative to the position of its bone
    int32_t CullBoxBoneIndex;
    int32_t CullBoxEnabled;
};

// The "Header" record of an actor file.
struct kyActor_Header
{
    bool HasBody;
    int32_t MotionCount;
};

// Reads the header record from a_File; false (engine error) when it is short or its tag
// or version differs.
bool kyActor_ReadHeader(kyVFile* a_File, kyActor_Header* a_Header);

// The bone of a name (KY_ACTOR_ROOT_BONE for null); false (engine error naming it) when
// the body has none of that name.
bool kyActor_GetBoneIndex(const kyActor* a_Actor, const char* a_BoneName, int* a_Index);
// The bone's box (the body's box for the root), scaled by the pose's scale and placed by
// the bone's current world transform: a corner and the three edges from it. False when
// the bone has no box.
bool kyActor_GetBoneOrientedBox(kyActor* a_Actor, int a_BoneIndex, kyVec3d* a_Corner, kyVec3d* a_EdgeX,
                                kyVec3d* a_EdgeY, kyVec3d* a_EdgeZ);
// The axis-aligned box around that oriented box.
bool kyActor_GetBoneExtBox(kyActor* a_Actor, int a_BoneIndex, kyExtBox* a_Box);

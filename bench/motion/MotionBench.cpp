// Samples per second of paths of each interpolation pair, played forwards at 60 frames
// a second (the cached key pair serves most samples) and at scattered times (every
// sample searches), of a whole motion of bones, and poses per second: a motion set or
// blended into a skeleton and its world transforms read, and actors posed per second: an
// actor's frame as the game runs it.
#include "ActorFiles.h"

#include "Actor/kyActor.h"
#include "Actor/kyMotion.h"
#include "Actor/kyPath.h"
#include "Actor/kyPose.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyVFile.h"
#include "MotionFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
constexpr int KEY_COUNT = 30;
constexpr float KEY_STEP = 1.0f / 15;
constexpr float FRAME_STEP = 1.0f / 60;
constexpr int BONE_COUNT = 24;

// Opens a memory file over a_Bytes for a_Read; aborts when the reader refuses.
template <typename Handle, typename Reader> Handle* ReadBytes(const std::string& a_Bytes, Reader a_Read)
{
    kyVFileMemoryBlock block{const_cast<char*>(a_Bytes.data()), static_cast<int32_t>(a_Bytes.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    Handle* handle = a_Read(file);
    kyVFile_Close(file);
    if (!handle)
        std::abort();
    return handle;
}

// A looped swing of KEY_COUNT keys, with the given key-list kinds.
motionfiles::Path SwingPath(int a_TranslationKind, int a_RotationKind, float a_Phase)
{
    motionfiles::Path path;
    path.HasTranslation = true;
    path.Translation.Kind = a_TranslationKind;
    path.Translation.Looped = true;
    path.HasRotation = true;
    path.Rotation.Kind = a_RotationKind;
    path.Rotation.Looped = true;
    for (int i = 0; i < KEY_COUNT; ++i)
    {
        const float time = static_cast<float>(i) * KEY_STEP;
        const float angle = std::sin(time * 4 + a_Phase);
        path.Translation.Times.push_back(time);
        path.Translation.Points.push_back({angle, std::cos(time * 3), 0.1f * static_cast<float>(i)});
        path.Rotation.Times.push_back(time);
        path.Rotation.Rotations.push_back({std::cos(angle / 2), 0, std::sin(angle / 2), 0});
    }
    return path;
}

void SamplePath(benchmark::State& a_State, bool a_Scattered)
{
    kyPath* path = ReadBytes<kyPath>(motionfiles::WritePath(SwingPath(static_cast<int>(a_State.range(0)),
                                                                      static_cast<int>(a_State.range(1)), 0),
                                                            motionfiles::PathForm::Binary),
                                     kyPath_CreateFromFile);
    kyQuaternion rotation;
    kyVec3d translation;
    float time = 0;
    // A fixed stride through several loops lands on unrelated key pairs each time.
    const float step = a_Scattered ? 0.7371f : FRAME_STEP;
    for (auto _ : a_State)
    {
        kyPath_SampleChannels(path, time, &rotation, &translation);
        benchmark::DoNotOptimize(rotation);
        benchmark::DoNotOptimize(translation);
        time += step;
        if (time > 1000)
            time = 0;
    }
    a_State.SetItemsProcessed(a_State.iterations());
    kyPath_Destroy(&path);
}

void BM_SamplePathForwards(benchmark::State& a_State)
{
    SamplePath(a_State, false);
}

void BM_SamplePathScattered(benchmark::State& a_State)
{
    SamplePath(a_State, true);
}

// Translation kind x rotation kind: linear/linear, Hermite/slerp, Hermite/squad.
void PathKinds(benchmark::internal::Benchmark* a_Benchmark)
{
    a_Benchmark->ArgNames({"translation", "rotation"});
    a_Benchmark->Args({0, 0})->Args({1, 1})->Args({1, 2});
}

// A character's motion: one swinging path per bone, made for the bones' names.
motionfiles::Motion CharacterMotionFile()
{
    motionfiles::Motion motion;
    motion.Name = "Swing";
    motion.MaintainNames = true;
    for (int bone = 0; bone < BONE_COUNT; ++bone)
    {
        motion.BoneNames.push_back("Bone" + std::to_string(bone));
        motion.Paths.push_back(SwingPath(1, 2, static_cast<float>(bone)));
    }
    return motion;
}

kyMotion* CharacterMotion()
{
    return ReadBytes<kyMotion>(motionfiles::WriteMotionBinary(CharacterMotionFile()),
                               kyMotion_CreateFromFile);
}

// The parent of a joint of the character: limbs of four joints each hang from the first.
int CharacterParent(int a_Joint)
{
    return a_Joint == 0 ? KY_POSE_ROOT : (a_Joint % 4 == 1 ? 0 : a_Joint - 1);
}

// A skeleton of BONE_COUNT joints.
kyPose* CharacterPose()
{
    kyPose* pose = kyPose_Create();
    kyXForm3d attachment;
    kyXForm3d_SetZRotation(&attachment, 0.3f);
    attachment.Translation = {0, 0.4f, 0};
    for (int joint = 0; joint < BONE_COUNT; ++joint)
    {
        int index = 0;
        const std::string name = "Bone" + std::to_string(joint);
        if (!kyPose_AddJoint(pose, CharacterParent(joint), name.c_str(), &attachment, &index))
            std::abort();
    }
    return pose;
}

// A frame of a character: every bone of a motion sampled by index.
void BM_SampleMotionFrame(benchmark::State& a_State)
{
    kyMotion* motion = CharacterMotion();
    kyQuaternion rotation;
    kyVec3d translation;
    float time = 0;
    for (auto _ : a_State)
    {
        for (int bone = 0; bone < BONE_COUNT; ++bone)
        {
            kyMotion_SampleByIndex(motion, bone, time, &rotation, &translation);
            benchmark::DoNotOptimize(rotation);
            benchmark::DoNotOptimize(translation);
        }
        time += FRAME_STEP;
    }
    a_State.SetItemsProcessed(a_State.iterations() * BONE_COUNT);
    kyMotion_Destroy(&motion);
}

// A pose per frame: the motion set (range 0 = 0) or blended (1) into the skeleton with a
// moving root, then every world transform read.
void BM_SamplePose(benchmark::State& a_State)
{
    kyMotion* motion = CharacterMotion();
    kyPose* pose = CharacterPose();
    const bool blend = a_State.range(0) != 0;
    kyXForm3d root;
    kyXForm3d_SetYRotation(&root, 0.5f);
    float time = 0;
    for (auto _ : a_State)
    {
        root.Translation.X = time;
        if (blend)
            kyPose_BlendMotion(pose, motion, time, &root, 0.3f, KY_POSE_BLEND_SMOOTH);
        else
            kyPose_SetMotion(pose, motion, time, &root);
        int count = 0;
        benchmark::DoNotOptimize(kyXFArray_GetElements(kyPose_GetAllJointTransforms(pose), &count));
        time += FRAME_STEP;
    }
    a_State.SetItemsProcessed(a_State.iterations());
    kyPose_Destroy(&pose);
    kyMotion_Destroy(&motion);
}
// The character as an actor file: the skeleton of CharacterPose with a box per bone and
// the swinging motion.
kyActor_Def* CharacterDef()
{
    actorfiles::Actor file;
    const float c = std::cos(0.3f);
    const float s = std::sin(0.3f);
    for (int joint = 0; joint < BONE_COUNT; ++joint)
    {
        motionfiles::BodyBone bone;
        bone.Name = "Bone" + std::to_string(joint);
        bone.BoxMin = {-0.1f, 0, -0.1f};
        bone.BoxMax = {0.1f, 0.4f, 0.1f};
        const float rotation[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
        std::copy(&rotation[0][0], &rotation[0][0] + 9, &bone.Rotation[0][0]);
        bone.Translation = {0, 0.4f, 0};
        bone.Parent = CharacterParent(joint);
        file.Body.Bones.push_back(bone);
    }
    file.Motions = {motionfiles::WriteMotionBinary(CharacterMotionFile())};
    return ReadBytes<kyActor_Def>(actorfiles::WriteActor(file), kyActor_DefCreateFromFile);
}

// An actor's frame: its motion set (range 0 = 0) or blended (1), its root placed, a hand
// bone read for what it holds and its collision box read; with range 1 = 1 also the box
// around its posed bones that mirror views draw it by.
void BM_PoseActor(benchmark::State& a_State)
{
    kyActor_Def* def = CharacterDef();
    kyActor* actor = kyActor_Create(def);
    kyMotion* motion = kyActor_GetMotionByName(def, "Swing");
    if (!actor || !motion)
        std::abort();
    const bool blend = a_State.range(0) != 0;
    const bool poseBox = a_State.range(1) != 0;
    kyXForm3d root;
    kyXForm3d_SetYRotation(&root, 0.5f);
    kyXForm3d hand;
    kyExtBox box;
    float time = 0;
    for (auto _ : a_State)
    {
        if (blend)
            kyActor_BlendPose(actor, motion, time, nullptr, 0.3f);
        else
            kyActor_SetPose(actor, motion, time, nullptr);
        root.Translation.X = time;
        kyActor_SetBoneAttachment(actor, nullptr, &root);
        kyActor_GetBoneTransform(actor, "Bone7", &hand);
        kyActor_GetExtBox(actor, &box);
        if (poseBox)
            kyActor_GetPoseExtBox(actor, &box);
        benchmark::DoNotOptimize(hand);
        benchmark::DoNotOptimize(box);
        time += FRAME_STEP;
    }
    a_State.SetItemsProcessed(a_State.iterations());
    kyActor_Destroy(&actor);
    kyActor_DefDestroy(&def);
}
} // namespace

BENCHMARK(BM_SamplePathForwards)->Apply(PathKinds);
BENCHMARK(BM_SamplePathScattered)->Apply(PathKinds);
BENCHMARK(BM_SampleMotionFrame);
BENCHMARK(BM_SamplePose)->ArgName("blend")->Arg(0)->Arg(1);
BENCHMARK(BM_PoseActor)->ArgNames({"blend", "posebox"})->Args({0, 0})->Args({1, 0})->Args({0, 1});
BENCHMARK_MAIN();

/*
 * Samples a rotation and a translation channel at a given time. A sample first prepares the keys
 * if the recompute flag is set, then wraps the time into the loop, finds the two keys around it
 * and blends them with the function for the channel's interpolation. Each channel caches its last
 * key pair and that pair's times, so playback that moves in small steps seldom searches. Sampling
 * therefore writes to the path, and one path must not be sampled from two threads at once.
 */
#include "Actor/kyPath.h"

#include "Actor/kyActorError.h"
#include "Actor/kyPathRecord.h"
#include "Actor/kyQKFrame.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyVKFrame.h"
#include "Engine/kyRam.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Loops shorter than this hold at their start once the end is reached, because fmod by a zero
// length gives NaN.
constexpr float MIN_LOOP_LENGTH = 0.00001f;

bool HasKeys(const kyPathChannel& a_Channel)
{
    return kyTKArray_GetCount(a_Channel.KeyList) > 0;
}

// The first and last key time, and a cached pair that makes the next sample search.
void ResetSampling(kyPathChannel& a_Channel)
{
    kyTKArray* keys = a_Channel.KeyList;
    if (!HasKeys(a_Channel))
        return;
    a_Channel.StartTime = kyTKArray_ElementTime(keys, 0);
    a_Channel.EndTime = kyTKArray_ElementTime(keys, kyTKArray_GetCount(keys) - 1);
    a_Channel.Key1 = 0;
    a_Channel.Key2 = 0;
    // No time can lie in a span from 0 to -1: 0.5, for example, isn't below 0 but is at or above
    // -1, so Bracket searches.
    a_Channel.Time1 = 0.0f;
    a_Channel.Time2 = -1.0f;
}

// Tangents, shorter arcs or control points for the channel's interpolation.
void Precompute(kyPathChannel& a_Channel, bool a_Looped)
{
    switch (a_Channel.InterpolationIndex)
    {
    case KY_PATH_VECTOR_HERMITE:
        kyVKFrame_HermiteRecompute(a_Looped, false, a_Channel.KeyList);
        break;
    case KY_PATH_VECTOR_HERMITE_ZERO:
        kyVKFrame_HermiteRecompute(a_Looped, true, a_Channel.KeyList);
        break;
    case KY_PATH_QUATERNION_SLERP:
        kyQKFrame_SlerpRecompute(a_Channel.KeyList);
        break;
    case KY_PATH_QUATERNION_SQUAD:
        kyQKFrame_SquadRecompute(a_Looped, a_Channel.KeyList);
        break;
    // Linear channels use their keys as they are.
    default:
        break;
    }
}

void RecomputeIfNeeded(kyPath* a_Path)
{
    if ((a_Path->Flags & KY_PATH_RECOMPUTE) == 0)
        return;
    const bool looped = kyPath_IsLooped(a_Path);
    for (kyPathChannel* channel : {&a_Path->Rotation, &a_Path->Translation})
        if (HasKeys(*channel))
            Precompute(*channel, looped);
    // The reset comes last: it takes the start and end times that wrapping needs and clears the
    // flag, so the work isn't repeated on the next sample.
    kyPath_ResetSampling(a_Path);
}

// Finds the keys around a_Time unless the last pair still holds it.
void Bracket(kyPathChannel& a_Channel, bool a_Looped, float a_Time)
{
    // The cached pair covers its first time but not its second, so a time exactly on a key moves
    // on to the pair that starts there.
    if (!(a_Time < a_Channel.Time1) && !(a_Time >= a_Channel.Time2))
        return;
    const int last = kyTKArray_GetCount(a_Channel.KeyList) - 1;
    const int before = kyTKArray_BinarySearch(a_Channel.KeyList, a_Time);
    // With keys at 0, 1 and 3, time 1.5 gives keys 1 and 2. Time 5 gives key 2 twice if not
    // looped, which holds the last pose, or keys 2 and 0 if looped. A time before the first key
    // gives -1 from the search, hence key 0 twice or keys 2 and 0.
    a_Channel.Key1 = before >= 0 ? before : (a_Looped ? last : 0);
    a_Channel.Key2 = before + 1 <= last ? before + 1 : (a_Looped ? 0 : last);
    a_Channel.Time1 = kyTKArray_ElementTime(a_Channel.KeyList, a_Channel.Key1);
    a_Channel.Time2 = kyTKArray_ElementTime(a_Channel.KeyList, a_Channel.Key2);
}

// Key and Value are deduced from the function passed in, and the untyped elements are cast to
// match. The channel's interpolation index must therefore agree with the key type in its list and
// with what a_Out points to.
template <typename Key, typename Value>
void Interpolate(void (*a_Function)(const Key*, const Key*, float, Value*), const kyPathChannel& a_Channel,
                 float a_T, void* a_Out)
{
    a_Function(static_cast<const Key*>(kyTKArray_Element(a_Channel.KeyList, a_Channel.Key1)),
               static_cast<const Key*>(kyTKArray_Element(a_Channel.KeyList, a_Channel.Key2)), a_T,
               static_cast<Value*>(a_Out));
}

bool ExtentsOf(const kyPathChannel& a_Channel, float* a_Start, float* a_End)
{
    // Times are read from the list and not from the cached StartTime and EndTime, which may be
    // stale while a recompute is pending.
    if (!HasKeys(a_Channel))
        return false;
    *a_Start = kyTKArray_ElementTime(a_Channel.KeyList, 0);
    *a_End = kyTKArray_ElementTime(a_Channel.KeyList, kyTKArray_GetCount(a_Channel.KeyList) - 1);
    return true;
}
} // namespace

void kyPath_ResetSampling(kyPath* a_Path)
{
    ResetSampling(a_Path->Rotation);
    ResetSampling(a_Path->Translation);
    // Clearing the flag also cancels a pending recompute, so a direct call suits keys whose
    // tangents or control points are already in place.
    a_Path->Flags &= ~KY_PATH_RECOMPUTE;
}

// Makes a path with no key lists, for callers that attach their own. The recompute flag starts
// set, so the first sample prepares whatever keys have been added by then.
kyPath* kyPath_CreateBare()
{
    auto* path = static_cast<kyPath*>(kyRam_AllocateClear(sizeof(kyPath)));
    if (!path)
    {
        KY_ACTOR_ERROR(KY_SOURCE_PATH, "out of memory");
        return nullptr;
    }
    path->Translation.InterpolationIndex = KY_PATH_VECTOR_LINEAR;
    path->Rotation.InterpolationIndex = KY_PATH_QUATERNION_LINEAR;
    path->Flags = KY_PATH_RECOMPUTE;
    return path;
}

int kyPath_TranslationIndexOfKind(int a_Kind)
{
    // Unknown kinds fall back to linear here, whereas kyPath_Create refuses them.
    return a_Kind == KY_VKFRAME_HERMITE        ? KY_PATH_VECTOR_HERMITE
           : a_Kind == KY_VKFRAME_HERMITE_ZERO ? KY_PATH_VECTOR_HERMITE_ZERO
                                               : KY_PATH_VECTOR_LINEAR;
}

int kyPath_RotationIndexOfKind(int a_Kind)
{
    return a_Kind == KY_QKFRAME_SLERP   ? KY_PATH_QUATERNION_SLERP
           : a_Kind == KY_QKFRAME_SQUAD ? KY_PATH_QUATERNION_SQUAD
                                        : KY_PATH_QUATERNION_LINEAR;
}

// Gives the element size for a channel's key list. Interpolations that share a key type share a
// size, and 0 marks an unknown index.
int kyPath_KeySize(int a_InterpolationIndex)
{
    switch (a_InterpolationIndex)
    {
    case KY_PATH_VECTOR_LINEAR:
        return sizeof(kyVKFrameLinearKey);
    case KY_PATH_VECTOR_HERMITE:
    case KY_PATH_VECTOR_HERMITE_ZERO:
        return sizeof(kyVKFrameHermiteKey);
    case KY_PATH_QUATERNION_LINEAR:
    case KY_PATH_QUATERNION_SLERP:
        return sizeof(kyQKFrameLinearKey);
    case KY_PATH_QUATERNION_SQUAD:
        return sizeof(kyQKFrameSquadKey);
    default:
        return 0;
    }
}

kyPath* kyPath_Create(int a_TranslationKind, int a_RotationKind, bool a_Looped)
{
    // A kind's position in its table is added to the linear index, so translation kind 7 at
    // position 2 becomes KY_PATH_VECTOR_LINEAR + 2. The tables must keep the order of the index
    // constants.
    static constexpr int TRANSLATION_KINDS[] = {0, 1, 7};
    static constexpr int ROTATION_KINDS[] = {0, 2, 3};
    int translation = -1;
    int rotation = -1;
    for (int i = 0; i < 3; ++i)
    {
        if (a_TranslationKind == TRANSLATION_KINDS[i])
            translation = KY_PATH_VECTOR_LINEAR + i;
        if (a_RotationKind == ROTATION_KINDS[i])
            rotation = KY_PATH_QUATERNION_LINEAR + i;
    }
    // Both kinds are checked before memory is allocated, so there is nothing to free on this exit.
    if (translation < 0 || rotation < 0)
    {
        KY_ACTOR_ERROR(KY_SOURCE_PATH, "bad interpolation kind");
        return nullptr;
    }
    kyPath* path = kyPath_CreateBare();
    if (!path)
        return nullptr;
    path->Translation.InterpolationIndex = translation;
    path->Rotation.InterpolationIndex = rotation;
    path->Translation.KeyList = kyTKArray_Create(kyPath_KeySize(translation));
    path->Rotation.KeyList = kyTKArray_Create(kyPath_KeySize(rotation));
    if (a_Looped)
        path->Flags |= KY_PATH_LOOPED;
    // If either list is missing, the destroy frees the other and sets path to null, which is then
    // returned.
    if (!path->Translation.KeyList || !path->Rotation.KeyList)
        kyPath_Destroy(&path);
    return path;
}

void kyPath_Destroy(kyPath** a_Path)
{
    if (!a_Path || !*a_Path)
        return;
    kyTKArray_Destroy(&(*a_Path)->Rotation.KeyList);
    kyTKArray_Destroy(&(*a_Path)->Translation.KeyList);
    kyRam_Free(*a_Path);
    *a_Path = nullptr;
}

bool kyPath_IsLooped(const kyPath* a_Path)
{
    return (a_Path->Flags & KY_PATH_LOOPED) != 0;
}

float kyPath_WrapTime(bool a_Looped, float a_Time, float a_Start, float a_End)
{
    if (!a_Looped)
        return a_Time;
    // For a loop from 1 to 3, time 6 becomes 1 + fmod(5, 2) = 2, and time 3 itself becomes 1, so
    // the end is the start of the next round.
    if (a_Time >= a_End)
        return a_End < a_Start + MIN_LOOP_LENGTH ? a_Start
                                                 : a_Start + std::fmod(a_Time - a_Start, a_End - a_Start);
    // fmod keeps the sign of its first argument, so the remainder is counted back from the end:
    // time 0 in a loop from 1 to 3 becomes 3 + fmod(-1, 2) = 2.
    if (a_Time < a_Start)
        return a_End + std::fmod(a_Time - a_Start, a_End - a_Start);
    return a_Time;
}

bool kyPath_SampleChannel(kyPathChannel* a_Channel, bool a_Looped, float a_Time, void* a_Out)
{
    if (!HasKeys(*a_Channel))
        return false;
    // StartTime and EndTime must be current, so a pending recompute has to run before this call,
    // as kyPath_SampleChannels does.
    const float time = kyPath_WrapTime(a_Looped, a_Time, a_Channel->StartTime, a_Channel->EndTime);
    Bracket(*a_Channel, a_Looped, time);
    const float span = a_Channel->Time2 - a_Channel->Time1;
    // A single held key or two keys at the same time give 0, which avoids dividing by zero.
    // Otherwise, time 1.5 between keys at 1 and 3 gives 0.25.
    const float t =
        a_Channel->Key1 == a_Channel->Key2 || span == 0.0f ? 0.0f : (time - a_Channel->Time1) / span;
    switch (a_Channel->InterpolationIndex)
    {
    case KY_PATH_VECTOR_LINEAR:
        Interpolate(kyVKFrame_LinearInterpolate, *a_Channel, t, a_Out);
        break;
    case KY_PATH_VECTOR_HERMITE:
    case KY_PATH_VECTOR_HERMITE_ZERO:
        Interpolate(kyVKFrame_HermiteInterpolate, *a_Channel, t, a_Out);
        break;
    case KY_PATH_QUATERNION_LINEAR:
        Interpolate(kyQKFrame_LinearInterpolate, *a_Channel, t, a_Out);
        break;
    case KY_PATH_QUATERNION_SLERP:
        Interpolate(kyQKFrame_SlerpInterpolate, *a_Channel, t, a_Out);
        break;
    case KY_PATH_QUATERNION_SQUAD:
        Interpolate(kyQKFrame_SquadInterpolate, *a_Channel, t, a_Out);
        break;
    default:
        return false;
    }
    return true;
}

bool kyPath_SampleChannels(kyPath* a_Path, float a_Time, kyQuaternion* a_Rotation, kyVec3d* a_Translation)
{
    // Must come before both channels are sampled, since it fills their time ranges and derived key
    // data.
    RecomputeIfNeeded(a_Path);
    const bool looped = kyPath_IsLooped(a_Path);
    // The result tells only whether the translation was sampled; a missing rotation becomes the
    // identity without changing it.
    if (!kyPath_SampleChannel(&a_Path->Rotation, looped, a_Time, a_Rotation))
        kyQuaternion_SetIdentity(a_Rotation);
    if (kyPath_SampleChannel(&a_Path->Translation, looped, a_Time, a_Translation))
        return true;
    kyVec3d_SetZero(a_Translation);
    return false;
}

void kyPath_Sample(kyPath* a_Path, float a_Time, kyXForm3d* a_XForm)
{
    kyQuaternion rotation;
    kyVec3d translation;
    // Channels without keys come back as identity and zero, so the transform is complete even for
    // an empty path.
    kyPath_SampleChannels(a_Path, a_Time, &rotation, &translation);
    kyQuaternion_ToMatrix(&rotation, a_XForm);
    a_XForm->Translation = translation;
}

bool kyPath_GetTimeExtents(const kyPath* a_Path, float* a_Start, float* a_End)
{
    float start[2] = {};
    float end[2] = {};
    const bool rotation = ExtentsOf(a_Path->Rotation, &start[0], &end[0]);
    const bool translation = ExtentsOf(a_Path->Translation, &start[1], &end[1]);
    // The zeros of an empty channel must stay out of the minimum and maximum, so each channel's
    // result is kept apart. Rotation from 0 to 2 with translation from 1 to 4 gives 0 to 4, while
    // translation alone gives 1 to 4.
    if (!rotation && !translation)
        return false;
    *a_Start = rotation && translation ? std::fmin(start[0], start[1]) : (rotation ? start[0] : start[1]);
    *a_End = rotation && translation ? std::fmax(end[0], end[1]) : (rotation ? end[0] : end[1]);
    return true;
}

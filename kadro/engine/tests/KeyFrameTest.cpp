/*
 * Exercises keyframe lists from single keys up to whole files: ordered insertion and lookup by
 * time, interpolation between two keys, the passes that derive tangents and control points from
 * neighbouring keys, and the readers for text and binary lists. Arrays are held by an owning
 * pointer and their elements reached through a typed cast. A recompute pass needs times and values
 * filled in first, as it works from them. The file tests turn key descriptions into bytes, read
 * them back through the engine and compare the result, or damage the bytes and expect a refusal.
 */
#include "Actor/kyQKFrame.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyVKFrame.h"
#include "Engine/kyErrorLog.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::TestFile;
using motion_fixtures::WasRefused;

namespace
{
constexpr float TOLERANCE = 1e-5f;
constexpr float PI = std::numbers::pi_v<float>;

struct ArrayDeleter
{
    // Destroy wants the address of a pointer, so it gets that of this parameter, a copy; the
    // owning pointer drops its own value itself.
    void operator()(kyTKArray* a_Array) const { kyTKArray_Destroy(&a_Array); }
};
using Array = std::unique_ptr<kyTKArray, ArrayDeleter>;

std::vector<float> TimesOf(const kyTKArray* a_Array)
{
    std::vector<float> times;
    for (int i = 0; i < kyTKArray_GetCount(a_Array); ++i)
        times.push_back(kyTKArray_ElementTime(a_Array, i));
    return times;
}

// The cast is unchecked: Key must be the struct whose size the array was created with, and the
// index must be in range, because an element outside it is null and would be dereferenced here.
template <typename Key> Key& KeyOf(kyTKArray* a_Array, int a_Index)
{
    return *static_cast<Key*>(kyTKArray_Element(a_Array, a_Index));
}

Array HermiteKeys(bool a_Looped, bool a_Zero, const std::vector<std::pair<float, float>>& a_TimesAndX)
{
    Array keys(kyTKArray_CreateEmpty(sizeof(kyVKFrameHermiteKey), static_cast<int>(a_TimesAndX.size())));
    for (size_t i = 0; i < a_TimesAndX.size(); ++i)
    {
        auto& key = KeyOf<kyVKFrameHermiteKey>(keys.get(), static_cast<int>(i));
        key.Time = a_TimesAndX[i].first;
        key.Point = {a_TimesAndX[i].second, 0, 0};
        // Values no case expects, so a tangent that the recompute pass leaves untouched fails the
        // comparison, in y and z as well as in x.
        key.InTangent = key.OutTangent = {99, 99, 99};
    }
    kyVKFrame_HermiteRecompute(a_Looped, a_Zero, keys.get());
    return keys;
}

// A unit quaternion holds the cosine and sine of half the angle, in the order W, X, Y, Z: a half
// turn is {0, 0, 0, 1} and a quarter turn {0.7071, 0, 0, 0.7071}.
kyQuaternion AboutZ(float a_Angle)
{
    return {std::cos(a_Angle / 2), 0, 0, std::sin(a_Angle / 2)};
}

motionfiles::Quat FileAboutZ(float a_Angle)
{
    const kyQuaternion q = AboutZ(a_Angle);
    return {q.W, q.X, q.Y, q.Z};
}

// Compares component by component, so q and -q differ here although they are the same rotation.
// The shorter-arc test depends on that.
void ExpectNear(const kyQuaternion& a_Actual, const kyQuaternion& a_Expected)
{
    EXPECT_NEAR(a_Actual.W, a_Expected.W, TOLERANCE);
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE);
}

void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE);
}
} // namespace

using KeyFrameArray = AnimationTest;

TEST_F(KeyFrameArray, InsertKeepsTimeOrderAndRefusesKeysTooCloseBehindAnother)
{
    Array keys(kyTKArray_Create(sizeof(kyVKFrameLinearKey)));
    struct Insertion
    {
        float Time;
        bool Accepted;
        int Index;
    };
    // The cases build on each other. With 0, 0.5 and 1 in place, 1.000005 is only 0.000005 behind
    // 1 and is refused, while 1.00002 is 0.00002 behind and goes in at index 3. The index of a
    // refused entry is not checked.
    const Insertion insertions[] = {
        {0.0f, true, 0},  {1.0f, true, 1},     {0.5f, true, 1},  {1.000005f, false, 0},
        {0.5f, false, 0}, {1.00002f, true, 3}, {-2.0f, true, 0},
    };
    for (const Insertion& insertion : insertions)
    {
        // Insert takes the address of the array pointer and can change it, so ownership is given
        // up for the call and taken back with whatever pointer results. Holding on to the old one
        // could free it twice.
        kyTKArray* array = keys.release();
        int index = -1;
        const int errorsBefore = kyErrorLog_GetCount();
        EXPECT_EQ(kyTKArray_Insert(&array, &index, insertion.Time), insertion.Accepted) << insertion.Time;
        keys.reset(array);
        // An error must be logged exactly when the insertion is refused: silence on a refusal
        // fails, and so does an error on success.
        EXPECT_EQ(kyErrorLog_GetCount() > errorsBefore, !insertion.Accepted) << insertion.Time;
        if (insertion.Accepted)
        {
            EXPECT_EQ(index, insertion.Index) << insertion.Time;
        }
    }
    EXPECT_EQ(TimesOf(keys.get()), (std::vector<float>{-2.0f, 0.0f, 0.5f, 1.0f, 1.00002f}));
}

TEST_F(KeyFrameArray, BinarySearchFindsTheKeyAtOrBeforeATime)
{
    Array keys(kyTKArray_CreateEmpty(sizeof(kyVKFrameLinearKey), 3));
    for (int i = 0; i < 3; ++i)
        KeyOf<kyVKFrameLinearKey>(keys.get(), i).Time = static_cast<float>(i);
    // A time between keys gives the earlier one (1.5 gives 1), a time past the end gives the last
    // key (5 gives 2), and a time before the first key gives -1.
    const std::pair<float, int> cases[] = {{1.0f, 1}, {1.5f, 1}, {-1.0f, -1},
                                           {5.0f, 2}, {0.0f, 0}, {2.0f, 2}};
    for (const auto& [time, index] : cases)
        EXPECT_EQ(kyTKArray_BinarySearch(keys.get(), time), index) << time;
    Array empty(kyTKArray_Create(sizeof(kyVKFrameLinearKey)));
    EXPECT_EQ(kyTKArray_BinarySearch(empty.get(), 0.0f), -1);
    EXPECT_EQ(kyTKArray_Element(keys.get(), 3), nullptr);
    EXPECT_EQ(kyTKArray_Element(keys.get(), -1), nullptr);
}

using KeyFrameInterpolation = AnimationTest;

TEST_F(KeyFrameInterpolation, VectorKeysAtAndBetweenKeys)
{
    const kyVKFrameLinearKey linear0 = {0, {0, 0, 0}};
    const kyVKFrameLinearKey linear1 = {1, {2, 4, -6}};
    // Only the first key's out-tangent and the second's in-tangent shape the curve.
    const kyVKFrameHermiteKey hermite0 = {0, {0, 0, 0}, {0, 9, 0}, {2, 0, 0}};
    // The 9s sit in the two tangents the segment must ignore. They are in y, where the Hermite
    // cases expect 0, so using the wrong tangent shows at once.
    const kyVKFrameHermiteKey hermite1 = {1, {1, 0, 0}, {0, 0, 4}, {0, 9, 0}};
    struct Case
    {
        bool Hermite;
        float T;
        kyVec3d Expected;
    };
    // At T 0.5 the Hermite weights are 0.5 for the second point and 0.125 and -0.125 for the
    // tangents: x is 0.5 x 1 + 0.125 x 2 = 0.75 and z is -0.125 x 4 = -0.5. At T 0.25 they are
    // 0.15625, 0.140625 and -0.046875.
    const Case cases[] = {
        {false, 0.0f, {0, 0, 0}},
        {false, 0.25f, {0.5f, 1, -1.5f}},
        {false, 1.0f, {2, 4, -6}},
        {true, 0.0f, {0, 0, 0}},
        {true, 0.5f, {0.75f, 0, -0.5f}},
        {true, 1.0f, {1, 0, 0}},
        {true, 0.25f, {0.15625f + 0.140625f * 2, 0, -0.046875f * 4}},
    };
    for (const Case& c : cases)
    {
        kyVec3d out{};
        if (c.Hermite)
            kyVKFrame_HermiteInterpolate(&hermite0, &hermite1, c.T, &out);
        else
            kyVKFrame_LinearInterpolate(&linear0, &linear1, c.T, &out);
        SCOPED_TRACE(testing::Message() << (c.Hermite ? "Hermite" : "linear") << " at " << c.T);
        ExpectNear(out, c.Expected);
    }
    kyVec3d same{};
    // The same key at both ends has to give its point. The plain formula would let its tangents in
    // and yield y 1.125 and z -0.5.
    kyVKFrame_HermiteInterpolate(&hermite1, &hermite1, 0.5f, &same);
    ExpectNear(same, hermite1.Point);
}

TEST_F(KeyFrameInterpolation, QuaternionKeysAtAndBetweenKeys)
{
    const kyQKFrameLinearKey identity = {0, {1, 0, 0, 0}};
    const kyQKFrameLinearKey halfTurn = {1, AboutZ(PI)};
    const kyQKFrameLinearKey quarterTurn = {1, AboutZ(PI / 2)};
    const kyQKFrameLinearKey negatedIdentity = {1, {-1, 0, 0, 0}};
    kyQuaternion out{};

    // The even blend {0.5, 0, 0, 0.5} has length 0.7071, so it must be normalised to become the
    // quarter turn.
    kyQKFrame_LinearInterpolate(&identity, &halfTurn, 0.5f, &out);
    ExpectNear(out, AboutZ(PI / 2));
    // The two are the same rotation with opposite signs, so their even blend is the zero
    // quaternion, which has no length to normalise by.
    kyQKFrame_LinearInterpolate(&identity, &negatedIdentity, 0.5f, &out);
    ExpectNear(out, {1, 0, 0, 0}); // a zero blend falls back to the identity

    kyQKFrame_SlerpInterpolate(&identity, &quarterTurn, 0.5f, &out);
    ExpectNear(out, AboutZ(PI / 4));
    // Slerp turns at a steady rate: a quarter of the way along PI / 2 is PI / 8.
    kyQKFrame_SlerpInterpolate(&identity, &quarterTurn, 0.25f, &out);
    ExpectNear(out, AboutZ(PI / 8));

    // With control points on the keys, squad follows the arc between them.
    const kyQKFrameSquadKey squad0 = {0, identity.Q, identity.Q};
    const kyQKFrameSquadKey squad1 = {1, quarterTurn.Q, quarterTurn.Q};
    kyQKFrame_SquadInterpolate(&squad0, &squad1, 0.25f, &out);
    ExpectNear(out, AboutZ(PI / 8));
    // As with the vectors, one key given as both ends yields that key.
    kyQKFrame_SquadInterpolate(&squad1, &squad1, 0.25f, &out);
    ExpectNear(out, quarterTurn.Q);
}

TEST_F(KeyFrameInterpolation, HermiteTangentsComeFromTheNeighbouringKeys)
{
    const std::vector<std::pair<float, float>> keys = {{0, 0}, {1, 2}, {2, 5}, {4, 9}};
    struct Case
    {
        const char* Name;
        bool Looped;
        bool Zero;
        std::vector<std::pair<float, float>> Keys;
        std::vector<std::pair<float, float>> InOutX;
    };
    // In the open list, key 2 has neighbours 2 and 9 with 1 second before it and 2 after, so the
    // difference 7 splits into 7 x 1/3 and 7 x 2/3. In the looped list, key 0 has key 2 (x 5)
    // before it and key 1 (x 2) after it, 2 seconds and 1 second away: the difference -3 splits
    // into -2 and -1. Only the times are carried round the loop, not the points.
    const Case cases[] = {
        // Inner keys split the neighbours' difference by the time on either side; the ends
        // of an open list follow their one segment.
        {"open", false, false, keys, {{2, 2}, {2.5f, 2.5f}, {7.0f / 3, 14.0f / 3}, {4, 4}}},
        // A looped list's ends see key Count - 2 before the first key and key 1 after the last,
        // one loop away.
        {"looped", true, false, keys, {{-2, -1}, {2.5f, 2.5f}, {7.0f / 3, 14.0f / 3}, {-2, -1}}},
        {"two keys never loop", true, false, {{0, 0}, {1, 3}}, {{3, 3}, {3, 3}}},
        {"single key", false, false, {{0, 7}}, {{0, 0}}},
        {"zero tangents", true, true, keys, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Array array = HermiteKeys(c.Looped, c.Zero, c.Keys);
        for (size_t i = 0; i < c.InOutX.size(); ++i)
        {
            const auto& key = KeyOf<kyVKFrameHermiteKey>(array.get(), static_cast<int>(i));
            ExpectNear(key.InTangent, {c.InOutX[i].first, 0, 0});
            ExpectNear(key.OutTangent, {c.InOutX[i].second, 0, 0});
        }
    }
}

TEST_F(KeyFrameInterpolation, SlerpKeysArePutOnShorterArcsInOrder)
{
    Array keys(kyTKArray_CreateEmpty(sizeof(kyQKFrameLinearKey), 3));
    KeyOf<kyQKFrameLinearKey>(keys.get(), 0).Q = {1, 0, 0, 0};
    KeyOf<kyQKFrameLinearKey>(keys.get(), 1).Q = {-0.8f, 0, 0, -0.6f};
    // Close to the second key once that is turned round, far from it before.
    KeyOf<kyQKFrameLinearKey>(keys.get(), 2).Q = {0.6f, 0, 0, 0.8f};
    // Key 1 has a dot product of -0.8 with key 0 and is negated. Key 2 then has 0.96 with the
    // turned key 1 and stays; measured against the old key 1 it would be -0.96 and be turned
    // wrongly. The pass therefore has to run forwards and use keys already turned.
    kyQKFrame_SlerpRecompute(keys.get());
    ExpectNear(KeyOf<kyQKFrameLinearKey>(keys.get(), 1).Q, {0.8f, 0, 0, 0.6f});
    ExpectNear(KeyOf<kyQKFrameLinearKey>(keys.get(), 2).Q, {0.6f, 0, 0, 0.8f});
}

TEST_F(KeyFrameInterpolation, SquadControlPointsLeanTowardsTheLongerStep)
{
    Array keys(kyTKArray_CreateEmpty(sizeof(kyQKFrameSquadKey), 3));
    const float angles[] = {0.0f, 0.5f, 1.5f};
    for (int i = 0; i < 3; ++i)
        KeyOf<kyQKFrameSquadKey>(keys.get(), i) = {static_cast<float>(i), AboutZ(angles[i]), {}};
    // For the middle key the steps to its neighbours are +1 and -0.5. A quarter of their sum,
    // 0.125, is taken from its own angle: 0.5 - 0.125 = 0.375. The end keys of an open list use
    // their own rotation as control point.
    kyQKFrame_SquadRecompute(false, keys.get());
    ExpectNear(KeyOf<kyQKFrameSquadKey>(keys.get(), 0).Control, AboutZ(0.0f));
    ExpectNear(KeyOf<kyQKFrameSquadKey>(keys.get(), 1).Control, AboutZ(0.375f));
    ExpectNear(KeyOf<kyQKFrameSquadKey>(keys.get(), 2).Control, AboutZ(1.5f));
}

namespace
{
using motionfiles::QuaternionKeys;
using motionfiles::VectorKeys;

enum class Form
{
    Text,
    Binary
};

// Writes the keys in the chosen form and reads them back, with kind and loop flag returned through
// the pointers. The file lives only until the return, so the array has to stand without it; a
// refused list gives a null Array.
Array ReadVectorKeys(const VectorKeys& a_Keys, Form a_Form, int* a_Kind, bool* a_Looped)
{
    TestFile file(a_Form == Form::Text ? motionfiles::WriteVectorKeysText(a_Keys)
                                       : motionfiles::WriteVectorKeysBinary(a_Keys));
    return Array(a_Form == Form::Text ? kyVKFrame_CreateFromTextFile(file.Get(), a_Kind, a_Looped)
                                      : kyVKFrame_CreateFromBinaryFile(file.Get(), a_Kind, a_Looped));
}

Array ReadQuaternionKeys(const QuaternionKeys& a_Keys, Form a_Form, int* a_Kind, bool* a_Looped)
{
    TestFile file(a_Form == Form::Text ? motionfiles::WriteQuaternionKeysText(a_Keys)
                                       : motionfiles::WriteQuaternionKeysBinary(a_Keys));
    return Array(a_Form == Form::Text ? kyQKFrame_CreateFromTextFile(file.Get(), a_Kind, a_Looped)
                                      : kyQKFrame_CreateFromBinaryFile(file.Get(), a_Kind, a_Looped));
}
} // namespace

using KeyFrameFile = AnimationTest;

TEST_F(KeyFrameFile, VectorListsReadTheSameInBothForms)
{
    // With regular times the two numbers are the start and the step, so three keys fall at 0, 0.5
    // and 1. The other list gives one time per key.
    VectorKeys regular{2, true, true, {0.0f, 0.5f}, {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}}};
    VectorKeys listed{0, false, false, {-1.0f, 0.25f, 3.0f}, {{1, 1, 1}, {2, 2, 2}, {-3, 0, 3}}};
    for (Form form : {Form::Text, Form::Binary})
    {
        SCOPED_TRACE(form == Form::Text ? "text" : "binary");
        // Both start out different from what the file holds, so a reader that fails to set them is
        // noticed. The second read below does the same with the values left by the first.
        int kind = -1;
        bool looped = false;
        Array keys = ReadVectorKeys(regular, form, &kind, &looped);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(kind, 2);
        EXPECT_TRUE(looped);
        // A Hermite key is a time and three vectors, 4 + 3 x 12 bytes; the linear key further down
        // is 4 + 12.
        EXPECT_EQ(kyTKArray_GetElementSize(keys.get()), 40);
        EXPECT_EQ(TimesOf(keys.get()), (std::vector<float>{0.0f, 0.5f, 1.0f}));
        ExpectNear(KeyOf<kyVKFrameHermiteKey>(keys.get(), 2).Point, {4, 5, 6});
        // Kind 2 stands for zero tangents. Tangents taken from the neighbours would be {2, 2.5, 3}
        // here.
        ExpectNear(KeyOf<kyVKFrameHermiteKey>(keys.get(), 1).OutTangent, {0, 0, 0});

        keys = ReadVectorKeys(listed, form, &kind, &looped);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(kind, 0);
        EXPECT_FALSE(looped);
        EXPECT_EQ(kyTKArray_GetElementSize(keys.get()), 16);
        EXPECT_EQ(TimesOf(keys.get()), (std::vector<float>{-1.0f, 0.25f, 3.0f}));
        ExpectNear(KeyOf<kyVKFrameLinearKey>(keys.get(), 2).Point, {-3, 0, 3});
    }
}

TEST_F(KeyFrameFile, QuaternionListsReadTheSameInBothForms)
{
    // One axis is shared by the keys and each gives only an angle: 0 and PI about z become {1, 0,
    // 0, 0} and {0, 0, 0, 1}.
    QuaternionKeys oneAxis{0, false, true, {0.0f, 1.0f}, {}, true, {0, 0, 1}, {0.0f, PI}};
    QuaternionKeys squad{
        2,     false, false, {0.0f, 1.0f, 2.0f}, {FileAboutZ(0), FileAboutZ(0.5f), FileAboutZ(1.5f)},
        false, {},    {}};
    for (Form form : {Form::Text, Form::Binary})
    {
        SCOPED_TRACE(form == Form::Text ? "text" : "binary");
        int kind = -1;
        bool looped = true;
        Array keys = ReadQuaternionKeys(oneAxis, form, &kind, &looped);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(kind, 0);
        EXPECT_FALSE(looped);
        EXPECT_EQ(TimesOf(keys.get()), (std::vector<float>{0.0f, 1.0f}));
        ExpectNear(KeyOf<kyQKFrameLinearKey>(keys.get(), 0).Q, {1, 0, 0, 0});
        ExpectNear(KeyOf<kyQKFrameLinearKey>(keys.get(), 1).Q, {0, 0, 0, 1});

        // The reader prepares the control points.
        keys = ReadQuaternionKeys(squad, form, &kind, &looped);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(kind, 2);
        // A time and two quaternions: 4 + 2 x 16 bytes.
        EXPECT_EQ(kyTKArray_GetElementSize(keys.get()), 36);
        ExpectNear(KeyOf<kyQKFrameSquadKey>(keys.get(), 1).Control, AboutZ(0.375f));
    }
}

TEST_F(KeyFrameFile, DamagedListsAreRefused)
{
    using Reader = std::function<kyTKArray*(kyVFile*, int*, bool*)>;
    // Holding the four readers as one function type lets vector and quaternion lists, text and
    // binary, share a single table.
    const Reader vectorText = kyVKFrame_CreateFromTextFile;
    const Reader quaternionText = kyQKFrame_CreateFromTextFile;
    const Reader vectorBinary = kyVKFrame_CreateFromBinaryFile;
    const Reader quaternionBinary = kyQKFrame_CreateFromBinaryFile;
    // A sound list to patch: the block size is in bytes 0 to 3 and the key count in bytes 8 to 11,
    // both little-endian.
    const std::string twoKeys =
        motionfiles::WriteVectorKeysBinary({0, false, false, {0, 1}, {{0, 0, 0}, {1, 1, 1}}});
    struct Case
    {
        const char* Name;
        Reader Read;
        std::string Bytes;
    };
    // The patched strings are given an explicit length because they contain zero bytes, at which a
    // plain literal would end. The nan case needs a check of its own, since comparisons with nan
    // are false and an order test alone could miss it. 99999999999 is above the largest 32-bit
    // int, 2147483647.
    const Case cases[] = {
        {"vector kind 3", vectorText, "Keys 1 3 0 0\n0 1 2 3\n"},
        {"quaternion kind 3", quaternionText, "Keys 1 3 0 0\n0 1 0 0 0\n"},
        {"quaternion flags beyond axis and regular times", quaternionText, "Keys 1 0 4 0\n0 1 0 0 0\n"},
        {"count beyond the file", vectorText, "Keys 1000 0 0 0\n0 1 2 3\n"},
        {"negative count", vectorText, "Keys -1 0 0 0\n"},
        {"no Keys line", vectorText, "Kees 1 0 0 0\n0 1 2 3\n"},
        {"short key line", quaternionText, "Keys 1 0 0 0\n0 1 0 0\n"},
        {"missing key line", vectorText, "Keys 2 0 0 0\n0 1 2 3\n"},
        {"missing regular times", vectorText, "Keys 1 0 2 0\n"},
        {"times going down", vectorText, "Keys 2 0 0 0\n1 0 0 0\n0 0 0 0\n"},
        {"time not a number", vectorText, "Keys 1 0 0 0\nnan 0 0 0\n"},
        {"count out of int range", vectorText, "Keys 99999999999 0 0 0\n"},
        {"block beyond the file", vectorBinary, std::string("\x40\0\0\0", 4) + twoKeys.substr(4)},
        {"negative block", vectorBinary, std::string("\xFF\xFF\xFF\xFF", 4) + twoKeys.substr(4)},
        {"count beyond the block", vectorBinary,
         twoKeys.substr(0, 8) + std::string("\x03\0\0\0", 4) + twoKeys.substr(12)},
        {"binary kind 5", quaternionBinary,
         motionfiles::WriteQuaternionKeysBinary({5, false, false, {0}, {{1, 0, 0, 0}}, false, {}, {}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Cleared for each case, so that an error left by an earlier list can't pass for a refusal
        // of this one.
        kyErrorLog_Reset();
        TestFile file(c.Bytes);
        int kind = 0;
        bool looped = false;
        Array keys(c.Read(file.Get(), &kind, &looped));
        EXPECT_TRUE(WasRefused(keys.get()));
    }
}

TEST_F(KeyFrameFile, EveryCutOfABinaryListIsRefused)
{
    const std::string bytes = motionfiles::WriteQuaternionKeysBinary(
        {2, true, false, {0, 1, 2}, {FileAboutZ(0), FileAboutZ(1), FileAboutZ(2)}, false, {}, {}});
    // Runs from the empty file to one byte short of the whole list. The cuts fall inside header
    // fields, between keys and within a key, and none may yield an array built from part of the
    // data.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        kyErrorLog_Reset();
        TestFile file(bytes.substr(0, length));
        int kind = 0;
        bool looped = false;
        Array keys(kyQKFrame_CreateFromBinaryFile(file.Get(), &kind, &looped));
        EXPECT_TRUE(WasRefused(keys.get())) << length;
    }
}

/*
 * Writes small animation paths with the motionfiles writers, reads them back through ReadPath and
 * samples them at chosen times. Expected values come from hand-worked keys or from the same path
 * read in binary form. The remaining tests cover time wrapping, missing channels, the channel
 * kinds that can be created and damaged files. A refusal only counts if it also leaves an engine
 * error, so loops over bad input clear the log before each attempt.
 */
#include "Actor/kyPath.h"
#include "Engine/kyErrorLog.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::Store;
using motion_fixtures::TestFile;
using motion_fixtures::WasRefused;
using motionfiles::PathForm;

namespace
{
constexpr float TOLERANCE = 1e-4f;

struct PathDeleter
{
    // Destroy takes the address of the pointer; here that is the deleter's own copy, so the
    // unique_ptr is not touched.
    void operator()(kyPath* a_Path) const { kyPath_Destroy(&a_Path); }
};
using Path = std::unique_ptr<kyPath, PathDeleter>;

Path ReadPath(const std::string& a_Bytes, Store a_Store = Store::Memory)
{
    // The file closes when this function returns, so the path must have taken everything it needs
    // by then.
    TestFile file(a_Bytes, a_Store);
    return Path(kyPath_CreateFromFile(file.Get()));
}

motionfiles::Quat AboutZ(float a_Angle)
{
    // W comes first. A quaternion holds half the angle, so a turn of 1 radian is stored as
    // cos(0.5) and sin(0.5).
    return {std::cos(a_Angle / 2), 0, 0, std::sin(a_Angle / 2)};
}

struct Sample
{
    kyQuaternion Rotation;
    kyVec3d Translation;
    bool HasTranslation;
};

Sample SampleAt(kyPath* a_Path, float a_Time)
{
    // Starts at zero, so a translation that is never written compares as zero. The rotation has no
    // such help: an identity needs W = 1, which the call has to write.
    Sample sample{};
    sample.HasTranslation = kyPath_SampleChannels(a_Path, a_Time, &sample.Rotation, &sample.Translation);
    return sample;
}

// Compares translations even when neither side has one, and takes quaternion signs literally, so q
// and -q count as different.
void ExpectSame(const Sample& a_Actual, const Sample& a_Expected)
{
    EXPECT_EQ(a_Actual.HasTranslation, a_Expected.HasTranslation);
    EXPECT_NEAR(a_Actual.Translation.X, a_Expected.Translation.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Translation.Y, a_Expected.Translation.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Translation.Z, a_Expected.Translation.Z, TOLERANCE);
    EXPECT_NEAR(a_Actual.Rotation.W, a_Expected.Rotation.W, TOLERANCE);
    EXPECT_NEAR(a_Actual.Rotation.X, a_Expected.Rotation.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Rotation.Y, a_Expected.Rotation.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Rotation.Z, a_Expected.Rotation.Z, TOLERANCE);
}

// Translation keys at 0, 1 and 2; rotation keys turning about Z from 0 to 1 radian over
// the same two seconds.
motionfiles::Path StepPath(bool a_Looped)
{
    motionfiles::Path path;
    path.HasTranslation = true;
    // Both channels get the same loop flag. With the flag after it false, there is one time per
    // key; where it is true, further down, two times serve three keys.
    path.Translation = {0, a_Looped, false, {0, 1, 2}, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}}};
    path.HasRotation = true;
    path.Rotation = {1, a_Looped, false, {0, 2}, {AboutZ(0), AboutZ(1)}, false, {}, {}};
    return path;
}

// Always reports a translation, so tests of a path without one take only the Rotation from here.
Sample Expected(float a_Angle, kyVec3d a_Translation)
{
    const motionfiles::Quat q = AboutZ(a_Angle);
    return {{q.W, q.X, q.Y, q.Z}, a_Translation, true};
}

const std::vector<PathForm> ALL_FORMS = {PathForm::Binary, PathForm::KeyListText,
                                         PathForm::IndexedKeyListText, PathForm::ChannelText};

const char* NameOf(PathForm a_Form)
{
    switch (a_Form)
    {
    case PathForm::Binary:
        return "binary";
    case PathForm::KeyListText:
        return "key lists";
    case PathForm::IndexedKeyListText:
        return "indexed key lists";
    case PathForm::ChannelText:
        return "channels";
    }
    return "?";
}
} // namespace

using MotionPath = AnimationTest;

TEST_F(MotionPath, WrapTimeRepeatsLoopedPaths)
{
    struct Case
    {
        bool Looped;
        float Time, Start, End, Expected;
    };
    // Looped time is taken relative to Start: 7.5 in 1..3 is 6.5 past it, leaving 0.5, so 1.5. The
    // end wraps to the start, but a negative whole multiple such as -2 lands on the end. A range
    // of 0.000005 counts as empty and gives its start, and open paths pass their time through
    // unchanged.
    const Case cases[] = {
        {false, 5, 0, 2, 5},       {false, -1, 0, 2, -1},      {true, 5, 0, 2, 1}, {true, 2, 0, 2, 0},
        {true, -0.5f, 0, 2, 1.5f}, {true, -2, 0, 2, 2},        {true, 1, 0, 2, 1}, {true, 7.5f, 1, 3, 1.5f},
        {true, 0.5f, 1, 3, 2.5f},  {true, 3, 1, 1.000005f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(kyPath_WrapTime(c.Looped, c.Time, c.Start, c.End), c.Expected, 1e-6f)
            << c.Looped << " " << c.Time << " in " << c.Start << ".." << c.End;
}

TEST_F(MotionPath, SamplesFollowTheKeysAndTheLoopRules)
{
    struct Case
    {
        bool Looped;
        float Time;
        Sample Expected;
    };
    // In this order, so that the cached pair of keys is used forwards and backwards.
    const Case cases[] = {
        {false, -1.0f, Expected(0.0f, {0, 0, 0})},      {false, 0.5f, Expected(0.25f, {1, 0, 0})},
        {false, 1.5f, Expected(0.75f, {2, 2, 0})},      {false, 3.0f, Expected(1.0f, {2, 4, 0})},
        {false, 0.25f, Expected(0.125f, {0.5f, 0, 0})}, {false, 2.0f, Expected(1.0f, {2, 4, 0})},
        {true, 5.0f, Expected(0.5f, {2, 0, 0})},        {true, -0.5f, Expected(0.75f, {2, 2, 0})},
        {true, 4.5f, Expected(0.25f, {1, 0, 0})},       {true, 2.0f, Expected(0.0f, {0, 0, 0})},
    };
    // The bool c.Looped is the index below: 0 for the open path, 1 for the looped one. Both live
    // through all cases, since fresh paths would never reuse a cached key pair.
    Path paths[2] = {ReadPath(motionfiles::WritePath(StepPath(false), PathForm::Binary)),
                     ReadPath(motionfiles::WritePath(StepPath(true), PathForm::Binary))};
    ASSERT_NE(paths[0], nullptr);
    ASSERT_NE(paths[1], nullptr);
    EXPECT_FALSE(kyPath_IsLooped(paths[0].get()));
    EXPECT_TRUE(kyPath_IsLooped(paths[1].get()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.Looped ? "looped" : "open") << " at " << c.Time);
        // Open paths hold their first or last key outside the range. At 1.5 the translation is
        // halfway from (2, 0, 0) to (2, 4, 0), and the angle is 1.5 / 2 = 0.75. Looped, 4.5 wraps
        // to 0.5 and 2.0 wraps to 0.
        ExpectSame(SampleAt(paths[c.Looped].get(), c.Time), c.Expected);
    }
    kyXForm3d xform;
    kyPath_Sample(paths[0].get(), 1.5f, &xform);
    // The first column of a turn about Z is (cos, sin, 0), so these two entries fix both the angle
    // and its direction.
    EXPECT_NEAR(xform.Rotation[0][0], std::cos(0.75f), TOLERANCE);
    EXPECT_NEAR(xform.Rotation[1][0], std::sin(0.75f), TOLERANCE);
    EXPECT_NEAR(xform.Translation.Y, 2.0f, TOLERANCE);
}

TEST_F(MotionPath, EveryFormAndStoreSamplesTheSame)
{
    // The three sources differ in interpolation, looping and the way key times are given, so that
    // each form has to carry all of these.
    motionfiles::Path hermiteSquad;
    hermiteSquad.HasTranslation = true;
    hermiteSquad.Translation = {
        1, true, false, {0, 0.5f, 1.5f, 2}, {{0, 0, 0}, {1, 2, 0}, {3, -1, 2}, {0, 0, 0}}};
    hermiteSquad.HasRotation = true;
    hermiteSquad.Rotation = {2,     true, false, {0, 1, 2}, {AboutZ(0), AboutZ(2), {0.6f, 0.8f, 0, 0}},
                             false, {},   {}};
    motionfiles::Path zeroTangentsLinear;
    zeroTangentsLinear.HasTranslation = true;
    zeroTangentsLinear.Translation = {2, false, true, {1, 1.5f}, {{0, 0, 0}, {1, 1, 1}, {4, 0, -4}}};
    zeroTangentsLinear.HasRotation = true;
    zeroTangentsLinear.Rotation = {0, false, false, {0, 3}, {AboutZ(0), AboutZ(-2.5f)}, false, {}, {}};
    motionfiles::Path oneAxisSlerp;
    oneAxisSlerp.HasRotation = true;
    oneAxisSlerp.Rotation = {1, false, true, {0.5f, 1.5f}, {}, true, {0, 1, 0}, {0, 3, 6.5f}};
    // Reaches before the first key and past the last, then steps back from 4.2 to 1.2, so the
    // search for keys also has to move backwards.
    const float times[] = {-0.7f, 0.0f, 0.3f, 0.5f, 1.0f, 1.6f, 2.0f, 2.5f, 4.2f, 1.2f};

    for (const motionfiles::Path& source : {hermiteSquad, zeroTangentsLinear, oneAxisSlerp})
    {
        // Binary from memory is the yardstick. It is also compared with a second reading of
        // itself, and with binary from the archive.
        Path reference = ReadPath(motionfiles::WritePath(source, PathForm::Binary));
        ASSERT_NE(reference, nullptr);
        for (PathForm form : ALL_FORMS)
            for (Store store : {Store::Memory, Store::PackedEntry})
            {
                SCOPED_TRACE(NameOf(form));
                Path path = ReadPath(motionfiles::WritePath(source, form), store);
                ASSERT_NE(path, nullptr);
                EXPECT_EQ(kyPath_IsLooped(path.get()), kyPath_IsLooped(reference.get()));
                for (float time : times)
                {
                    SCOPED_TRACE(time);
                    ExpectSame(SampleAt(path.get(), time), SampleAt(reference.get(), time));
                }
            }
    }
    // The readers must not log anything on good input, even where the path they return is right.
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(MotionPath, KeysAreMetAtTheirTimes)
{
    // Hermite and squad curves pass through their keys whatever the tangents.
    motionfiles::Path path;
    path.HasTranslation = true;
    // Both channels use the times 0, 1 and 3, so one index picks the key time, the point and the
    // rotation.
    path.Translation = {1, false, false, {0, 1, 3}, {{0, 0, 0}, {1, 2, 0}, {3, -1, 2}}};
    path.HasRotation = true;
    path.Rotation = {2, false, false, {0, 1, 3}, {AboutZ(0), AboutZ(2), AboutZ(0.5f)}, false, {}, {}};
    Path read = ReadPath(motionfiles::WritePath(path, PathForm::ChannelText));
    ASSERT_NE(read, nullptr);
    for (size_t i = 0; i < 3; ++i)
    {
        const motionfiles::Quat q = path.Rotation.Rotations[i];
        const motionfiles::Vec3 p = path.Translation.Points[i];
        SCOPED_TRACE(i);
        ExpectSame(SampleAt(read.get(), path.Translation.Times[i]),
                   {{q.W, q.X, q.Y, q.Z}, {p.X, p.Y, p.Z}, true});
    }
}

TEST_F(MotionPath, MissingChannelsSampleAsIdentityAndZero)
{
    motionfiles::Path rotationOnly = StepPath(false);
    rotationOnly.HasTranslation = false;
    motionfiles::Path translationOnly = StepPath(false);
    translationOnly.HasRotation = false;
    Path rotation = ReadPath(motionfiles::WritePath(rotationOnly, PathForm::Binary));
    Path translation = ReadPath(motionfiles::WritePath(translationOnly, PathForm::Binary));
    // A path with neither channel is valid: it samples as the identity and zero but has no time
    // range.
    Path empty(kyPath_Create(0, 0, false));
    ASSERT_NE(rotation, nullptr);
    ASSERT_NE(translation, nullptr);
    ASSERT_NE(empty, nullptr);
    ExpectSame(SampleAt(rotation.get(), 1.0f), {Expected(0.5f, {0, 0, 0}).Rotation, {0, 0, 0}, false});
    ExpectSame(SampleAt(translation.get(), 1.0f), Expected(0.0f, {2, 0, 0}));
    ExpectSame(SampleAt(empty.get(), 1.0f), {{1, 0, 0, 0}, {0, 0, 0}, false});

    float start = -1;
    float end = -1;
    EXPECT_FALSE(kyPath_GetTimeExtents(empty.get(), &start, &end));
    EXPECT_TRUE(kyPath_GetTimeExtents(rotation.get(), &start, &end));
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 2.0f);
    motionfiles::Path staggered = StepPath(false);
    // The extents span both channels: rotation from -1 to 2.5 encloses translation from 0 to 2, so
    // the result is -1 to 2.5.
    staggered.Rotation.Times = {-1, 2.5f};
    Path both = ReadPath(motionfiles::WritePath(staggered, PathForm::Binary));
    EXPECT_TRUE(kyPath_GetTimeExtents(both.get(), &start, &end));
    EXPECT_EQ(start, -1.0f);
    EXPECT_EQ(end, 2.5f);
}

TEST_F(MotionPath, CreateTakesTheKindsOfChannelBlocks)
{
    // The accepted kinds are not one continuous range: translation takes 1 and 7 but not 2, and
    // rotation takes 2 and 3 but not 1. 0 is accepted for both.
    const std::pair<int, int> accepted[] = {{0, 0}, {1, 2}, {7, 3}};
    for (const auto& [translation, rotation] : accepted)
        EXPECT_NE(Path(kyPath_Create(translation, rotation, true)), nullptr)
            << translation << " " << rotation;
    const std::pair<int, int> refused[] = {{2, 0}, {0, 1}, {-1, 0}, {0, 4}};
    for (const auto& [translation, rotation] : refused)
    {
        // WasRefused looks for a non-empty log, so an entry left by the previous pair would hide a
        // silent refusal.
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(Path(kyPath_Create(translation, rotation, false)).get()))
            << translation << " " << rotation;
    }
}

TEST_F(MotionPath, DamagedPathsAreRefused)
{
    const std::string channelPath = "PATH\n0.F0\nLooped 0\nRotation 0\nTranslation 1\n";
    // Puts the given lines into a path with a translation channel only, so each case spells out
    // just the part it damages.
    const auto channel = [&](const std::string& a_Lines) { return channelPath + "CHNL\n0.F0\n" + a_Lines; };
    const std::string twoKeys = "KeyList 2\n0 \nVKFL 0 0 0\n";
    // A control case: keys 0.00002 apart are accepted, while the first case below, 0.000005 apart,
    // is refused. It also shows that the shared text around the cases is well formed.
    ASSERT_NE(ReadPath(channel("InterpolationType 0\nStartTime 0\nEndTime 1\n" + twoKeys +
                               "0.00002 \nVKFL 1 1 1\n")),
              nullptr);
    const std::string binary = motionfiles::WritePath(StepPath(false), PathForm::Binary);
    // Spells a word as four bytes, lowest first. The braces build the string from characters, so
    // zero bytes are kept instead of ending it.
    const auto header = [](uint32_t a_Word) {
        return std::string{char(a_Word), char(a_Word >> 8), char(a_Word >> 16), char(a_Word >> 24)};
    };
    // The two binary cases swap only the first four bytes of a good file. The rotation index
    // starts at bit 2 and the translation index at bit 9, so 3 in both adds 0x0C and 0x600, giving
    // the word 0x1001060C.
    const std::pair<const char*, std::string> cases[] = {
        {"second key too close",
         channel("InterpolationType 0\nStartTime 0\nEndTime 1\n" + twoKeys + "0.000005 \nVKFL 1 1 1\n")},
        {"unknown channel line",
         channel("InterpolationType 0\nSpeed 2\nStartTime 0\nEndTime 1\nKeyList 0\n")},
        {"key list before its type", channel("StartTime 0\nEndTime 1\nKeyList 0\nInterpolationType 0\n")},
        {"repeated channel line", channel("InterpolationType 0\nStartTime 0\nStartTime 0\nKeyList 0\n")},
        {"missing channel line", channel("InterpolationType 0\nStartTime 0\nKeyList 0\n")},
        {"translation type 5", channel("InterpolationType 5\nStartTime 0\nEndTime 1\nKeyList 0\n")},
        {"key tag of another type",
         channel("InterpolationType 1\nStartTime 0\nEndTime 1\nKeyList 1\n0 \nVKFL 0 0 0\n")},
        {"short key line", channel("InterpolationType 0\nStartTime 0\nEndTime 1\nKeyList 1\n0 \nVKFL 0 0\n")},
        {"key count beyond the file", channel("InterpolationType 0\nStartTime 0\nEndTime 1\nKeyList 99\n")},
        {"rotation type 1", "PATH\n0.F0\nLooped 0\nRotation 1\nCHNL\n0.F0\nInterpolationType 1\nStartTime "
                            "0\nEndTime 1\nKeyList 0\n"},
        {"lines out of order", "PATH\n0.F0\nRotation 0\nLooped 0\nTranslation 0\n"},
        {"version F3", "PATH\n0.F3\nRotation 0\nTranslation 0\n"},
        {"broken key list", "PATH\n0.F1\nRotation 1\nKeys 1 0 0 0\n0 1 0 0\nTranslation 0\n"},
        {"indexed line with a bad index", "PATH\n0.F2\nRotation 0 9\nTranslation 0 0\n"},
        {"binary rotation index 6", header(0x10010000 | (6 << 2)) + binary.substr(4)},
        {"binary translation index 3", header(0x10010000 | (3 << 2) | (3 << 9)) + binary.substr(4)},
        {"not a path", "HTAP\n0.F1\n"},
    };
    for (const auto& [name, bytes] : cases)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadPath(bytes).get())) << name;
    }
    // Every cut is tried, from an empty file to one lacking just its last byte, so each read has
    // to notice the end of the file.
    for (size_t length = 0; length < binary.size(); ++length)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadPath(binary.substr(0, length)).get())) << length;
    }
}

/*
 * Checks that a motion written out as bytes reads back the same from its binary and text forms,
 * and that damaged bytes are refused. The tests fill a plain description in memory, let the
 * motionfiles writers turn it into bytes, read those through ReadMotion and question the resulting
 * kyMotion through its C-style calls. A Motion handle gives back one reference when it goes out of
 * scope; only the reference test counts by hand. The error log is shared by all reads, so the
 * damage tests reset it before each file.
 */
#include "Actor/kyMotion.h"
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

// kyMotion_Destroy wants the address of a handle, so the by-value parameter serves as a throwaway
// one that the call may null.
struct MotionDeleter
{
    void operator()(kyMotion* a_Motion) const { kyMotion_Destroy(&a_Motion); }
};
using Motion = std::unique_ptr<kyMotion, MotionDeleter>;

// The TestFile is gone when this returns, so the motion must not depend on it afterwards. A
// refused file gives an empty Motion, which callers test before use.
Motion ReadMotion(const std::string& a_Bytes, Store a_Store = Store::Memory)
{
    TestFile file(a_Bytes, a_Store);
    return Motion(kyMotion_CreateFromFile(file.Get()));
}

// Two translation keys along X, so a sample at time t should give a_Distance * (t - a_Start) /
// (a_End - a_Start).
motionfiles::Path LinearPath(float a_Start, float a_End, float a_Distance)
{
    motionfiles::Path path;
    path.HasTranslation = true;
    path.Translation = {0, false, false, {a_Start, a_End}, {{0, 0, 0}, {a_Distance, 0, 0}}};
    return path;
}

// The shared sample motion. Names and paths pair by index: "Hip" is path 0, running from 0 to 2,
// and "Knee" is path 1, running from 1 to 3. Changing a time, distance or event here changes the
// numbers expected in the tests below.
motionfiles::Motion Walk()
{
    motionfiles::Motion walk;
    walk.Name = "Walk";
    walk.MaintainNames = true;
    walk.BoneNames = {"Hip", "Knee"};
    walk.Events = {{0.5f, "step left"}, {1.5f, "step right"}};
    walk.Paths = {LinearPath(0, 2, 4), LinearPath(1, 3, -2)};
    walk.Paths[1].HasRotation = true;
    // The rotation keys sit at the same times as the translation keys of this path, so time 2 is
    // halfway for both.
    walk.Paths[1].Rotation = {1, false, false, {1, 3}, {{1, 0, 0, 0}, {0, 1, 0, 0}}, false, {}, {}};
    return walk;
}

// The motion itself carries the event range and position between the two calls, so each
// BeginEvents starts a new walk and two walks over one motion can't be interleaved. Texts are
// copied into strings, so the result doesn't lean on the motion's memory.
std::vector<std::string> EventsIn(kyMotion* a_Motion, float a_Start, float a_End)
{
    std::vector<std::string> texts;
    kyMotion_BeginEvents(a_Motion, a_Start, a_End);
    float time = 0;
    const char* text = nullptr;
    while (kyMotion_NextEvent(a_Motion, &time, &text))
        texts.emplace_back(text);
    return texts;
}

float TranslationX(kyMotion* a_Motion, int a_Index, float a_Time)
{
    kyQuaternion rotation;
    kyVec3d translation{};
    EXPECT_TRUE(kyMotion_SampleByIndex(a_Motion, a_Index, a_Time, &rotation, &translation));
    return translation.X;
}

// Builds a binary start by hand: the tag, the version word 0xF0, a header word and the name bytes.
// The header holds the name length, terminator included, in its low 24 bits and the motion type in
// the top byte, so 5 | (3u << 24) means type 3 with a five-byte name.
std::string MotionHeader(uint32_t a_Header, const std::string& a_Name)
{
    std::string bytes = "MTNB";
    // Shifting puts the low byte first on any host: 0xF0 becomes F0 00 00 00.
    for (uint32_t word : {0xF0u, a_Header})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(word >> (8 * i));
    return bytes + a_Name;
}
} // namespace

using MotionFile = AnimationTest;

// Runs the same checks on each form from each store, so a difference between two readers shows up
// under the name of the form that caused it.
TEST_F(MotionFile, EveryFormReadsTheSameMotion)
{
    const motionfiles::Motion walk = Walk();
    struct Form
    {
        const char* Name;
        std::string Bytes;
    };
    const Form forms[] = {
        {"binary", motionfiles::WriteMotionBinary(walk)},
        {"text, binary paths", motionfiles::WriteMotionText(walk, PathForm::Binary)},
        {"text, key-list paths", motionfiles::WriteMotionText(walk, PathForm::KeyListText)},
        {"text, indexed paths", motionfiles::WriteMotionText(walk, PathForm::IndexedKeyListText)},
        {"text, channel paths", motionfiles::WriteMotionText(walk, PathForm::ChannelText)},
    };
    for (const Form& form : forms)
        for (Store store : {Store::Memory, Store::PackedEntry})
        {
            SCOPED_TRACE(form.Name);
            Motion motion = ReadMotion(form.Bytes, store);
            ASSERT_NE(motion, nullptr);
            EXPECT_STREQ(kyMotion_GetName(motion.get()), "Walk");
            EXPECT_EQ(kyMotion_GetPathCount(motion.get()), 2);
            // The expected checksum is worked out from the names in path order, separately from
            // the motion that was read.
            EXPECT_EQ(kyMotion_GetNameChecksum(motion.get()),
                      motionfiles::StringBlockChecksum({"Hip", "Knee"}));
            EXPECT_EQ(kyMotion_GetPathByName(motion.get(), "Knee"), kyMotion_GetPath(motion.get(), 1));
            EXPECT_EQ(kyMotion_GetPathByName(motion.get(), "Toe"), nullptr);
            // Path 0 covers 4 units in 2 seconds, so 0.5 gives 1. Path 1 covers -2 units from time
            // 1 to 3, so 2 is halfway and gives -1.
            EXPECT_NEAR(TranslationX(motion.get(), 0, 0.5f), 1.0f, TOLERANCE);
            EXPECT_NEAR(TranslationX(motion.get(), 1, 2.0f), -1.0f, TOLERANCE);

            kyQuaternion rotation;
            kyVec3d translation;
            EXPECT_TRUE(kyMotion_SampleByName(motion.get(), "Knee", 2.0f, &rotation, &translation));
            EXPECT_NEAR(translation.X, -1.0f, TOLERANCE);
            // Keys a right angle apart: the shorter-arc pass turns the second round once.
            EXPECT_NEAR(rotation.X, -std::sqrt(0.5f), TOLERANCE);
            EXPECT_FALSE(kyMotion_SampleByName(motion.get(), "Toe", 2.0f, &rotation, &translation));
            // With two paths, index 2 is the first one past the end.
            EXPECT_FALSE(kyMotion_SampleByIndex(motion.get(), 2, 2.0f, &rotation, &translation));

            float start = 0;
            float end = 0;
            EXPECT_TRUE(kyMotion_GetTimeExtents(motion.get(), &start, &end));
            // The extents span all paths: the start comes from path 0 and the end from path 1.
            // Both are whole numbers that survive the text forms, so they are compared exactly.
            EXPECT_EQ(start, 0.0f);
            EXPECT_EQ(end, 3.0f);
            // The event at 1.5 lies outside the first range. The second walk must find "step left"
            // again, which shows that BeginEvents starts over.
            EXPECT_EQ(EventsIn(motion.get(), 0, 1), std::vector<std::string>{"step left"});
            EXPECT_EQ(EventsIn(motion.get(), 0, 2), (std::vector<std::string>{"step left", "step right"}));
        }
    // Counted once after all reads, so the lookups of "Toe" and of index 2 must also fail without
    // logging.
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

// Keywords match in any letter case, and remarks, unknown lines and blank ones are skipped.
// PathArray comes before PathCount here, so the two can only be compared once both are read. The
// closing "PathCount 7" follows the last needed keyword and has no effect, while a repeat before
// that point is refused in DamagedMotionsAreRefused.
TEST_F(MotionFile, KeywordLinesReadInAnyOrderAmongOtherLines)
{
    const std::string path = motionfiles::WritePath(LinearPath(0, 1, 1), PathForm::KeyListText);
    const std::string names = motionfiles::WriteStringBlockText({"Tail"});
    const std::string text =
        "MOTN\r\nF.0\r\n; made by hand\r\npatharray 1\r\n" + path +
        "NameChecksum 5\r\nsome other line\r\n\r\nEvents 0\r\nNameID Swish\r\nMAINTAINNAMES 1\r\n"
        "NameArray 1\r\n" +
        names + "PathCount 1\r\nPathCount 7\r\n";
    for (Store store : {Store::Memory, Store::PackedEntry})
    {
        Motion motion = ReadMotion(text, store);
        ASSERT_NE(motion, nullptr);
        EXPECT_STREQ(kyMotion_GetName(motion.get()), "Swish");
        EXPECT_EQ(kyMotion_GetNameChecksum(motion.get()), 5);
        EXPECT_EQ(kyMotion_GetPathCount(motion.get()), 1);
        // Finding "Tail" also proves that the upper-case MAINTAINNAMES line took effect.
        EXPECT_NE(kyMotion_GetPathByName(motion.get(), "Tail"), nullptr);
        EXPECT_TRUE(EventsIn(motion.get(), -10, 10).empty());
    }
}

// The old version E.F yields an empty motion without reading on: its NameID is not taken over and
// the missing keyword lines are no error. A NameID line with nothing after it leaves the name
// null, and a name runs to the end of its line, blanks included.
TEST_F(MotionFile, VersionAndNameLines)
{
    // The first line, "MaintainNames 0" with its line break, is 16 characters long. Splitting
    // there puts NameID between two keyword lines in the last case.
    const std::string rest =
        "MaintainNames 0\nPathCount 0\nNameChecksum 0\nEvents 0\nNameArray 0\nPathArray 0\n";
    struct Case
    {
        const char* Name;
        std::string Text;
        const char* MotionName;
    };
    const Case cases[] = {
        {"old version", "MOTN\nE.F\nNameID Old\n", nullptr},
        {"named", "MOTN\nF.0\nNameID Walk\n" + rest, "Walk"},
        {"name line without a name", "MOTN\nF.0\nNameID\n" + rest, nullptr},
        {"name with blanks", "MOTN\n0.F0\n" + rest.substr(0, 16) + "NameID Walk slowly\n" + rest.substr(16),
         "Walk slowly"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Motion motion = ReadMotion(c.Text);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(kyMotion_GetPathCount(motion.get()), 0);
        const char* name = kyMotion_GetName(motion.get());
        EXPECT_EQ(std::string(name ? name : "<none>"), std::string(c.MotionName ? c.MotionName : "<none>"));
        float start = 0;
        float end = 0;
        EXPECT_FALSE(kyMotion_GetTimeExtents(motion.get(), &start, &end));
    }
}

// Type 3 is accepted and brings only its name, while type 1 is refused. The explicit length 5
// keeps the terminator in the string, which the header's length counts.
TEST_F(MotionFile, BinaryMotionsOfOtherTypesHaveNoPaths)
{
    Motion untyped = ReadMotion(MotionHeader(5 | (3u << 24), std::string("Idle\0", 5)));
    ASSERT_NE(untyped, nullptr);
    EXPECT_STREQ(kyMotion_GetName(untyped.get()), "Idle");
    EXPECT_EQ(kyMotion_GetPath(untyped.get(), 0), nullptr);
    EXPECT_EQ(kyMotion_GetNameChecksum(untyped.get()), 0);
    EXPECT_TRUE(WasRefused(ReadMotion(MotionHeader(5 | (1u << 24), std::string("Idle\0", 5))).get()));
}

// The paths exist and are counted, but having neither translation nor rotation they offer no key
// time to span.
TEST_F(MotionFile, PathsWithoutKeysGiveNoTimeExtents)
{
    motionfiles::Motion still;
    still.Paths.resize(2);
    for (const std::string& bytes :
         {motionfiles::WriteMotionBinary(still), motionfiles::WriteMotionText(still, PathForm::KeyListText)})
    {
        Motion motion = ReadMotion(bytes);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(kyMotion_GetPathCount(motion.get()), 2);
        float start = 0;
        float end = 0;
        EXPECT_FALSE(kyMotion_GetTimeExtents(motion.get(), &start, &end));
    }
}

using MotionRecord = AnimationTest;

TEST_F(MotionRecord, ReferencesKeepTheMotionAndItsNames)
{
    // Released from the smart pointer because this test drops both references itself.
    kyMotion* motion = ReadMotion(motionfiles::WriteMotionBinary(Walk())).release();
    ASSERT_NE(motion, nullptr);
    kyMotion_CreateRef(motion);
    // Names can't be removed while a second reference shares them; the refusal logs one error and
    // leaves them searchable.
    EXPECT_FALSE(kyMotion_RemoveNames(motion));
    EXPECT_EQ(kyErrorLog_GetCount(), 1);
    EXPECT_NE(kyMotion_GetPathByName(motion, "Hip"), nullptr);

    kyMotion* handle = motion;
    kyMotion_Destroy(&handle);
    // Destroy nulls the handle only with the last reference. The first call leaves it pointing at
    // the living motion, and the second clears it.
    EXPECT_EQ(handle, motion);
    EXPECT_NE(kyMotion_GetPathByName(motion, "Hip"), nullptr);
    kyMotion_Destroy(&handle);
    EXPECT_EQ(handle, nullptr);
}

// Without names a path can still be reached by index. RemoveNames succeeds here because the motion
// has a single reference.
TEST_F(MotionRecord, NamesAreSearchedOnlyWhileKept)
{
    motionfiles::Motion forgetful = Walk();
    forgetful.MaintainNames = false;
    Motion motion = ReadMotion(motionfiles::WriteMotionBinary(forgetful));
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(kyMotion_GetPathByName(motion.get(), "Hip"), nullptr);
    EXPECT_NE(kyMotion_GetPath(motion.get(), 0), nullptr);

    Motion keeping = ReadMotion(motionfiles::WriteMotionBinary(Walk()));
    ASSERT_NE(kyMotion_GetPathByName(keeping.get(), "Hip"), nullptr);
    EXPECT_TRUE(kyMotion_RemoveNames(keeping.get()));
    EXPECT_EQ(kyMotion_GetPathByName(keeping.get(), "Hip"), nullptr);

    // A motion made empty answers path and event queries with nothing, and a second SetName
    // replaces the first.
    Motion made(kyMotion_Create(true));
    EXPECT_EQ(kyMotion_GetPath(made.get(), 0), nullptr);
    EXPECT_TRUE(kyMotion_SetName(made.get(), "Made"));
    EXPECT_TRUE(kyMotion_SetName(made.get(), "Renamed"));
    EXPECT_STREQ(kyMotion_GetName(made.get()), "Renamed");
    EXPECT_TRUE(EventsIn(made.get(), 0, 10).empty());
}

using MotionDamage = AnimationTest;

TEST_F(MotionDamage, DamagedMotionsAreRefused)
{
    // Holds only three of the required keyword lines; each case adds MaintainNames, PathCount and
    // PathArray so that one thing alone is wrong.
    const std::string rest = "NameChecksum 0\nEvents 0\nNameArray 0\n";
    const std::string onePath = motionfiles::WritePath(LinearPath(0, 1, 1), PathForm::KeyListText);
    // The hand-made headers each break one rule: F1 replaces the low version byte F0, length 4
    // covers "Idle" but no terminator, length 40 runs past the end, and a count of 16 has no path
    // data behind it.
    const std::pair<const char*, std::string> cases[] = {
        {"more paths counted than read",
         "MOTN\nF.0\nMaintainNames 0\nPathCount 2\n" + rest + "PathArray 1\n" + onePath},
        {"fewer paths counted than read",
         "MOTN\nF.0\nMaintainNames 0\nPathCount 0\n" + rest + "PathArray 1\n" + onePath},
        {"keyword line twice",
         "MOTN\nF.0\nMaintainNames 0\nMaintainNames 0\nPathCount 0\n" + rest + "PathArray 0\n"},
        {"keyword without a number", "MOTN\nF.0\nMaintainNames yes\n"},
        {"missing keyword lines", "MOTN\nF.0\nMaintainNames 0\nPathCount 0\n"},
        {"broken events", "MOTN\nF.0\nEvents 1\nTKEV\n0.F0\nDataSize 900\n"},
        {"broken names", "MOTN\nF.0\nNameArray 1\nSBKB"},
        {"path count beyond the file",
         "MOTN\nF.0\nMaintainNames 0\nPathCount 0\n" + rest + "PathArray 9999\n"},
        {"bad version line", "MOTN\nF\n"},
        {"binary version", MotionHeader(0x02000000, "").replace(4, 1, "\xF1")},
        {"binary name without terminator", MotionHeader(4 | (3u << 24), "Idle")},
        {"binary name beyond the file", MotionHeader(40 | (3u << 24), "Idle")},
        {"binary path count beyond the file",
         MotionHeader(2u << 24, std::string("\x10\0\0\0\0\0\0\0\0\0\0\0", 12))},
        {"not a motion", "NOTM"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadMotion(bytes).get())) << name;
    }
}

// The loop stops short of the full size, since the whole file is valid. Length 0 is the empty
// file.
TEST_F(MotionDamage, EveryCutOfABinaryMotionIsRefused)
{
    const std::string bytes = motionfiles::WriteMotionBinary(Walk());
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadMotion(bytes.substr(0, length)).get())) << length;
    }
}

TEST_F(MotionDamage, ChangedBytesNeverGoUnnoticedOrUnsafe)
{
    // Every byte of both forms turned over: the reader either refuses with an error or
    // gives a motion that samples, all under the sanitizers.
    for (const std::string& bytes : {motionfiles::WriteMotionBinary(Walk()),
                                     motionfiles::WriteMotionText(Walk(), PathForm::ChannelText)})
        for (size_t at = 0; at < bytes.size(); ++at)
        {
            kyErrorLog_Reset();
            std::string changed = bytes;
            // Inverting all eight bits guarantees a changed byte: 'M', 0x4D, becomes 0xB2.
            changed[at] = static_cast<char>(~changed[at]);
            Motion motion = ReadMotion(changed);
            if (!motion)
            {
                // A null result is only accepted together with a logged error.
                EXPECT_GT(kyErrorLog_GetCount(), 0) << at;
                continue;
            }
            kyQuaternion rotation;
            kyVec3d translation;
            // The result is ignored, since a changed motion may rightly have nothing to sample. In
            // the unchanged motion 0.7 falls between the keys of path 0 and before the first key
            // of path 1.
            for (int path = 0; path < kyMotion_GetPathCount(motion.get()); ++path)
                kyMotion_SampleByIndex(motion.get(), path, 0.7f, &rotation, &translation);
            // The wide range is meant to reach the event texts, and copying them reads each up to
            // its terminator.
            EventsIn(motion.get(), -100, 100);
        }
}

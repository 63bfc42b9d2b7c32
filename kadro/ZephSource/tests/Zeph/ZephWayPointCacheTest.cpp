/*
 * Checks the cache file in which a way-point system keeps its finished graph. Load enters a level,
 * runs CreateFromEntities and returns the graph as text, while the captured trace tells whether
 * the graph was built or read. The cache stays on the test game's disk between loads, so the tests
 * load once to write it, then change the path points or the bytes and load again. The byte offsets
 * used here assume a header of 48 bytes followed by records of 144 bytes, one per way point in id
 * order.
 */
#include "ZephWayPointLevelTest.h"

#include "WexTraceCapture.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephWayPointCacheFile.h"
#include "ZephWayPointSystem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

namespace
{
// Appears in the trace when links are computed, which a load from the cache does not do.
constexpr const char* BUILD_TRACE = "CZephWayPointSystem::CreateLinksAutomatically( )";

// A square with one long side and a designer's link.
std::vector<worldfiles::PathPoint> Square()
{
    // A and B are 200 apart, the length at which the build tests get an inserted way point, so the
    // cache should carry more than the designer's points.
    return {Point("A", -100, 20), Point("B", 100, 20, {"C"}), Point("C", 100, 100), Point("D", -60, 100)};
}

// Overwrites four bytes in place; the string must already reach to a_Offset + 4.
void PutInt(std::string& a_Bytes, size_t a_Offset, int32_t a_Value)
{
    std::memcpy(a_Bytes.data() + a_Offset, &a_Value, sizeof(a_Value));
}

// Everything a way point keeps that the cache file carries.
std::string Describe(const CZephWayPointSystem& a_System)
{
    // Writes one line per way point, which lets a test count way points by line ends. Empty slots
    // show as -1. The sun is not part of the text and has a test of its own.
    std::ostringstream text;
    for (int id = 0; id < a_System.GetNumberOfWayPoints(); ++id)
    {
        const CZephWayPoint* wayPoint = a_System.GetWayPoint(CZephWayPointId(id));
        text << wayPoint->GetDescription() << " part " << wayPoint->GetSubSystemId() << " user "
             << wayPoint->GetUserValue() << " links";
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
            text << ' ' << wayPoint->GetLinkId(slot).GetInt();
        text << " editor";
        for (int slot = 0; slot < MAX_WAYPOINT_EDITOR_LINKS; ++slot)
            text << ' ' << wayPoint->GetEditorLinkId(slot).GetInt();
        text << '\n';
    }
    return text.str();
}

class ZephWayPointCacheTest : public CZephWayPointLevelTest
{
protected:
    void SetUp() override
    {
        CZephWayPointLevelTest::SetUp();
        // Must be set before a Load, as the tests tell building from reading by trace lines.
        GET_GLOBAL_SETTING_DebugWayPoint().SetValue("1");
    }

    // A new sub level on the level and its system filled as loading does; a_Trace gets the
    // trace lines.
    std::string Load(const std::vector<worldfiles::PathPoint>& a_PathPoints, std::string* a_Trace = nullptr,
                     int a_NrSuns = 0)
    {
        // Declared before the system, so that the sub level pointer is released after the system
        // is destroyed. The capture starts after the level is entered, which keeps lines traced on
        // entering out of a_Trace.
        CWexRCPointer<CZephSubLevel> subLevel = EnterLevel(a_PathPoints, a_NrSuns);
        CWexTraceCapture trace;
        CZephWayPointSystem system;
        system.CreateFromEntities(subLevel);
        if (a_Trace)
            *a_Trace = trace.Text();
        return Describe(system);
    }

    bool Built(const std::string& a_Trace) const { return a_Trace.find(BUILD_TRACE) != std::string::npos; }
};
} // namespace

TEST_F(ZephWayPointCacheTest, TheFirstLoadBuildsAndWritesTheCacheAndTheSecondReadsIt)
{
    std::string trace;
    const std::string built = Load(Square(), &trace);
    EXPECT_TRUE(Built(trace));
    const std::string bytes = ReadCache();
    // Counted from the text, as inserted way points add to the four of Square. Five, for example,
    // would give 48 + 144 * 5 = 768 bytes.
    const auto nrWayPoints = static_cast<size_t>(std::count(built.begin(), built.end(), '\n'));
    EXPECT_EQ(bytes.size(), 48u + 144u * nrWayPoints);
    // The version text starts at offset 16 and is read up to its terminating zero.
    EXPECT_EQ(std::string(bytes.data() + 16), "Zephyrhold WPS file version 7");
    EXPECT_FALSE(std::filesystem::exists(m_Game.HostPath(std::string(CACHE_FILE) + ".tmp")));
    EXPECT_NE(built.find("waypoint \"B\"#1 at (100,-120,20) part 0 user 0 links 2"), std::string::npos)
        << built;
    EXPECT_NE(built.find("editor 2 -1 -1 -1"), std::string::npos) << built;

    // Equal text without the build trace shows that the graph came from the file, and equal bytes
    // that the load left the file's content alone.
    EXPECT_EQ(Load(Square(), &trace), built);
    EXPECT_FALSE(Built(trace)) << trace;
    EXPECT_EQ(ReadCache(), bytes);
}

TEST_F(ZephWayPointCacheTest, ChangedPathPointsMakeTheCacheStaleButUserValuesDoNot)
{
    // Applies the change to D in a fresh copy of Square, so the cases do not add up.
    const auto changed = [](std::function<void(worldfiles::PathPoint&)> a_Change)
    {
        std::vector<worldfiles::PathPoint> points = Square();
        a_Change(points[3]);
        return points;
    };
    // A fifth point is reported by the number of way points, the other stale cases by the
    // checksum. The user value takes no part in the checksum, so changing it keeps the cache in
    // use.
    const struct
    {
        const char* what;
        std::vector<worldfiles::PathPoint> points;
        const char* trace; // null: read from the cache
    } cases[] = {
        {"moved", changed([](worldfiles::PathPoint& a_Point) { a_Point.Origin.X += 1.0f; }),
         "WPS out of date: checksum fails ("},
        {"renamed", changed([](worldfiles::PathPoint& a_Point) { a_Point.Name = "E"; }),
         "WPS out of date: checksum fails ("},
        {"regrouped", changed([](worldfiles::PathPoint& a_Point) { a_Point.Group = 2; }),
         "WPS out of date: checksum fails ("},
        {"linked", changed([](worldfiles::PathPoint& a_Point) { a_Point.Links = {"A"}; }),
         "WPS out of date: checksum fails ("},
        {"added",
         []
         {
             auto points = Square();
             points.push_back(Point("E", 0, 60));
             return points;
         }(),
         "WPS out of date: nr of waypoints changed."},
        {"user value", changed([](worldfiles::PathPoint& a_Point) { a_Point.UserValue = 5; }), nullptr},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        // Brings the cache back to Square, since the case before may have left one written for its
        // changed points.
        Load(Square());
        std::string trace;
        Load(entry.points, &trace);
        EXPECT_EQ(Built(trace), entry.trace != nullptr) << trace;
        EXPECT_TRUE(!entry.trace || trace.find(entry.trace) != std::string::npos) << trace;
    }
}

TEST_F(ZephWayPointCacheTest, AMovedPointTracesTheStoredAndTheComputedChecksum)
{
    // Cuts out what follows the 13 characters of "WPS checksum " up to the line end, or gives an
    // empty string when there is no such line. The "checksum fails" message does not match, as
    // other words stand between "WPS" and "checksum" there.
    const auto checksum = [](const std::string& a_Trace)
    {
        const size_t at = a_Trace.find("WPS checksum ");
        return at == std::string::npos ? std::string()
                                       : a_Trace.substr(at + 13, a_Trace.find('\n', at) - at - 13);
    };
    std::string trace;
    Load(Square(), &trace);
    const std::string stored = checksum(trace);
    std::vector<worldfiles::PathPoint> moved = Square();
    // Moves A by a single unit, from -100 to -99.
    moved[0].Origin.X = -99.0f;
    Load(moved, &trace);
    const std::string computed = checksum(trace);
    EXPECT_NE(stored, computed);
    EXPECT_NE(trace.find("WPS out of date: checksum fails (" + stored + " <> " + computed + ")."),
              std::string::npos)
        << trace;
}

TEST_F(ZephWayPointCacheTest, DamagedCachesAreRebuiltAndRewritten)
{
    // RECORD is the header size and so the start of the first record; RECORD_2 = 48 + 288 = 336
    // starts the record of way point 2.
    constexpr size_t RECORD = 48;
    constexpr size_t RECORD_2 = RECORD + 144 * 2;
    // Within a record the id is at 12, the 64-byte name at 20, eight links at 88 and the editor
    // links at 120. The version digit is character 28 of its text. Offset 88 + 28 is the eighth
    // link, where -1 means empty and -2 is the first value below that. The added record leaves the
    // header's count as it was, so count and size disagree.
    const struct
    {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"another version", [](std::string& a_Bytes) { a_Bytes[16 + 28] = '8'; }},
        {"shorter than a header", [](std::string& a_Bytes) { a_Bytes.resize(40); }},
        {"a record short", [](std::string& a_Bytes) { a_Bytes.resize(a_Bytes.size() - 1); }},
        {"a record too many", [](std::string& a_Bytes) { a_Bytes.append(144, '\0'); }},
        {"a count of -1", [](std::string& a_Bytes) { PutInt(a_Bytes, 0, -1); }},
        {"an id other than the index", [](std::string& a_Bytes) { PutInt(a_Bytes, RECORD_2 + 12, 1); }},
        {"a link beyond the last way point",
         [](std::string& a_Bytes) { PutInt(a_Bytes, RECORD_2 + 88, 1000); }},
        {"a link below -1", [](std::string& a_Bytes) { PutInt(a_Bytes, RECORD + 88 + 28, -2); }},
        {"an editor link beyond", [](std::string& a_Bytes) { PutInt(a_Bytes, RECORD + 120, 1000); }},
        {"a name without terminator",
         [](std::string& a_Bytes) { a_Bytes.replace(RECORD + 20, 64, 64, 'x'); }},
    };
    const std::string built = Load(Square());
    const std::string bytes = ReadCache();
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        // Each case damages its own copy of the good file.
        std::string damaged = bytes;
        entry.damage(damaged);
        m_Game.WriteFile(CACHE_FILE, damaged);
        std::string trace;
        EXPECT_EQ(Load(Square(), &trace), built);
        EXPECT_TRUE(Built(trace));
        // The rebuilt file has to match the first one byte for byte, so the writer may not store
        // anything that differs between runs.
        EXPECT_EQ(ReadCache(), bytes);
    }
}

TEST_F(ZephWayPointCacheTest, ASunIndexOfTheCacheNamesASunOfTheLevel)
{
    Load(Square());
    std::string bytes = ReadCache();
    // With two suns the valid indexes are 0 and 1. Way point 0 gets the last valid one, way point
    // 1 the first beyond it, which must load as no sun without making the whole cache fail.
    PutInt(bytes, 48 + 136, 1);
    PutInt(bytes, 48 + 144 + 136, 2);
    m_Game.WriteFile(CACHE_FILE, bytes);
    CWexRCPointer<CZephSubLevel> subLevel = EnterLevel(Square(), 2);
    CZephWayPointSystem system;
    // Called directly, because CreateFromEntities would build the graph after a failed read and
    // hide the failure.
    ASSERT_TRUE(system.LoadCache(subLevel));
    EXPECT_EQ(system.GetWayPoint(CZephWayPointId(0))->GetSun(), subLevel->GetEntity(ENTITY_SUN, 1));
    EXPECT_EQ(system.GetWayPoint(CZephWayPointId(1))->GetSun(), nullptr);
    system.WriteCacheFile(subLevel);
    const std::string written = ReadCache();
    int32_t sunIndex = 0;
    std::memcpy(&sunIndex, written.data() + 48 + 136, sizeof(sunIndex));
    EXPECT_EQ(sunIndex, 1);
    // The length 4 is needed, as the literal would otherwise end at its first zero byte.
    EXPECT_EQ(ReadCache().substr(4, 4), std::string("\2\0\0\0", 4)) << "the number of suns";
}

TEST_F(ZephWayPointCacheTest, ANameTooLongForTheCacheSkipsItWithADataError)
{
    std::vector<worldfiles::PathPoint> points = Square();
    // 64 characters fill the name field and leave no room for the terminator; 63 just fit. B's
    // link is renamed along with C, since links go by name.
    points[2].Name = std::string(64, 'n');
    points[1].Links = {points[2].Name};
    std::string trace;
    Load(points, &trace);
    EXPECT_FALSE(std::filesystem::exists(m_Game.HostPath(CACHE_FILE)));
    EXPECT_NE(ErrorLog().find("Way-point cache not written: the name of waypoint \"" + points[2].Name),
              std::string::npos);
    points[2].Name.pop_back();
    points[1].Links = {points[2].Name};
    Load(points);
    EXPECT_TRUE(std::filesystem::exists(m_Game.HostPath(CACHE_FILE)));
}

TEST_F(ZephWayPointCacheTest, AWriteThatFailsLeavesTheOldCacheAsItWas)
{
    Load(Square());
    const std::string bytes = ReadCache();
    // A directory under the temporary name keeps the writer from creating its file there.
    std::filesystem::create_directory(m_Game.HostPath(std::string(CACHE_FILE) + ".tmp"));
    std::vector<worldfiles::PathPoint> moved = Square();
    moved[0].Origin.X = -99.0f;
    std::string trace;
    Load(moved, &trace);
    // The graph is still built for the moved point; only the file keeps its old content.
    EXPECT_TRUE(Built(trace));
    EXPECT_EQ(ReadCache(), bytes);
}

TEST_F(ZephWayPointCacheTest, TheCacheLiesBesideTheWorldFileThatWasOpened)
{
    // Only the name is asked for, so no cache has to exist.
    CWexRCPointer<CZephSubLevel> subLevel = EnterLevel(Square());
    EXPECT_EQ(CZephWayPointSystem::GetCacheFileName(subLevel), ".\\Levels\\Paths.WPS");
}

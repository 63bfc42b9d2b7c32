// The way-point cache file beside the world file: read while the level's path entities
// are unchanged, written after every build.
#include "ZephWayPointSystem.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephEntityRecord.h"
#include "ZephPathPointEntity.h"
#include "ZephSubLevel.h"
#include "ZephSun.h"
#include "ZephWayPointCacheFile.h"
#include "ZephWayPointCheckSumCalculator.h"
#include "ZephWayPointDebug.h"

#include "win32/File.h"
#include "win32/SettingsFile.h"

#include <optional>

namespace
{
// A cache file larger than this holds more way points than any level has.
constexpr size_t MODULE_MaxCacheFileSize = size_t{8} << 20;

// Writes a new file beside the old one and renames it over the old one, so that a failed
// write leaves the old file as it was.
bool ReplaceFile(const std::string& a_FileName, const std::string& a_Bytes)
{
    const std::string temporary = a_FileName + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // WriteFile can succeed with fewer bytes than asked for, so the count is compared as well.
    const bool complete =
        WriteFile(file, a_Bytes.data(), static_cast<DWORD>(a_Bytes.size()), &written, nullptr) &&
        written == a_Bytes.size();
    // Closed whether or not the write succeeded, and before the rename: the file was opened
    // without sharing, so it couldn't be moved while the handle is open.
    const bool closed = CloseHandle(file);
    if (complete && closed && MoveFileExA(temporary.c_str(), a_FileName.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}

// Returns false so that a reader can trace its reason and fail in one statement.
bool Rejected(const char* a_Trace)
{
    if (ZephIsDebuggingWayPoints())
        WexTrace("%s", a_Trace);
    return false;
}
} // namespace

// Replaces the extension of the world file and keeps its folder, so maps\crypt.abc gives
// maps\crypt.WPS.
std::string CZephWayPointSystem::GetCacheFileName(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(a_SubLevel.IsNotNull());
    std::string drive;
    std::string folder;
    std::string name;
    WexSplitPath(a_SubLevel->GetWorldFilePath(), &drive, &folder, &name, nullptr);
    return WexMakePath(drive, folder, name, ".WPS");
}

// Used for writing and for checking alike. A change to what is summed makes existing cache files
// count as out of date.
int CZephWayPointSystem::ComputeChecksum(const SubLevelPointer& a_SubLevel)
{
    CZephWayPointCheckSumCalculator calculator;
    for (const SZephPathPointEntity* pathPoint : ZephGetPathPoints(a_SubLevel))
        calculator.AddEntity(pathPoint, true);
    const int sum = static_cast<int>(calculator.GetSum());
    if (ZephIsDebuggingWayPoints())
        WexTrace("WPS checksum %d", sum);
    return sum;
}

// All checks come before AddRecords, so a false answer leaves the system's way points as they
// were.
bool CZephWayPointSystem::ReadCacheFile(const std::string& a_FileName, const SubLevelPointer& a_SubLevel)
{
    WEXTRACE_SCOPE();
    const std::optional<std::string> bytes = win32::ReadSettingsFile(a_FileName, MODULE_MaxCacheFileSize);
    if (!bytes)
    {
        // Asked for straight after the read, before another call can change the error. Other
        // failures, such as a file that doesn't exist yet, return without a trace.
        if (GetLastError() == ERROR_FILE_TOO_LARGE)
            Rejected("WPS File too large");
        return false;
    }
    SZephWayPointCacheHeader header;
    if (!ZephDecodeWayPointCacheHeader(*bytes, header))
        return Rejected("Invalid WPS File");
    // Counts path entities, not way points: a level with 40 path points and 25 inserted way points
    // has 40 here and 65 in m_NrWayPoints.
    if (header.m_NrPathPoints != static_cast<int>(ZephGetPathPoints(a_SubLevel).size()))
        return Rejected("WPS out of date: nr of waypoints changed.");
    const int checkSum = ComputeChecksum(a_SubLevel);
    if (header.m_CheckSum != checkSum)
    {
        if (ZephIsDebuggingWayPoints())
            WexTrace("WPS out of date: checksum fails (%d <> %d).", header.m_CheckSum, checkSum);
        return false;
    }
    std::vector<SZephWayPointRecord> records;
    if (!ZephDecodeWayPointRecords(*bytes, header, records))
        return Rejected("Invalid WPS File");
    AddRecords(records, a_SubLevel->GetKyrrexWorld());
    const int nrSuns = ZephGetEntityCount(a_SubLevel, ENTITY_SUN);
    // Relies on record n describing the way point with id n.
    for (int id = 0; id < header.m_NrWayPoints; ++id)
    {
        const int sunIndex = records[static_cast<size_t>(id)].m_SunIndex;
        // The checksum covers path points alone, so the stored index is tested against the suns
        // the level has now. An index of -1 or one past the end leaves the way point without a
        // sun.
        if (sunIndex >= 0 && sunIndex < nrSuns)
            if (const SZephSunEntity* sun = ZephGetEntityRecord<SZephSunEntity>(*a_SubLevel, ENTITY_SUN, sunIndex))
                GetWayPoint(CZephWayPointId(id))->SetSun(sun, sunIndex);
    }
    return true;
}

void CZephWayPointSystem::AddRecords(const std::vector<SZephWayPointRecord>& a_Records, kyWorld* a_World)
{
    for (const SZephWayPointRecord& record : a_Records)
    {
        CZephWayPoint* wayPoint =
            new CZephWayPoint(a_World, record.m_Position.X, record.m_Position.Y, record.m_Position.Z,
                              record.m_Name, CZephWayPointId(record.m_WayPointId), this);
        AddWayPoint(wayPoint);
        // Slots are set directly, since Link would look up way points whose records come later.
        // Each record holds its own half of a link, so both directions are restored once all are
        // read.
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
            wayPoint->SetLinkId(slot, CZephWayPointId(record.m_Links[slot]));
        for (int slot = 0; slot < MAX_WAYPOINT_EDITOR_LINKS; ++slot)
            wayPoint->SetEditorLinkId(slot, CZephWayPointId(record.m_EditorLinks[slot]));
        wayPoint->SetSubSystemId(record.m_SubSystemId);
        wayPoint->SetUserValue(record.m_UserValue);
    }
}

// On false nothing was added, which leaves the caller free to build the graph instead.
bool CZephWayPointSystem::LoadCache(const SubLevelPointer& a_SubLevel)
{
    if (!ReadCacheFile(GetCacheFileName(a_SubLevel), a_SubLevel))
        return false;
    ComputeSubSystems();
    return true;
}

bool CZephWayPointSystem::WriteCacheFile(const SubLevelPointer& a_SubLevel) const
{
    WEXTRACE_SCOPE();
    // Names are checked before anything is encoded, because WriteRecord asserts their length. A
    // name as long as WAYPOINT_NAME_SIZE is refused too, as it leaves no room for the terminating
    // zero. One such name gives up the whole file.
    for (const CZephWayPoint* wayPoint : m_WayPoints)
        if (wayPoint->GetName().length() >= WAYPOINT_NAME_SIZE)
        {
            CZephApplication::ReportDataError(__FILE__, __LINE__,
                                              "Way-point cache not written: the name of " +
                                                  wayPoint->GetDescription() + " is too long");
            return false;
        }
    SZephWayPointCacheHeader header;
    header.m_NrWayPoints = GetNumberOfWayPoints();
    header.m_NrSuns = ZephGetEntityCount(a_SubLevel, ENTITY_SUN);
    header.m_NrPathPoints = static_cast<int>(ZephGetPathPoints(a_SubLevel).size());
    header.m_CheckSum = ComputeChecksum(a_SubLevel);
    std::string bytes = ZephEncodeWayPointCacheHeader(header);
    SZephWayPointRecord record;
    // The record can be reused because WriteRecord clears it first, so nothing of a longer name
    // before it remains.
    for (const CZephWayPoint* wayPoint : m_WayPoints)
    {
        wayPoint->WriteRecord(record);
        bytes += ZephEncodeWayPointRecord(record);
    }
    // The file is replaced only after the header and all records have been put together in memory.
    return ReplaceFile(GetCacheFileName(a_SubLevel), bytes);
}

/*
 * Supplies the fixture that writes a small game folder, starts the engine on it and enters a box
 * room. SetUp clears the shared state and writes the files before the engine starts, and TearDown
 * undoes this in reverse, with the room first. Rooms are written as world files and then loaded by
 * a new sub level, and reported errors are parsed from the error log, with a stored offset marking
 * what was already taken.
 */
#include "ZephActorWorldTest.h"

#include "WexLog.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephLoadUpdater.h"

#include "PathPoints.h"

namespace
{
// Writes the three numbers separated by spaces, as the entity text expects a point; 100 becomes
// "100.000000".
std::string MODULE_Text(const kyVec3d& a_V)
{
    return std::to_string(a_V.X) + " " + std::to_string(a_V.Y) + " " + std::to_string(a_V.Z);
}
} // namespace

void CZephActorWorldTest::SetUp()
{
    CZephEngineTest::SetUp();
    // These caches and counters are static and outlive a test, so leftovers from an earlier one
    // would change names, settings and counts.
    CZephActorSettings::ResetForTests();
    CZephLoadSteps::ResetForTests();
    CZephBoundingBox::ResetForTests();
    CZephGO::ResetNameCounterForTests();
    WriteActor("Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
    if (m_WithSoundModule)
        std::filesystem::copy_file(testing_support::RunFolderFile("dsound.so"), m_Game.HostPath("dsound.so"),
                                   std::filesystem::copy_options::overwrite_existing);
    StartEngine();
}

void CZephActorWorldTest::TearDown()
{
    // The pointer is null if SetUp stopped before a room was entered.
    if (m_SubLevel.IsNotNull())
    {
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
    CZephActorSettings::ResetForTests();
    CZephLoadSteps::ResetForTests();
    CZephBoundingBox::ResetForTests();
    CZephEngineTest::TearDown();
    // Freed after the base class has shut the engine down, and looked up without creating an
    // instance.
    if (CZephApplication* application = CZephApplication::FindInstance())
        CZephApplication::FreeInstance(*application);
}

void CZephActorWorldTest::WriteActor(const std::string& a_FileName, const std::string& a_Bytes) const
{
    m_Game.WriteFile("Actors/" + a_FileName, a_Bytes);
}

void CZephActorWorldTest::WriteSettings(const std::string& a_Name, const std::string& a_Ini) const
{
    m_Game.WriteFile("Actors/" + a_Name + ".ini", a_Ini);
}

void CZephActorWorldTest::EnterRoom(bool a_WithSun, const kyVec3d& a_SunOrigin)
{
    if (!a_WithSun)
    {
        EnterRoomWith({});
        return;
    }
    // The type declaration must accompany the entity, because this list replaces the room's entity
    // data entirely.
    EnterRoomWith({worldfiles::Typedef("Sun", {{"origin", "point"},
                                               {"style", "int"},
                                               {"color", "color"},
                                               {"light", "int"},
                                               {"falloff", "int"},
                                               {"radius", "float"},
                                               {"innerradius", "float"}}),
                   {{"classname", "Sun"},
                    {"origin", MODULE_Text(a_SunOrigin)},
                    {"style", "0"},
                    {"color", "100 50 25"},
                    {"light", "2"},
                    {"falloff", "0"},
                    {"radius", "0"},
                    {"innerradius", "0"}}});
}

void CZephActorWorldTest::EnterRoomWith(const std::vector<worldfiles::Entity>& a_Entities)
{
    worldfiles::World world = worldfiles::BoxRoom();
    // An empty list keeps the entity data that BoxRoom brings along.
    if (!a_Entities.empty())
        world.EntData = worldfiles::WriteEntities(a_Entities);
    m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(world));
    m_SubLevel = new CZephSubLevel("SubLevel1_1");
    m_SubLevel->SetWorldFileName(".\\Levels\\Room.bsp");
    EnterAsCurrent(m_SubLevel);
}

CZephActor* CZephActorWorldTest::NewActor(const std::string& a_Name, const std::string& a_ActorFileName)
{
    return new CZephActor(a_Name, a_ActorFileName);
}

CZephActor* CZephActorWorldTest::AddActor(CZephActor* a_Actor, const kyVec3d& a_Position)
{
    // Placed before it is added, so that the actor enters the world at its final position.
    a_Actor->SetPosition(a_Position);
    m_SubLevel->AddGameObject(a_Actor);
    return a_Actor;
}

std::vector<std::string> CZephActorWorldTest::TakeReportedErrors()
{
    const std::string log = ErrorLog();
    std::vector<std::string> errors;
    size_t start = m_ErrorLogRead;
    while (start < log.size())
    {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t marker = line.find("': error: ");
        // Searches from the end, so a message that itself contains " (" is kept whole. From
        // "Crate': error: bad value (CZephActor)" the result is "bad value"; the marker is 10
        // characters long.
        const size_t classStart = line.rfind(" (");
        if (marker != std::string::npos && classStart != std::string::npos && classStart > marker)
            errors.push_back(line.substr(marker + 10, classStart - marker - 10));
        start = end + 1;
    }
    // Remembers the length just parsed, so the next call starts behind it.
    m_ErrorLogRead = log.size();
    return errors;
}

std::string CZephActorWorldTest::ErrorLog() const
{
    // A log that does not exist yet reads as empty, meaning no errors.
    return m_Game.ReadFile(WexGetErrorLogName()).value_or("");
}

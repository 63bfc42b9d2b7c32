#pragma once
// Levels with path points for the way-point tests: the box room of the world writers with
// "RirizivPathPoint" and "Sun" entities, written to the game's levels folder and entered
// by a sub level. The room's Y axis is the graph's height: the wall at Y -128 is its floor,
// X runs from -128 to 128 and Z from 0 to 128. The settings narrow the link-test box to
// 2, so that it fits between the walls.

#include "ZephTest.h"

#include "PathPoints.h"
#include "WexRC.h"
#include "ZephSubLevel.h"

#include <string>
#include <vector>

// Path points stand 8 above the floor.
constexpr float STAND_Y = -120.0f;

// A path point at (a_X, STAND_Y, a_Z).
worldfiles::PathPoint Point(const std::string& a_Name, float a_X, float a_Z = 64.0f,
                            std::vector<std::string> a_Links = {});

class CZephWayPointLevelTest : public CZephTest
{
protected:
    static constexpr const char* WORLD_FILE = ".\\Levels\\Paths.bsp";
    static constexpr const char* CACHE_FILE = "Levels/Paths.WPS";

    void SetUp() override
    {
        CZephTest::SetUp();
        m_Game.WriteFile("Settings/GAME.INI", "[WayPointSystem]\r\nDistanceToWalls=2\r\n");
    }

    void TearDown() override
    {
        for (CWexRCPointer<CZephSubLevel>& subLevel : m_SubLevels)
            subLevel->Exit();
        m_SubLevels.clear();
        CZephTest::TearDown();
    }

    // Writes the level with these path points and suns and enters a new sub level on it.
    CWexRCPointer<CZephSubLevel> EnterLevel(const std::vector<worldfiles::PathPoint>& a_PathPoints,
                                            int a_NrSuns = 0)
    {
        return EnterWorld(worldfiles::PathPointEntities(a_PathPoints, a_NrSuns));
    }

    // As EnterLevel, with these entities.
    CWexRCPointer<CZephSubLevel> EnterWorld(const std::vector<worldfiles::Entity>& a_Entities)
    {
        worldfiles::World world = worldfiles::BoxRoom();
        world.EntData = worldfiles::WriteEntities(a_Entities);
        m_Game.WriteFile("Levels/Paths.bsp", worldfiles::WriteWorld(world));
        CWexRCPointer<CZephSubLevel> subLevel = new CZephSubLevel("Paths");
        subLevel->SetWorldFileName(WORLD_FILE);
        EXPECT_TRUE(subLevel->CreateWorldFromFile());
        m_SubLevels.push_back(subLevel);
        return subLevel;
    }

    std::string ReadCache() const { return m_Game.ReadFile(CACHE_FILE).value_or(""); }
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

private:
    std::vector<CWexRCPointer<CZephSubLevel>> m_SubLevels;
};

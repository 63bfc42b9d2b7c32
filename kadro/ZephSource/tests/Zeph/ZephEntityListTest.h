#pragma once
// Worlds with entities for the entity-list and sun tests: the box room of the world
// writers (walls at -128 and 128 on X and Y, floor at Z 0, ceiling at 128, a 64 x 64
// x 16 lift block on the floor about the origin) with the entity data given.

#include "ZephTest.h"

#include "Engine/kyVFile.h"
#include "Engine/kyVFileMemory.h"
#include "PathPoints.h"
#include "World/kyWorld.h"

#include <string>
#include <vector>

class CZephEntityWorldTest : public CZephTest
{
protected:
    void TearDown() override
    {
        for (kyWorld* world : m_Worlds)
            kyWorld_Free(world);
        CZephTest::TearDown();
    }

    // Freed with the test.
    kyWorld* CreateWorld(const std::vector<worldfiles::Entity>& a_Entities)
    {
        worldfiles::World file = worldfiles::BoxRoom();
        file.EntData = worldfiles::WriteEntities(a_Entities);
        std::string bytes = worldfiles::WriteWorld(file);
        kyVFileMemoryBlock block = {bytes.data(), static_cast<int32_t>(bytes.size())};
        kyVFile* vfile = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
        EXPECT_TRUE(vfile);
        kyWorld* world = vfile ? kyWorld_Create(vfile) : nullptr;
        if (vfile)
            kyVFile_Close(vfile);
        EXPECT_TRUE(world);
        if (world)
            m_Worlds.push_back(world);
        return world;
    }

    // A "%typedef%" entity declaring a class with fields {name, class}, each followed by
    // the key that the level compiler writes after a field and nobody reads.
    static worldfiles::Entity Typedef(const std::string& a_Name,
                                      const std::vector<std::pair<std::string, std::string>>& a_Fields)
    {
        return worldfiles::Typedef(a_Name, a_Fields);
    }

private:
    std::vector<kyWorld*> m_Worlds;
};

#pragma once
// Way-point graphs made by hand, on an empty world, for the tests of way points and of
// the system's lookups and path search.

#include "ZephTest.h"

#include "ZephWayPointSystem.h"

#include "World/kyWorld.h"

#include <memory>

class CZephWayPointGraphTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        m_World = kyWorld_Create(nullptr);
        m_System = std::make_unique<CZephWayPointSystem>();
    }

    void TearDown() override
    {
        m_System.reset();
        kyWorld_Free(m_World);
        CZephTest::TearDown();
    }

    // The next way point of the system, at (a_X, 0, a_Z).
    CZephWayPoint* Add(float a_X, float a_Z = 0.0f, const std::string& a_Name = "point")
    {
        auto* wayPoint = new CZephWayPoint(m_World, a_X, 0.0f, a_Z, a_Name,
                                           CZephWayPointId(m_System->GetNumberOfWayPoints()), m_System.get());
        m_System->AddWayPoint(wayPoint);
        return wayPoint;
    }
    CZephWayPoint* At(int a_Id) const { return m_System->GetWayPoint(CZephWayPointId(a_Id)); }
    void Link(int a_A, int a_B) { At(a_A)->Link(CZephWayPointId(a_B)); }

    kyWorld* m_World = nullptr;
    std::unique_ptr<CZephWayPointSystem> m_System;
};

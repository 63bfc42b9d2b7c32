#pragma once
// The box room for the collision tests: walls from -128 to 128 on X and Y, floor at 0 and
// ceiling at 128; model 1 is a 64 x 64 x 16 block on the floor about the origin, which
// the tests move as a door or lift.

#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"
#include "World/kyCollision.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace collision_test
{
constexpr float TOLERANCE = 1e-3f;

inline void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const char* a_What)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE) << a_What;
}

// A turn about Z by a_Degrees, then a move.
inline kyXForm3d Placement(float a_Degrees, kyVec3d a_Translation)
{
    kyXForm3d xform = {};
    kyXForm3d_SetZRotation(&xform, a_Degrees * std::numbers::pi_v<float> / 180.0f);
    xform.Translation = a_Translation;
    return xform;
}

class CollisionTest : public ::testing::Test
{
protected:
    CollisionTest()
    {
        kyErrorLog_Reset();
        kyTrace_Reset();
        m_World = world_fixtures::CreateWorld(worldfiles::WriteWorld(worldfiles::BoxRoom()));
    }
    ~CollisionTest() override
    {
        kyWorld_Free(m_World);
        kyTrace_Reset();
    }

    kyWorld_Model* Room() { return kyWorld_GetModel(m_World, 0); }
    kyWorld_Model* Block() { return kyWorld_GetModel(m_World, 1); }
    void PlaceBlock(const kyXForm3d& a_XForm) { kyWorld_SetModelXForm(m_World, Block(), &a_XForm); }

    kyWorld* m_World = nullptr;
};
} // namespace collision_test

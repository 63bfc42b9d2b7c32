#pragma once
// Fixture of the enemy effects' tests: the hero's box room (floor at y -128) with the
// effects' bitmaps, enemies of the sample figure, a camera the test places and the game
// clock moved by hand.

#include "KdHeroTest.h"

#include "KdEnemyDouble.h"

#include "ZephEngine.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace kd_enemy_effect_test
{
inline kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

inline float Distance(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return kyVec3d_Distance(&a_A, &a_B);
}

class CKdEnemyEffectTest : public kd_hero_test::CKdHeroTest
{
protected:
    void SetUp() override
    {
        CKdHeroTest::SetUp();
        if (IsSkipped())
            return;
        using zeph_engine_test::BitmapFile;
        std::vector<std::string> names = {"strail", "kaboom", "kaboom2"};
        for (int index = 0; index < 5; ++index)
            names.push_back("score" + std::to_string(index));
        for (const std::string& name : names)
        {
            m_Game.WriteFile("Bitmaps/" + name + ".bmp", BitmapFile(8, 8, {200, 100, 50}));
            m_Game.WriteFile("Bitmaps/" + name + "_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
        }
        PlaceCamera(V(0.0f, -60.0f, 120.0f));
    }

    void TearDown() override
    {
        if (m_SubLevel.IsNotNull())
            kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
        CKdHeroTest::TearDown();
    }

    static void PlaceCamera(const kyVec3d& a_Position)
    {
        CZephEngine::Instance()->GetCurrentCamera()->SetPosition(a_Position);
    }

    // Asks the near-camera test until it has measured the camera's place.
    static void MeasureNearCamera(CZephGO& a_Object)
    {
        for (int call = 0; call < 14; ++call)
            a_Object.IsNearCamera();
    }

    // The polygons added for this frame, oldest first; they are taken away.
    std::vector<kyUserPoly> TakeOneFramePolys()
    {
        std::vector<kyUserPoly> polys;
        kyWorld* world = m_SubLevel->GetKyrrexWorld();
        for (const kyUserPoly* poly = kyUser_GetWorldState(world)->OneFramePolys; poly;
             poly = poly->NextOneFrame)
            polys.insert(polys.begin(), *poly);
        kyUser_RemoveOneFramePolys(world);
        return polys;
    }
};
} // namespace kd_enemy_effect_test

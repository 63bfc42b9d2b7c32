/*
 * Builds the sparks that effects throw. ZephNewSpark() sets the common look and leaves enabling
 * and adding to its caller, who may still override the values. ZephAddSpark() does all of that for
 * a single spark thrown off a surface.
 */
#include "ZephSparks.h"

#include "ZephGO.h"
#include "ZephRandom.h"
#include "ZephSpark.h"
#include "ZephSubLevel.h"

#include <cmath>

namespace
{
constexpr float MODULE_WIDTH = 0.32f;
constexpr float MODULE_TRAIL_LENGTH = 1.92f;
constexpr kyRGBA MODULE_HEAD_COLOR{250.0f, 240.0f, 180.0f, 255.0f};
constexpr kyRGBA MODULE_TAIL_COLOR{244.0f, 213.0f, 102.0f, 60.0f};
constexpr int MODULE_BOUNCE_LIFE_TIME = 250;
constexpr int MODULE_BOUNCE_HEAD_START = 90;
} // namespace

kyVec3d ZephRandomDirection()
{
    kyVec3d direction;
    direction.X = ZephRandom10000() * 0.0002f - 1.0f;
    direction.Y = ZephRandom10000() * 0.0002f - 1.0f;
    direction.Z = ZephRandom10000() * 0.0002f - 1.0f;
    // Scaling points of a cube to unit length makes directions towards its corners somewhat more
    // frequent than those along the axes.
    kyVec3d_Normalize(&direction);
    return direction;
}

CZephSpark* ZephNewSpark(const kyVec3d& a_Position, const kyVec3d& a_Velocity)
{
    auto* spark = new CZephSpark(CZephGO::MakeNumberedName("spark"));
    spark->SetHead(a_Position, a_Velocity);
    spark->SetTail(a_Position, a_Velocity);
    spark->SetWidth(MODULE_WIDTH);
    spark->SetTrailLength(MODULE_TRAIL_LENGTH);
    spark->SetColors(MODULE_HEAD_COLOR, MODULE_TAIL_COLOR);
    spark->SetGravity(1.0f);
    spark->SetLifeTime(static_cast<int>(2800.0f + ZephRandom10000() * 0.14f));
    return spark;
}

void ZephAddSpark(const kyVec3d& a_Position, CWexRCPointer<CZephSubLevel> a_SubLevel, const kyVec3d* a_Normal)
{
    // Dereferenced first, so a null sub level fails before a random number is drawn or a spark is
    // allocated.
    CZephSubLevel& subLevel = *a_SubLevel;
    kyVec3d velocity = ZephRandomDirection();
    kyVec3d_Scale(&velocity, 60.0f + ZephRandom10000() * 0.004f, &velocity);
    // Away from the surface; a direction that is not a number goes the other way too.
    if (a_Normal != nullptr && !(kyVec3d_DotProduct(&velocity, a_Normal) >= 0.0f))
        kyVec3d_Negate(&velocity);
    CZephSpark* spark = ZephNewSpark(a_Position, velocity);
    spark->SetLifeTime(MODULE_BOUNCE_LIFE_TIME);
    spark->SetGravity(1.0f);
    // The flight is advanced before the spark is enabled, so it first shows off the surface: about
    // 5.4 units away at speed 60, 9 at speed 100.
    spark->Update(MODULE_BOUNCE_HEAD_START);
    spark->SetEnabled(true);
    subLevel.AddGameObject(spark);
}
